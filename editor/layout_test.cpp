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

// The picture lives only in the preview: every size the editor takes keeps the preview on the
// screen and clear of the file dialog (203-433 x 217-273).
TEST_F(LayoutTest, SizesAreKeptToWhatTheScreenCanHold) {
  struct Case {
    int width, height, keptWidth, keptHeight;
  };
  const Case cases[] = {
      {40, 40, 40, 40},   {88, 478, 88, 478},  {89, 10, 88, 10}, {500, 1000, 88, 478},
      {58, 216, 58, 216}, {58, 217, 58, 216},  {1, 400, 1, 216}, {59, 300, 59, 300},
      {0, 0, 0, 0},       {-5, 1000, -5, 478}, {0, 7, 0, 7},     {100000, -100000, 88, -32768},
  };
  for (const Case& c : cases) {
    SetPictureSize(c.width, c.height);
    EXPECT_EQ(PictureWidth, c.keptWidth) << c.width << " x " << c.height;
    EXPECT_EQ(PictureHeight, c.keptHeight) << c.width << " x " << c.height;
    if (PictureWidth < 1 || PictureHeight < 1) continue;
    const int right = PreviewX(PictureWidth - 1) + 1, bottom = PreviewY(PictureHeight - 1) + 1;
    EXPECT_LT(right, ScreenWidth);  // the preview's frame too
    EXPECT_LT(bottom, ScreenHeight);
    const bool underDialog = PreviewX(0) <= 433 && right - 1 >= 203 && bottom - 1 >= 217;
    EXPECT_FALSE(underDialog) << c.width << " x " << c.height;
  }
}

TEST_F(LayoutTest, AnEmptyGridHasItsFramesOnly) {
  Open(0, 0);
  EXPECT_EQ(Screen().At(198, 0), 15);
  EXPECT_EQ(Screen().At(199, 1), 15);  // the preview frame of width 0 spans 198-199 x 0-1
  EXPECT_EQ(Screen().At(201, 1), 0);
}

}  // namespace
