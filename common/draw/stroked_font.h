// The stroked fonts of the title: Hershey fonts in their plain-text .jhf form, read from
// the working directory the first time a text style selects them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct StrokeGlyph {
  int left = 0, right = 0;   // horizontal bounds around the glyph's centre line
  int first = 0, count = 0;  // its vertices in StrokedFont::vertices
};

struct StrokeVertex {
  std::int8_t x = 0, y = 0;  // font units, y downwards
  bool penUp = false;        // no stroke from the vertex before this one
};

// Characters 32-126, in the order of the file.
struct StrokedFont {
  static constexpr int Top = -16;  // the cell of every Hershey font spans -16..16
  static constexpr int Bottom = 16;
  std::array<StrokeGlyph, 95> glyphs{};
  std::vector<StrokeVertex> vertices;
};

// Reads a .jhf file; false, leaving the font as it was, when it cannot be read or parsed.
bool LoadStrokedFont(const char* path, StrokedFont& font);
// The same from the text of such a file.
bool ParseStrokedFont(std::string_view text, StrokedFont& font);

// Pixels per font unit at a text size: at size 4 one unit is one pixel.
double StrokeScale(int size);
// The width of a text in font units; characters outside 32-126 take no room.
int StrokeTextUnits(const StrokedFont& font, std::string_view text);
// Draws a text with DrawLine, the top-left corner of its cell at (x, y) relative to the window.
void DrawStrokedText(const StrokedFont& font, int size, double x, double y, std::string_view text);
