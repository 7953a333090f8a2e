// The editor's loading of a picture file, through its Load dialog as a user runs it: the name
// typed into the name box, then OK. The input is the file; the editor starts at one of a few
// picture sizes. After the load the picture in memory is what the standard library's fscanf
// makes of the file's text with "%d\n%d\n%d%c" followed by one byte a pixel, every grid cell
// and preview pixel on the screen shows its pixel's colour, and the picture saved through the
// Save dialog loads back the same.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/device/display.h"
#include "common/device/input.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "editor/document.h"
#include "editor/editor.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Size {
  int width, height;
};

constexpr Size StartSizes[] = {{40, 40}, {1, 1},  {88, 478},  {58, 216}, {59, 100},
                               {0, 0},   {-3, 5}, {100, 100}, {30, 300}};

bool OnScreen(int x, int y) { return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight; }

// The checks below look at many pixels and are left out of the fuzzer's coverage: their
// branches would tell of the screen, not of the input.

// Every pixel of the grid's cells and of the preview that lies on the screen shows the colour
// of its pixel.
__attribute__((no_sanitize("coverage"))) void CheckScreenShowsPicture() {
  const Extent cells = CellsOnScreen();
  for (int r = 0; r < cells.rows; ++r) {
    for (int c = 0; c < cells.columns; ++c) {
      const int colour = PixelByteAt(c, r) - 1;
      for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
          const int x = CellX(c) + dx, y = CellY(r) + dy;
          if (OnScreen(x, y) && Screen().At(x, y) != colour) {
            Broken("cell (%d, %d) of a %d x %d picture shows %d at (%d, %d), not %d", c, r,
                   PictureWidth, PictureHeight, Screen().At(x, y), x, y, colour);
          }
        }
      }
    }
  }
  const Extent preview = PreviewOnScreen();
  for (int r = 0; r < preview.rows; ++r) {
    for (int c = 0; c < preview.columns; ++c) {
      const int x = PreviewX(c), y = PreviewY(r), colour = PixelByteAt(c, r) - 1;
      if (!OnScreen(x, y) || Screen().At(x, y) != colour) {
        Broken("preview pixel (%d, %d) of a %d x %d picture shows %d, not %d", c, r, PictureWidth,
               PictureHeight, OnScreen(x, y) ? Screen().At(x, y) : -1, colour);
      }
    }
  }
}

// The picture a plain reading of the file's text gives, starting from the editor's sizes:
// its sizes as the header gives them (those it lacks kept) and the bytes after the header.
struct Plain {
  int width, height;
  std::string pixels;
  bool comparable;  // false for a header number beyond the int range, which fscanf leaves open
};

Plain ReadPlain(const std::string& text, int width, int height) {
  Plain plain{width, height, "", true};
  if (text.empty()) return plain;
  std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  if (file == nullptr) Broken("fmemopen failed");
  int ignored = 0;
  char dropped = 0;
  std::fscanf(file, "%d\n%d\n%d%c", &ignored, &plain.width, &plain.height, &dropped);
  const long header = std::ftell(file);
  for (int b = std::fgetc(file); b != EOF; b = std::fgetc(file))
    plain.pixels.push_back(static_cast<char>(b));
  std::fclose(file);
  int run = 0;
  for (long i = 0; i < header; ++i) {
    run = text[static_cast<std::size_t>(i)] >= '0' && text[static_cast<std::size_t>(i)] <= '9'
              ? run + 1
              : 0;
    if (run >= 10) plain.comparable = false;
  }
  return plain;
}

// The colour of pixel (c, r) of the loaded picture: the file's rows are read at the file's
// own width (or the picture's, when wider), and past the end of the file every pixel takes
// the last byte read. A byte outside 1-16 shows colour 15.
int PlainColour(const Plain& plain, int c, int r) {
  const long stride =
      std::max(std::clamp(plain.width, int{INT16_MIN}, int{INT16_MAX}), PictureWidth);
  const std::size_t index = static_cast<std::size_t>(r * stride + c);
  const std::string& bytes = plain.pixels;
  int byte = 1;  // none read yet: colour 0
  if (index < bytes.size()) {
    byte = static_cast<unsigned char>(bytes[index]);
  } else if (!bytes.empty()) {
    byte = static_cast<unsigned char>(bytes.back());
  }
  return byte >= 1 && byte <= 16 ? byte - 1 : 15;
}

__attribute__((no_sanitize("coverage"))) void CheckAgainstPlain(const Plain& plain) {
  const int width = PictureWidth, height = PictureHeight;
  const int expectedWidth = std::clamp(plain.width, int{INT16_MIN}, MaxPictureSize);
  const int expectedHeight = std::clamp(plain.height, int{INT16_MIN}, MaxPictureSize);
  if (expectedWidth != width || expectedHeight != height) {
    Broken("loaded as %d x %d, the header gives %d x %d", width, height, expectedWidth,
           expectedHeight);
  }
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const int shown = PixelByteAt(c, r) - 1, expected = PlainColour(plain, c, r);
      if (shown != expected) {
        Broken("pixel (%d, %d) of the %d x %d picture loaded as %d, not %d", c, r, width, height,
               shown, expected);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InScratchFolder inScratch;
  WriteScratchFile("p.gra", data, size);

  MemoryHost host;
  host.idleLimitMs = 200;
  UseHost(host);
  StartGraphics();
  const Size& start = StartSizes[PickCase(data, size, std::size(StartSizes))];
  ResetEditor();  // a new picture for each input: no history grows from one to the next
  SetPictureSize(start.width, start.height);
  ShowNewPicture();
  PointerStart();

  const Plain plain = ReadPlain(AsText(data, size), PictureWidth, PictureHeight);
  RunFileDialog(host, LoadPicture, "p.gra\r");
  if (plain.comparable) CheckAgainstPlain(plain);
  CheckScreenShowsPicture();
  const int width = PictureWidth, height = PictureHeight;
  const std::vector<std::uint8_t> loaded = CopyPicture().bytes;

  RunFileDialog(host, SavePicture, "q.gra\r");
  RunFileDialog(host, LoadPicture, "q.gra\r");
  if (PictureWidth != width || PictureHeight != height) {
    Broken("a %d x %d picture saved loads back as %d x %d", width, height, PictureWidth,
           PictureHeight);
  }
  if (CopyPicture().bytes != loaded)
    Broken("a %d x %d picture saved loads back changed", width, height);
  return 0;
}
