// The host of both programs: a desktop window through SDL2. This header names no SDL type,
// so the programs' own code never includes SDL.
#pragma once

#include "common/host/host.h"

// How the window opens: at a whole scale of the 640 x 480 screen (1: 640 x 480, 2: 1280 x 960;
// 0: the largest that fits the desktop), in a window or full screen (F11 toggles it).
struct SdlWindowOptions {
  int scale = 0;
  bool fullScreen = false;
};

// Makes the SDL2 host of a program, for its set-up to install with UseHost; a host made before
// is closed. The window, titled with the program's name, opens at StartGraphics as the options
// say.
Host& NewSdlHost(const char* programName, SdlWindowOptions window = {});
// The same for a program that never sounds a tone: no audio device is opened, so a machine
// without sound has nothing to complain about.
Host& NewSdlHostWithoutSound(const char* programName, SdlWindowOptions window = {});
// Makes the host and installs it at once, as the benches do.
void UseSdlHost(const char* programName, SdlWindowOptions window = {});
