/*
 * Checks the built models against a table of coordinates, and then the relations between them.
 * Table cases pick a list by name and a point by number and compare to four decimals. The other
 * tests cover the two global reals, the mirror symmetry of the turn views, repeated builds and the
 * room built alone. BuildRoomModel reads the globals that BuildViewModels sets, so a full build
 * has to come first.
 */
#include "game/engine/models.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FixtureCase {
  const char* list;
  // Index within the named list, counted from 1. It is not the room's own number: point 13 of
  // RoomEntryView is room point 14.
  int point;
  double x, y, z;
};

class ModelPoint : public testing::TestWithParam<FixtureCase> {};

// Any name not matched above the last line gives the entry list, so RoomEntryView needs no test of
// its own.
const PointList& ListNamed(const ViewModels& m, const std::string& name) {
  if (name == "RoomModel") return m.room;
  if (name == "LeftTurnView") return m.left;
  if (name == "RightTurnView") return m.right;
  if (name == "TunnelViewSteep") return m.steep;
  if (name == "TunnelView") return m.tunnel;
  if (name == "TunnelExitView") return m.exitView;
  return m.entry;
}

TEST_P(ModelPoint, ToFourDecimals) {
  const ViewModels m = BuildViewModels();
  const FixtureCase& c = GetParam();
  const Point3& p = ListNamed(m, c.list)[c.point];
  // The tolerance is half a unit in the fourth decimal, the most that rounding the table's values
  // can have changed them.
  EXPECT_NEAR(p.x, c.x, 5e-5) << c.list << " " << c.point;
  EXPECT_NEAR(p.y, c.y, 5e-5) << c.list << " " << c.point;
  EXPECT_NEAR(p.z, c.z, 5e-5) << c.list << " " << c.point;
}

// The values can be followed from list to list. Room point 21 has y = 1.6502 and z = -6.4675; the
// shift by -2.0218 and 6.1329 gives TunnelView 11 at -0.3716 and -0.3346. A pitch of 42 degrees
// then makes it TunnelViewSteep 11 at -0.5 and 0, so the tunnel's end stands upright there.
INSTANTIATE_TEST_SUITE_P(Points, ModelPoint,
                         testing::Values(FixtureCase{"RoomModel", 1, 1, -0.5, 0},
                                         FixtureCase{"RoomModel", 7, 1, 0.5, 0},
                                         FixtureCase{"RoomModel", 13, 5.8510, 1.6502, 2.8007},
                                         FixtureCase{"RoomModel", 15, 5.2715, 2.3934, 2.4662},
                                         FixtureCase{"RoomModel", 17, -5.3510, 1.6502, 3.6668},
                                         FixtureCase{"RoomModel", 19, -4.7715, 2.3934, 3.3322},
                                         FixtureCase{"RoomModel", 21, -0.5, 1.6502, -6.4675},
                                         FixtureCase{"RoomModel", 23, -0.5, 2.3934, -5.7984},
                                         FixtureCase{"RoomModel", 25, -1.0, 2.2297, -7.1111},
                                         FixtureCase{"RoomModel", 28, 1.0, 2.9728, -6.4420},
                                         FixtureCase{"RoomModel", 29, 0.7, 0.5, 0},
                                         FixtureCase{"LeftTurnView", 11, 1.3085, -0.1416, 1.3328},
                                         FixtureCase{"RightTurnView", 11, -1.3085, -0.1416, 1.3328},
                                         FixtureCase{"TunnelView", 1, 1.0, -2.5218, 6.1329},
                                         FixtureCase{"TunnelView", 11, -0.5, -0.3716, -0.3346},
                                         FixtureCase{"TunnelView", 15, -1.0, 0.2079, -0.9781},
                                         FixtureCase{"TunnelViewSteep", 1, 1.0, 2.2297, 6.2451},
                                         FixtureCase{"TunnelViewSteep", 11, -0.5, -0.5, 0.0},
                                         FixtureCase{"TunnelViewSteep", 12, 0.5, -0.5, 0.0},
                                         FixtureCase{"TunnelViewSteep", 13, -0.5, 0.5, 0.0},
                                         FixtureCase{"TunnelViewSteep", 14, 0.5, 0.5, 0.0},
                                         FixtureCase{"TunnelViewSteep", 15, -1.0, -0.5, -0.8660},
                                         FixtureCase{"TunnelViewSteep", 16, 1.0, -0.5, -0.8660},
                                         FixtureCase{"TunnelViewSteep", 17, -1.0, 0.5, -0.8660},
                                         FixtureCase{"TunnelViewSteep", 18, 1.0, 0.5, -0.8660},
                                         FixtureCase{"TunnelExitView", 1, 1.0, -0.1564, 0.9877},
                                         FixtureCase{"TunnelExitView", 11, -0.5, -0.4668, -5.8208},
                                         FixtureCase{"TunnelExitView", 19, -0.5, -0.4668, -3.8},
                                         FixtureCase{"TunnelExitView", 23, -0.5, -0.4668, -1.9},
                                         FixtureCase{"RoomEntryView", 13, 5.3510, 3.1650, 3.6403},
                                         FixtureCase{"RoomEntryView", 17, -0.5, -0.4668, -1.0},
                                         FixtureCase{"RoomEntryView", 19, 0.7, 0.7771, 0.6293}),
                         [](const auto& param) {
                           // Joins list and number, as in RoomModel13. A second row for the same
                           // point would repeat a test name, which GoogleTest rejects.
                           return std::string(param.param.list) + std::to_string(param.param.point);
                         });

TEST(Models, SetTheProgramWideReals) {
  const ViewModels m = BuildViewModels();
  // Exact comparison is sound because the same expression is evaluated again.
  EXPECT_EQ(m.pi, std::atan(1.0) * 4);
  EXPECT_EQ(Pi, m.pi);
  // 21 * 3.14159 / 180 = 0.36652.
  EXPECT_NEAR(TunnelSlope, 0.3665, 5e-5);
  EXPECT_EQ(m.slope, TunnelSlope);
}

TEST(Models, TheTwoTurnViewsMirrorEachOther) {
  const ViewModels m = BuildViewModels();
  // x gets a tolerance because cosines of rounded angles such as 60 and 120 degrees need not be
  // exact opposites.
  auto mirrored = [](const Point3& a, const Point3& b) {
    return std::abs(a.x + b.x) < 1e-12 && a.y == b.y && a.z == b.z;
  };
  EXPECT_TRUE(mirrored(m.left[11], m.right[11]));
  // The far points pair crosswise. Left 12 is room point 17 at x = -5.351, and its mirror image is
  // room point 14, which is right 13; left 13 and right 12 are room points 18 and 13.
  EXPECT_TRUE(mirrored(m.left[12], m.right[13]));
  EXPECT_TRUE(mirrored(m.left[13], m.right[12]));
  // Points 1-10 differ only in the near corner kept.
  for (int i : {1, 2, 3, 4, 6, 7, 8, 9}) {
    // Both lists copy these from the same room points, so even the last bit must agree.
    EXPECT_EQ(m.left[i].x, m.right[i].x) << i;
    EXPECT_EQ(m.left[i].z, m.right[i].z) << i;
  }
  // The near corner is room corner 5 in the left view and 6 in the right. Its floor point, 11 or
  // 12, is point 10 of each list.
  EXPECT_EQ(m.left[5].x, m.room[5].x);
  EXPECT_EQ(m.right[5].x, m.room[6].x);
  EXPECT_EQ(m.left[10].z, m.room[11].z);
  EXPECT_EQ(m.right[10].z, m.room[12].z);
}

// A second build starts with the globals already set, so a difference would show that the result
// depends on earlier state.
TEST(Models, BuildingAgainGivesIdenticalLists) {
  const ViewModels a = BuildViewModels();
  const ViewModels b = BuildViewModels();
  // Both arrays must keep the same order, since lists are compared by position.
  const PointList* as[] = {&a.room, &a.left, &a.right, &a.steep, &a.tunnel, &a.exitView, &a.entry};
  const PointList* bs[] = {&b.room, &b.left, &b.right, &b.steep, &b.tunnel, &b.exitView, &b.entry};
  for (int k = 0; k < 7; ++k) {
    // Runs over all 34 points even for shorter views; points a build doesn't set keep their
    // default zeros and compare equal.
    for (int i = 1; i <= 34; ++i) {
      EXPECT_EQ((*as[k])[i].x, (*bs[k])[i].x);
      EXPECT_EQ((*as[k])[i].y, (*bs[k])[i].y);
      EXPECT_EQ((*as[k])[i].z, (*bs[k])[i].z);
    }
  }
}

TEST(Models, RoomModelAloneMatchesTheBuiltOne) {
  // Must come before BuildRoomModel. With Pi and TunnelSlope still 0, all six ceiling corners
  // would fall on (1, -0.5, 0).
  const ViewModels m = BuildViewModels();
  PointList alone;
  BuildRoomModel(alone);
  for (int i = 1; i <= 34; ++i) {
    EXPECT_EQ(alone[i].x, m.room[i].x) << i;
    EXPECT_EQ(alone[i].y, m.room[i].y) << i;
    EXPECT_EQ(alone[i].z, m.room[i].z) << i;
  }
}

}  // namespace
