// The drawing state behind the surface operations, shared by the files of the surface,
// its texts and the console. Nothing outside common/draw and the console includes this.
#pragma once

#include <cstdint>

#include "common/draw/surface.h"

struct DrawingState {
  std::uint8_t colour = 15;
  std::uint8_t fillColour = 15;  // the colour the current fill paints
  // The drawing window in absolute screen pixels, both corners included; drawing
  // coordinates are relative to its top-left corner.
  int left = 0, top = 0, right = ScreenWidth - 1, bottom = ScreenHeight - 1;
  int x = 0, y = 0;  // current position, relative to the window
  int font = DefaultFont;
  int direction = 0;
  int size = 1;
  int horizontal = LeftText;
  int vertical = TopText;
  bool rasterSelected = false;  // DrawText draws the raster font below
  const RasterFont* raster = nullptr;
  int consoleRow = 0, consoleColumn = 0;  // the console cursor's cell, counted from 0
};

DrawingState& State();
Surface& Canvas();  // the screen, writable

// A line between two absolute screen points, clipped to the drawing window.
void DrawAbsoluteLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                      std::uint8_t colour);
// A filled rectangle of absolute screen pixels, clipped to the drawing window.
void FillAbsolute(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                  std::uint8_t colour);
