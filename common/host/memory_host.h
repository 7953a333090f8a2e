// The host of the tests: a virtual clock that every wait advances at once, a script of keys
// and pointer events keyed to that clock, a log of tones and a count of shown frames.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/host/host.h"

// Thrown when the program waits for input after the script has run out, so that a test of a
// program that keeps waiting ends instead of hanging.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the program waits for input the script does not give") {}
};

class MemoryHost : public Host {
 public:
  struct ToneChange {
    std::int64_t atMs;
    int hz;  // 0: silence
  };

  // Script. Times are virtual milliseconds; events due at or before the clock arrive at the
  // next poll or wait, in the order they were added.
  void KeyAt(std::int64_t ms, char character);
  void ScanKeyAt(std::int64_t ms, std::uint8_t scanCode);  // a key without a character
  void TypeAt(std::int64_t ms, const char* text);          // one key a millisecond
  void MoveAt(std::int64_t ms, int x, int y);
  void PressAt(std::int64_t ms, int x, int y);    // moves there, then presses the left button
  void ReleaseAt(std::int64_t ms, int x, int y);  // moves there, then releases it
  void ClickAt(std::int64_t ms, int x, int y);    // press, and release one millisecond later
  void QuitAt(std::int64_t ms);                   // the window's close button
  // The same, due now.
  void Key(char character) { KeyAt(NowMs(), character); }
  void Type(const char* text) { TypeAt(NowMs(), text); }
  void Click(int x, int y) { ClickAt(NowMs(), x, y); }

  // Called whenever the program waits for input and the script holds nothing more; it may add
  // events. Without one, or when it adds none, the host throws ScriptEnded once the program
  // has waited idleLimitMs of virtual time with nothing to come.
  std::function<void(MemoryHost&)> onIdle;
  std::int64_t idleLimitMs = 60'000;

  // What showing a frame costs: each Present moves the clock on by this much, as a window's
  // conversion and push of the picture take time.
  std::int64_t showCostMicros = 0;
  // Time the program spends without waiting, as drawing or a stopped process does: the clock
  // moves on, and nothing scripted arrives meanwhile.
  void Spend(std::int64_t micros) { now_ += micros; }

  std::int64_t NowMs() const { return now_ / 1000; }
  const std::vector<ToneChange>& Tones() const { return tones_; }
  int FramesShown() const { return framesShown_; }
  // When each frame was shown: the clock as its Present began, in microseconds.
  const std::vector<std::int64_t>& FrameTimes() const { return frameTimes_; }
  bool PointerVisible() const { return pointerVisible_; }
  int PointerVisibilityChanges() const { return pointerChanges_; }  // ShowPointer calls
  bool DisplayOpen() const { return displayOpen_; }
  bool ScriptEmpty() const { return script_.empty(); }
  int Sleeps() const { return sleeps_; }               // WaitEvent calls: waits with no limit
  const std::string& Title() const { return title_; }  // the last title set, "" before any

  bool OpenDisplay() override;
  void CloseDisplay() override;
  void Present(const Surface& screen) override;
  void ShowPointer(bool visible) override;
  bool NextEvent(HostEvent& event, std::int64_t timeoutMicros) override;
  // Sleeps until the next scripted event; with none, in steps that end at the idle limit.
  bool WaitEvent(HostEvent& event) override;
  std::int64_t NowMicros() override { return now_; }
  bool CloseRequested() override;                   // a close due by now is in the script
  int CloseChecks() const { return closeChecks_; }  // CloseRequested calls
  void StartTone(int hz) override;
  void StopTone() override;
  void SetTitle(const std::string& title) override { title_ = title; }

 private:
  struct Scripted {
    std::int64_t atMicros;
    HostEvent event;
  };
  void Add(std::int64_t ms, HostEvent event);
  bool Advance(HostEvent& event, std::int64_t timeoutMicros);

  std::deque<Scripted> script_;
  std::vector<ToneChange> tones_;
  std::vector<std::int64_t> frameTimes_;
  std::int64_t now_ = 0;
  std::int64_t idleSince_ = -1;
  int framesShown_ = 0;
  int sleeps_ = 0;
  bool pointerVisible_ = false;
  int pointerChanges_ = 0;
  int closeChecks_ = 0;
  bool displayOpen_ = false;
  std::string title_;
};
