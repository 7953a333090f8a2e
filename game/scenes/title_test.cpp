#include <algorithm>

#include "game/scenes/scene_fixture.h"

namespace {

struct Box {
  int left = 9999, top = 9999, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
  double CentreX() const { return (left + right) / 2.0; }
  double CentreY() const { return (top + bottom) / 2.0; }
};

// Where the pixels of one colour lie within rows y1..y2 of the screen.
Box Extent(int colour, int y1, int y2) {
  Box b;
  for (int y = y1; y <= y2; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (Screen().At(x, y) == colour) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

constexpr int Caption = 12;

// Times at which each block of the reel ends, when no key cuts it short.
constexpr int BlockEnds[] = {
    1000 + 1830 + 1000 + 900,           // turn right, arrow
    1000 + 3390,                        // walk
    1000 + 1830 + 1000 + 3630,          // turn left from arrival, turn left
    1000 + 3390,                        // walk
    1000 + 4243,                        // bats
    1000 + 1000 + 1830,                 // turn right from arrival
    1000 + 3630 + 1000 + 1000 + 900,    // turn left, arrow
    1000 + 5910 + 1000,                 // walk into the pit
    3390 + 1000 + 1830 + 1000 + 3390};  // walk, turn left from arrival, walk

int EndOfBlock(int block) {
  int t = 0;
  for (int i = 0; i < block; ++i) t += BlockEnds[i];
  return t;
}

// The reel's own time up to the end of a block, and a millisecond for the poll of the keyboard
// before the first block (a poll that finds nothing may wait that long); the polls between
// blocks count inside the pauses, which keep the clock.
void ExpectAtEndOfBlock(std::int64_t elapsed, int block) {
  EXPECT_GE(elapsed, EndOfBlock(block)) << "block " << block;
  EXPECT_LE(elapsed, EndOfBlock(block) + 1) << "block " << block;
}

class Title : public SceneTest {
 protected:
  void Play() { PlayTitle(left, right, steep, tunnel, exitView, entry); }
};

TEST_F(Title, AKeyWaitingBeforeTheFirstBlockSkipsTheReelAndStaysQueued) {
  host.Key('f');
  Play();
  EXPECT_EQ(host.NowMs(), 0);
  const Picture shown = ViewArea();
  Restart();
  ShowArrivalView(left);
  EXPECT_EQ(Differences(shown, ViewArea()), 0);
  ASSERT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKey(), 'f');
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(Title, TheNameIsCentredUnderTheViewArea) {
  host.Key(' ');
  Play();
  const Box name = Extent(Caption, 420, 479);
  ASSERT_FALSE(name.Empty());
  EXPECT_NEAR(name.CentreX(), 279, 2);
  EXPECT_GE(name.top, 420);
  EXPECT_LE(name.bottom, 479);
  EXPECT_TRUE(Extent(Caption, 0, 419).Empty());
}

// A key pressed during a block lets that block finish; every later one is skipped.
class CutShort : public Title, public testing::WithParamInterface<int> {};

TEST_P(CutShort, AtTheEndOfTheBlockThatWasRunning) {
  const int block = GetParam();
  host.KeyAt(EndOfBlock(block - 1) + 500, 'q');
  Play();
  ExpectAtEndOfBlock(host.NowMs(), block);
  EXPECT_EQ(ReadKey(), 'q');
}

INSTANTIATE_TEST_SUITE_P(Blocks, CutShort, testing::Range(1, 10));

TEST_F(Title, CaptionsAreCentredOn320AndFitTheStrip) {
  // After block 2: its caption; after block 7: the two small credit lines; at the end: the
  // longest caption of all.
  host.KeyAt(EndOfBlock(1) + 500, 'x');
  Play();
  const Box second = Extent(Caption, 420, 479);
  ASSERT_FALSE(second.Empty());
  EXPECT_NEAR(second.CentreX(), 320, 2);
  EXPECT_NEAR(second.CentreY(), 450, 6);
  EXPECT_GE(second.top, 420);
  ReadKey();

  Restart();
  host.KeyAt(host.NowMs() + EndOfBlock(6) + 500, 'x');
  Play();
  const Box upper = Extent(Caption, 420, 452);
  const Box lower = Extent(Caption, 453, 479);
  ASSERT_FALSE(upper.Empty());
  ASSERT_FALSE(lower.Empty());
  EXPECT_NEAR(upper.CentreX(), 320, 3);
  EXPECT_NEAR(lower.CentreX(), 320, 3);
  // Two separate lines, one about 440 and one about 465.
  int gap = 0;
  for (int y = upper.top; y <= lower.bottom; ++y) gap += Extent(Caption, y, y).Empty();
  EXPECT_GT(gap, 0);
  EXPECT_NEAR(upper.CentreY(), 440, 5);
  EXPECT_NEAR(lower.CentreY(), 465, 5);
  ReadKey();

  Restart();
  const auto start = host.NowMs();
  Play();
  ExpectAtEndOfBlock(host.NowMs() - start, 9);
  const Box last = Extent(Caption, 420, 479);
  ASSERT_FALSE(last.Empty());
  EXPECT_NEAR(last.CentreX(), 320, 2);
  EXPECT_GT(last.left, 0);
  EXPECT_LT(last.right, 639);
  EXPECT_GE(last.top, 420);
  EXPECT_LE(last.bottom, 479);
  // Back at the large size after the small credit lines.
  EXPECT_GT(last.bottom - last.top, upper.bottom - upper.top + 8);
}

TEST_F(Title, OnlyTheFallSoundsTheSpeaker) {
  Play();
  const auto& tones = host.Tones();
  ASSERT_EQ(tones.size(), 70u);
  // Block 8: a wait, then the walk's 128 frames up to the pit's edge.
  const auto fallStarts = tones.front().atMs;
  EXPECT_GE(fallStarts - 1000 - 128 * 30, EndOfBlock(7));
  EXPECT_LE(fallStarts - 1000 - 128 * 30, EndOfBlock(7) + 8);
  EXPECT_EQ(tones.front().hz, 1000);
  EXPECT_EQ(tones.back().hz, 0);
  EXPECT_EQ(tones.back().atMs, fallStarts + 69 * 30);
}

TEST_F(Title, EndsInTheArrivalViewWithGameTextsAnchoredAtTheirTopLeft) {
  Play();
  const Picture shown = ViewArea();
  Restart();
  TurnLeftFromArrival(left);
  Walk(false);
  EXPECT_EQ(Differences(shown, ViewArea()), 0);

  Restart();
  Play();
  SetFill(0, 0);
  FillBar(0, 420, 639, 479);
  SetTextStyle(DefaultFont, 0, 1);
  SetColour(15);
  DrawText(40, 440, "MW");
  const Box text = Extent(15, 420, 479);
  ASSERT_FALSE(text.Empty());
  EXPECT_GE(text.left, 40);
  EXPECT_LE(text.left, 41);
  EXPECT_GE(text.top, 440);
  EXPECT_LE(text.bottom, 447);
  EXPECT_LE(text.right, 55);
}

}  // namespace
