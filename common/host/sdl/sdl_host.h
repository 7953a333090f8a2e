// The host of both programs: a desktop window through SDL2. This header names no SDL type,
// so the programs' own code never includes SDL.
#pragma once

// Creates the SDL2 host for a program and installs it with UseHost. The window, titled
// with the program's name, opens at StartGraphics, at the largest whole scale of the
// 640 x 480 screen that fits the desktop.
void UseSdlHost(const char* programName);
// The same with a fixed whole scale (1: 640 x 480, 2: 1280 x 960); 0 fits the desktop.
void UseSdlHost(const char* programName, int scale);
// The same for a program that never sounds a tone: no audio device is opened, so a machine
// without sound has nothing to complain about.
void UseSdlHostWithoutSound(const char* programName);
