/*
 * Plays scenes on the test host and reads back its screen, clock, frame count and key queue. One
 * table gives each scene its starting picture and the frames and pause time it must take. A second
 * table chains scenes and compares the final picture with the last scene played alone, which shows
 * what a hand-over left behind. The remaining tests pin where turns end, what they pass through
 * and where single pixels fall.
 */
#include <functional>

#include "game/scenes/scene_fixture.h"

namespace {

// Every scene: its frames, its pauses, the screen outside the view area, the drawing window it
// hands back and the keys it leaves queued.
struct SceneCase {
  const char* name;
  std::function<void(SceneTest&)> before;  // leaves the picture the scene starts from
  std::function<void(SceneTest&)> scene;
  int frames;
  int pauseMs;
};

void Arrival(SceneTest& t) { ShowArrivalView(t.left); }
void Tunnel(SceneTest& t) {
  ShowArrivalView(t.left);
  TurnLeftFromArrival(t.left);
}

// A turn out of the arrival view shows 0 to 60 degrees inclusive, 61 frames of 30 ms, so 1830 ms.
// A turn between tunnels adds 60 more, as its second run starts one degree past the middle: 121
// frames, 3630 ms. The walk is 11 + 21 + 50 + 21 + 10 = 113 frames; with a pit the last 10 become
// 25 and the fall adds 69, giving 197.
const SceneCase Scenes[] = {
    {"ShowArrivalView", nullptr, [](SceneTest& t) { ShowArrivalView(t.left); }, 0, 0},
    {"TurnLeftFromArrival", Arrival, [](SceneTest& t) { TurnLeftFromArrival(t.left); }, 61, 1830},
    {"TurnRightFromArrival", Arrival, [](SceneTest& t) { TurnRightFromArrival(t.right); }, 61,
     1830},
    {"TurnLeft", Tunnel, [](SceneTest& t) { TurnLeft(t.left, t.right); }, 121, 3630},
    {"TurnRight", Tunnel, [](SceneTest& t) { TurnRight(t.left, t.right); }, 121, 3630},
    {"Walk", Tunnel, [](SceneTest& t) { t.Walk(false); }, 113, 3390},
    {"WalkIntoPit", Tunnel, [](SceneTest& t) { t.Walk(true); }, 197, 5910},
    {"Bats", Arrival, [](SceneTest& t) { AnimateBats(t.left, t.right); }, 380, 4243},
    {"Fall", Arrival, [](SceneTest& t) { AnimateFall(t.entry); }, 69, 2070},
    {"Arrow", Tunnel, [](SceneTest&) { AnimateArrow(); }, 60, 900},
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class EveryScene : public SceneTest, public testing::WithParamInterface<SceneCase> {};

TEST_P(EveryScene, PlaysItsFramesAndPausesInsideTheViewArea) {
  const SceneCase& c = GetParam();
  PaintSurround();
  if (c.before) c.before(*this);
  ASSERT_EQ(SurroundChanged(), 0);
  // Summed at each shown frame, because a line that strays outside and is erased again before the
  // scene ends would pass the final check alone.
  int changedAtShow = 0;
  host.onShow = [&](const Surface&) { changedAtShow += SurroundChanged(); };
  const int frames = host.FramesShown();
  const auto start = host.NowMs();
  c.scene(*this);
  EXPECT_EQ(host.FramesShown() - frames, c.frames);
  EXPECT_EQ(host.NowMs() - start, c.pauseMs);
  EXPECT_EQ(changedAtShow, 0);
  EXPECT_EQ(SurroundChanged(), 0);
}

TEST_P(EveryScene, HandsBackTheWholeScreen) {
  if (GetParam().before) GetParam().before(*this);
  GetParam().scene(*this);
  // Both marks lie outside the view area, which ends at column 558 and row 418, so a clip still
  // set to it would drop them. The line takes whatever colour the scene left current, hence the
  // comparison with GetColour.
  PutPixel(600, 450, 14);
  DrawLine(630, 0, 630, 479);
  EXPECT_EQ(Screen().At(600, 450), 14);
  EXPECT_EQ(Screen().At(630, 479), GetColour());
}

TEST_P(EveryScene, LeavesKeysPressedMeanwhileQueued) {
  if (GetParam().before) GetParam().before(*this);
  host.KeyAt(host.NowMs(), 'l');
  // Falls mid-scene, at 915 ms of an 1830 ms turn. For a scene without pauses both keys are due at
  // once and must still come out in this order.
  host.KeyAt(host.NowMs() + GetParam().pauseMs / 2, 'f');
  GetParam().scene(*this);
  ASSERT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKey(), 'l');
  EXPECT_EQ(ReadKey(), 'f');
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, testing::ValuesIn(Scenes),
                         [](const auto& param) { return std::string(param.param.name); });

// Scenes hand over without clearing: a scene's first frame reproduces the picture the one
// before left, so erasing it wipes that picture. Where the same edge was drawn between
// different points, single pixels of the old picture may stay.
struct HandOverCase {
  const char* name;
  std::vector<std::function<void(SceneTest&)>> steps;
  bool exact;  // the same model hands over: nothing at all may stay
};

auto ArrivalStep = [](SceneTest& t) { ShowArrivalView(t.left); };
auto LeftFromArrival = [](SceneTest& t) { TurnLeftFromArrival(t.left); };
auto RightFromArrival = [](SceneTest& t) { TurnRightFromArrival(t.right); };
auto Left = [](SceneTest& t) { TurnLeft(t.left, t.right); };
auto Right = [](SceneTest& t) { TurnRight(t.left, t.right); };
auto WalkOn = [](SceneTest& t) { t.Walk(false); };
auto WalkIntoPit = [](SceneTest& t) { t.Walk(true); };
auto Bats = [](SceneTest& t) { AnimateBats(t.left, t.right); };

// ArrivalThenLeft can be exact because the turn's first frame is the arrival's own model at 0
// degrees, so it erases the same lines. ArrivalThenRight starts on the right-hand model instead
// and may leave single pixels.
const HandOverCase HandOvers[] = {
    {"ArrivalThenLeft", {ArrivalStep, LeftFromArrival}, true},
    {"ArrivalThenRight", {ArrivalStep, RightFromArrival}, false},
    {"ArrivalThenBats", {ArrivalStep, Bats}, true},
    {"TunnelThenLeft", {ArrivalStep, LeftFromArrival, Left}, true},
    {"TunnelThenRight", {ArrivalStep, LeftFromArrival, Right}, true},
    {"RightTunnelThenLeft", {ArrivalStep, RightFromArrival, Left}, false},
    {"TunnelThenWalk", {ArrivalStep, LeftFromArrival, WalkOn}, true},
    {"OtherTunnelThenWalk", {ArrivalStep, RightFromArrival, WalkOn}, false},
    {"TunnelThenPit", {ArrivalStep, LeftFromArrival, WalkIntoPit}, true},
    {"WalkThenLeft", {ArrivalStep, LeftFromArrival, WalkOn, LeftFromArrival}, false},
    {"WalkThenRight", {ArrivalStep, LeftFromArrival, WalkOn, RightFromArrival}, false},
    {"WalkThenBats", {ArrivalStep, LeftFromArrival, WalkOn, Bats}, false},
    {"RoundTrip",
     {ArrivalStep, LeftFromArrival, Right, WalkOn, RightFromArrival, Left, WalkOn},
     false},
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class HandOver : public SceneTest, public testing::WithParamInterface<HandOverCase> {};

// Plays the last scene twice, once after its predecessors and once alone after Restart. A pixel
// that differs is a stray, accepted only as a leftover: 0 when played alone, and in the chain
// still the colour it had before the last scene began.
TEST_P(HandOver, LeavesOnlyTheNextScenesPicture) {
  const auto& steps = GetParam().steps;
  Picture beforeLast;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i + 1 == steps.size()) beforeLast = ViewArea();
    steps[i](*this);
  }
  const Picture chained = ViewArea();
  Restart();
  steps.back()(*this);
  const Picture alone = ViewArea();

  int strays = 0, notOld = 0, clustered = 0;
  auto stray = [&](int x, int y) {
    const auto i = At(x, y);
    return chained[i] != alone[i];
  };
  for (int y = 0; y <= 418; ++y) {
    for (int x = 0; x <= 558; ++x) {
      if (!stray(x, y)) continue;
      ++strays;
      const auto i = At(x, y);
      if (alone[i] != 0 || chained[i] != beforeLast[i]) ++notOld;
      // Looks for strays in the eight neighbouring pixels; two that touch add 2, one from each
      // side. The range tests come before the call to stray, so no pixel outside the view area is
      // looked up.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if ((dx != 0 || dy != 0) && x + dx >= 0 && x + dx <= 558 && y + dy >= 0 &&
              y + dy <= 418 && stray(x + dx, y + dy))
            ++clustered;
    }
  }
  if (GetParam().exact) {
    EXPECT_EQ(strays, 0);
  }
  EXPECT_EQ(notOld, 0) << "pixels that are not leftovers of the old picture";
  EXPECT_EQ(clustered, 0) << "leftovers that form more than single pixels";
  EXPECT_LT(strays, 60);
}

INSTANTIATE_TEST_SUITE_P(Sequences, HandOver, testing::ValuesIn(HandOvers),
                         [](const auto& param) { return std::string(param.param.name); });

class Turning : public SceneTest {};

TEST_F(Turning, BothTurnsOutOfTheArrivalViewEndInTheSameTunnelView) {
  TurnLeftFromArrival(left);
  const Picture viaLeft = ViewArea();
  Restart();
  TurnRightFromArrival(right);
  const Picture viaRight = ViewArea();
  // Two blank views would also show no differences, so the picture must first be shown to hold
  // lines.
  EXPECT_GT(LitPixels(viaLeft), 1000);
  EXPECT_EQ(Differences(viaLeft, viaRight), 0);
}

TEST_F(Turning, LeftThenRightComesBackToTheSameTunnelView) {
  ShowArrivalView(left);
  TurnLeftFromArrival(left);
  const Picture start = ViewArea();
  TurnLeft(left, right);
  EXPECT_EQ(Differences(ViewArea(), start), 0);  // every tunnel view looks the same
  TurnRight(left, right);
  EXPECT_EQ(Differences(ViewArea(), start), 0);
}

TEST_F(Turning, ATurnPassesThroughTheArrivalViewAtItsMiddle) {
  ShowArrivalView(left);
  const Picture arrival = ViewArea();
  TurnLeftFromArrival(left);
  Picture middle;
  int frame = 0;
  // Frame 61 of a 120-degree turn is the right-hand model at 0 degrees.
  host.onShow = [&](const Surface&) {
    // Running from 60 degrees down to 0 takes 61 frames, so the left-hand model stands at 0 here.
    // The copy is taken in the hook because the frame is erased after its pause.
    if (++frame == 61) middle = ViewArea();
  };
  TurnRight(left, right);
  ASSERT_FALSE(middle.empty());
  EXPECT_LT(Differences(middle, arrival), 60);
}

TEST_F(Turning, TheArrivalViewIsDrawnWhereTheProjectionPutsIt) {
  ShowArrivalView(left);
  // The back wall's corners at D = 2: (431, 56), (126, 56), (126, 361), (431, 361), in white;
  // the left tunnel's ceiling edge leaves (431, 56) in blue toward (622, 171).
  for (auto [x, y] : {std::pair{431, 56}, {126, 56}, {126, 361}, {431, 361}, {278, 56}})
    EXPECT_EQ(Screen().At(x, y), 15) << x << "," << y;
  EXPECT_EQ(Screen().At(126, 200), 15);
  // At 98 columns right of (431, 56) the ceiling edge has dropped 98 * 115 / 191 = 59 rows, which
  // gives row 115.
  EXPECT_EQ(Screen().At(529, 115), 1);
  EXPECT_EQ(Screen().At(279, 209), 0);
}

}  // namespace
