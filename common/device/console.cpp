// The console on the graphics screen.
#include "common/device/console.h"

void SetTextCursor(int, int) {}
void ConsoleWrite(std::string_view) {}
std::string ConsoleReadLine() { return {}; }
