// Pictures as PNG files, through libpng: written as indexed PNGs with the standard 16-colour
// palette, and read from any PNG by mapping every pixel to that palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/picture/picture_data.h"

constexpr int MaxScale = 64;  // the largest enlargement gra2png makes

// The picture as the bytes of an indexed PNG, each pixel a scale x scale square. False with
// the reason in problem.
bool EncodePng(const PictureData& picture, int scale, std::string& encoded, std::string& problem);

// Writes the picture as an indexed PNG, each pixel as a scale x scale square, built in memory
// and saved with SaveFileSafely: a symlink is written through as the system would follow it,
// the old file's mode kept, and a failure leaves the old file as it was. Any size a picture
// file holds is written at any scale (a PNG beyond libpng's default limit of a million pixels
// a side included) where the memory for one row and the PNG suffices. False with the reason
// in problem.
bool WritePng(const std::string& path, const PictureData& picture, int scale, std::string& problem);

// A failed save's reason as the commands' one line gives it: "cannot save: " and its words.
std::string SaveProblem(int error);

struct PngReading {
  PictureData picture;
  long long approximated = 0;  // opaque pixels whose colour is none of the palette's
};

// The picture of a PNG held in memory: an opaque pixel (alpha 128 or more) of a palette
// colour gets that colour, any other opaque pixel the nearest one; a pixel with alpha below
// 128 is colour 0. False with the reason in problem for what is no PNG, a PNG cut short or
// broken, and one wider or taller than a picture file holds (32767) or of more than
// maxPixels pixels.
bool ReadPng(const std::uint8_t* bytes, std::size_t size, PngReading& reading, std::string& problem,
             long long maxPixels);

// Whether out names the very file in names, through links or other paths alike: a command
// writing there would replace its own input.
bool IsSameFile(const std::string& in, const std::string& out);

// The palette colour nearest to an RGB colour (the smallest sum of squared differences; of
// two as near, the lower number).
int NearestColour(int red, int green, int blue);
