// make_icon: the programs' icons at build time, as crisp pixel art.
//   make_icon IN.gra|--palette SIZE OUT.png     SIZE: 64, 128, 256, ...: the picture (or the
//                                               16-colour palette) in the middle of a 64-pixel
//                                               square, enlarged by a whole number
//   make_icon IN.gra SIZE OUT.png               a picture drawn at SIZE x SIZE itself (the
//                                               small icons, which are not the large ones made
//                                               smaller), written as it is
//   make_icon IN.gra|--palette scalable OUT.svg the 64-pixel square as a scalable picture: one
//                                               square of its colour for every pixel, rows of
//                                               the same colour joined
//   make_icon IN.gra|--palette 64,128,256 OUT.ico [DRAWN.gra ...]
//                                               a Windows icon holding the 64-pixel square at
//                                               each of those sizes (whole multiples of 64 up
//                                               to 256), and before them each small icon
//                                               drawn for its size (square, below 64 pixels)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/draw/surface.h"
#include "common/files/save_file.h"
#include "common/picture/picture_data.h"
#include "pngtools/png_picture.h"

namespace {

constexpr int Square = 64;
constexpr int IcoLargest = 256;

void PutLittle(std::string& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

struct IconImage {
  int side = 0;
  std::string bytes;  // a PNG, or a bitmap as an icon holds one
};

// A small icon as an icon's bitmap, which every Windows reads (a PNG there only since Vista):
// the bitmap header (its height counting the mask's rows too), the colours as 32-bit
// blue-green-red-alpha pixels, fully opaque, from the bottom row up, then the transparency
// mask, one bit a pixel in rows of whole 32-bit words, all clear. 32 bits like the PNGs, so
// that Windows chooses among the images by their size alone.
std::string IconBitmap(const PictureData& picture) {
  const int side = picture.width;
  const std::uint32_t maskRow = static_cast<std::uint32_t>((side + 31) / 32 * 4);
  const std::uint32_t area = static_cast<std::uint32_t>(side * side);
  std::string bytes;
  PutLittle(bytes, 40, 4);  // the header's own size
  PutLittle(bytes, static_cast<std::uint32_t>(side), 4);
  PutLittle(bytes, static_cast<std::uint32_t>(2 * side), 4);
  PutLittle(bytes, 1, 2);   // planes
  PutLittle(bytes, 32, 2);  // bits per pixel
  PutLittle(bytes, 0, 4);   // not compressed
  PutLittle(bytes, 4 * area + maskRow * static_cast<std::uint32_t>(side), 4);
  PutLittle(bytes, 0, 16);  // no resolution, all colours used
  for (int row = side - 1; row >= 0; --row) {
    for (int column = 0; column < side; ++column) {
      const Rgb rgb = Palette[static_cast<std::size_t>(picture.At(column, row)) & 15];
      bytes += static_cast<char>(rgb.b);
      bytes += static_cast<char>(rgb.g);
      bytes += static_cast<char>(rgb.r);
      bytes += static_cast<char>(0xff);  // opaque
    }
  }
  bytes.append(maskRow * static_cast<std::uint32_t>(side), '\0');
  return bytes;
}

// A Windows icon file: the header, one sixteen-byte entry per image (a side of 256 is written
// as 0), then the images.
std::string IconFile(const std::vector<IconImage>& images) {
  std::string bytes;
  PutLittle(bytes, 0, 2);
  PutLittle(bytes, 1, 2);  // an icon, not a cursor
  PutLittle(bytes, static_cast<std::uint32_t>(images.size()), 2);
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (const IconImage& image : images) {
    const std::uint32_t side =
        image.side == IcoLargest ? 0 : static_cast<std::uint32_t>(image.side);
    PutLittle(bytes, side, 1);
    PutLittle(bytes, side, 1);
    PutLittle(bytes, 0, 2);   // no palette count, reserved
    PutLittle(bytes, 1, 2);   // planes
    PutLittle(bytes, 32, 2);  // bits per pixel
    PutLittle(bytes, static_cast<std::uint32_t>(image.bytes.size()), 4);
    PutLittle(bytes, offset, 4);
    offset += static_cast<std::uint32_t>(image.bytes.size());
  }
  for (const IconImage& image : images) bytes += image.bytes;
  return bytes;
}

// The Windows icon: each small icon drawn for its size as a bitmap, then the picture's
// 64-pixel square at the sizes listed ("64,128,256") as PNGs.
int WriteIcon(const std::string& sizes, const PictureData& square,
              const std::vector<std::string>& drawn, const std::string& out) {
  std::vector<IconImage> images;
  for (const std::string& path : drawn) {
    PictureData small;
    std::string problem;
    if (!ReadPictureData(path, small, problem)) {
      std::fprintf(stderr, "make_icon: %s: %s\n", path.c_str(), problem.c_str());
      return 1;
    }
    if (small.width != small.height || small.width >= Square) {
      std::fprintf(stderr, "make_icon: %s: not a square below %d pixels\n", path.c_str(), Square);
      return 2;
    }
    images.push_back({small.width, IconBitmap(small)});
  }
  for (const char* at = sizes.c_str(); *at != '\0';) {
    char* end = nullptr;
    const long side = std::strtol(at, &end, 10);
    if (end == at || side < Square || side % Square != 0 || side > IcoLargest ||
        (*end != '\0' && *end != ',')) {
      std::fprintf(stderr, "make_icon: %s: not whole multiples of %d up to %d\n", sizes.c_str(),
                   Square, IcoLargest);
      return 2;
    }
    std::string png;
    std::string problem;
    if (!EncodePng(square, static_cast<int>(side / Square), png, problem)) {
      std::fprintf(stderr, "make_icon: %s: %s\n", out.c_str(), problem.c_str());
      return 1;
    }
    images.push_back({static_cast<int>(side), std::move(png)});
    at = *end == ',' ? end + 1 : end;
  }
  if (const int error = SaveFileSafely(out, IconFile(images)); error != 0) {
    std::fprintf(stderr, "make_icon: %s: %s\n", out.c_str(), std::strerror(error));
    return 1;
  }
  return 0;
}

bool WriteSvg(const std::string& path, const PictureData& picture) {
  std::ofstream out(path, std::ios::binary);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture.width << "\" height=\""
      << picture.height << "\" viewBox=\"0 0 " << picture.width << ' ' << picture.height
      << "\" shape-rendering=\"crispEdges\">\n";
  for (int row = 0; row < picture.height; ++row) {
    for (int column = 0; column < picture.width;) {
      const int colour = picture.At(column, row);
      int end = column + 1;
      while (end < picture.width && picture.At(end, row) == colour) ++end;
      const Rgb rgb = Palette[static_cast<std::size_t>(colour) & 15];
      char fill[8];
      std::snprintf(fill, sizeof fill, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
      out << "<rect x=\"" << column << "\" y=\"" << row << "\" width=\"" << end - column
          << "\" height=\"1\" fill=\"" << fill << "\"/>\n";
      column = end;
    }
  }
  out << "</svg>\n";
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const auto endsWith = [](const std::string& text, const char* end) {
    const std::size_t length = std::strlen(end);
    return text.size() > length && text.compare(text.size() - length, length, end) == 0;
  };
  if (argc < 4 || (argc > 4 && !endsWith(argv[3], ".ico"))) {
    std::fputs(
        "usage: make_icon IN.gra|--palette SIZE|scalable OUT\n"
        "       make_icon IN.gra|--palette SIZES OUT.ico [DRAWN.gra ...]\n",
        stderr);
    return 2;
  }
  const std::string in = argv[1], size = argv[2], out = argv[3];
  PictureData picture;
  std::string problem;
  if (in == "--palette") {
    picture = PalettePicture(Square);
  } else if (!ReadPictureData(in, picture, problem)) {
    std::fprintf(stderr, "make_icon: %s: %s\n", in.c_str(), problem.c_str());
    return 1;
  }
  if (endsWith(out, ".ico")) {
    return WriteIcon(size, in == "--palette" ? picture : SquarePicture(picture, Square),
                     std::vector<std::string>(argv + 4, argv + argc), out);
  }
  const int side = size == "scalable" ? Square : std::atoi(size.c_str());
  int scale = 1;
  if (picture.width == side && picture.height == side && side < Square) {
    // drawn at its own size
  } else if (side >= Square && side % Square == 0) {
    if (in != "--palette") picture = SquarePicture(picture, Square);
    scale = side / Square;
  } else {
    std::fprintf(stderr,
                 "make_icon: %s: neither a whole multiple of %d nor the size of a %d x %d "
                 "picture drawn for it\n",
                 size.c_str(), Square, picture.width, picture.height);
    return 2;
  }
  if (size == "scalable") {
    if (!WriteSvg(out, picture)) {
      std::fprintf(stderr, "make_icon: %s: cannot be written\n", out.c_str());
      return 1;
    }
  } else if (!WritePng(out, picture, scale, problem)) {
    std::fprintf(stderr, "make_icon: %s: %s\n", out.c_str(), problem.c_str());
    return 1;
  }
  return 0;
}
