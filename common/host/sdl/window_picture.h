// The window's picture: the 640 x 480 screen of palette indices, scaled into a window's 32-bit
// pixels by a whole number and centred, written and pushed only where it changed since the
// last show, so that a show at a large scale costs what changed rather than the whole window.
// Plain C++ over a pixel buffer: the SDL host gives it the window's surface.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/draw/surface.h"

// A rectangle of window pixels: its top-left corner and its size.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Where the screen lies in a window: at the largest whole scale that fits, centred; in a window
// smaller than the screen (no window manager keeps its minimum), shrunk to fit at 4:3.
struct Placement {
  int scale = 1;  // 0: shrunk
  PixelRect picture;
};
Placement PlaceScreen(int windowWidth, int windowHeight);

// The window's pixels as the picture writes them: 32 bits each, rows pitch pixels apart.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0;
  int height = 0;
};

using ScreenPixels = decltype(Surface::pixels);

class WindowPicture {
 public:
  // The next frame is drawn whole, its surround black: the first frame, and every frame after
  // the window's pixels were made anew (a new size).
  void Forget() { whole_ = true; }
  // Writes into target what changed of the screen's pixels since the last frame drawn, in
  // the colours given for the 16 palette indices, and gives the rectangles of the window to
  // push: the whole window for a frame drawn whole, none when nothing changed.
  const std::vector<PixelRect>& Draw(const ScreenPixels& screen,
                                     const std::array<std::uint32_t, 16>& colours,
                                     const PixelTarget& target);
  // The screen's pixels as last drawn, to draw them again whole into new window pixels.
  const ScreenPixels& Shown() const { return shown_; }

  // Changes are pushed in tiles of this many screen pixels: small enough that a wire frame's
  // lines push a fifth of the window or less, large enough that a frame takes a hundred or so
  // rectangles rather than thousands.
  static constexpr int TileWidth = 32;
  static constexpr int TileHeight = 8;

 private:
  void DrawWhole(const ScreenPixels& screen, const std::array<std::uint32_t, 16>& colours,
                 const PixelTarget& target);
  void DrawBand(const ScreenPixels& screen, const std::array<std::uint32_t, 16>& colours,
                const PixelTarget& target, int band);

  bool whole_ = true;
  Placement placement_;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  ScreenPixels shown_{};  // what the window shows
  std::vector<PixelRect> changed_;
};
