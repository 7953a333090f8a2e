// The editor's raster font: the input is a font file, registered through FreeType as the
// editor does at start-up. Whatever it holds, every character is then drawn, at the editor's
// places and at the screen's edges, and the font is released again. A text's ink stays in its
// cell: at most 32 rows from the point given, and nothing left of it. A file that cannot be
// read leaves no font in use, so that nothing is drawn.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/device/display.h"
#include "common/draw/raster_font.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::string AllCharacters() {
  std::string text;
  for (int c = 1; c < 256; ++c) text.push_back(static_cast<char>(c));
  return text;
}

constexpr int MaxCellRows = 32;

// The first pixel with ink in columns [from, to) of screen row y, or -1.
int InkIn(int y, int from, int to) {
  static const std::array<std::uint8_t, ScreenWidth> blank{};
  from = std::clamp(from, 0, ScreenWidth);
  to = std::clamp(to, from, ScreenWidth);
  const std::uint8_t* row = Screen().pixels.data() + static_cast<std::size_t>(y) * ScreenWidth;
  if (std::memcmp(row + from, blank.data(), static_cast<std::size_t>(to - from)) == 0) return -1;
  for (int x = from; x < to; ++x) {
    if (row[x] != 0) return x;
  }
  return -1;
}

// Draws the text on a cleared screen with its cell's top-left corner at (x, y).
void DrawAndCheck(int x, int y, const std::string& text, bool registered) {
  ClearClip();
  DrawText(x, y, text);
  for (int py = 0; py < ScreenHeight; ++py) {
    const bool inCell = registered && py >= y && py < y + MaxCellRows;
    const int px = InkIn(py, 0, inCell ? x : ScreenWidth);
    if (px < 0) continue;
    if (!registered) Broken("text drawn at (%d, %d) without a font", px, py);
    Broken("the text placed at (%d, %d) has ink at (%d, %d)", x, y, px, py);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = ScratchFolder() + "/oem10.fon";
  static const std::string text = AllCharacters();
  WriteScratchFile(path, data, size);

  MemoryHost host;
  UseHost(host);
  StartGraphics();
  const bool registered = RegisterFonts(path);
  const bool selected = SelectFont("bt'roman'");
  if (registered != selected) Broken("registered %d but selected %d", registered, selected);
  SetColour(15);
  DrawAndCheck(258, 92, "Tessaloom", registered);
  DrawAndCheck(0, 0, text, registered);
  DrawAndCheck(-7, ScreenHeight - 5, text, registered);
  DrawAndCheck(ScreenWidth - 3, 200, text, registered);
  FreeFonts();
  return 0;
}
