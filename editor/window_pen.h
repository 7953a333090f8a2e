// The editor's window origin as a pen: the screen point to which the window, its buttons, the
// dialogs and most hit zones are relative, with the drawing operations that take places
// relative to it. The grid and the preview are placed from screen row 0 instead (grid.h).
#pragma once

#include <string_view>

#include "common/draw/geometry.h"
#include "common/draw/surface.h"

struct WindowPen {
  int x, y;  // the origin on the screen

  constexpr Point OnScreen(Point relative) const { return {x + relative.x, y + relative.y}; }
  constexpr Rect OnScreen(const Rect& relative) const { return relative.Translated(x, y); }
  constexpr Point Relative(Point screen) const { return {screen.x - x, screen.y - y}; }

  void DrawRectangle(const Rect& r) const { ::DrawRectangle(OnScreen(r)); }
  void FillRectangle(const Rect& r) const { ::FillRectangle(OnScreen(r)); }
  void MoveTo(int rx, int ry) const { ::MoveTo(x + rx, y + ry); }
  void LineTo(int rx, int ry) const { ::LineTo(x + rx, y + ry); }
  void PutPixel(int rx, int ry, int colour) const { ::PutPixel(x + rx, y + ry, colour); }
  void DrawText(int rx, int ry, std::string_view text) const { ::DrawText(x + rx, y + ry, text); }
};

inline constexpr WindowPen WindowOrigin{158, 103};
