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
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/draw/surface.h"
#include "common/picture/picture_data.h"
#include "pngtools/png_picture.h"

namespace {

constexpr int Square = 64;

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
