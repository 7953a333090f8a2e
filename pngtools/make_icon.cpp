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
//   make_icon IN.gra|--palette 64,128,256 OUT.ico  a Windows icon holding the 64-pixel square
//                                               at each of those sizes (whole multiples of 64
//                                               up to 256)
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

// A Windows icon file holding each image as a PNG, which Windows reads since Vista: the
// header, one sixteen-byte entry per image (a side of 256 is written as 0), then the PNGs.
std::string IconFile(const std::vector<int>& sides, const std::vector<std::string>& pngs) {
  std::string bytes;
  PutLittle(bytes, 0, 2);
  PutLittle(bytes, 1, 2);  // an icon, not a cursor
  PutLittle(bytes, static_cast<std::uint32_t>(pngs.size()), 2);
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pngs.size());
  for (std::size_t i = 0; i < pngs.size(); ++i) {
    const std::uint32_t side = sides[i] == IcoLargest ? 0 : static_cast<std::uint32_t>(sides[i]);
    PutLittle(bytes, side, 1);
    PutLittle(bytes, side, 1);
    PutLittle(bytes, 0, 2);   // no palette count, reserved
    PutLittle(bytes, 1, 2);   // planes
    PutLittle(bytes, 32, 2);  // bits per pixel
    PutLittle(bytes, static_cast<std::uint32_t>(pngs[i].size()), 4);
    PutLittle(bytes, offset, 4);
    offset += static_cast<std::uint32_t>(pngs[i].size());
  }
  for (const std::string& png : pngs) bytes += png;
  return bytes;
}

// The Windows icon of the picture's 64-pixel square at the sizes listed ("64,128,256").
int WriteIcon(const std::string& sizes, const PictureData& square, const std::string& out) {
  std::vector<int> sides;
  std::vector<std::string> pngs;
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
    sides.push_back(static_cast<int>(side));
    pngs.push_back(std::move(png));
    at = *end == ',' ? end + 1 : end;
  }
  if (const int error = SaveFileSafely(out, IconFile(sides, pngs)); error != 0) {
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
  if (argc != 4) {
    std::fputs("usage: make_icon IN.gra|--palette SIZE|scalable OUT\n", stderr);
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
  if (out.size() > 4 && out.compare(out.size() - 4, 4, ".ico") == 0) {
    return WriteIcon(size, in == "--palette" ? picture : SquarePicture(picture, Square), out);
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
