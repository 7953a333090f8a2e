// make_icon: the programs' icons at build time, as crisp pixel art: a picture file (or the
// 16-colour palette) in the middle of a 64-pixel square, enlarged by a whole number.
//   make_icon IN.gra|--palette SIZE OUT.png      SIZE: 64, 128, 256, ...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/picture/picture_data.h"
#include "pngtools/png_picture.h"

int main(int argc, char** argv) {
  constexpr int Square = 64;
  if (argc != 4) {
    std::fputs("usage: make_icon IN.gra|--palette SIZE OUT.png\n", stderr);
    return 2;
  }
  const std::string in = argv[1];
  const int size = std::atoi(argv[2]);
  if (size < Square || size % Square != 0) {
    std::fprintf(stderr, "make_icon: the size %s is no whole multiple of %d\n", argv[2], Square);
    return 2;
  }
  PictureData picture;
  std::string problem;
  if (in == "--palette") {
    picture = PalettePicture(Square);
  } else if (ReadPictureData(in, picture, problem)) {
    picture = SquarePicture(picture, Square);
  } else {
    std::fprintf(stderr, "make_icon: %s: %s\n", in.c_str(), problem.c_str());
    return 1;
  }
  if (!WritePng(argv[3], picture, size / Square, problem)) {
    std::fprintf(stderr, "make_icon: %s: %s\n", argv[3], problem.c_str());
    return 1;
  }
  return 0;
}
