// The display of the installed host: its opening and closing, which the programs call, and
// the showing of the screen, as the polls and waits of the input services do it, and the
// program's end when the window is closed, which only common/device calls.
#pragma once

void StartGraphics();  // opens the display, clears the screen, resets the drawing state
void StopGraphics();   // the game only: closes the display

// Shows the screen as it is now.
void ShowScreen();
// Shows the screen when it changed since it was last shown, or was never shown; true when
// there was something new to show.
bool ShowIfChanged();
// Forgets what was shown, as a newly installed host has shown nothing yet.
void ForgetShownScreen();
// The window's close request: the tone stops, the display closes, the program's last act set
// by WhenQuitting runs, and the program ends.
[[noreturn]] void QuitAtOnce();
// What a program does as a close request ends it (the editor keeps its unsaved work): run
// once by QuitAtOnce, after the display has closed; nullptr for nothing.
void WhenQuitting(void (*lastAct)());
