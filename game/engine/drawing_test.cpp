/*
 * Draws wireframe views and checks the result by reading pixels back through Screen(). The fixture
 * sets up graphics, clip area and models afresh for each test. A test then projects model points,
 * or fills a screen list by hand, draws that list and looks at single pixels, the number of lit
 * ones or the colour left set. The frame cases pair a projecting function with a drawing function,
 * and one screen list serves both the drawing and the erasing, so the second pass covers the same
 * pixels.
 */
#include "game/engine/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "game/engine/models.h"
#include "game/engine/projection.h"

namespace {

// The models' lists are the fixture's own members, as the tests name them.
class Drawing : public testing::Test, protected ViewModels {
 protected:
  MemoryHost host;
  void SetUp() override {
    UseHost(host);
    StartGraphics();
    SetClip(0, 0, 558, 418);
    // Assigns only the ViewModels base of the fixture, which lets a test write left or right
    // without a prefix.
    static_cast<ViewModels&>(*this) = BuildViewModels();
  }
  // Counts non-zero pixels. Both bounds are inclusive to match the clip rectangle, so 559 by 419
  // pixels are visited.
  static int Lit() {
    int n = 0;
    for (int y = 0; y <= 418; ++y)
      for (int x = 0; x <= 558; ++x) n += Screen().At(x, y) != 0;
    return n;
  }
};

TEST_F(Drawing, TheLeftViewsCutTowardTheFarTunnelEndsOffTheScreen) {
  ScreenList s;
  Project(left, 2.0, s, 13);
  std::int16_t x = 0, y = 0;
  // The ceiling edge from room corner 3 to its far end 17 is met by the floor line of corners 3
  // and 4, which are points 8 and 9 of the left list.
  IntersectLines(s[3], s[12], s[8], s[9], x, y);
  EXPECT_EQ(x, -693);
  EXPECT_EQ(y, 551);
  // Clipping keeps the part of it inside the view area: from (126, 56) to the left edge.
  DrawLeftTurnView(s, 15, 1);
  // The row comes from similar triangles: 126 of the 819 columns to the crossing lie on screen, so
  // the line falls 126 * 495 / 819 = 76 rows and reaches column 0 at row 132.
  const int yAtLeftEdge = 56 + static_cast<int>(std::lround(126.0 * (551 - 56) / (126 + 693)));
  int blue = 0;
  // One row of slack either way allows for rounding in the line drawing. The line is flatter than
  // 45 degrees, so just one of the three pixels should be blue.
  for (int dy = -1; dy <= 1; ++dy) blue += Screen().At(0, yAtLeftEdge + dy) == 1;
  EXPECT_EQ(blue, 1);
}

// One frame of every model kind, as the scenes draw them.

struct FrameCase {
  const char* name;
  std::function<void(const ViewModels&, ScreenList&)> project;
  std::function<void(const ScreenList&, int, int)> draw;
  bool endsInDetail;  // the last line is drawn in the detail colour
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

double Deg(int i) { return i * std::atan(1.0) * 4 / 180; }

// Captures by value, because the returned function runs long after the arguments are gone. At 60
// degrees the left view's tunnel direction (-0.866, 0.5) in x and z turns to (0, 1), straight
// ahead; the right view mirrors this with negative angles.
auto Turned(const PointList ViewModels::*view, int degrees) {
  return [=](const ViewModels& m, ScreenList& s) {
    PointList turned;
    RotateY(m.*view, turned, Deg(degrees), 13);
    Project(turned, 2.0, s, 13);
  };
}

// The count must cover each point the paired drawing function reads: 20 for the tunnel, 18 for the
// entry and 24 once the pit's outline is included.
auto Pitched(const PointList ViewModels::*view, int degrees, int count, double d) {
  return [=](const ViewModels& m, ScreenList& s) {
    PointList pitched;
    RotateX(m.*view, pitched, Deg(degrees), count);
    Project(pitched, d, s, count);
  };
}

auto ExitAt(int step) {
  return [=](const ViewModels& m, ScreenList& s) {
    // The viewer's distance shrinks with the step: 2 + 49 * 5.6416 / 50 = 7.53 at step 49, and 2
    // at step 0.
    Project(m.exitView, 2 + step * (6 - std::sin(m.slope)) / 50, s, 26);
  };
}

auto LeftView = [](const ScreenList& s, int a, int b) { DrawLeftTurnView(s, a, b); };
auto RightView = [](const ScreenList& s, int a, int b) { DrawRightTurnView(s, a, b); };
auto TunnelKind = [](const ScreenList& s, int a, int b) { DrawTunnelView(s, a, b); };
// The step has to be the one given to ExitAt, since it selects the far end that suits that viewing
// distance.
auto ExitKind(int step) {
  return [=](const ScreenList& s, int a, int b) { DrawTunnelExitView(s, step, a, b); };
}
auto EntryKind(bool mouth) {
  return [=](const ScreenList& s, int a, int b) { DrawRoomEntryView(s, a, b, mouth); };
}
auto PitKind(bool mouth) {
  return [=](const ScreenList& s, int a, int b) { DrawRoomEntryViewWithPit(s, a, b, mouth); };
}

// Comes to 2.866. The steep view's outer mouth points have z = -0.866, so they start at depth 2.0.
// It must stay above Kinds, which copies the value during start-up in order of definition.
const double Approach = 2 + 0.05 * std::sqrt(3.0) * 10;

const FrameCase Kinds[] = {
    {"LeftArrival", Turned(&ViewModels::left, 0), LeftView, false},
    {"LeftHalfway", Turned(&ViewModels::left, 30), LeftView, false},
    {"LeftTunnel", Turned(&ViewModels::left, 60), LeftView, false},
    {"RightArrival", Turned(&ViewModels::right, 0), RightView, false},
    {"RightHalfway", Turned(&ViewModels::right, -30), RightView, false},
    {"RightTunnel", Turned(&ViewModels::right, -60), RightView, false},
    {"TunnelApproach", Pitched(&ViewModels::steep, 0, 20, Approach), TunnelKind, false},
    {"TunnelAtMouth", Pitched(&ViewModels::steep, 0, 20, 2.0), TunnelKind, false},
    {"TunnelPitched30", Pitched(&ViewModels::tunnel, 30, 20, 2.0), TunnelKind, false},
    {"TunnelPitched21", Pitched(&ViewModels::tunnel, 21, 20, 2.0), TunnelKind, false},
    {"Exit49", ExitAt(49), ExitKind(49), false},
    {"Exit40", ExitAt(40), ExitKind(40), false},
    {"Exit25", ExitAt(25), ExitKind(25), false},
    {"Exit10", ExitAt(10), ExitKind(10), false},
    {"Exit0", ExitAt(0), ExitKind(0), false},
    {"EntryWithMouth", Pitched(&ViewModels::entry, -10, 18, 2.0), EntryKind(true), true},
    {"EntryWithoutMouth", Pitched(&ViewModels::entry, -21, 18, 1.9), EntryKind(false), false},
    {"PitWithMouth", Pitched(&ViewModels::entry, -21, 24, 2.0), PitKind(true), false},
    {"PitFalling", Pitched(&ViewModels::entry, -40, 24, 1.2), PitKind(false), false},
};

class EveryKind : public Drawing, public testing::WithParamInterface<FrameCase> {};

TEST_P(EveryKind, DrawingAgainInColourZeroErasesIt) {
  const ViewModels m = BuildViewModels();
  ScreenList s;
  GetParam().project(m, s);
  GetParam().draw(s, 15, 1);
  // Without this check a drawing function that lit nothing would pass the erase test below.
  EXPECT_GT(Lit(), 300);
  EXPECT_EQ(GetColour(), GetParam().endsInDetail ? 1 : 15);
  GetParam().draw(s, 0, 0);
  EXPECT_EQ(Lit(), 0);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Frames, EveryKind, testing::ValuesIn(Kinds),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Drawing, TheArrowsPartsTakeTheirOwnColours) {
  ScreenList s;
  // A level arrow seen from above its line: shaft from (279, 100) to (279, 300).
  for (int i = 1; i <= 13; ++i) s[i] = {279, 200};
  s[1] = {279, 300};
  s[2] = {279, 100};
  // Each vee is three points: left end, apex on the shaft's line, right end.
  s[3] = {259, 320}, s[4] = {279, 300}, s[5] = {299, 320};
  s[6] = {259, 300}, s[7] = {279, 280}, s[8] = {299, 300};
  s[9] = {259, 280}, s[10] = {279, 260}, s[11] = {299, 280};
  s[12] = {269, 110}, s[13] = {289, 110};
  DrawArrow(s, 6, 12, 7);
  EXPECT_EQ(Screen().At(279, 200), 6);
  // Halfway between (259, 320) and (279, 300).
  EXPECT_EQ(Screen().At(269, 310), 12);  // on the first vee
  // This apex also lies on the shaft, so reading 12 here proves that the vees are drawn after it.
  EXPECT_EQ(Screen().At(279, 260), 12);  // fletching drawn over the shaft
  EXPECT_EQ(Screen().At(279, 100), 7);   // the head over the tip
  EXPECT_EQ(Screen().At(274, 105), 7);
  EXPECT_EQ(GetColour(), 7);
  DrawArrow(s, 0, 0, 0);
  EXPECT_EQ(Lit(), 0);
}

// The walk's step picks which copy of the tunnel's far end is drawn: the true end from step 34,
// the copies at depth -3.8 from 17 to 33 and at -1.9 up to 16.
struct StepCase {
  int step;
  // First of the four points of the expected end. At step 34 the true end's nearest points, at z =
  // -5.82, have depth 2 + 3.836 - 5.821 = 0.015, just in front of the viewer; at step 33 the depth
  // is negative and a copy has to stand in.
  int end;  // 11, 19 or 23
};

class ExitStep : public Drawing, public testing::WithParamInterface<StepCase> {};

TEST_P(ExitStep, DrawsTheFarEndInFrontOfTheViewer) {
  ScreenList s;
  // Hand-placed points replace a real projection, where the three ends could overlap. The points
  // not moved below stay in row 50, so no line between them can light row 400.
  for (int i = 1; i <= 26; ++i) s[i] = {static_cast<std::int16_t>(10 + 20 * i), 50};
  s[5] = {250, 150}, s[6] = {350, 150}, s[7] = {250, 250}, s[8] = {350, 250};
  for (int k = 0; k < 4; ++k) {  // the three copies along the bottom, far apart
    s[11 + k] = {static_cast<std::int16_t>(20 + 10 * k), 400};
    s[19 + k] = {static_cast<std::int16_t>(200 + 10 * k), 400};
    s[23 + k] = {static_cast<std::int16_t>(400 + 10 * k), 400};
  }
  DrawTunnelExitView(s, GetParam().step, 15, 1);
  // Probes all three ends, so drawing an extra one fails as surely as drawing the wrong one.
  for (int end : {11, 19, 23}) {
    const bool drawn = end == GetParam().end;
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(Screen().At(s[end + k].x, s[end + k].y) != 0, drawn)
          << "step " << GetParam().step << " point " << end + k;
  }
}

// Takes the steps on both sides of each switch, 34 and 33, then 17 and 16, as well as both ends of
// the walk.
INSTANTIATE_TEST_SUITE_P(Steps, ExitStep,
                         testing::Values(StepCase{49, 11}, StepCase{45, 11}, StepCase{44, 11},
                                         StepCase{34, 11}, StepCase{33, 19}, StepCase{17, 19},
                                         StepCase{16, 23}, StepCase{0, 23}));

}  // namespace
