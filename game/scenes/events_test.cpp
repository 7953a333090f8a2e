/*
 * Plays the bat, fall and arrow scenes on a memory host and checks them frame by frame. The hook
 * onShow is set just before the scene under test, so that set-up drawing is not recorded; it then
 * gathers colour counts, times or whole pictures at each presentation. The expected totals are one
 * presentation per drawn frame, with the erasing in between never recorded as a frame of its own.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "game/scenes/scene_fixture.h"

namespace {

// Counts pixels by colour number; a pixel of 16 or more would index past the array.
std::array<int, 16> Colours(const Picture& p) {
  std::array<int, 16> n{};
  for (auto c : p) ++n[c];
  return n;
}

class Bats : public SceneTest {};

TEST_F(Bats, WhirlFadesToDarkGreyForTheLastTwoSweepsAndLeavesTheViewEmpty) {
  // The whirl starts over a drawn view, so the empty check at the end also covers the wiping of
  // that view.
  ShowArrivalView(left);
  std::vector<std::array<int, 16>> frames;
  host.onShow = [&](const Surface&) { frames.push_back(Colours(ViewArea())); };
  AnimateBats(left, right);
  ASSERT_EQ(frames.size(), 380u);
  // 60 frames of spin-up and 14 sweeps of 20 frames in white, then 2 sweeps in dark grey.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const bool grey = i >= 340;
    EXPECT_EQ(frames[i][15] > 0, !grey) << "frame " << i;
    EXPECT_EQ(frames[i][8] > 0, grey) << "frame " << i;
    EXPECT_GT(frames[i][1], 0) << "frame " << i;  // the blue detail is never dimmed
  }
  EXPECT_EQ(LitPixels(ViewArea()), 0);
}

TEST_F(Bats, PausesShortenAsTheWhirlSpeedsUp) {
  std::vector<std::int64_t> shownAt;
  host.onShow = [&](const Surface&) { shownAt.push_back(host.NowMs()); };
  AnimateBats(left, right);
  // The closing time gives the last frame a pause too: 381 times make 380 differences.
  shownAt.push_back(host.NowMs());
  ASSERT_EQ(shownAt.size(), 381u);
  std::vector<std::int64_t> pauses;
  for (std::size_t i = 1; i < shownAt.size(); ++i) pauses.push_back(shownAt[i] - shownAt[i - 1]);
  // Spin-up pauses follow (i + 120) / 20 in whole numbers, with i falling from 0: frame 20 gives
  // 100 / 20 = 5, frame 21 gives 99 / 20 = 4.
  EXPECT_EQ(pauses[0], 6);
  EXPECT_EQ(pauses[1], 5);
  EXPECT_EQ(pauses[20], 5);
  EXPECT_EQ(pauses[21], 4);
  EXPECT_EQ(pauses[41], 3);
  EXPECT_EQ(pauses[59], 3);
  for (int sweep = 0; sweep < 16; ++sweep)
    for (int f = 0; f < 20; ++f) EXPECT_EQ(pauses[60 + sweep * 20 + f], 20 - sweep);
}

class Fall : public SceneTest {};

TEST_F(Fall, ClearsTheViewAreaThenFallsWithTheToneAndEndsSilentAndBlack) {
  // Cyan is in neither the fall's drawing nor its erasing colours, so any left in the first frame
  // means the area was not cleared.
  SetFill(1, 3);
  FillBar(0, 0, 558, 418);
  int cyanAtFirstFrame = -1;
  host.onShow = [&](const Surface&) {
    if (cyanAtFirstFrame < 0) cyanAtFirstFrame = Colours(ViewArea())[3];
  };
  const auto start = host.NowMs();
  AnimateFall(entry);
  EXPECT_EQ(cyanAtFirstFrame, 0);
  EXPECT_EQ(LitPixels(ViewArea()), 0);
  const auto& tones = host.Tones();
  ASSERT_EQ(tones.size(), 70u);
  // The last falling tone is 1000 - 680 = 320 Hz; the seventieth entry is the silence.
  for (int k = 0; k < 69; ++k) {
    EXPECT_EQ(tones[k].hz, 1000 - 10 * k);
    EXPECT_EQ(tones[k].atMs, start + 30 * k);
  }
  EXPECT_EQ(tones.back().hz, 0);
}

TEST_F(Fall, ShowsTheSameFramesAsTheFallAtTheEndOfAWalk) {
  std::vector<Picture> walked, fell;
  host.onShow = [&](const Surface&) { walked.push_back(ViewArea()); };
  Walk(true);
  host.onShow = [&](const Surface&) { fell.push_back(ViewArea()); };
  AnimateFall(entry);
  ASSERT_EQ(fell.size(), 69u);
  ASSERT_GE(walked.size(), 69u);
  // The walk shows other frames before its fall, so the two recordings are lined up from their
  // ends.
  for (std::size_t i = 0; i < 69; ++i)
    EXPECT_EQ(Differences(fell[i], walked[walked.size() - 69 + i]), 0) << "frame " << i;
}

class Arrow : public SceneTest {};

TEST_F(Arrow, FliesDownTheTunnelOverTheTunnelViewAndVanishesBelow360) {
  ShowArrivalView(left);
  TurnLeftFromArrival(left);
  const Picture tunnelView = ViewArea();
  std::vector<int> arrowPixels;
  int below = 0;
  host.onShow = [&](const Surface& s) {
    const auto n = Colours(ViewArea());
    arrowPixels.push_back(n[6] + n[12] + n[7]);
    // These rows lie under the arrow's clip line; the sum runs over all frames, so one changed
    // pixel in any of them fails the test.
    for (int y = 361; y <= 418; ++y)
      for (int x = 0; x <= 558; ++x) below += s.At(x, y) != tunnelView[At(x, y)];
  };
  AnimateArrow();
  EXPECT_EQ(below, 0);
  ASSERT_EQ(arrowPixels.size(), 60u);
  // Large at the start, smaller down the tunnel, gone below the clip line at the end.
  EXPECT_GT(arrowPixels.front(), 300);
  EXPECT_LT(arrowPixels[30], arrowPixels.front() / 2);
  EXPECT_GT(std::count_if(arrowPixels.begin(), arrowPixels.end(), [](int n) { return n > 0; }), 40);
  EXPECT_EQ(arrowPixels.back(), 0);
  // The arrow's erasing wipes what it crossed of the tunnel view; the rest stays.
  const Picture after = ViewArea();
  EXPECT_EQ(Colours(after)[6] + Colours(after)[12] + Colours(after)[7], 0);
  EXPECT_LT(Differences(after, tunnelView), 40);
}

}  // namespace
