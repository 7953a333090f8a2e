/*
 * Checks the projection arithmetic at three levels: how a real becomes a 16-bit coordinate, how
 * Project maps points through x / (z + D), and how IntersectLines rounds a crossing. The expected
 * pixels are literals worked out from the factor 875 and the centre (279, 209), so a change to
 * those constants breaks the Project tests. Point lists are filled and read from index 1, as
 * Project numbers them. The two turn views from BuildViewModels are projected at distance 2 and
 * compared with tables of screen points.
 */
#include "game/engine/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/engine/models.h"

namespace {

// An input and the 16-bit value it must be stored as, held as an int so that sums such as 70000 -
// 65536 can be written directly in the table.
struct StoreCase {
  double value;
  int stored;
};

class Storing : public testing::TestWithParam<StoreCase> {};

TEST_P(Storing, TruncatesTowardZeroAndKeepsTheLow16Bits) {
  EXPECT_EQ(StoreCoordinate(GetParam().value), GetParam().stored) << GetParam().value;
}

constexpr double Inf = std::numeric_limits<double>::infinity();

// Covers truncation, both ends of the 16-bit range and the wrap beyond them. 32768 has just the
// top bit of its low 16 set and so reads back as -32768; 65548.7 truncates to 65548, which leaves
// 12. 1e300 gives 0 because a double of that size is a multiple of 65536.
INSTANTIATE_TEST_SUITE_P(
    Values, Storing,
    testing::Values(StoreCase{-9.75, -9}, StoreCase{-158.5, -158}, StoreCase{716.9, 716},
                    StoreCase{-0.5, 0}, StoreCase{32767.99, 32767}, StoreCase{-32768.5, -32768},
                    StoreCase{32768.0, -32768}, StoreCase{65536.0 + 12.7, 12},
                    StoreCase{-65536.0 - 12.7, -12}, StoreCase{70000.0, 70000 - 65536},
                    StoreCase{-70000.0, 65536 - 70000},
                    // Beyond the 32-bit range the low bits of the whole number still count.
                    StoreCase{4294967296.0 * 3 + 5, 5}, StoreCase{1e300, 0}, StoreCase{Inf, 0},
                    StoreCase{-Inf, 0}, StoreCase{std::numeric_limits<double>::quiet_NaN(), 0}));

// A negative z + D flips the sign of both offsets, so the point lands on the opposite side of the
// centre. For y, 875 / 4 + 209 = 427.75 is stored as 427 and -437.5 + 209 = -228.5 as -228,
// truncation going toward zero on both sides.
TEST(Project, BehindTheViewerIsMirroredThroughTheCentre) {
  PointList src;
  src[1] = {1, 1, 1};
  src[2] = {1, 1, -5};  // q = -2 with D = 3
  ScreenList dst;
  Project(src, 3, dst, 2);
  EXPECT_EQ(dst[1].x, 497);  // 875 / 4 + 279 = 497.75
  EXPECT_EQ(dst[1].y, 427);
  EXPECT_EQ(dst[2].x, -158);  // -437.5 + 279
  EXPECT_EQ(dst[2].y, -228);
}

// Slot 0 and the slots past count must keep their old values, and a count of zero or less must
// write nothing.
TEST(Project, CountBoundsTheWrittenPoints) {
  PointList src;
  for (int i = 1; i <= 34; ++i) src[i] = {0.1, 0.1, 1};
  for (int count : {-1, 0, 5}) {
    ScreenList dst;
    // -7 marks an untouched slot. The projected x is 0.1 * 875 / 3 + 279, stored as 308, so a
    // written point cannot be mistaken for the mark.
    for (int i = 0; i <= 34; ++i) dst[i] = {-7, -7};
    Project(src, 2, dst, count);
    for (int i = 0; i <= 34; ++i) {
      const bool written = i >= 1 && i <= count;
      EXPECT_EQ(dst[i].x == -7, !written) << "count " << count << " point " << i;
    }
  }
}

// Division by a zero q must give a stored 0 and not a failure. Point 3 is finite but wraps: 50 *
// 875 / 0.5 + 279 = 87779, stored as 22243, and its y of -87291 is stored as -21755.
TEST(Project, PointsInTheViewersPlaneOrFarOffDoNotFail) {
  PointList src;
  src[1] = {1, -1, -2};      // q = 0: infinite
  src[2] = {0, 0, -2};       // q = 0, x = 0: not a number
  src[3] = {50, -50, -1.5};  // q = 0.5: beyond 16 bits
  ScreenList dst;
  Project(src, 2, dst, 3);
  EXPECT_EQ(dst[1].x, 0);
  EXPECT_EQ(dst[2].y, 0);
  EXPECT_EQ(dst[3].x, 87779 - 65536);
  EXPECT_EQ(dst[3].y, -87291 + 65536);
}

struct TurnViewCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  bool left;
  // Row i - 1 holds the expected x and y of point i, since the model's points start at 1.
  int points[13][2];  // -1, -1: not checked
};

class TurnViewProjection : public testing::TestWithParam<TurnViewCase> {};

TEST_P(TurnViewProjection, AtDistanceTwo) {
  const ViewModels m = BuildViewModels();
  ScreenList s;
  Project(GetParam().left ? m.left : m.right, 2.0, s, 13);
  for (int i = 1; i <= 13; ++i) {
    const auto& want = GetParam().points[i - 1];
    if (want[0] == -1 && want[1] == -1) continue;
    EXPECT_EQ(s[i].x, want[0]) << "point " << i;
    EXPECT_EQ(s[i].y, want[1]) << "point " << i;
  }
}

// The right view mirrors the left about x = 279, so matching x values add up to 558: point 5 has
// -106 on the left and 664 on the right, point 11 has 622 and -64. Points 12 and 13 of the right
// view are left to the test below.
INSTANTIATE_TEST_SUITE_P(Views, TurnViewProjection,
                         testing::Values(TurnViewCase{"Left",
                                                      true,
                                                      {{716, -9},
                                                       {431, 56},
                                                       {126, 56},
                                                       {-158, -9},
                                                       {-106, -176},
                                                       {716, 427},
                                                       {431, 361},
                                                       {126, 361},
                                                       {-158, 427},
                                                       {-106, 594},
                                                       {622, 171},
                                                       {-547, 463},
                                                       {-787, 509}}},
                                         TurnViewCase{"Right",
                                                      false,
                                                      {{716, -9},
                                                       {431, 56},
                                                       {126, 56},
                                                       {-158, -9},
                                                       {664, -176},
                                                       {716, 427},
                                                       {431, 361},
                                                       {126, 361},
                                                       {-158, 427},
                                                       {664, 594},
                                                       {-64, 171},
                                                       {-1, -1},
                                                       {-1, -1}}}),
                         [](const auto& param) { return std::string(param.param.name); });

// Points 12 and 13 come in the opposite order to the left view's, as their y values of 509 and 463
// show. For x a lower bound is enough, both ends being well past the right edge of the view area.
TEST(TurnViewProjection, RightViewsFarTunnelEndsLieFarRight) {
  const ViewModels m = BuildViewModels();
  ScreenList s;
  Project(m.right, 2.0, s, 13);
  EXPECT_GT(s[12].x, 1000);
  EXPECT_GT(s[13].x, 1000);
  EXPECT_EQ(s[12].y, 509);
  EXPECT_EQ(s[13].y, 463);
}

struct CrossingCase {
  // Four points as x, y pairs: the first two give the unbounded line, the last two the line it
  // crosses.
  int p[8];
  int x, y;
};

class Crossing : public testing::TestWithParam<CrossingCase> {};

// In the first case the line x = 0 meets the line from (-1, 2) to (1, 3) at y = 2.5, which rounds
// to 2, while 3.5 in the third case rounds to 4. Rounding halves upward would fail the first case
// and pass the third.
TEST_P(Crossing, RoundsHalvesToEven) {
  const auto& c = GetParam();
  auto at = [&](int k) {
    return ScreenPoint{static_cast<std::int16_t>(c.p[2 * k]),
                       static_cast<std::int16_t>(c.p[2 * k + 1])};
  };
  // No case expects -1 in either coordinate, so an output left unwritten is noticed.
  std::int16_t x = -1, y = -1;
  IntersectLines(at(0), at(1), at(2), at(3), x, y);
  EXPECT_EQ(x, c.x);
  EXPECT_EQ(y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Lines, Crossing,
                         testing::Values(CrossingCase{{0, 0, 0, 10, -1, 2, 1, 3}, 0, 2},  // t = 2.5
                                         CrossingCase{{0, 0, 0, 10, -1, 6, 1, 7}, 0, 6},  // t = 6.5
                                         CrossingCase{{0, 0, 0, 10, -1, 3, 1, 4}, 0, 4},  // t = 3.5
                                         CrossingCase{{0, 0, 10, 10, 0, 10, 10, 0}, 5, 5},
                                         CrossingCase{
                                             {0, 0, 0, 10, -1, -3, 1, -2}, 0, -2},  // t = -2.5
                                         // Beyond the given points: the lines are unbounded.
                                         CrossingCase{{0, 0, 1, 1, 100, 0, 100, 5}, 100, 100},
                                         CrossingCase{{5, 0, 5, 1, 0, 40, 10, 40}, 5, 40}));

// Both calls break the preconditions of IntersectLines on purpose. Returning is the whole test;
// the values of x and y are left open.
TEST(Crossing, ParallelLinesGiveSomeValueWithoutFailing) {
  std::int16_t x = 1, y = 1;
  IntersectLines({0, 0}, {0, 10}, {3, 0}, {3, 10}, x, y);  // Dn = 0
  IntersectLines({0, 5}, {10, 5}, {3, 0}, {3, 10}, x, y);  // horizontal first line
  SUCCEED();
}

}  // namespace
