// Text on the surface: the built-in 8 x 8 font, the stroked fonts and the raster font.
#include <string_view>

#include "common/device/drawing_state.h"
#include "common/device/surface.h"

void SetTextStyle(int font, int direction, int size) {
  DrawingState& s = State();
  s.font = font;
  s.direction = direction;
  s.size = size < 1 ? 1 : size;
  s.rasterSelected = false;
}

void SetTextAlign(int horizontal, int vertical) {
  State().horizontal = horizontal;
  State().vertical = vertical;
}

void UseRasterFont(const RasterFont* font) {
  State().rasterSelected = true;
  State().raster = font;
}

void DrawText(int, int, std::string_view) { ++Canvas().changes; }
