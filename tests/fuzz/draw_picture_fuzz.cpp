// The game's reading and drawing of a picture file: the input is the file, drawn by
// DrawPicture at one of a few places (on the panel, in the view area's window, half off the
// screen, at the ends of the int range). Every pixel it sets lies within the picture's
// rectangle and within the drawing window.
//
// A header line that is no number ends the game by design, before anything is drawn; such
// files are told by the game's own header reading and not drawn, so that the run goes on.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/device/memory_host.h"
#include "common/device/surface.h"
#include "common/picture/picture.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Placement {
  int x, y;
  bool clipped;  // drawn within the window (left, top)-(right, bottom), else the whole screen
  int left, top, right, bottom;
};

constexpr Placement Placements[] = {
    {558, -1, false, 0, 0, 0, 0},         // a panel cell
    {0, 0, true, 0, 0, 558, 418},         // within the view area
    {-40, -30, false, 0, 0, 0, 0},        // off the top-left corner
    {600, 440, false, 0, 0, 0, 0},        // off the bottom-right corner
    {-5, -5, true, 200, 150, 300, 250},   // a small window away from the screen's origin
    {INT_MAX, INT_MAX, false, 0, 0, 0, 0},
    {INT_MIN, INT_MIN, false, 0, 0, 0, 0},
    {INT_MIN + 1, 100, true, 10, 10, 20, 20},
};

// The header as DrawPicture reads it: false when the game would end on it.
bool ReadsAsPicture(const std::string& path, int& width, int& height) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) Broken("cannot read back %s", path.c_str());
  PictureReader reader(file);
  std::int16_t numbers[3] = {0, 0, 0};
  bool fine = true;
  for (std::int16_t& number : numbers) {
    if (!ReadHeaderNumber(reader, number) || reader.Failed()) {
      fine = false;
      break;
    }
  }
  std::fclose(file);
  width = numbers[1];
  height = numbers[2];
  return fine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = ScratchFolder() + "/picture.gra";
  WriteScratchFile(path, data, size);
  int width = 0, height = 0;
  if (!ReadsAsPicture(path, width, height)) return -1;  // not kept in the corpus

  MemoryHost host;
  UseHost(host);
  StartGraphics();
  const Placement& at = Placements[PickCase(data, size, std::size(Placements))];
  int left = 0, top = 0, right = ScreenWidth - 1, bottom = ScreenHeight - 1;
  if (at.clipped) {
    SetClip(at.left, at.top, at.right, at.bottom);
    left = at.left;
    top = at.top;
    right = at.right;
    bottom = at.bottom;
  }
  DrawPicture(at.x, at.y, path);

  // Pixels of colour 0 cannot be told from the cleared screen; every other one must lie
  // where the picture is, both counted from the window's origin.
  const long long firstX = static_cast<long long>(at.x) + 1, lastX = at.x + static_cast<long long>(width);
  const long long firstY = static_cast<long long>(at.y) + 1, lastY = at.y + static_cast<long long>(height);
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      if (Screen().At(x, y) == 0) continue;
      const long long rx = x - left, ry = y - top;
      if (x < left || x > right || y < top || y > bottom) {
        Broken("pixel (%d, %d) set outside the window %d,%d-%d,%d", x, y, left, top, right, bottom);
      }
      if (rx < firstX || rx > lastX || ry < firstY || ry > lastY) {
        Broken("pixel (%d, %d) set outside the %d x %d picture drawn at (%d, %d)", x, y, width,
               height, at.x, at.y);
      }
    }
  }
  return 0;
}
