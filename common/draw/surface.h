// The graphics surface: one 640 x 480 screen of 16 palette colours with the drawing state
// that both programs rely on (colour, fill, drawing window, current position, text style
// and alignment). Every operation is plain C++ over the pixel array; the host only shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/draw/geometry.h"

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
inline constexpr Rect WholeScreen{0, 0, ScreenWidth - 1, ScreenHeight - 1};

struct Rgb {
  std::uint8_t r, g, b;
};

// The standard 16-colour palette; it never changes.
inline constexpr std::array<Rgb, 16> Palette = {{{0, 0, 0},
                                                 {0, 0, 170},
                                                 {0, 170, 0},
                                                 {0, 170, 170},
                                                 {170, 0, 0},
                                                 {170, 0, 170},
                                                 {170, 85, 0},
                                                 {170, 170, 170},
                                                 {85, 85, 85},
                                                 {85, 85, 255},
                                                 {85, 255, 85},
                                                 {85, 255, 255},
                                                 {255, 85, 85},
                                                 {255, 85, 255},
                                                 {255, 255, 85},
                                                 {255, 255, 255}}};

// Fonts of SetTextStyle.
constexpr int DefaultFont = 0;  // built-in 8 x 8 bitmap font
constexpr int TriplexFont = 1;  // stroked
constexpr int GothicFont = 4;   // stroked
// The file a stroked font is read from, by bare name from the current folder; empty for a
// font that is not stroked.
std::string_view StrokedFontFile(int font);

// SetTextAlign values: horizontal 0 left, 1 centre, 2 right; vertical 0 bottom, 1 centre, 2 top.
constexpr int LeftText = 0, CentreText = 1, RightText = 2;
constexpr int BottomText = 0, VerticalCentreText = 1, TopText = 2;

struct Surface {
  std::array<std::uint8_t, ScreenWidth * ScreenHeight> pixels{};  // palette indices 0-15
  std::uint64_t changes = 0;  // bumped by every operation that may have changed a pixel

  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * ScreenWidth + x)];
  }
};

// The one screen of the program, as the host shows it and the tests read it.
const Surface& Screen();

// A bitmap font read from a font file (the editor's raster font). Rows are stored from the
// top of the font's cell; bit 31 of a row is the glyph's leftmost pixel.
struct RasterGlyph {
  std::uint8_t width = 0;
  std::array<std::uint32_t, 32> rows{};
};
struct RasterFont {
  int height = 0;  // rows of the cell, at most 32
  std::array<RasterGlyph, 256> glyphs{};
};

void SetColour(int c);  // values outside 0-15 are taken as 15
int GetColour();
void SetFill(int pattern, int c);  // 1: solid c; 0: solid background whatever c is
constexpr int EmptyFill = 0;       // the pattern of SetFill that paints the background
constexpr int SolidFill = 1;       // the pattern of SetFill that paints c
void FillBar(int x1, int y1, int x2, int y2);
void DrawLine(int x1, int y1, int x2, int y2);
void MoveTo(int x, int y);
void LineTo(int x, int y);
void DrawRectangle(int x1, int y1, int x2, int y2);
void FillRectangle(int x1, int y1, int x2, int y2);  // filled with the current colour
void PutPixel(int x, int y, int c);
int GetPixel(int x, int y);  // 0 outside the drawing window
void FloodFill(int x, int y, int border);
void SetClip(int x1, int y1, int x2, int y2);
void ClearClip();
// The size of the drawing window: relative points 0..width-1 by 0..height-1 land inside it.
int ClipWidth();
int ClipHeight();
void SetTextStyle(int font, int direction, int size);
void SetTextAlign(int horizontal, int vertical);
void DrawText(int x, int y, std::string_view text);

// Makes DrawText draw in a raster font until the next SetTextStyle; with nullptr, DrawText
// draws nothing (the editor without its font file). The font must outlive its use.
void UseRasterFont(const RasterFont* font);

// The operations over a rectangle, for the programs' named rectangles.
inline void FillBar(const Rect& r) { FillBar(r.x1, r.y1, r.x2, r.y2); }
inline void DrawRectangle(const Rect& r) { DrawRectangle(r.x1, r.y1, r.x2, r.y2); }
inline void FillRectangle(const Rect& r) { FillRectangle(r.x1, r.y1, r.x2, r.y2); }
inline void SetClip(const Rect& r) { SetClip(r.x1, r.y1, r.x2, r.y2); }
