/*
 * Checks the walk out of a tunnel view, with and without a pit at its end, through the view area,
 * the tones and the frames shown. The fixture first draws the arrival view and turns left, so a
 * test starts from a tunnel picture. Single frames are judged in the host's onShow hook, while
 * they are still on the screen.
 */
#include <vector>

#include "game/scenes/scene_fixture.h"

namespace {

class Walking : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ShowArrivalView(left);
    TurnLeftFromArrival(left);
  }
};

TEST_F(Walking, WithoutAPitEndsInTheArrivalViewOfTheNextRoom) {
  Walk(false);
  const Picture walked = ViewArea();
  EXPECT_TRUE(host.Tones().empty());
  Restart();
  ShowArrivalView(left);
  const Picture arrival = ViewArea();
  // The same picture, drawn from other points: edges may run a pixel apart, no more.
  EXPECT_EQ(LitPixels(walked), LitPixels(arrival));
  auto litNear = [](const Picture& p, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int xx = x + dx, yy = y + dy;
        if (xx >= 0 && xx <= 558 && yy >= 0 && yy <= 418 && p[At(xx, yy)] != 0) return true;
      }
    return false;
  };
  // The search runs one way, from the walk's pixels to the arrival's; the equal counts above guard
  // against lines the walk lacks.
  int far = 0;
  for (int y = 0; y <= 418; ++y)
    for (int x = 0; x <= 558; ++x)
      if (walked[At(x, y)] != 0 && !litNear(arrival, x, y)) ++far;
  EXPECT_EQ(far, 0);
}

TEST_F(Walking, IntoAPitFallsWithAToneFrom1000HzDownTo320AndLeavesTheViewEmpty) {
  const auto start = host.NowMs();
  Walk(true);
  EXPECT_EQ(LitPixels(ViewArea()), 0);
  const auto& tones = host.Tones();
  ASSERT_EQ(tones.size(), 70u);
  // The fall begins after 11 + 21 + 50 + 21 + 25 frames; one tone a frame, then silence.
  const auto fall = start + 128 * 30;
  // The last tone, k = 68, is 1000 - 680 = 320 Hz at 2040 ms into the fall, one 30 ms frame before
  // the silence.
  for (int k = 0; k < 69; ++k) {
    EXPECT_EQ(tones[k].hz, 1000 - 10 * k);
    EXPECT_EQ(tones[k].atMs, fall + 30 * k);
  }
  EXPECT_EQ(tones.back().hz, 0);
  EXPECT_EQ(tones.back().atMs, fall + 69 * 30);
}

TEST_F(Walking, OverAnEmptyViewAreaShowsTheSameFrames) {
  for (bool pit : {false, true}) {
    std::vector<Picture> overTunnel, overEmpty;
    Restart();
    ShowArrivalView(left);
    TurnLeftFromArrival(left);
    host.onShow = [&](const Surface&) { overTunnel.push_back(ViewArea()); };
    Walk(pit);
    host.onShow = [&](const Surface&) { overEmpty.push_back(ViewArea()); };
    Restart();
    Walk(pit);
    // The hook refers to this pass's vectors, so it must be gone before they are, and before the
    // next pass's opening turn shows frames.
    host.onShow = nullptr;
    ASSERT_EQ(overTunnel.size(), overEmpty.size());
    for (std::size_t i = 0; i < overTunnel.size(); ++i)
      EXPECT_EQ(Differences(overTunnel[i], overEmpty[i]), 0) << "pit " << pit << " frame " << i;
  }
}

TEST_F(Walking, EveryFrameIsErasedBeforeTheNext) {
  // Drawn frames never pile up: each shown frame holds about one picture's worth of lines.
  int most = 0;
  host.onShow = [&](const Surface&) { most = std::max(most, LitPixels(ViewArea())); };
  Walk(true);
  EXPECT_GT(most, 500);
  EXPECT_LT(most, 6000);
}

}  // namespace
