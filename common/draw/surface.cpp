// The graphics surface: the screen's pixel array, the drawing state and the drawing
// operations over them. Nothing here calls the host: the device services open and show it.
#include "common/draw/surface.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/draw/drawing_state.h"

namespace {

Surface screen;
DrawingState state;

using Int = std::int64_t;

// Colours given to SetColour and SetFill: anything outside the palette is white.
std::uint8_t PaletteColour(int c) { return static_cast<std::uint8_t>(c >= 0 && c <= 15 ? c : 15); }

std::uint8_t* Row(Int y) { return screen.pixels.data() + y * ScreenWidth; }

Int CeilDiv(Int a, Int b) {  // b > 0
  Int q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

}  // namespace

const Surface& Screen() { return screen; }
Surface& Canvas() { return screen; }
DrawingState& State() { return state; }

void SetColour(int c) { state.colour = PaletteColour(c); }

int GetColour() { return state.colour; }

void SetFill(int pattern, int c) { state.fillColour = pattern == 0 ? 0 : PaletteColour(c); }

void FillAbsolute(Int x1, Int y1, Int x2, Int y2, std::uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max<Int>(x1, state.left);
  y1 = std::max<Int>(y1, state.top);
  x2 = std::min<Int>(x2, state.right);
  y2 = std::min<Int>(y2, state.bottom);
  ++screen.changes;
  if (x1 > x2 || y1 > y2) return;
  for (Int y = y1; y <= y2; ++y) std::fill(Row(y) + x1, Row(y) + x2 + 1, colour);
}

void FillBar(int x1, int y1, int x2, int y2) {
  FillAbsolute(Int{x1} + state.left, Int{y1} + state.top, Int{x2} + state.left, Int{y2} + state.top,
               state.fillColour);
}

void FillRectangle(int x1, int y1, int x2, int y2) {
  FillAbsolute(Int{x1} + state.left, Int{y1} + state.top, Int{x2} + state.left, Int{y2} + state.top,
               state.colour);
}

// The pixels of a line are fixed by its end points alone: the line is walked along its
// major axis from the end with the smaller coordinate there, and at step i of n its minor
// coordinate has moved by i * m / n rounded to the nearest whole pixel, halves rounded
// back towards the start. So the same line gives the same pixels whichever way round its
// ends are given, and a scene erases a frame exactly by drawing it again in colour 0.
// Clipping finds the first and last steps inside the window arithmetically, so a line
// with far-away ends costs only its visible pixels.
void DrawAbsoluteLine(Int x1, Int y1, Int x2, Int y2, std::uint8_t colour) {
  ++screen.changes;
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  // (u, v): major and minor axis.
  Int u0 = x1, v0 = y1, u1 = x2, v1 = y2;
  Int uLow = state.left, uHigh = state.right, vLow = state.top, vHigh = state.bottom;
  if (steep) {
    std::swap(u0, v0);
    std::swap(u1, v1);
    std::swap(uLow, vLow);
    std::swap(uHigh, vHigh);
  }
  if (u0 > u1) {
    std::swap(u0, u1);
    std::swap(v0, v1);
  }
  const Int du = u1 - u0;
  const Int dv = std::abs(v1 - v0);
  const Int sv = v1 < v0 ? -1 : 1;

  // Steps i in 0..du whose major coordinate lies inside the window.
  Int first = std::max<Int>(0, uLow - u0);
  Int last = std::min<Int>(du, uHigh - u0);
  // Range of the minor offset k (v = v0 + sv * k) inside the window.
  const Int kLow = sv > 0 ? vLow - v0 : v0 - vHigh;
  const Int kHigh = sv > 0 ? vHigh - v0 : v0 - vLow;
  if (dv == 0) {
    if (kLow > 0 || kHigh < 0) return;
  } else {
    // k(i) = floor((2 i dv + du - 1) / (2 du)), never decreasing; invert it at both ends.
    first = std::max(first, CeilDiv(2 * du * kLow - du + 1, 2 * dv));
    last = std::min(last, CeilDiv(2 * du * (kHigh + 1) - du + 1, 2 * dv) - 1);
  }
  if (first > last) return;

  Int k = 0, rest = 0;
  if (dv != 0) {
    const Int n = 2 * first * dv + du - 1;
    k = n / (2 * du);
    rest = n % (2 * du);
  }
  for (Int i = first; i <= last; ++i) {
    const Int u = u0 + i, v = v0 + sv * k;
    if (steep) {
      Row(u)[v] = colour;
    } else {
      Row(v)[u] = colour;
    }
    rest += 2 * dv;
    if (rest >= 2 * du) {
      rest -= 2 * du;
      ++k;
    }
  }
}

void DrawLine(int x1, int y1, int x2, int y2) {
  DrawAbsoluteLine(Int{x1} + state.left, Int{y1} + state.top, Int{x2} + state.left,
                   Int{y2} + state.top, state.colour);
}

void MoveTo(int x, int y) {
  state.x = x;
  state.y = y;
}

void LineTo(int x, int y) {
  DrawLine(state.x, state.y, x, y);
  state.x = x;
  state.y = y;
}

void DrawRectangle(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x2, y1);
  DrawLine(x2, y1, x2, y2);
  DrawLine(x2, y2, x1, y2);
  DrawLine(x1, y2, x1, y1);
}

// A colour outside 0-15 keeps only its low four bits, as a display of four colour
// planes stores it: 25 shows as 9 and -1 as 15.
void PutPixel(int x, int y, int c) {
  ++screen.changes;
  const Int ax = Int{x} + state.left, ay = Int{y} + state.top;
  if (ax < state.left || ax > state.right || ay < state.top || ay > state.bottom) return;
  Row(ay)[ax] = static_cast<std::uint8_t>(c & 15);
}

int GetPixel(int x, int y) {
  const Int ax = Int{x} + state.left, ay = Int{y} + state.top;
  if (ax < state.left || ax > state.right || ay < state.top || ay > state.bottom) return 0;
  return Row(ay)[ax];
}

void SetClip(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  state.left = std::clamp(x1, 0, ScreenWidth - 1);
  state.top = std::clamp(y1, 0, ScreenHeight - 1);
  state.right = std::clamp(x2, 0, ScreenWidth - 1);
  state.bottom = std::clamp(y2, 0, ScreenHeight - 1);
  state.x = 0;
  state.y = 0;
}

int ClipWidth() { return state.right - state.left + 1; }
int ClipHeight() { return state.bottom - state.top + 1; }

void ClearClip() {
  FillAbsolute(state.left, state.top, state.right, state.bottom, 0);
  state.x = 0;
  state.y = 0;
}
