// FloodFill: paints, with the current fill, the 4-connected region around a point made of
// every pixel that is not of the border colour. The region is found span by span with a
// fixed stack and a map of the pixels already taken, so a fill over pixels that already
// have the fill colour still spreads through them, and a whole-screen fill needs no
// recursion and no allocation.
#include <algorithm>
#include <array>
#include <cstdint>

#include "common/draw/drawing_state.h"
#include "common/draw/surface.h"

namespace {

constexpr int PixelCount = ScreenWidth * ScreenHeight;

struct Seed {
  std::int16_t x, y;
};

struct FillWork {
  std::array<std::uint64_t, PixelCount / 64> taken;  // pixels queued or painted
  std::array<Seed, PixelCount> seeds;                // each pixel is pushed at most once
};

FillWork work;

bool Taken(int x, int y) {
  const int i = y * ScreenWidth + x;
  return (work.taken[i >> 6] >> (i & 63)) & 1;
}

void Take(int x, int y) {
  const int i = y * ScreenWidth + x;
  work.taken[i >> 6] |= std::uint64_t{1} << (i & 63);
}

}  // namespace

void FloodFill(int x, int y, int border) {
  DrawingState& s = State();
  Surface& canvas = Canvas();
  ++canvas.changes;
  const long ax = long{x} + s.left, ay = long{y} + s.top;
  if (ax < s.left || ax > s.right || ay < s.top || ay > s.bottom) return;
  std::uint8_t* pixels = canvas.pixels.data();
  const int wall = border;  // a border outside 0-15 matches no pixel
  auto open = [&](int px, int py) {
    return pixels[py * ScreenWidth + px] != wall && !Taken(px, py);
  };
  if (pixels[ay * ScreenWidth + ax] == wall) return;
  // Rows are whole words of the map (640 = 10 x 64): clear only the window's rows.
  constexpr int WordsPerRow = ScreenWidth / 64;
  static_assert(ScreenWidth % 64 == 0);
  std::fill(work.taken.begin() + s.top * WordsPerRow,
            work.taken.begin() + (s.bottom + 1) * WordsPerRow, std::uint64_t{0});

  int top = 0;
  work.seeds[top++] = {static_cast<std::int16_t>(ax), static_cast<std::int16_t>(ay)};
  Take(static_cast<int>(ax), static_cast<int>(ay));
  while (top > 0) {
    const Seed seed = work.seeds[--top];
    const int row = seed.y;
    int l = seed.x;
    int r = l;
    while (l > s.left && open(l - 1, row)) Take(--l, row);
    while (r < s.right && open(r + 1, row)) Take(++r, row);
    std::uint8_t* line = pixels + row * ScreenWidth;
    for (int i = l; i <= r; ++i) line[i] = s.fillColour;
    // One seed for each run of open pixels beside the span, above and below.
    for (int next : {row - 1, row + 1}) {
      if (next < s.top || next > s.bottom) continue;
      bool inRun = false;
      for (int i = l; i <= r; ++i) {
        if (open(i, next)) {
          if (!inRun) {
            Take(i, next);
            work.seeds[top++] = {static_cast<std::int16_t>(i), static_cast<std::int16_t>(next)};
          }
          inRun = true;
        } else {
          inRun = false;
        }
      }
    }
  }
}
