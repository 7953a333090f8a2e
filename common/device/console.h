// The console on the graphics screen: text written from a cursor cell of an 80 x 30 grid of
// 8 x 16-pixel cells, and a line read from the keyboard with echo and backspace editing.
#pragma once

#include <string>
#include <string_view>

constexpr int ConsoleColumns = 80;
constexpr int ConsoleRows = 30;

void SetTextCursor(int row, int column);  // counted from 1; row 10, column 20 is pixel (152, 144)
void ConsoleWrite(std::string_view text);
// Reads keys up to Enter, echoing each character at the cursor; Backspace removes the last
// one. Enter moves the cursor to the start of the next row. Returns the line without Enter.
std::string ConsoleReadLine();
