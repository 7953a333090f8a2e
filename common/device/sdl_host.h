// The host of both programs: a desktop window through SDL2. This header names no SDL type,
// so the programs' own code never includes SDL.
#pragma once

// Creates the SDL2 host for a program and installs it with UseHost. The window, titled
// with the program's name, opens at StartGraphics.
void UseSdlHost(const char* programName);
