// The showing of the screen through the installed host, as the polls and waits of the input
// services do it, and the program's end when the window is closed. Nothing outside
// common/device includes this.
#pragma once

// Shows the screen as it is now.
void ShowScreen();
// Shows the screen when it changed since it was last shown, or was never shown; true when
// there was something new to show.
bool ShowIfChanged();
// Forgets what was shown, as a newly installed host has shown nothing yet.
void ForgetShownScreen();
// The window's close request: the tone stops, the display closes and the program ends.
[[noreturn]] void QuitAtOnce();
