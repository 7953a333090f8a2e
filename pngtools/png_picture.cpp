// PNG in and out over libpng's simplified interface, which reads every kind of PNG (palette,
// grey, RGB, with or without alpha, 16 bits, interlaced) as 8-bit RGBA and writes a
// colour-mapped image at the smallest bit depth its palette fits.
#include "pngtools/png_picture.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/draw/surface.h"
#include "common/files/regular_file.h"
#include "common/files/save_file.h"

namespace {

constexpr int FormatMax = std::numeric_limits<std::int16_t>::max();

// libpng's reports of a failure while writing: the message kept for the command's line, then
// back to the setjmp of EncodePng (libpng's own way out; a C++ exception may not cross it).
void KeepPngMessage(png_structp png, png_const_charp message) {
  auto& kept = *static_cast<std::array<char, 200>*>(png_get_error_ptr(png));
  std::snprintf(kept.data(), kept.size(), "%s", message);
  png_longjmp(png, 1);
}
void IgnorePngWarning(png_structp, png_const_charp) {}

// Where libpng writes the PNG: the bytes in memory, growing as it writes. Memory that runs out
// is noted and told to libpng as its write error, once the allocation's exception is over.
struct PngSink {
  std::string* bytes = nullptr;
  bool outOfMemory = false;
};
void WriteToSink(png_structp png, png_bytep data, png_size_t length) {
  auto& sink = *static_cast<PngSink*>(png_get_io_ptr(png));
  try {
    sink.bytes->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    sink.outOfMemory = true;
  }
  if (sink.outOfMemory) png_error(png, "Write Error");
}
void FlushNothing(png_structp) {}

// Encodes the pixels (one palette index a byte, rows from the top) as an indexed PNG into
// sink. libpng's full interface, which writes what the simplified one writes (the palette
// at the smallest depth it fits, marked sRGB), lets the limit on a PNG's width and height be
// raised from libpng's default of a million pixels to the format's own.
bool EncodeRows(PngSink& sink, png_uint_32 width, png_uint_32 height,
                const std::vector<png_byte>& pixels, std::array<char, 200>& message) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, KeepPngMessage, IgnorePngWarning);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(message.data(), message.size(), "not enough memory for libpng");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_write_fn(png, &sink, WriteToSink, FlushNothing);
  png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_color colours[16];
  for (std::size_t i = 0; i < Palette.size(); ++i) {
    colours[i] = {Palette[i].r, Palette[i].g, Palette[i].b};
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  png_set_packing(png);  // one index a byte in, two a byte in the file
  for (png_uint_32 y = 0; y < height; ++y) {
    png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * width);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string SaveProblem(int error) {
  const std::string detail = SaveFailureDetail(error);
  return "cannot save: " + SaveFailureReason(error) + (detail.empty() ? "" : " (" + detail + ")");
}

bool EncodePng(const PictureData& picture, int scale, std::string& encoded, std::string& problem) {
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
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  // A large picture at a large scale may need more memory than the machine gives: the
  // command says so instead of ending.
  std::vector<png_byte> pixels;
  try {
    pixels.resize(width * height);
  } catch (const std::bad_alloc&) {
    problem = size + ": not enough memory to write them";
    return false;
  }
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      pixels[y * width + x] = static_cast<png_byte>(
          picture.At(static_cast<int>(x / scale), static_cast<int>(y / scale)) & 15);
    }
  }
  // The PNG is built whole in memory, and then saved as every file of the programs is.
  encoded.clear();
  PngSink sink{&encoded};
  std::array<char, 200> message{};
  const bool written = EncodeRows(sink, static_cast<png_uint_32>(width),
                                  static_cast<png_uint_32>(height), pixels, message);
  if (!written) {
    problem = sink.outOfMemory ? size + ": not enough memory to hold the PNG"
                               : size + ": " + message.data();
  }
  return written;
}

bool WritePng(const std::string& path, const PictureData& picture, int scale,
              std::string& problem) {
  std::string encoded;
  if (!EncodePng(picture, scale, encoded, problem)) return false;
  if (const int error = SaveFileSafely(path, encoded); error != 0) {
    problem = SaveProblem(error);
    return false;
  }
  return true;
}

bool IsSameFile(const std::string& in, const std::string& out) {
  std::error_code error;
  try {
    return std::filesystem::equivalent(Utf8Path(in), Utf8Path(out), error) && !error;
  } catch (const std::exception&) {
    return false;  // a name that is no UTF-8 cannot be a path on Windows, nor name the input
  }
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

namespace {

std::string TooLarge(png_uint_32 width, png_uint_32 height, long long maxPixels) {
  return std::to_string(width) + " x " + std::to_string(height) +
         " pixels is larger than a picture file holds (at most " + std::to_string(FormatMax) +
         " x " + std::to_string(FormatMax) +
         (maxPixels < static_cast<long long>(FormatMax) * FormatMax
              ? ", " + std::to_string(maxPixels) + " pixels in all)"
              : ")");
}

// The width and height of the header chunk that every PNG begins with (0 where there is none):
// libpng refuses one beyond its own limit of a million pixels a side as a broken file, but a
// PNG that size is whole, only too large.
void HeaderSize(const std::uint8_t* bytes, std::size_t size, png_uint_32& width,
                png_uint_32& height) {
  width = height = 0;
  if (size < 24 || png_sig_cmp(bytes, 0, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    return;
  }
  width = png_get_uint_32(bytes + 16);
  height = png_get_uint_32(bytes + 20);
}

// Whether every chunk before the end chunk lies whole within the file. libpng sets aside the
// length a chunk's header claims before it reads the data, so a file of a few bytes whose
// chunk claims a gigabyte would cost a gigabyte of memory, and a second, only to be found cut
// short; checked first, it is refused at once.
bool ChunksFitTheFile(const std::uint8_t* bytes, std::size_t size) {
  std::size_t at = 8;  // past the signature
  while (size - at >= 8) {
    const std::size_t length = png_get_uint_32(bytes + at);
    const bool end = std::memcmp(bytes + at + 4, "IEND", 4) == 0;
    if (length > size - at - 8 || size - at - 8 - length < 4) return false;  // data and CRC
    if (end) return true;
    at += 12 + length;
  }
  return true;  // no end chunk: libpng tells what is missing
}

}  // namespace

bool ReadPng(const std::uint8_t* bytes, std::size_t size, PngReading& reading, std::string& problem,
             long long maxPixels) {
  png_uint_32 headerWidth = 0, headerHeight = 0;
  HeaderSize(bytes, size, headerWidth, headerHeight);
  if (headerWidth > FormatMax || headerHeight > FormatMax) {
    problem = TooLarge(headerWidth, headerHeight, maxPixels);
    return false;
  }
  if (size >= 8 && png_sig_cmp(bytes, 0, 8) == 0 && !ChunksFitTheFile(bytes, size)) {
    problem = "a broken or cut-short PNG (a chunk runs past the end of the file)";
    return false;
  }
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
    problem = TooLarge(image.width, image.height, maxPixels);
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
