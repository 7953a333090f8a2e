/*
 * Drives the device services through a MemoryHost whose events are scripted at set times, then
 * checks what the reading functions return and where the host's clock stands. The services keep
 * the queue, pointer, pause chain and host pointer in one shared record, so a test installs a host
 * with UseHost before it touches them, and that call also clears what an earlier test left. Events
 * are scripted first; Delay, KeyWaiting, ReadKey or PointerRead then takes them as they fall due.
 * Expected times are exact because they are read from the host's own clock.
 */
#include "common/device/input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"

namespace {

// A fixture is built afresh for each test, so the host's clock and script start over with it. The
// device services hold a pointer to this host, which stays valid until the test ends.
class InputTest : public ::testing::Test {
 protected:
  // The host has to be installed first: StartGraphics opens the display through CurrentHost, which
  // aborts when there is none.
  void SetUp() override {
    UseHost(host);
    StartGraphics();
  }

  // Lets the pointer service take the scripted events due by ms, as the game's command wait
  // does between its pointer readings.
  void PollUntil(std::int64_t ms) {
    while (host.NowMs() < ms) KeyWaiting();
  }

  MemoryHost host;
};

// ---- keyboard ----

TEST_F(InputTest, KeysTypedDuringADelayAreAllTakenAfterItInOrder) {
  host.TypeAt(5, "fl");
  host.ScanKeyAt(12, 72);
  host.KeyAt(20, 'q');
  Delay(100);
  ASSERT_EQ(host.NowMs(), 100);
  EXPECT_TRUE(KeyWaiting());
  // Four keys make five readings, because the key without a character takes two: its 0 and then
  // 72.
  std::vector<int> keys(5);
  for (int& key : keys) key = ReadKey();
  EXPECT_EQ(keys, (std::vector<int>{'f', 'l', 0, 72, 'q'}));
  EXPECT_EQ(host.NowMs(), 100) << "queued keys are read without waiting";
  // This check comes after the clock check, since a poll on an empty queue waits up to a
  // millisecond and moves the clock.
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(InputTest, QueueKeepsTheFirstSixtyFourKeysAndDropsTheRest) {
  std::string typed;
  // The letters differ around the cut: the 64th key is L and the first one dropped is M, so losing
  // the oldest keys instead of the newest would show in the text.
  for (int i = 0; i < 70; ++i) typed += static_cast<char>('A' + i % 26);
  host.TypeAt(1, typed.c_str());
  Delay(100);
  std::string read;
  while (KeyWaiting()) read += static_cast<char>(ReadKey());
  EXPECT_EQ(read, typed.substr(0, 64));
}

TEST_F(InputTest, KeyWithoutCharacterGivesZeroThenItsScanCode) {
  host.ScanKeyAt(0, 80);
  host.KeyAt(0, 'x');
  // Both keys are due at once and the same poll queues them; the scan code must still come before
  // the x behind it.
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyWaiting()) << "the scan code is still to come";
  EXPECT_EQ(ReadKey(), 80);
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(InputTest, ReadKeyWaitsForTheNextKey) {
  host.KeyAt(250, 'y');
  EXPECT_FALSE(KeyWaiting());
  // The first 20 empty polls wait a millisecond each, then ReadKey's polling sleeps in the host
  // until the key at 250.
  EXPECT_EQ(ReadKey(), 'y');
  EXPECT_EQ(host.NowMs(), 250);
}

TEST_F(InputTest, FlushKeysEmptiesTheQueueAndAPendingScanCode) {
  host.ScanKeyAt(0, 59);
  host.TypeAt(0, "abc");
  Delay(10);
  // Taking the 0 leaves 59 pending outside the queue's array. FlushKeys replaces the whole
  // KeyQueue, so 59 goes together with a, b and c.
  EXPECT_EQ(ReadKey(), 0);
  FlushKeys();
  EXPECT_FALSE(KeyWaiting());
  host.KeyAt(host.NowMs() + 5, 'n');
  EXPECT_EQ(ReadKey(), 'n');
}

TEST(UpperCaseTest, ChangesOnlyLowerCaseLetters) {
  // The characters just outside the range, ` before a and { after z, catch a bound that is off by
  // one.
  const std::vector<std::pair<int, int>> cases = {{'a', 'A'}, {'m', 'M'}, {'z', 'Z'}, {'A', 'A'},
                                                  {'Q', 'Q'}, {'`', '`'}, {'{', '{'}, {'1', '1'},
                                                  {' ', ' '}, {0, 0},     {72, 72},   {224, 224}};
  for (const auto& [in, out] : cases) EXPECT_EQ(UpperCase(in), out) << "key " << in;
}

// ---- the click latch ----

TEST_F(InputTest, ClickBetweenTwoReadingsReadsDownOnceWherePressed) {
  PointerState pointer;
  PointerStart(pointer);
  host.PressAt(3, 100, 50);
  host.ReleaseAt(4, 300, 60);
  // Nothing is due at 0, so this reading waits one millisecond and finds the button up, with the
  // press still two milliseconds away.
  PointerRead(pointer);
  ASSERT_FALSE(pointer.leftDown);
  PollUntil(6);  // press and release both taken before the next reading
  // The button is up again by now and the pointer is at 300, 60, but the latch answers with the
  // press at 100, 50. Reading clears the latch, so the next call gives the real state.
  PointerRead(pointer);
  EXPECT_TRUE(pointer.leftDown);
  EXPECT_EQ(pointer.x, 100);
  EXPECT_EQ(pointer.y, 50);
  PointerRead(pointer);
  EXPECT_FALSE(pointer.leftDown);
  EXPECT_EQ(pointer.x, 300);
  EXPECT_EQ(pointer.y, 60);
}

TEST_F(InputTest, EditorReadingSeesAShortClickOnce) {
  PointerStart();
  host.ClickAt(2, 40, 30);
  int x = 0;
  int y = 0;
  PollUntil(5);
  EXPECT_EQ(PointerRead(x, y), 1);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 30);
  EXPECT_EQ(PointerRead(x, y), 0);
}

TEST_F(InputTest, ClickDuringADelayIsNotCarriedOver) {
  PointerState pointer;
  PointerStart(pointer);
  host.ClickAt(10, 280, 265);
  // Delay takes events without latching presses, so after the release nothing is left of this
  // click but the pointer's position.
  Delay(30);
  PointerRead(pointer);
  EXPECT_FALSE(pointer.leftDown);
}

TEST_F(InputTest, ClickTakenByAPollButUnreadBeforeADelayIsNotCarriedOver) {
  PointerState pointer;
  PointerStart(pointer);
  host.ClickAt(1, 280, 265);
  // These polls latch the click, and no reading follows to use it up. Delay then clears the latch
  // before it takes any events.
  PollUntil(4);
  Delay(30);
  PointerRead(pointer);
  EXPECT_FALSE(pointer.leftDown);
}

TEST_F(InputTest, ButtonPressedDuringADelayAndStillHeldReadsDown) {
  PointerState pointer;
  PointerStart(pointer);
  host.PressAt(10, 280, 265);
  // The press is not latched here either; the reading sees it because the button's own state stays
  // down until a release arrives.
  Delay(30);
  PointerRead(pointer);
  EXPECT_TRUE(pointer.leftDown);
  EXPECT_EQ(pointer.x, 280);
}

// ---- pointer visibility ----

TEST_F(InputTest, PointerIsHiddenUntilStartedAndToggleTwiceRestoresIt) {
  EXPECT_FALSE(host.PointerVisible());
  PointerState pointer;
  // Both fields start with the opposite of what PointerStart must leave, so the checks below prove
  // that it sets them.
  pointer.leftDown = true;
  pointer.shown = false;
  EXPECT_TRUE(PointerStart(pointer));
  EXPECT_TRUE(host.PointerVisible());
  EXPECT_FALSE(pointer.leftDown);
  EXPECT_TRUE(pointer.shown);

  PointerToggle(pointer);
  EXPECT_FALSE(host.PointerVisible());
  EXPECT_FALSE(pointer.shown);
  PointerToggle(pointer);
  EXPECT_TRUE(host.PointerVisible());
  EXPECT_TRUE(pointer.shown);
}

TEST_F(InputTest, EveryHideNeedsItsShowAndExtraShowsBankNothing) {
  ASSERT_TRUE(PointerStart());
  const int told = host.PointerVisibilityChanges();
  PointerShow(true);  // already visible: no credit, nothing told
  EXPECT_EQ(host.PointerVisibilityChanges(), told);
  PointerShow(false);
  EXPECT_FALSE(host.PointerVisible());
  // The hide level goes 0, 1, 2, 1, 0 from the first hide to the last show. The host hears of it
  // twice, on leaving 0 and on coming back to it.
  PointerShow(false);
  PointerShow(true);
  EXPECT_FALSE(host.PointerVisible()) << "one hide is still unmatched";
  PointerShow(true);
  EXPECT_TRUE(host.PointerVisible());
  EXPECT_EQ(host.PointerVisibilityChanges(), told + 2) << "told only when visibility changed";
}

TEST(PointerHideWithinTest, HidesWhileInsideUntilTheNextShow) {
  struct Case {
    const char* what;
    int startX, startY;  // pointer when the rectangle is set
    int laterX, laterY;  // where it moves before the show
    bool hiddenAfterMove;
  };
  const std::vector<Case> cases = {
      {"inside at once", 205, 105, 400, 400, true},
      {"on the corner", 200, 100, 400, 400, true},
      {"enters later", 150, 150, 230, 110, true},
      {"never inside", 150, 150, 300, 300, false},
  };
  // Each case has its own host, as hide levels and a rectangle left from the case before would
  // change the result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryHost fresh;
    UseHost(fresh);
    PointerStart();
    fresh.MoveAt(0, c.startX, c.startY);
    // The poll takes the starting move. PointerHideWithin tests the last position taken from the
    // host, so a move still waiting there would not count as being inside.
    KeyWaiting();
    // The corners are sorted into 200 to 230 by 100 to 130, edges included, so a pointer at
    // exactly 200, 100 is hidden.
    PointerHideWithin(230, 130, 200, 100);  // corners in either order
    fresh.MoveAt(fresh.NowMs(), c.laterX, c.laterY);
    int x = 0;
    int y = 0;
    PointerRead(x, y);
    ASSERT_EQ(x, c.laterX);
    // Having once been inside, the pointer stays hidden even at 400, 400, far outside the
    // rectangle.
    EXPECT_EQ(fresh.PointerVisible(), !c.hiddenAfterMove);
    PointerShow(true);
    EXPECT_TRUE(fresh.PointerVisible());
    PointerShow(false);  // the show ended the rectangle without banking a credit
    EXPECT_FALSE(fresh.PointerVisible());
  }
}

// ---- ranges ----

TEST(PointerRangeTest, ReadingsAreClampedToTheProgramsRange) {
  struct Case {
    bool game;
    int hostX, hostY;
    int x, y;
  };
  // The game's limits are 640 and 480, one past the last pixel, so 700, 520 reads as 640, 480. The
  // editor's limits are 1023 and 767, and the same position passes unchanged.
  const std::vector<Case> cases = {
      {true, 639, 479, 639, 479},  {true, 700, 520, 640, 480},    {true, -4, -9, 0, 0},
      {false, 700, 520, 700, 520}, {false, 1500, 900, 1023, 767}, {false, -1, 3, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.game ? "game " : "editor ") << c.hostX << "," << c.hostY);
    MemoryHost host;
    UseHost(host);
    // The move may be scripted before PointerStart because events wait in the host until the first
    // reading polls, and clamping is done at that reading.
    host.MoveAt(0, c.hostX, c.hostY);
    if (c.game) {
      PointerState pointer;
      PointerStart(pointer);
      PointerRead(pointer);
      EXPECT_EQ(pointer.x, c.x);
      EXPECT_EQ(pointer.y, c.y);
    } else {
      PointerStart();
      int x = 0;
      int y = 0;
      PointerRead(x, y);
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    }
  }
}

// ---- time ----

TEST_F(InputTest, AfterLongIdlePollingInputStillArrivesAtItsTimeAndPollsWaitLonger) {
  host.KeyAt(2000, 'f');
  host.ClickAt(3000, 100, 50);
  int polls = 0;
  while (!KeyWaiting()) ++polls;
  EXPECT_EQ(host.NowMs(), 2000) << "a long wait ends at the event";
  // About 20 polls of a millisecond come first, then a single sleep covers the rest of the two
  // seconds.
  EXPECT_LT(polls, 1000) << "a program idle for two seconds need not wake every millisecond";
  EXPECT_EQ(ReadKey(), 'f');
  int x = 0, y = 0;
  // The key's arrival set the idle count back to 0, so this loop goes through its short polls
  // again before it sleeps until the click.
  while (PointerRead(x, y) == 0) {
  }
  EXPECT_EQ(host.NowMs(), 3000);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(PointerRead(x, y), 0) << "the click is read once";
}

TEST_F(InputTest, WaitingForTheUserSleepsInTheHostUntilTheNextEventAndAPauseEndsTheSleep) {
  host.KeyAt(5000, 'k');
  while (!KeyWaiting()) {
  }
  EXPECT_EQ(host.NowMs(), 5000) << "the sleep ends as the key comes";
  EXPECT_EQ(host.Sleeps(), 1) << "one sleep until the key, not a poll every few milliseconds";
  EXPECT_EQ(ReadKey(), 'k');

  // A program that checks for a key between its pauses is animating, not waiting.
  const int sleeps = host.Sleeps();
  // 200 rounds are far more than the 20 idle polls that bring on a sleep; Delay resets that count
  // each time, so it does not get past 1.
  for (int i = 0; i < 200; ++i) {
    EXPECT_FALSE(KeyWaiting());
    Delay(1);
  }
  EXPECT_EQ(host.Sleeps(), sleeps) << "a pause between polls ends the idle state";

  // Polling on with no pause sleeps again.
  host.ClickAt(host.NowMs() + 3000, 30, 40);
  int x = 0, y = 0;
  while (PointerRead(x, y) == 0) {
  }
  EXPECT_EQ(host.Sleeps(), sleeps + 1);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(PointerRead(x, y), 0) << "a click during a sleep is read once";
}

TEST_F(InputTest, DelayAdvancesTheClockExactlyWhateverArrivesMeanwhile) {
  // No time passes between one pause and the next, so a chained pause and a new one end at the
  // same moment. At 0 ms the key is already due and is taken without any waiting.
  for (const int ms : {0, 1, 30, 1000}) {
    host.KeyAt(host.NowMs() + ms / 2, 'k');
    const std::int64_t before = host.NowMicros();
    Delay(ms);
    EXPECT_EQ(host.NowMicros() - before, ms * 1000) << ms << " ms";
  }
}

// ---- pauses on the clock ----

// A run of frames as an animation plays them: draw (the drawing costing drawMs), pause, and so
// on; each frame shown costs the host showMs. Gives when each frame was shown, in ms from the
// first pause's call.
std::vector<double> PlayFrames(MemoryHost& host, int frames, int pauseMs, double showMs,
                               double drawMs) {
  // The cost applies to every later show on this host, so callers use a host of their own.
  host.showCostMicros = static_cast<std::int64_t>(showMs * 1000);
  // Frames shown before the run are skipped, so the result has entries for this run's frames
  // alone.
  const std::size_t first = host.FrameTimes().size();
  const std::int64_t start = host.NowMicros();
  for (int i = 0; i < frames; ++i) {
    // Drawing is charged between pauses and not before the first, which keeps the first pause's
    // call at time 0.
    if (i > 0) host.Spend(static_cast<std::int64_t>(drawMs * 1000));
    PutPixel(i % ScreenWidth, 1, 1 + i % 15);
    Delay(pauseMs);
  }
  std::vector<double> shown;
  for (std::size_t i = first; i < host.FrameTimes().size(); ++i) {
    shown.push_back(static_cast<double>(host.FrameTimes()[i] - start) / 1000.0);
  }
  return shown;
}

TEST_F(InputTest, PausesInARowEndOnTheClockWhateverDrawingAndShowingCost) {
  struct Case {
    const char* what;
    int pauseMs;
    double showMs, drawMs;
    std::int64_t endMs;             // when the last pause ends, from the first one's call
    std::vector<double> shownAtMs;  // when each of the four frames was shown
  };
  // With 30 ms pauses, 2 ms of drawing puts the second frame at 32, yet its pause still ends at
  // 60. With 3 ms pauses and 5 ms shows, the second pause is called at 5, 2 behind its chain, and
  // aims for 6; the third, at 10, is 4 behind and starts anew, aiming for 13.
  const std::vector<Case> cases = {
      {"free", 30, 0, 0, 120, {0, 30, 60, 90}},
      {"drawing and showing inside the pauses", 30, 4.5, 2, 120, {0, 32, 62, 92}},
      {"all but the pause's whole length", 30, 27.5, 2.5, 120, {0, 32.5, 62.5, 92.5}},
      // Each show outlasts its pause: the frames come as fast as they can be shown, each
      // shown, the chain starting anew whenever it is a whole pause behind; drawing that
      // outlasts the pause leaves each pause whole after it.
      {"showing longer than the pause", 3, 5, 0, 20, {0, 5, 10, 15}},
      {"drawing longer than the pause", 3, 0, 4, 24, {0, 7, 14, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryHost own;
    UseHost(own);
    StartGraphics();
    own.Spend(5000);
    const std::int64_t start = own.NowMicros();
    // Exact comparison of doubles works because the expected times are whole or half milliseconds,
    // which a double holds exactly.
    EXPECT_EQ(PlayFrames(own, 4, c.pauseMs, c.showMs, c.drawMs), c.shownAtMs);
    EXPECT_EQ(own.NowMicros() - start, c.endMs * 1000);
  }
}

TEST_F(InputTest, APauseAfterAStopOrAWaitForTheUserIsWholeAgain) {
  struct Case {
    const char* what;
    void (*between)(MemoryHost&);
    std::int64_t secondEndsMs;  // the second pause's end, from the first one's call
  };
  // The first pause ends at 30. One waiting poll is allowed inside the chain, so the second still
  // ends at 60; two waiting polls break it, giving 30 + 2 + 30 = 62. Being 29 behind is within the
  // pause's length, while 31 is not: 30 + 31 + 30 = 91.
  const std::vector<Case> cases = {
      {"nothing between", [](MemoryHost&) {}, 60},
      {"a key check: its poll is inside the pause", [](MemoryHost&) { KeyWaiting(); }, 60},
      {"a key already queued, read",
       [](MemoryHost& h) {
         h.Key('k');
         ReadKey();
       },
       60},
      {"drawing for most of the pause", [](MemoryHost& h) { h.Spend(29'000); }, 60},
      // More than a pause behind (a stopped process, a slow read): a new chain, from the call.
      {"stopped for longer than the pause", [](MemoryHost& h) { h.Spend(31'000); }, 91},
      {"stopped for seconds", [](MemoryHost& h) { h.Spend(5'000'000); }, 5060},
      // The program waited for its user: the next pause is timed from its call.
      {"two key checks",
       [](MemoryHost&) {
         KeyWaiting();
         KeyWaiting();
       },
       62},
      {"a key waited for",
       [](MemoryHost& h) {
         h.KeyAt(h.NowMs() + 3, 'k');
         ReadKey();
       },
       63},
      {"a pointer reading and a key check, as a command wait",
       [](MemoryHost&) {
         int x = 0, y = 0;
         PointerRead(x, y);
         KeyWaiting();
       },
       62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryHost own;
    UseHost(own);
    StartGraphics();
    Delay(1);  // a chain before the first pause timed here
    const std::int64_t start = own.NowMicros();
    Delay(30);
    c.between(own);
    Delay(30);
    EXPECT_EQ(own.NowMicros() - start, c.secondEndsMs * 1000);
  }
}

TEST_F(InputTest, APauseAfterTheStartOrASleepIsTimedFromItsCall) {
  // The 7 ms before the first pause are not taken off it: a newly installed host has no chain
  // running, so the pause ends at 7 + 30.
  host.Spend(7000);
  Delay(30);
  EXPECT_EQ(host.NowMs(), 37) << "the first pause of the program";
  host.KeyAt(host.NowMs() + 2000, 'k');
  EXPECT_EQ(ReadKey(), 'k');
  ASSERT_EQ(host.NowMs(), 2037);
  Delay(30);
  EXPECT_EQ(host.NowMs(), 2067) << "the first pause after a sleep until the user's key";
}

// ---- showing the screen ----

TEST_F(InputTest, EveryDelayShowsTheScreenEvenUnchanged) {
  const int frames = host.FramesShown();
  // The second pause finds nothing drawn since the first, and still counts as a frame because
  // Delay shows the screen without comparing changes.
  Delay(30);
  Delay(30);
  EXPECT_EQ(host.FramesShown(), frames + 2);
}

TEST_F(InputTest, PollsShowTheScreenOnlyWhenItChanged) {
  // This shows the screen that StartGraphics cleared; otherwise the first poll below would show it
  // and the count would be one higher.
  Delay(1);
  int frames = host.FramesShown();
  KeyWaiting();
  PointerState pointer;
  PointerRead(pointer);
  EXPECT_EQ(host.FramesShown(), frames) << "nothing drawn, nothing shown";

  PutPixel(10, 10, 4);
  KeyWaiting();
  KeyWaiting();
  // Two polls follow one drawn pixel, and the second finds the change already shown.
  EXPECT_EQ(host.FramesShown(), ++frames);

  PutPixel(11, 10, 4);
  PointerRead(pointer);
  EXPECT_EQ(host.FramesShown(), ++frames);

  PutPixel(12, 10, 4);
  host.KeyAt(host.NowMs() + 50, 'r');
  ReadKey();
  EXPECT_EQ(host.FramesShown(), ++frames) << "a waiting ReadKey shows what was drawn";
}

// ---- tone ----

TEST_F(InputTest, TonesAbove18SoundAndToneOffSilences) {
  Tone(18);
  Tone(0);
  Tone(-200);
  Tone(19);
  Delay(100);
  Tone(880);
  Delay(50);
  ToneOff();
  // The three refused tones leave no entry, so the log starts with 19 at time 0. Turning the tone
  // off is logged as 0.
  const std::vector<std::pair<std::int64_t, int>> expected = {{0, 19}, {100, 880}, {150, 0}};
  std::vector<std::pair<std::int64_t, int>> logged;
  for (const auto& t : host.Tones()) logged.emplace_back(t.atMs, t.hz);
  EXPECT_EQ(logged, expected);
}

// ---- the window's close button ----

// Reports, as it closes, which tone was sounding, so that a test can see that the speaker
// was silenced before the program ended.
class ClosingHost : public MemoryHost {
 public:
  void CloseDisplay() override {
    // The value -1 stands for no tone logged at all, which also keeps back() from being called on
    // an empty list.
    std::fprintf(stderr, "closed with tone %d\n", Tones().empty() ? -1 : Tones().back().hz);
    MemoryHost::CloseDisplay();
  }
};

TEST(QuitTest, CloseButtonEndsTheProgramSilentWithStatus0) {
  struct Case {
    const char* what;
    void (*wait)();
  };
  const std::vector<Case> cases = {
      {"while polling",
       [] {
         while (true) KeyWaiting();
       }},
      {"during a delay", [] { Delay(10'000); }},
      {"in ReadKey", [] { ReadKey(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The statement runs in a child process, so the exit does not end the test run. A wait that
    // returned would reach the exit with status 3 and fail the case. The matched text needs the
    // tone stopped before the display closes; the other order would print 440.
    EXPECT_EXIT(
        {
          ClosingHost host;
          UseHost(host);
          StartGraphics();
          Tone(440);
          host.QuitAt(20);
          c.wait();
          std::fputs("still running\n", stderr);
          std::exit(3);
        },
        testing::ExitedWithCode(0), "closed with tone 0");
  }
}

}  // namespace
