// The built panel pictures, read from the folder that the game runs in, as the game draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "common/picture/picture.h"

namespace {

struct PanelPicture {
  const char* file;
  int x, y;                            // the origin DrawPicture is given
  int width, height;                   // the picture's size
  int cellX1, cellY1, cellX2, cellY2;  // the cell it sits in, frame lines included
  bool lamp;                           // a lamp or mode button, lit by a fill from (fillX, fillY)
  int fillX, fillY;
};

// In the order the panel draws them.
const PanelPicture Pictures[] = {
    {"refil.gra", 599, 159, 40, 40, 599, 159, 639, 199, false, 0, 0},
    {"exit.gra", 599, 439, 40, 40, 599, 439, 639, 479, false, 0, 0},
    {"arrow.gra", 559, 159, 40, 40, 559, 159, 599, 199, false, 0, 0},
    {"pit.gra", 59, 419, 60, 60, 59, 419, 119, 479, true, 70, 430},
    {"bat.gra", 119, 419, 60, 60, 119, 419, 179, 479, true, 130, 430},
    {"shoot.gra", 559, 79, 80, 80, 559, 79, 639, 159, true, 600, 90},
    {"move.gra", 558, -1, 80, 80, 559, 0, 639, 79, true, 570, 10},
    {"vorgat.gra", 0, 419, 59, 60, 0, 419, 59, 479, true, 10, 430},
};

constexpr int Black = 0, DarkGrey = 8, Marker = 13;

class PanelPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHost(host_);
    StartGraphics();
  }

  // The panel as the game draws it before the arrow count: background, pictures, frame.
  static void DrawPanelPictures() {
    SetFill(1, DarkGrey);
    FillBar(559, 0, 639, 419);
    FillBar(0, 420, 639, 479);
    for (const PanelPicture& p : Pictures) DrawPicture(p.x, p.y, p.file);
    SetColour(Black);
    DrawRectangle(0, 0, 639, 479);
    const int lines[][4] = {{0, 419, 639, 419},   {559, 0, 559, 419},   {59, 479, 59, 419},
                            {119, 479, 119, 419}, {179, 479, 179, 419}, {559, 79, 639, 79},
                            {559, 159, 639, 159}, {599, 199, 599, 159}, {599, 199, 639, 199}};
    for (const auto& l : lines) DrawLine(l[0], l[1], l[2], l[3]);
    DrawRectangle(599, 439, 639, 479);
  }

  static int Count(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Screen().At(x, y) == colour;
    return n;
  }

  MemoryHost host_;
};

TEST(PanelPictureFiles, HoldTheirSizeAndExactlyThatManyPaletteColours) {
  for (const PanelPicture& p : Pictures) {
    std::FILE* file = std::fopen(p.file, "rb");
    ASSERT_NE(file, nullptr) << p.file << " is not in the folder the game runs in";
    PictureReader reader(file);
    int four = 0, width = 0, height = 0;
    EXPECT_TRUE(ScanNumber(reader, four) && ScanNumber(reader, width) && ScanNumber(reader, height))
        << p.file;
    EXPECT_EQ(reader.Next(), '\n') << p.file;
    EXPECT_EQ(four, 4) << p.file;
    EXPECT_EQ(width, p.width) << p.file;
    EXPECT_EQ(height, p.height) << p.file;
    int pixels = 0, outside = 0;
    for (int b = reader.Next(); b != PictureReader::End; b = reader.Next()) {
      ++pixels;
      outside += b < 1 || b > 16;
    }
    EXPECT_FALSE(reader.Failed()) << p.file;
    EXPECT_EQ(pixels, p.width * p.height) << p.file;
    EXPECT_EQ(outside, 0) << p.file;
    std::fclose(file);
  }
}

TEST_F(PanelPictures, EachCoversItsPlaceAndNothingElse) {
  for (const PanelPicture& p : Pictures) {
    StartGraphics();
    SetFill(1, Marker);
    FillBar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
    DrawPicture(p.x, p.y, p.file);
    // Only pixels of the screen count: move.gra's origin lies above it.
    int top = std::max(p.y + 1, 0);
    EXPECT_EQ(Count(Marker, p.x + 1, top, p.x + p.width, p.y + p.height), 0) << p.file;
    EXPECT_EQ(Count(Marker, 0, 0, ScreenWidth - 1, ScreenHeight - 1),
              ScreenWidth * ScreenHeight - p.width * (p.y + p.height - top + 1))
        << p.file;
  }
}

TEST_F(PanelPictures, LampFillsLightMuchOfTheirCellAndStayInside) {
  DrawPanelPictures();
  ASSERT_EQ(Count(Marker, 0, 0, ScreenWidth - 1, ScreenHeight - 1), 0);
  for (const PanelPicture& p : Pictures) {
    if (!p.lamp) continue;
    SetFill(1, Marker);
    FloodFill(p.fillX, p.fillY, Black);
    int inside = Count(Marker, p.cellX1, p.cellY1, p.cellX2, p.cellY2);
    int all = Count(Marker, 0, 0, ScreenWidth - 1, ScreenHeight - 1);
    EXPECT_EQ(all, inside) << p.file << ": the fill leaves its cell";
    EXPECT_GE(inside * 100, 40 * p.width * p.height) << p.file << ": lit " << inside;
    // Put it out again for the next one.
    SetFill(1, DarkGrey);
    FloodFill(p.fillX, p.fillY, Black);
  }
}

TEST_F(PanelPictures, TheArrowCountLandsOnDarkGrey) {
  DrawPanelPictures();
  EXPECT_EQ(Count(DarkGrey, 575, 184, 585, 194), 11 * 11);
}

}  // namespace
