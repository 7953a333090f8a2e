// The console on the graphics screen: an 80 x 30 grid of 8 x 16 cells in absolute screen
// pixels, whatever the drawing window. Each character written fills its whole cell, white
// on black; writing past the last column goes on at the start of the next row, and past
// the last row the screen moves up one row of cells.
#include "common/device/console.h"

#include <algorithm>
#include <cstdint>

#include "common/device/input.h"
#include "common/draw/console_glyphs.h"
#include "common/draw/drawing_state.h"
#include "common/host/keys.h"

namespace {

constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

void PaintCell(int row, int column, unsigned char c) {
  Surface& canvas = Canvas();
  ++canvas.changes;
  const auto& glyph = Glyphs8x16[c];
  for (int y = 0; y < CellHeight; ++y) {
    std::uint8_t* line =
        canvas.pixels.data() + (row * CellHeight + y) * ScreenWidth + column * CellWidth;
    for (int x = 0; x < CellWidth; ++x) line[x] = ((glyph[y] << x) & 0x80) ? 15 : 0;
  }
}

void ScrollUp() {
  Surface& canvas = Canvas();
  ++canvas.changes;
  auto& pixels = canvas.pixels;
  std::copy(pixels.begin() + CellHeight * ScreenWidth, pixels.end(), pixels.begin());
  std::fill(pixels.end() - CellHeight * ScreenWidth, pixels.end(), std::uint8_t{0});
}

void NewLine() {
  DrawingState& s = State();
  s.consoleColumn = 0;
  if (++s.consoleRow >= ConsoleRows) {
    ScrollUp();
    s.consoleRow = ConsoleRows - 1;
  }
}

void Put(unsigned char c) {
  DrawingState& s = State();
  PaintCell(s.consoleRow, s.consoleColumn, c);
  if (++s.consoleColumn >= ConsoleColumns) NewLine();
}

void StepBack() {
  DrawingState& s = State();
  if (s.consoleColumn > 0) {
    --s.consoleColumn;
  } else if (s.consoleRow > 0) {
    --s.consoleRow;
    s.consoleColumn = ConsoleColumns - 1;
  }
}

}  // namespace

void SetTextCursor(int row, int column) {
  State().consoleRow = std::clamp(row, 1, ConsoleRows) - 1;
  State().consoleColumn = std::clamp(column, 1, ConsoleColumns) - 1;
}

void ConsoleWrite(std::string_view text) {
  for (unsigned char c : text) {
    if (c == '\n') {
      NewLine();
    } else if (c == '\r') {
      State().consoleColumn = 0;
    } else {
      Put(c);
    }
  }
}

std::string ConsoleReadLine() {
  std::string line;
  for (;;) {
    const int key = ReadKey();
    if (key == EnterKey) break;
    if (key == 0) {
      ReadKey();  // the scan code of a key without a character
    } else if (key == BackspaceKey) {
      if (line.empty()) continue;
      line.pop_back();
      StepBack();
      PaintCell(State().consoleRow, State().consoleColumn, ' ');
    } else if (key >= 32 && key <= 255 && key != 127) {
      line.push_back(static_cast<char>(key));
      Put(static_cast<unsigned char>(key));
    }
  }
  NewLine();
  return line;
}
