/*
 * Checks the memory host's virtual clock, its script and its logs, with no real time passing. Some
 * tests call NextEvent directly and compare the clock after each wait; others install the host
 * with UseHost and read through ReadKey, as a program would. Drain empties a whole script into a
 * list of arrivals, so that order and times are compared in one step.
 */
#include "common/host/memory_host.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/device/input.h"

namespace {

using Kind = HostEvent::Kind;

// Holds no y, so a comparison of arrivals does not check that coordinate.
struct Arrival {
  std::int64_t atMicros;
  Kind kind;
  int x;
  char character;
  bool operator==(const Arrival&) const = default;
};

// Every event of the script as NextEvent hands it out, with the clock at its arrival.
std::vector<Arrival> Drain(MemoryHost& host, std::int64_t timeoutMicros) {
  std::vector<Arrival> arrivals;
  HostEvent event;
  // A false return only means that a timeout passed, so the loop goes on. A timeout of 0 suits
  // only a script whose events are all due: it never moves the clock, and a later event would keep
  // the loop running forever.
  while (!host.ScriptEmpty()) {
    if (host.NextEvent(event, timeoutMicros)) {
      arrivals.push_back(
          {host.NowMicros(), event.kind, event.x, static_cast<char>(event.character)});
    }
  }
  return arrivals;
}

TEST(MemoryHostTest, WaitsEndAtTheNextScriptedEventOrAfterTheWholeTimeout) {
  MemoryHost host;
  host.KeyAt(5, 'a');
  HostEvent event;
  EXPECT_FALSE(host.NextEvent(event, 0)) << "nothing due yet";
  EXPECT_EQ(host.NowMicros(), 0);
  EXPECT_FALSE(host.NextEvent(event, 3000));
  EXPECT_EQ(host.NowMicros(), 3000);
  // The timeout alone would carry the clock from 3 to 13 ms.
  ASSERT_TRUE(host.NextEvent(event, 10'000));
  EXPECT_EQ(host.NowMicros(), 5000) << "the wait ends when the key arrives";
  EXPECT_EQ(event.character, 'a');
}

TEST(MemoryHostTest, ScriptArrivesInTimeOrderAndAddedOrderWithinAMillisecond) {
  MemoryHost host;
  host.TypeAt(10, "xy");
  host.ClickAt(4, 7, 8);
  host.KeyAt(4, 'k');
  // The click's release falls due at 5 ms, so 'k', added after the whole click but due at 4, comes
  // between press and release.
  const std::vector<Arrival> expected = {
      {4000, Kind::PointerMove, 7, 0}, {4000, Kind::ButtonDown, 7, 0}, {4000, Kind::Key, 0, 'k'},
      {5000, Kind::PointerMove, 7, 0}, {5000, Kind::ButtonUp, 7, 0},   {10'000, Kind::Key, 0, 'x'},
      {11'000, Kind::Key, 0, 'y'},
  };
  EXPECT_EQ(Drain(host, 1000), expected);
}

TEST(MemoryHostTest, EventsAddedInThePastComeAtOnceInTheOrderTheyWereAdded) {
  MemoryHost host;
  HostEvent event;
  // With an empty script this just moves the clock to 20 ms, well within the default idle limit,
  // so nothing is thrown.
  host.NextEvent(event, 20'000);
  host.KeyAt(9, 'b');
  host.KeyAt(2, 'a');
  EXPECT_EQ(Drain(host, 0),
            (std::vector<Arrival>{{20'000, Kind::Key, 0, 'b'}, {20'000, Kind::Key, 0, 'a'}}));
}

TEST(MemoryHostTest, ScriptEndedOnceTheProgramWaitsPastTheIdleLimit) {
  MemoryHost host;
  UseHost(host);
  host.idleLimitMs = 500;
  host.KeyAt(100, 'a');
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_THROW(ReadKey(), ScriptEnded);
  // The key comes at 100 ms and the limit is 500, so the end is due at 600; the upper bound leaves
  // 2 ms of slack.
  EXPECT_GE(host.NowMs(), 600);
  EXPECT_LE(host.NowMs(), 602);
}

TEST(MemoryHostTest, OnIdleMayFeedTheProgram) {
  MemoryHost host;
  UseHost(host);
  host.idleLimitMs = 100;
  int calls = 0;
  host.onIdle = [&calls](MemoryHost& h) {
    // Each key is due 50 ms after the call that adds it, at 50, 100 and 150 ms, so no gap reaches
    // the limit of 100. From the fourth call on nothing is added.
    if (++calls <= 3) h.KeyAt(h.NowMs() + 50, static_cast<char>('0' + calls));
  };
  EXPECT_EQ(ReadKey(), '1');
  EXPECT_EQ(ReadKey(), '2');
  EXPECT_EQ(ReadKey(), '3');
  EXPECT_EQ(host.NowMs(), 150);
  EXPECT_THROW(ReadKey(), ScriptEnded) << "onIdle added nothing more";
}

TEST(MemoryHostTest, LogsTonesAndCountsFramesAndOpenDisplay) {
  MemoryHost host;
  EXPECT_FALSE(host.DisplayOpen());
  EXPECT_TRUE(host.OpenDisplay());
  EXPECT_TRUE(host.DisplayOpen());
  Surface surface;
  host.Present(surface);
  host.Present(surface);
  EXPECT_EQ(host.FramesShown(), 2);
  host.StartTone(300);
  HostEvent event;
  // The wait of 7000 microseconds sets the two tone entries 7 ms apart; the frames before it cost
  // no time, as showCostMicros is 0.
  host.NextEvent(event, 7000);
  host.StopTone();
  ASSERT_EQ(host.Tones().size(), 2u);
  EXPECT_EQ(host.Tones()[0].atMs, 0);
  EXPECT_EQ(host.Tones()[0].hz, 300);
  EXPECT_EQ(host.Tones()[1].atMs, 7);
  EXPECT_EQ(host.Tones()[1].hz, 0);
  host.CloseDisplay();
  EXPECT_FALSE(host.DisplayOpen());
}

}  // namespace
