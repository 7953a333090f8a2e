// Text on the surface: the built-in 8 x 8 font, scaled n x n at size n; the two stroked
// fonts of the title; and the editor's raster font. Only glyph pixels are set, in the
// current colour, clipped to the drawing window; the alignment decides which point of the
// text's box lands on (x, y).
#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/draw/console_glyphs.h"
#include "common/draw/drawing_state.h"
#include "common/draw/stroked_font.h"
#include "common/draw/surface.h"

namespace {

struct StrokedSlot {
  const char* file;
  StrokedFont font;
  bool loaded = false;
};

StrokedSlot triplex{"rowmant.jhf", {}, false};
StrokedSlot gothic{"gothiceng.jhf", {}, false};

StrokedSlot* SlotOf(int font) {
  if (font == TriplexFont) return &triplex;
  if (font == GothicFont) return &gothic;
  return nullptr;
}

// Sets one pixel given relative to the drawing window, when it lies inside it.
void Plot(const DrawingState& s, std::uint8_t* pixels, long x, long y) {
  const long ax = x + s.left, ay = y + s.top;
  if (ax < s.left || ax > s.right || ay < s.top || ay > s.bottom) return;
  pixels[ay * ScreenWidth + ax] = s.colour;
}

void DrawBitmapText(const DrawingState& s, long x, long y, std::string_view text) {
  std::uint8_t* pixels = Canvas().pixels.data();
  const int n = s.size;
  for (unsigned char c : text) {
    const auto& glyph = Glyphs8x8[c];
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        if (!((glyph[row] << col) & 0x80)) continue;
        for (int dy = 0; dy < n; ++dy) {
          for (int dx = 0; dx < n; ++dx) Plot(s, pixels, x + col * n + dx, y + row * n + dy);
        }
      }
    }
    x += 8 * n;
  }
}

void DrawRasterText(const DrawingState& s, const RasterFont& font, long x, long y,
                    std::string_view text) {
  std::uint8_t* pixels = Canvas().pixels.data();
  const int height = font.height < 32 ? font.height : 32;
  for (unsigned char c : text) {
    const RasterGlyph& glyph = font.glyphs[c];
    const int width = glyph.width < 32 ? glyph.width : 32;
    for (int row = 0; row < height; ++row) {
      const std::uint32_t bits = glyph.rows[static_cast<std::size_t>(row)];
      for (int col = 0; col < width; ++col) {
        if ((bits << col) & 0x80000000u) Plot(s, pixels, x + col, y + row);
      }
    }
    x += glyph.width;
  }
}

// The top-left corner of a box of the given size whose aligned point is at (x, y).
void PlaceBox(const DrawingState& s, double width, double height, double& x, double& y) {
  if (s.horizontal == CentreText) x -= width / 2;
  if (s.horizontal == RightText) x -= width;
  if (s.vertical == 1) y -= height / 2;
  if (s.vertical == BottomText) y -= height;
}

}  // namespace

std::string_view StrokedFontFile(int font) {
  const StrokedSlot* slot = SlotOf(font);
  return slot == nullptr ? std::string_view() : slot->file;
}

// A stroked font that cannot be read leaves the built-in font at size 1; so does a font
// number this surface does not have.
void SetTextStyle(int font, int direction, int size) {
  DrawingState& s = State();
  s.rasterSelected = false;
  s.direction = direction;
  s.size = size < 1 ? 1 : size;
  s.font = font;
  if (font == DefaultFont) return;
  StrokedSlot* slot = SlotOf(font);
  if (slot && !slot->loaded) slot->loaded = LoadStrokedFont(slot->file, slot->font);
  if (!slot || !slot->loaded) {
    s.font = DefaultFont;
    s.size = 1;
  }
}

void SetTextAlign(int horizontal, int vertical) {
  State().horizontal = horizontal;
  State().vertical = vertical;
}

void UseRasterFont(const RasterFont* font) {
  State().rasterSelected = true;
  State().raster = font;
}

void DrawText(int x, int y, std::string_view text) {
  const DrawingState& s = State();
  ++Canvas().changes;
  double left = x, top = y;
  if (s.rasterSelected) {
    if (!s.raster) return;
    long width = 0;
    for (unsigned char c : text) width += s.raster->glyphs[c].width;
    PlaceBox(s, static_cast<double>(width), s.raster->height, left, top);
    DrawRasterText(s, *s.raster, std::lround(std::floor(left)), std::lround(std::floor(top)), text);
  } else if (const StrokedSlot* slot = SlotOf(s.font)) {
    const double scale = StrokeScale(s.size);
    PlaceBox(s, StrokeTextUnits(slot->font, text) * scale,
             (StrokedFont::Bottom - StrokedFont::Top) * scale, left, top);
    DrawStrokedText(slot->font, s.size, left, top, text);
  } else {
    PlaceBox(s, 8.0 * s.size * static_cast<double>(text.size()), 8.0 * s.size, left, top);
    DrawBitmapText(s, std::lround(std::floor(left)), std::lround(std::floor(top)), text);
  }
}
