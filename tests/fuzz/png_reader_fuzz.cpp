// png2gra's reading of a PNG: any bytes at all. A PNG that reads gives a picture of the sizes
// its header names, within what a picture file holds, every pixel one of the 16 colours and
// no more pixels counted as approximated than it has; written out as a PNG and read again,
// the picture comes back the same, with no pixel approximated.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pngtools/png_picture.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Large enough for every seed (the largest is 59 x 60), small enough that a header promising
// more costs no time, and that the sanitizer's store of freed blocks, which keeps each size of
// block it has seen, stays far below the fuzzer's memory limit over a long run.
constexpr long long MaxPixels = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PngReading reading;
  std::string problem;
  if (!ReadPng(data, size, reading, problem, MaxPixels)) {
    if (problem.empty()) Broken("a PNG refused without a reason");
    return 0;
  }
  const PictureData& picture = reading.picture;
  if (picture.width < 1 || picture.height < 1 || picture.width > 32767 || picture.height > 32767 ||
      static_cast<long long>(picture.width) * picture.height > MaxPixels) {
    Broken("a PNG read as a picture of %d x %d", picture.width, picture.height);
  }
  const long long pixels = static_cast<long long>(picture.width) * picture.height;
  if (static_cast<long long>(picture.colours.size()) != pixels) {
    Broken("a %d x %d picture holds %zu pixels", picture.width, picture.height,
           picture.colours.size());
  }
  for (std::uint8_t colour : picture.colours) {
    if (colour > 15) Broken("a pixel of colour %d", colour);
  }
  if (reading.approximated < 0 || reading.approximated > pixels) {
    Broken("%lld of %lld pixels approximated", reading.approximated, pixels);
  }

  const std::string path = ScratchFolder() + "/p.png";
  if (!WritePng(path, picture, 1, problem))
    Broken("the picture was not written: %s", problem.c_str());
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> written(std::istreambuf_iterator<char>(in), {});
  PngReading again;
  if (!ReadPng(written.data(), written.size(), again, problem, MaxPixels)) {
    Broken("the written PNG does not read: %s", problem.c_str());
  }
  if (again.approximated != 0) Broken("the written PNG has colours outside the palette");
  if (again.picture.width != picture.width || again.picture.height != picture.height ||
      again.picture.colours != picture.colours) {
    Broken("a %d x %d picture written as a PNG reads back changed", picture.width, picture.height);
  }
  return 0;
}
