// The editor's screen: the grid and preview frames of each size, the window's parts, the
// button boxes, and the sizes the editor can hold.
#include <string>

#include "common/device/display.h"
#include "editor/editor_fixture.h"

namespace {

struct Box {
  int x1, y1, x2, y2;
};

// Every pixel of the outline of box b has colour c.
::testing::AssertionResult OutlineIs(const Box& b, int c) {
  for (int x = b.x1; x <= b.x2; ++x) {
    for (int y : {b.y1, b.y2}) {
      if (Screen().At(x, y) != c) {
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") is " << int{Screen().At(x, y)};
      }
    }
  }
  for (int y = b.y1; y <= b.y2; ++y) {
    for (int x : {b.x1, b.x2}) {
      if (Screen().At(x, y) != c) {
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") is " << int{Screen().At(x, y)};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

using LayoutTest = EditorTest;

// The start screen for a picture of width x height drawn step by step as the editor's screen is
// described, with the description's numbers, every place relative to the window origin
// (158, 103) but the grid's and the preview's, which are given on the screen. Cells wholly off
// the screen are not drawn, as they would change nothing.
void DrawDescribedScreen(int width, int height, int colour) {
  const auto rectangle = [](int x1, int y1, int x2, int y2) {
    DrawRectangle(158 + x1, 103 + y1, 158 + x2, 103 + y2);
  };
  const auto fill = [](int x1, int y1, int x2, int y2) {
    FillRectangle(158 + x1, 103 + y1, 158 + x2, 103 + y2);
  };
  const auto line = [](int x1, int y1, int x2, int y2) {
    MoveTo(158 + x1, 103 + y1);
    LineTo(158 + x2, 103 + y2);
  };
  const auto pixel = [](int x, int y, int c) { PutPixel(158 + x, 103 + y, c); };
  const auto buttonBox = [&](int x1, int y1, int x2, int y2) {
    SetColour(0);
    rectangle(x1, y1, x2, y2);
    SetColour(15);
    rectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    SetColour(8);
    line(x1 + 2, y2 - 1, x2 - 1, y2 - 1);
    line(x2 - 1, y2 - 1, x2 - 1, y1 + 1);
    SetColour(7);
    fill(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  };
  const int w = width, h = height;
  ClearClip();
  SetColour(15);
  fill(-2, 0, 323, 285);
  buttonBox(-2, -12, 9, -1);
  buttonBox(0, 0, 20, 20);
  buttonBox(20, 0, 40, 20);
  buttonBox(0, 20, 20, 40);
  buttonBox(20, 20, 40, 40);
  SetColour(0);
  fill(40, 0, 280, 240);
  rectangle(-2, -1, 323, 285);
  rectangle(-2, -12, 323, -1);
  rectangle(1, -7, 6, -5);
  SetColour(15);
  rectangle(2, -6, 5, -6);
  SetColour(1);
  fill(10, -11, 322, -2);
  SetColour(15);
  DrawText(158 + 100, 103 - 11, "Tessaloom");
  DrawRectangle(158 + 40, 0, 158 + 40 + 4 * w, 4 * h);
  DrawRectangle(158 + 40 + 4 * w, 0, 158 + 41 + 5 * w, h + 1);
  SetColour(0);
  line(0, 0, 20, 20);
  line(0, 20, 20, 0);
  rectangle(25, 5, 35, 15);
  line(25, 5, 35, 15);
  line(25, 15, 35, 5);
  rectangle(4, 25, 16, 35);
  rectangle(7, 31, 14, 35);
  rectangle(9, 32, 10, 34);
  line(10, 25, 10, 30);
  pixel(9, 29, 0);
  pixel(11, 29, 0);
  pixel(15, 26, 0);
  rectangle(24, 25, 36, 35);
  rectangle(27, 31, 34, 35);
  rectangle(29, 32, 30, 34);
  line(30, 25, 30, 30);
  pixel(29, 27, 0);
  pixel(31, 27, 0);
  pixel(35, 26, 0);
  pixel(4, 35, 7);
  pixel(24, 35, 7);
  SetColour(colour);
  fill(1, 221, 19, 239);
  SetColour(0);
  rectangle(0, 240, 321, 262);
  rectangle(0, 220, 20, 240);
  fill(281, 1, 310, 30);
  for (int c = 0; c < w && 158 + 41 + 4 * c < ScreenWidth; ++c) {
    for (int r = 0; r < h && 1 + 4 * r < ScreenHeight; ++r) {
      FillRectangle(158 + 41 + 4 * c, 1 + 4 * r, 158 + 43 + 4 * c, 3 + 4 * r);
    }
  }
  for (int i = 0; i < 16; ++i) {
    SetColour(i);
    fill(1 + 20 * i, 241, 21 + 20 * i, 261);
  }
}

// How many pixels of the screen differ from those of another, and where the first lies.
std::string Differences(const Surface& a, const Surface& b) {
  int differ = 0, first = -1;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if (a.pixels[i] != b.pixels[i]) {
      if (first < 0) first = static_cast<int>(i);
      ++differ;
    }
  }
  if (differ == 0) return "";
  return std::to_string(differ) + " pixels, the first at " + std::to_string(first % ScreenWidth) +
         "," + std::to_string(first / ScreenWidth);
}

// Every size, those whose grid or preview runs off the screen among them, is drawn as
// described, as far as the screen reaches.
TEST_F(LayoutTest, TheScreenIsDrawnAsDescribedAsFarAsTheScreenReaches) {
  UseProjectFont();
  struct Case {
    int width, height, colour;
  };
  const Case cases[] = {
      {40, 40, 0},     {30, 20, 0},  {60, 60, 3},   {100, 100, 0}, {30, 300, 0},
      {88, 216, 12},   {88, 478, 0}, {110, 120, 0}, {111, 121, 0}, {200, 300, 9},
      {4096, 4096, 0}, {1, 479, 0},  {0, 0, 0},     {-5, 40, 0},   {60, -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "," + std::to_string(c.height));
    StartGraphics();
    DrawDescribedScreen(c.width, c.height, c.colour);
    const Surface described = Screen();
    StartGraphics();
    CurrentColour = c.colour;
    Open(c.width, c.height);
    EXPECT_EQ(Differences(Screen(), described), "");
  }
}

TEST_F(LayoutTest, GridAndPreviewFramesFollowThePictureSize) {
  struct Case {
    int width, height;
    Box grid, preview;
  };
  const Case cases[] = {
      {40, 40, {198, 0, 358, 160}, {358, 0, 399, 41}},
      {30, 20, {198, 0, 318, 80}, {318, 0, 349, 21}},
      {60, 60, {198, 0, 438, 240}, {438, 0, 499, 61}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    StartGraphics();
    Open(c.width, c.height);
    EXPECT_TRUE(OutlineIs(c.grid, 15));
    EXPECT_TRUE(OutlineIs(c.preview, 15));
    // Every preview pixel is colour 0 on a fresh screen, and so is every cell.
    for (int r = 0; r < c.height; ++r) {
      for (int col = 0; col < c.width; ++col) {
        ASSERT_EQ(Preview(col, r), 0);
        ASSERT_EQ(Cell(col, r), 0);
      }
    }
    // Cell (0, 0) is the square 199,1-201,3, the last cell ends one pixel inside the frame.
    EXPECT_EQ(CellX(0), 199);
    EXPECT_EQ(CellX(c.width - 1) + 3, c.grid.x2);
    EXPECT_EQ(CellY(c.height - 1) + 3, c.grid.y2);
    EXPECT_EQ(PreviewX(0), c.preview.x1 + 1);
    EXPECT_EQ(PreviewX(c.width - 1), c.preview.x2 - 1);
  }
}

TEST_F(LayoutTest, SixtyColumnsCoverTheTitleBarAsWideAsTheCanvas) {
  Open(60, 60);
  // The canvas spans 198-438; the grid's frame runs over the title bar at row 92.
  EXPECT_EQ(Screen().At(198, 92), 15);
  EXPECT_EQ(Screen().At(438, 92), 15);
  EXPECT_EQ(Screen().At(400, 92), 1);  // the title bar shows through a gap between cells
  EXPECT_EQ(Screen().At(400, 93), 0);  // a cell over the title bar
  EXPECT_EQ(Screen().At(439, 92), 1);  // right of the grid the title bar is untouched
}

TEST_F(LayoutTest, WindowPartsAreWhereAndInTheColoursTheyShouldBe) {
  Open(40, 40);
  struct Spot {
    const char* what;
    int x, y, colour;  // relative to the window origin
  };
  const Spot spots[] = {
      {"window body", 300, 200 + 80, 15},
      {"canvas", 200, 200, 0},
      {"window frame, left", -2, 100, 0},
      {"window frame, bottom", 100, 285, 0},
      {"title bar", 250, -5, 1},
      {"title bar frame", 250, -12, 0},
      {"close box frame", -2, -12, 0},
      {"close box face", 0, -3, 7},
      {"close glyph, outer", 1, -7, 0},
      {"close glyph, inner", 3, -6, 15},
      {"Clear button's X", 10, 10, 0},
      {"Grid icon's square", 25, 10, 0},
      {"Save arrow", 10, 27, 0},
      {"Save disk's cut corner", 4, 35, 7},
      {"Load arrow tip", 29, 27, 0},
      {"Load disk's cut corner", 24, 35, 7},
      {"black square", 300, 20, 0},
      {"white beside the black square", 315, 20, 15},
      {"colour indicator", 10, 230, 0},
      {"indicator frame", 0, 230, 0},
      {"palette frame, top", 100, 240, 0},
      {"palette frame, bottom", 100, 262, 0},
      {"swatch 0", 10, 250, 0},
      {"swatch 1 on swatch 0's last column", 21, 250, 1},
      {"swatch 7", 150, 250, 7},
      {"swatch 15 over the strip's right edge", 321, 250, 15},
  };
  for (const Spot& s : spots) {
    EXPECT_EQ(Screen().At(X(s.x), Y(s.y)), s.colour) << s.what;
  }
}

TEST_F(LayoutTest, ButtonBoxIsARaisedFaceLeavingColourSeven) {
  StartGraphics();
  SetColour(3);
  DrawButtonBox({100, 100, 110, 108});
  EXPECT_EQ(GetColour(), 7);
  EXPECT_TRUE(OutlineIs({X(100), Y(100), X(110), Y(108)}, 0));
  // The white edge shows on the top and left; the bottom and right carry the dark shadow.
  EXPECT_EQ(Screen().At(X(101), Y(101)), 15);
  EXPECT_EQ(Screen().At(X(101), Y(107)), 15);  // the shadow starts at x1 + 2
  EXPECT_EQ(Screen().At(X(102), Y(107)), 8);
  EXPECT_EQ(Screen().At(X(109), Y(107)), 8);
  EXPECT_EQ(Screen().At(X(109), Y(101)), 8);
  EXPECT_EQ(Screen().At(X(102), Y(102)), 7);
  EXPECT_EQ(Screen().At(X(108), Y(106)), 7);
}

TEST_F(LayoutTest, TheIndicatorShowsTheCurrentColour) {
  CurrentColour = 12;
  Open(40, 40);
  EXPECT_EQ(Screen().At(X(1), Y(221)), 12);
  EXPECT_EQ(Screen().At(X(19), Y(239)), 12);
}

// A new picture is what the described screen holds at the preview's place: the colours drawn
// there where the preview lies over the window, colour 0 elsewhere and off the screen. The
// dialog that saves it lies over the preview of 30 x 600 and changes nothing of it.
TEST_F(LayoutTest, ANewPictureIsWhatTheDescribedScreenHoldsAtThePreview) {
  UseProjectFont();
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{30, 600}, Case{100, 100}, Case{88, 216}, Case{70, 300}}) {
    SCOPED_TRACE(std::to_string(c.width) + "," + std::to_string(c.height));
    StartGraphics();
    DrawDescribedScreen(c.width, c.height, 0);
    std::string expected =
        "4\r\n" + std::to_string(c.width) + "\r\n" + std::to_string(c.height) + "\r\n";
    for (int r = 0; r < c.height; ++r) {
      for (int col = 0; col < c.width; ++col) {
        const int x = 158 + 41 + 4 * c.width + col, y = 1 + r;
        const int colour = x < ScreenWidth && y < ScreenHeight ? Screen().At(x, y) : 0;
        if (colour == 9) expected += '\r';
        expected += static_cast<char>(colour + 1);
      }
    }
    StartGraphics();
    Open(c.width, c.height);
    Save("new.gra");
    EXPECT_TRUE(ReadFile("new.gra") == expected);
  }
}

// Every size is taken as it is up to 4096 each way, and cut to 4096 beyond; the grid shows the
// columns and rows whose cells lie on the screen, at least in part (cell 110 begins at x 639,
// cell 119 ends at y 479).
TEST_F(LayoutTest, SizesAreTakenUpTo4096EachWayAndShownAsFarAsTheScreenReaches) {
  struct Case {
    int width, height, keptWidth, keptHeight, shownColumns, shownRows;
  };
  const Case cases[] = {
      {40, 40, 40, 40, 40, 40},
      {88, 478, 88, 478, 88, 120},
      {110, 119, 110, 119, 110, 119},
      {111, 120, 111, 120, 111, 120},
      {112, 121, 112, 121, 111, 120},
      {500, 1000, 500, 1000, 111, 120},
      {4096, 4096, 4096, 4096, 111, 120},
      {4097, 10, 4096, 10, 111, 10},
      {10, 100000, 10, 4096, 10, 120},
      {0, 0, 0, 0, 0, 0},
      {-5, 1000, -5, 1000, 0, 120},
      {0, 7, 0, 7, 0, 7},
      {100000, -100000, 4096, -32768, 111, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    SetPictureSize(c.width, c.height);
    EXPECT_EQ(PictureWidth, c.keptWidth);
    EXPECT_EQ(PictureHeight, c.keptHeight);
    EXPECT_EQ(CellsOnScreen().columns, c.shownColumns);
    EXPECT_EQ(CellsOnScreen().rows, c.shownRows);
  }
}

TEST_F(LayoutTest, AnEmptyGridHasItsFramesOnly) {
  Open(0, 0);
  EXPECT_EQ(Screen().At(198, 0), 15);
  EXPECT_EQ(Screen().At(199, 1), 15);  // the preview frame of width 0 spans 198-199 x 0-1
  EXPECT_EQ(Screen().At(201, 1), 0);
}

}  // namespace
