// The glyphs of the built-in 8 x 8 text font and of the 8 x 16 console cells, one row a
// byte from the top of the cell, bit 7 the leftmost pixel, indexed by Latin-1 character.
// The build makes them from Debian's console fonts (see psf_glyphs.cpp).
#pragma once

#include <array>
#include <cstdint>

extern const std::array<std::array<std::uint8_t, 8>, 256> Glyphs8x8;
extern const std::array<std::array<std::uint8_t, 16>, 256> Glyphs8x16;
