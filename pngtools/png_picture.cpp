// PNG in and out over libpng's simplified interface, which reads every kind of PNG (palette,
// grey, RGB, with or without alpha, 16 bits, interlaced) as 8-bit RGBA and writes a
// colour-mapped image at the smallest bit depth its palette fits.
#include "pngtools/png_picture.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

#include "common/draw/surface.h"
#include "common/files/save_file.h"

namespace {

constexpr int FormatMax = std::numeric_limits<std::int16_t>::max();

}  // namespace

bool WritePng(const std::string& path, const PictureData& picture, int scale,
              std::string& problem) {
  if (picture.width < 1 || picture.height < 1) {
    problem = "a picture without pixels has no PNG";
    return false;
  }
  if (scale < 1 || scale > MaxScale) {
    problem = "the scale must be a whole number from 1 to " + std::to_string(MaxScale);
    return false;
  }
  const std::size_t width = static_cast<std::size_t>(picture.width) * scale;
  const std::size_t height = static_cast<std::size_t>(picture.height) * scale;
  // A large picture at a large scale may need more memory than the machine gives: the
  // command says so instead of ending.
  std::vector<std::uint8_t> pixels;
  try {
    pixels.resize(width * height);
  } catch (const std::bad_alloc&) {
    problem = std::to_string(width) + " x " + std::to_string(height) +
              " pixels: not enough memory to write them";
    return false;
  }
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      pixels[y * width + x] = static_cast<std::uint8_t>(
          picture.At(static_cast<int>(x / scale), static_cast<int>(y / scale)) & 15);
    }
  }
  std::uint8_t colourMap[16 * 3];
  for (std::size_t i = 0; i < Palette.size(); ++i) {
    colourMap[3 * i] = Palette[i].r;
    colourMap[3 * i + 1] = Palette[i].g;
    colourMap[3 * i + 2] = Palette[i].b;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;

  // The PNG is built whole in memory, in a stream that grows as libpng writes, and then saved
  // as every file of the programs is.
  char* encoded = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&encoded, &size);
  if (stream == nullptr) {
    problem = std::strerror(errno);
    return false;
  }
  bool written = png_image_write_to_stdio(&image, stream, 0, pixels.data(), 0, colourMap) != 0;
  if (!written) problem = image.message;
  png_image_free(&image);
  pixels = {};  // the pixels' memory back before the save
  if (std::fclose(stream) != 0 && written) {
    problem = std::strerror(errno);
    written = false;
  }
  if (written) {
    if (const int error = SaveFileSafely(path, std::string_view(encoded, size)); error != 0) {
      problem = std::strerror(error);
      written = false;
    }
  }
  std::free(encoded);  // open_memstream keeps its buffer in malloc's memory
  return written;
}

bool IsSameFile(const std::string& in, const std::string& out) {
  struct stat a {};
  struct stat b {};
  return stat(in.c_str(), &a) == 0 && stat(out.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

int NearestColour(int red, int green, int blue) {
  int best = 0;
  long bestDistance = std::numeric_limits<long>::max();
  for (std::size_t i = 0; i < Palette.size(); ++i) {
    const long dr = red - Palette[i].r, dg = green - Palette[i].g, db = blue - Palette[i].b;
    const long distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool ReadPng(const std::uint8_t* bytes, std::size_t size, PngReading& reading, std::string& problem,
             long long maxPixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes, size) == 0) {
    const bool hasSignature = size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
    problem = std::string(hasSignature ? "a broken or cut-short PNG (" : "not a PNG file (") +
              image.message + ")";
    png_image_free(&image);
    return false;
  }
  const long long pixels = static_cast<long long>(image.width) * image.height;
  if (image.width > FormatMax || image.height > FormatMax || pixels > maxPixels) {
    problem = std::to_string(image.width) + " x " + std::to_string(image.height) +
              " pixels is larger than a picture file holds (at most " + std::to_string(FormatMax) +
              " x " + std::to_string(FormatMax) +
              (maxPixels < static_cast<long long>(FormatMax) * FormatMax
                   ? ", " + std::to_string(maxPixels) + " pixels in all)"
                   : ")");
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  // A small, well-compressed file may stand for gigabytes of pixels: a machine without that
  // much memory is told so instead of ending the command.
  std::vector<std::uint8_t> rgba;
  try {
    rgba.resize(PNG_IMAGE_SIZE(image));
    reading.picture.colours.resize(static_cast<std::size_t>(pixels));
  } catch (const std::bad_alloc&) {
    problem = std::to_string(image.width) + " x " + std::to_string(image.height) +
              " pixels: not enough memory to read them";
    png_image_free(&image);
    return false;
  }
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
    problem = std::string("a broken or cut-short PNG (") + image.message + ")";
    png_image_free(&image);
    return false;
  }
  reading.picture.width = static_cast<int>(image.width);
  reading.picture.height = static_cast<int>(image.height);
  reading.approximated = 0;
  for (std::size_t i = 0; i < reading.picture.colours.size(); ++i) {
    const std::uint8_t* p = &rgba[4 * i];
    int colour = 0;
    if (p[3] >= 128) {
      colour = NearestColour(p[0], p[1], p[2]);
      const Rgb& exact = Palette[static_cast<std::size_t>(colour)];
      if (exact.r != p[0] || exact.g != p[1] || exact.b != p[2]) ++reading.approximated;
    }
    reading.picture.colours[i] = static_cast<std::uint8_t>(colour);
  }
  return true;
}
