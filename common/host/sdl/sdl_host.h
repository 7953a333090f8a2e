// The host of both programs: a desktop window through SDL2. This header names no SDL type,
// so the programs' own code never includes SDL.
#pragma once

#include "common/host/host.h"

// Makes the SDL2 host of a program, for its set-up to install with UseHost; a host made before
// is closed. The window, titled with the program's name, opens at StartGraphics, at a fixed
// whole scale (1: 640 x 480, 2: 1280 x 960) or, with 0, at the largest whole scale of the
// 640 x 480 screen that fits the desktop.
Host& NewSdlHost(const char* programName, int scale = 0);
// The same for a program that never sounds a tone: no audio device is opened, so a machine
// without sound has nothing to complain about.
Host& NewSdlHostWithoutSound(const char* programName);
// Makes the host and installs it at once, as the benches do.
void UseSdlHost(const char* programName, int scale = 0);
