/*
 * Checks the two rotations and the shift of point lists. Tests run for every transform cover which
 * points are written and whether a list may be its own target. The rotation tests then fix the
 * direction of positive angles, exactness at zero and the way back. Results that arithmetic leaves
 * untouched are compared exactly, the others to 1e-12.
 */
#include "game/engine/points.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double HalfTurn = std::atan(1.0) * 4;

// Fills slot 0 as well, so a transform that wrongly copied it would overwrite the marker in the
// target.
PointList Sample() {
  PointList list;
  for (int i = 0; i <= 34; ++i) list[i] = {0.1 * i - 1.3, 0.7 - 0.05 * i, 0.3 * i};
  return list;
}

void ExpectNear(const Point3& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

void ExpectSame(const Point3& a, const Point3& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

using Transform = void (*)(const PointList&, PointList&, int);

struct TransformCase {
  const char* name;
  // A plain function pointer is enough, because the lambdas in the table capture nothing; each has
  // its angle or shift built in.
  Transform apply;
};

const TransformCase Transforms[] = {
    {"RotateY", [](const PointList& s, PointList& d, int n) { RotateY(s, d, 0.7, n); }},
    {"RotateX", [](const PointList& s, PointList& d, int n) { RotateX(s, d, -1.1, n); }},
    {"Translate",
     [](const PointList& s, PointList& d, int n) { Translate(s, d, 0.25, -3.5, 7.0, n); }},
};

class EveryTransform : public testing::TestWithParam<TransformCase> {};

TEST_P(EveryTransform, WritesOnlyTheCountedPoints) {
  const PointList src = Sample();
  // Counts of -3 and 0 must write nothing, and 34 is the last slot of the list.
  for (int count : {-3, 0, 1, 13, 34}) {
    PointList dst;
    for (int i = 0; i <= 34; ++i) dst[i] = {9, 9, 9};
    GetParam().apply(src, dst, count);
    for (int i = 0; i <= 34; ++i) {
      const bool written = i >= 1 && i <= count;
      const bool untouched = dst[i].x == 9 && dst[i].y == 9 && dst[i].z == 9;
      // Exactly one of the two must hold. The marker can't be mistaken for a result: RotateY keeps
      // y at 0.65 or less, RotateX keeps x at 2.1 or less, and the shift leaves y negative.
      EXPECT_NE(written, untouched) << "count " << count << " point " << i;
    }
  }
}

TEST_P(EveryTransform, InPlaceGivesTheSamePointsAsIntoAnotherList) {
  const PointList src = Sample();
  PointList other;
  GetParam().apply(src, other, 34);
  PointList same = src;
  // Would differ from the other list if a new coordinate were stored before the old one had been
  // used for the second sum.
  GetParam().apply(same, same, 34);
  for (int i = 1; i <= 34; ++i) ExpectSame(same[i], other[i]);
}

INSTANTIATE_TEST_SUITE_P(Transforms, EveryTransform, testing::ValuesIn(Transforms),
                         [](const auto& param) { return std::string(param.param.name); });

// cos 0 is exactly 1 and sin 0 exactly 0, so no rounding enters.
TEST(Rotation, ByZeroCopiesExactly) {
  const PointList src = Sample();
  PointList y, x;
  RotateY(src, y, 0, 34);
  RotateX(src, x, 0, 34);
  for (int i = 1; i <= 34; ++i) {
    ExpectSame(y[i], src[i]);
    ExpectSame(x[i], src[i]);
  }
}

TEST(Rotation, QuarterTurnsMoveTheAxes) {
  PointList src;
  src[1] = {1, 0, 0};
  src[2] = {0, 0, 1};
  src[3] = {0, 1, 0};
  // A point off all the axes, so that an unchanged coordinate is not just a zero.
  src[4] = {0.3, -0.8, 0.2};
  PointList y, x;
  RotateY(src, y, HalfTurn / 2, 4);
  RotateX(src, x, HalfTurn / 2, 4);
  ExpectNear(y[1], 0, 0, -1);
  ExpectNear(y[2], 1, 0, 0);
  EXPECT_EQ(y[4].y, -0.8);  // the vertical axis never moves under a yaw
  ExpectNear(x[3], 0, 0, -1);
  ExpectNear(x[2], 0, 1, 0);
  EXPECT_EQ(x[4].x, 0.3);  // nor the horizontal one under a pitch
}

TEST(Rotation, PositiveAnglesSwingAheadToTheRightAndDown) {
  PointList src;
  src[1] = {0, 0, 1};
  PointList y, x;
  RotateY(src, y, 0.5, 1);
  RotateX(src, x, 0.5, 1);
  // The point straight ahead gains x under a yaw and y under a pitch; y grows downward in these
  // models.
  ExpectNear(y[1], std::sin(0.5), 0, std::cos(0.5));
  ExpectNear(x[1], 0, std::sin(0.5), std::cos(0.5));
}

TEST(Rotation, ThereAndBackReturnsThePoints) {
  const PointList src = Sample();
  PointList list = src;
  RotateY(list, list, 1.234, 34);
  RotateX(list, list, -0.456, 34);
  // Undoes the turns in reverse order, because rotations about different axes do not commute.
  RotateX(list, list, 0.456, 34);
  RotateY(list, list, -1.234, 34);
  for (int i = 1; i <= 34; ++i) ExpectNear(list[i], src[i].x, src[i].y, src[i].z);
}

TEST(Rotation, AnArrowTiltedInPlacePointsAlongItsFlight) {
  const double slope = HalfTurn * 21 / 180;
  PointList arrow;
  arrow[1] = {0, 0, -0.5};
  arrow[2] = {0, 0, 0.5};
  RotateX(arrow, arrow, slope, 2);
  // The arrow has length 1, so tip minus tail is its direction: (0, 0.3584, 0.9336) at 21 degrees.
  const double dx = arrow[2].x - arrow[1].x;
  const double dy = arrow[2].y - arrow[1].y;
  const double dz = arrow[2].z - arrow[1].z;
  EXPECT_NEAR(dx, 0, 1e-12);
  EXPECT_NEAR(dy, std::sin(slope), 1e-12);
  EXPECT_NEAR(dz, std::cos(slope), 1e-12);
}

}  // namespace
