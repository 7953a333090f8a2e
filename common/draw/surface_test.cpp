/*
 * Checks the drawing operations by drawing through the public functions and reading the pixel
 * array back. The fixture starts graphics afresh on an in-memory host for each test, so colour,
 * fill and window begin at their defaults. Lines and flood fills are compared with slower models
 * written here, WalkLine and Region, which share no code with the surface. Inside a test the
 * drawing state carries over from one call to the next, so the order of SetClip, Clear and the
 * colour calls matters.
 */
#include "common/draw/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "common/device/display.h"
#include "common/host/host.h"
#include "common/host/memory_host.h"

namespace {

using Pixels = std::array<std::uint8_t, ScreenWidth * ScreenHeight>;
using Point = std::pair<int, int>;

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The host goes in first because StartGraphics opens the display through it.
    UseHost(host);
    StartGraphics();
  }

  // Every pixel of the screen that is not 0, as (x, y).
  static std::set<Point> Lit() {
    // A set makes the result independent of drawing order and of pixels drawn twice, so tests can
    // compare it directly with a list of expected points.
    std::set<Point> lit;
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        if (Screen().At(x, y) != 0) lit.insert({x, y});
      }
    }
    return lit;
  }

  static void Clear() {
    // ClearClip blanks only the drawing window, so the window is widened first; otherwise pixels
    // outside a window left by an earlier case would survive. The whole-screen window stays in
    // force afterwards, with the current position at 0, 0. The colour and the fill are kept.
    SetClip(0, 0, ScreenWidth - 1, ScreenHeight - 1);
    ClearClip();
  }

  MemoryHost host;
};

// The textbook midpoint walk over the whole line, from the end with the smaller major
// coordinate; kept independent of the surface's clipped arithmetic on purpose.
std::vector<Point> WalkLine(long x1, long y1, long x2, long y2) {
  const bool steep = std::labs(y2 - y1) > std::labs(x2 - x1);
  // Swapping the axes lets one loop serve both kinds of line: from here x is the major axis, and
  // the points are swapped back as they are stored.
  if (steep) {
    std::swap(x1, y1);
    std::swap(x2, y2);
  }
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const long dx = x2 - x1, dy = std::labs(y2 - y1), step = y2 < y1 ? -1 : 1;
  // The sign of d tells whether the true line has passed the midpoint between two minor pixels.
  // For (0,0)-(4,2), d starts at 0 and the rows come out as 0, 0, 1, 1, 2. At x = 1 the true
  // height is 0.5 and the walk stays on row 0.
  long d = 2 * dy - dx, y = y1;
  std::vector<Point> points;
  for (long x = x1; x <= x2; ++x) {
    points.push_back(steep ? Point(static_cast<int>(y), static_cast<int>(x))
                           : Point(static_cast<int>(x), static_cast<int>(y)));
    // The comparison is strict so that an exact half stays with the earlier pixel, the same
    // rounding that DrawAbsoluteLine uses. With >= the two would differ on lines that pass through
    // halves.
    if (d > 0) {
      y += step;
      d -= 2 * dx;
    }
    d += 2 * dy;
  }
  return points;
}

TEST_F(SurfaceTest, StartsWithTheDocumentedState) {
  SetColour(3);
  SetFill(1, 4);
  // Drawn before the window is narrowed, so these pixels lie outside the later window. The screen
  // is then empty only if StartGraphics clears beyond the window in force.
  FillBar(0, 0, 9, 9);
  SetClip(100, 100, 200, 200);
  SetTextAlign(CentreText, 1);
  StartGraphics();
  EXPECT_TRUE(Lit().empty());
  EXPECT_EQ(GetColour(), 15);
  // No SetFill comes before this bar, so it shows the starting fill, and its place at 0, 0 shows
  // that the window's origin is back at the screen's corner.
  FillBar(0, 0, 1, 0);  // solid white, whole-screen window
  EXPECT_EQ(Screen().At(0, 0), 15);
  EXPECT_EQ(Screen().At(1, 0), 15);
  DrawText(0, 0, "W");  // built-in font, size 1, anchored top-left
  // The two pixels of the bar are in this set too; they meet the same bounds as the letter.
  std::set<Point> lit = Lit();
  for (const auto& [x, y] : lit) {
    EXPECT_LT(x, 8);
    EXPECT_LT(y, 8);
  }
  EXPECT_TRUE(host.DisplayOpen());
}

class NoDisplayHost : public MemoryHost {
 public:
  bool OpenDisplay() override { return false; }
};

// A plain TEST, since the fixture's SetUp would already have started graphics with a working host.
TEST(SurfaceDeathTest, WithoutADisplayTheProgramEndsWithOneLine) {
  // The block runs in a child process, so StartGraphics can end it without ending the test
  // program. The exit code must be 1 and the error output must contain the given text.
  EXPECT_EXIT(
      {
        NoDisplayHost host;
        UseHost(host);
        StartGraphics();
      },
      ::testing::ExitedWithCode(1), "no display");
}

TEST_F(SurfaceTest, EveryDrawingOperationCountsAsAChange) {
  struct Case {
    const char* name;
    void (*draw)();
  };
  // The cases share one screen and run in this order. FillRectangle leaves the area in the border
  // colour 15, and PutPixel then sets 3, 3 to 9, which gives FloodFill a pixel to fill there.
  const Case cases[] = {
      {"FillBar", [] { FillBar(1, 1, 2, 2); }},
      {"DrawLine", [] { DrawLine(1, 1, 5, 2); }},
      {"LineTo", [] { LineTo(7, 7); }},
      {"DrawRectangle", [] { DrawRectangle(1, 1, 5, 5); }},
      {"FillRectangle", [] { FillRectangle(1, 1, 5, 5); }},
      {"PutPixel", [] { PutPixel(3, 3, 9); }},
      {"FloodFill", [] { FloodFill(3, 3, 15); }},
      {"ClearClip", [] { ClearClip(); }},
      {"DrawText", [] { DrawText(3, 3, "x"); }},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = Screen().changes;
    c.draw();
    // Greater rather than one more: an operation may count several times, as DrawRectangle does
    // with its four lines.
    EXPECT_GT(Screen().changes, before) << c.name;
  }
}

TEST_F(SurfaceTest, LinesIncludeBothEndsAndFollowTheIdealLine) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"single point", 10, 10, 10, 10},      {"horizontal", 5, 7, 40, 7},
      {"horizontal leftwards", 40, 7, 5, 7}, {"vertical", 9, 3, 9, 60},
      {"vertical upwards", 9, 60, 9, 3},     {"shallow", 0, 0, 100, 37},
      {"shallow rising", 3, 90, 200, 41},    {"steep", 20, 5, 31, 180},
      {"steep leftwards", 31, 180, 2, 6},    {"diagonal", 0, 0, 50, 50},
      {"corner to corner", 0, 479, 639, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    SetColour(15);
    DrawLine(c.x1, c.y1, c.x2, c.y2);
    const std::set<Point> lit = Lit();
    EXPECT_TRUE(lit.count({c.x1, c.y1}));
    EXPECT_TRUE(lit.count({c.x2, c.y2}));
    const int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
    // Exactly one pixel for each major step, both ends included: (0,0)-(100,37) must light 101.
    // Gaps and doubled steps both change the count.
    ASSERT_EQ(lit.size(), static_cast<std::size_t>(std::max(dx, dy) + 1));
    // One pixel per step of the major axis, each within half a pixel of the true line.
    for (const auto& [x, y] : lit) {
      if (dx >= dy) {
        // A single point has dx = 0 and would divide by zero, so its own y serves as the ideal.
        // Half a pixel must be allowed: on the shallow line at x = 50 the ideal is 18.5 and the
        // pixel is on row 18.
        const double ideal = dx ? c.y1 + double(c.y2 - c.y1) * (x - c.x1) / (c.x2 - c.x1) : y;
        EXPECT_LE(std::abs(y - ideal), 0.5) << x << "," << y;
      } else {
        // No zero check is needed here: this branch has dy > dx, so dy is at least 1.
        const double ideal = c.x1 + double(c.x2 - c.x1) * (y - c.y1) / (c.y2 - c.y1);
        EXPECT_LE(std::abs(x - ideal), 0.5) << x << "," << y;
      }
    }
  }
}

TEST_F(SurfaceTest, ALineGivesTheSamePixelsEitherWayRoundAndErasesExactly) {
  std::mt19937 random(7);
  // The ranges reach 200 beyond the screen on each side, so that clipped lines are compared as
  // well as whole ones.
  std::uniform_int_distribution<int> x(-200, 840), y(-200, 680);
  for (int n = 0; n < 300; ++n) {
    const int x1 = x(random), y1 = y(random), x2 = x(random), y2 = y(random);
    Clear();
    SetColour(15);
    DrawLine(x1, y1, x2, y2);
    const Pixels forwards = Screen().pixels;
    // Drawn over the first copy without clearing, so a single pixel placed differently the second
    // time would show as an extra one.
    DrawLine(x1, y1, x2, y2);
    ASSERT_EQ(Screen().pixels, forwards)
        << "repeated " << x1 << "," << y1 << " " << x2 << "," << y2;
    Clear();
    DrawLine(x2, y2, x1, y1);
    ASSERT_EQ(Screen().pixels, forwards)
        << "reversed " << x1 << "," << y1 << " " << x2 << "," << y2;
  }
  // A frame of crossing lines drawn and then drawn again in colour 0 leaves nothing.
  Clear();
  SetClip(0, 0, 558, 418);
  const int frame[][4] = {{0, 0, 558, 418},        {558, 0, 0, 418},  {-900, 200, 1500, 210},
                          {279, -5000, 281, 5000}, {10, 10, 548, 11}, {100, 400, 400, 100}};
  SetColour(15);
  for (const auto& l : frame) DrawLine(l[0], l[1], l[2], l[3]);
  EXPECT_FALSE(Lit().empty());
  SetColour(0);
  // The ends are given the other way round while erasing, so this fails if any line's pixels
  // depend on its direction.
  for (const auto& l : frame) DrawLine(l[2], l[3], l[0], l[1]);
  EXPECT_TRUE(Lit().empty());
}

TEST_F(SurfaceTest, AClippedLineDrawsExactlyTheVisiblePixelsOfTheWholeLine) {
  struct Case {
    const char* name;
    int left, top, right, bottom;  // the drawing window
    int x1, y1, x2, y2;            // relative to it
  };
  const Case cases[] = {
      {"far ends across the view", 0, 0, 558, 418, -30000, 5, 30000, 400},
      {"far ends falling", 0, 0, 558, 418, -30000, 400, 30000, 5},
      {"steep far ends", 0, 0, 558, 418, 3, -32768, 500, 32767},
      {"extreme corners", 0, 0, 558, 418, -32768, -32768, 32767, 32767},
      {"extreme other corners", 0, 0, 558, 418, 32767, -32768, -32768, 32767},
      {"one end inside", 0, 0, 558, 418, 200, 200, 31000, -29000},
      {"passing outside", 0, 0, 558, 418, -30000, -100, 30000, -90},
      {"offset window", 100, 50, 300, 200, -20000, 150, 20000, -10},
      {"offset window steep", 100, 50, 300, 200, 0, -20000, 200, 20000},
      {"grazing a corner", 0, 0, 558, 418, -1000, 1, 2, -1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clear must come before SetClip, because it sets the window back to the whole screen.
    Clear();
    SetClip(c.left, c.top, c.right, c.bottom);
    SetColour(15);
    DrawLine(c.x1, c.y1, c.x2, c.y2);
    std::set<Point> expected;
    // The whole line is walked in window coordinates and filtered afterwards. Moving the origin
    // cannot change the rounding, since the walk depends only on differences between the ends. The
    // expected set may be empty, as for "passing outside", whose y runs from -100 to -90.
    for (const auto& [x, y] : WalkLine(c.x1, c.y1, c.x2, c.y2)) {
      const int ax = x + c.left, ay = y + c.top;
      if (ax >= c.left && ax <= c.right && ay >= c.top && ay <= c.bottom) expected.insert({ax, ay});
    }
    EXPECT_EQ(Lit(), expected);
  }
}

TEST_F(SurfaceTest, PixelColoursAndTheCurrentColour) {
  struct Case {
    int given, shown;
  };
  // A pixel keeps the low four bits of its colour; the current colour takes 15 instead.
  for (const Case c : {Case{9, 9}, Case{25, 9}, Case{-1, 15}, Case{16, 0}, Case{0, 0}}) {
    // The value 16 separates the two rules: its low four bits are 0, so the pixel goes black,
    // while SetColour further down turns 16 into 15.
    PutPixel(4, 4, c.given);
    EXPECT_EQ(GetPixel(4, 4), c.shown) << c.given;
  }
  for (const Case c : {Case{0, 0}, Case{7, 7}, Case{15, 15}, Case{16, 15}, Case{-1, 15}}) {
    SetColour(c.given);
    EXPECT_EQ(GetColour(), c.shown) << c.given;
  }
}

TEST_F(SurfaceTest, BarsRectanglesAndOutlinesCoverTheirCorners) {
  SetFill(1, 4);
  // The bar covers x 10-30 and y 5-20 with both limits included, so 31 and 21 are the first
  // coordinates that must stay 0.
  FillBar(30, 20, 10, 5);  // corners in either order
  EXPECT_EQ(Screen().At(10, 5), 4);
  EXPECT_EQ(Screen().At(30, 20), 4);
  EXPECT_EQ(Screen().At(31, 20), 0);
  EXPECT_EQ(Screen().At(30, 21), 0);
  SetFill(0, 12);  // pattern 0 fills with the background whatever the colour
  FillBar(12, 6, 14, 8);
  EXPECT_EQ(Screen().At(13, 7), 0);
  // One column right of the second bar, which shows that the background fill stopped at x = 14.
  EXPECT_EQ(Screen().At(15, 7), 4);

  Clear();
  SetColour(6);
  FillRectangle(50, 50, 52, 51);
  EXPECT_EQ(Lit(), (std::set<Point>{{50, 50}, {51, 50}, {52, 50}, {50, 51}, {51, 51}, {52, 51}}));

  Clear();
  SetColour(2);
  DrawRectangle(100, 100, 103, 102);
  // Ten pixels of a 4 by 3 outline; the inner two, (101,101) and (102,101), are absent because
  // nothing is filled.
  EXPECT_EQ(Lit(), (std::set<Point>{{100, 100},
                                    {101, 100},
                                    {102, 100},
                                    {103, 100},
                                    {100, 101},
                                    {103, 101},
                                    {100, 102},
                                    {101, 102},
                                    {102, 102},
                                    {103, 102}}));
}

TEST_F(SurfaceTest, TheDrawingWindowMovesTheOriginAndClipsEveryOperation) {
  // A window of 100 by 100 pixels, so relative coordinates run from 0 to 99 and relative 100 would
  // be screen column 200.
  SetClip(100, 50, 199, 149);
  SetColour(14);
  PutPixel(0, 0, 5);
  EXPECT_EQ(Screen().At(100, 50), 5);
  EXPECT_EQ(GetPixel(0, 0), 5);
  PutPixel(-1, 0, 5);
  PutPixel(100, 0, 5);
  EXPECT_EQ(Screen().At(99, 50), 0);
  EXPECT_EQ(Screen().At(200, 50), 0);
  EXPECT_EQ(GetPixel(-1, 0), 0);  // outside the window reads as 0
  EXPECT_EQ(GetPixel(5000, 0), 0);

  SetFill(1, 3);
  // The oversized bar colours the window 3, and what follows is drawn over it in 14, so the later
  // checks can tell the bar from the lines.
  FillBar(-50, -50, 500, 500);
  DrawLine(-100, 20, 400, 20);
  // The current position may lie outside the window; only the pixels of the line that follows are
  // clipped.
  MoveTo(10, -30);
  LineTo(10, 300);
  DrawRectangle(-10, -10, 99, 99);
  // The text starts at screen point (190,145), so its 8-pixel cells run over both the right and
  // the bottom edge of the window.
  DrawText(90, 95, "clip");
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const bool inside = x >= 100 && x <= 199 && y >= 50 && y <= 149;
      if (!inside) {
        ASSERT_EQ(Screen().At(x, y), 0) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(Screen().At(150, 70), 14);   // the line at relative y 20
  EXPECT_EQ(Screen().At(110, 140), 14);  // LineTo at relative x 10
  EXPECT_EQ(Screen().At(199, 149), 14);  // the outline's far corner
  EXPECT_EQ(Screen().At(198, 148), 3);

  // ClearClip clears the window only, puts the current position at its corner and keeps
  // the fill.
  PutPixel(-100, -50, 8);  // outside: nothing
  // The window is opened up just long enough to put a marker at (99,49), diagonally next to the
  // window's corner, where ClearClip must not reach.
  SetClip(0, 0, 639, 479);
  PutPixel(99, 49, 8);
  SetClip(100, 50, 199, 149);
  // MoveTo has to follow SetClip, which itself resets the current position. From 50, 50 the later
  // LineTo would miss the corner pixel, so that pixel shows that ClearClip did the reset.
  MoveTo(50, 50);
  ClearClip();
  EXPECT_EQ(Screen().At(99, 49), 8);
  for (int y = 50; y <= 149; ++y) {
    for (int x = 100; x <= 199; ++x) ASSERT_EQ(Screen().At(x, y), 0);
  }
  LineTo(3, 0);
  EXPECT_EQ(Screen().At(100, 50), 14);
  EXPECT_EQ(Screen().At(103, 50), 14);
  FillBar(20, 20, 20, 20);
  EXPECT_EQ(Screen().At(120, 70), 3);
}

// Every pixel 4-connected to the start through pixels not of the border colour, within a
// window; plain breadth-first search for comparison.
std::set<Point> Region(const Pixels& pixels, Point start, int border, int l, int t, int r, int b) {
  // The start is taken in without a look at its colour or place, so callers must give a point
  // inside the window that is not of the border colour.
  std::set<Point> seen{start};
  std::vector<Point> todo{start};
  while (!todo.empty()) {
    // The newest point is taken first; the order of the visits has no effect on the set that
    // results.
    const auto [x, y] = todo.back();
    todo.pop_back();
    for (const Point& next : {Point{x + 1, y}, Point{x - 1, y}, Point{x, y + 1}, Point{x, y - 1}}) {
      const auto [nx, ny] = next;
      // This test must come before the pixel is read, since it also keeps the index inside the
      // array.
      if (nx < l || nx > r || ny < t || ny > b) continue;
      if (pixels[static_cast<std::size_t>(ny) * ScreenWidth + nx] == border) continue;
      // A point is queued only when it is new to the set, which is what ends the search.
      if (seen.insert(next).second) todo.push_back(next);
    }
  }
  return seen;
}

TEST_F(SurfaceTest, FloodFillStaysInsideItsBorder) {
  SetColour(4);
  DrawRectangle(10, 10, 60, 40);
  SetColour(2);
  DrawLine(30, 11, 30, 39);  // a wall of the fill colour itself: the fill goes through it
  PutPixel(50, 20, 9);       // a pixel of another colour: filled over
  SetColour(4);
  DrawRectangle(40, 25, 45, 30);  // an island of the border colour: left alone
  const Pixels before = Screen().pixels;
  SetFill(1, 2);
  FloodFill(20, 20, 4);
  // The search starts on the wall at x = 30, the fill at 20, 20. Both belong to one region because
  // only the border colour blocks, so the expected set is the same. It is taken from the pixels
  // saved before the fill.
  const std::set<Point> region = Region(before, {30, 30}, 4, 0, 0, 639, 479);
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const std::uint8_t want = region.count({x, y}) ? 2 : before[y * ScreenWidth + x];
      ASSERT_EQ(Screen().At(x, y), want) << x << "," << y;
    }
  }
  EXPECT_EQ(Screen().At(50, 20), 2);
  EXPECT_EQ(Screen().At(42, 27), 0);  // inside the island
  EXPECT_EQ(Screen().At(5, 5), 0);    // outside the border

  // Started on the border, or outside the window: nothing.
  const Pixels filled = Screen().pixels;
  // A colour not yet on the screen, so a single pixel filled by the calls below would break the
  // comparison.
  SetFill(1, 7);
  FloodFill(10, 10, 4);
  SetClip(0, 0, 100, 100);
  FloodFill(200, 20, 4);
  FloodFill(-1, 20, 4);
  EXPECT_EQ(Screen().pixels, filled);
}

TEST_F(SurfaceTest, FloodFillMatchesTheConnectedRegionOfAScatteredScreen) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> colour(0, 3);
  struct Case {
    const char* name;
    int left, top, right, bottom;
  };
  // In the second case the region is cut off at the window's edges as if they were a border, and
  // the scattered pixels outside must keep their values.
  for (const Case c : {Case{"whole screen", 0, 0, 639, 479}, Case{"window", 37, 80, 300, 411}}) {
    SCOPED_TRACE(c.name);
    SetClip(0, 0, 639, 479);
    // Border colour 1 at about one pixel in four: a tangle of passages and pockets.
    for (int y = 0; y < ScreenHeight; ++y) {
      // The values 0-3 include the fill colour 2, so the fill meets pixels that look finished
      // already and must still pass through them.
      for (int x = 0; x < ScreenWidth; ++x) PutPixel(x, y, colour(random));
    }
    // Makes sure the start is not of the border colour. The window is still the whole screen here,
    // so the offset is added by hand: the second case starts at (97,140), which is 60, 60 once its
    // window is set.
    PutPixel(c.left + 60, c.top + 60, 0);
    const Pixels before = Screen().pixels;
    SetClip(c.left, c.top, c.right, c.bottom);
    SetFill(1, 2);
    FloodFill(60, 60, 1);
    const std::set<Point> region =
        Region(before, {c.left + 60, c.top + 60}, 1, c.left, c.top, c.right, c.bottom);
    // Guards against a start shut in a small pocket, where the comparison below would prove
    // little.
    EXPECT_GT(region.size(), 1000u);
    int wrong = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        const std::uint8_t want = region.count({x, y}) ? 2 : before[y * ScreenWidth + x];
        // Mismatches are counted and reported once, instead of a failure for each of up to 307,200
        // pixels.
        wrong += Screen().At(x, y) != want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(SurfaceTest, FloodFillCoversAWholeEmptyScreenAndRefillsIt) {
  SetFill(1, 5);
  // Nothing on the screen has colour 15, so only the edges of the screen stop the fill.
  FloodFill(320, 240, 15);
  EXPECT_TRUE(std::all_of(Screen().pixels.begin(), Screen().pixels.end(),
                          [](std::uint8_t p) { return p == 5; }));
  // Over pixels that already have the fill colour, with nothing of the border colour.
  SetFill(1, 9);
  FloodFill(0, 0, 5);  // started on the border colour: nothing
  EXPECT_EQ(Screen().At(639, 479), 5);
  // Naming the absent colour 15 as the border lets the fill run over the 5s from the far corner,
  // where border 5 had blocked it at the start.
  FloodFill(639, 479, 15);
  EXPECT_TRUE(std::all_of(Screen().pixels.begin(), Screen().pixels.end(),
                          [](std::uint8_t p) { return p == 9; }));
}

}  // namespace
