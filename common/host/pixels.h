// The palette's colours as a host's display takes them: one 32-bit pixel for each of the 16
// palette indices in the display's byte order, and palette indices (the screen's, an icon's)
// turned into such pixels. Both window hosts show the screen and their icon through these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/draw/surface.h"

// Where each channel of a colour sits in a 32-bit pixel, as its shift.
struct PixelOrder {
  int red;
  int green;
  int blue;
  int alpha;
};
inline constexpr PixelOrder Argb8888{16, 8, 0, 24};  // SDL's ARGB8888: 0xAARRGGBB
// R, G, B, A in memory order, as a canvas takes them, on a little-endian machine.
inline constexpr PixelOrder RgbaInMemory{0, 8, 16, 24};

using PalettePixels = std::array<std::uint32_t, 16>;

// The 16 palette colours, fully opaque, as pixels of the given order.
constexpr PalettePixels PalettePixelsIn(PixelOrder order) {
  PalettePixels pixels{};
  for (std::size_t i = 0; i < Palette.size(); ++i) {
    pixels[i] = (0xffu << order.alpha) | (std::uint32_t{Palette[i].r} << order.red) |
                (std::uint32_t{Palette[i].g} << order.green) |
                (std::uint32_t{Palette[i].b} << order.blue);
  }
  return pixels;
}

// count palette indices from `from` into pixels at `to`; an index is taken modulo 16.
inline void ToPixels(const std::uint8_t* from, std::size_t count, const PalettePixels& palette,
                     std::uint32_t* to) {
  for (std::size_t i = 0; i < count; ++i) to[i] = palette[from[i] & 15u];
}
