// Pointer, keyboard, tone and time over the installed host. Everything both hosts share lives
// here: the key queue, the pointer's position, nesting count, hide-within rectangle, ranges and
// click latch, and the waits, which show the screen (display.cpp) as they poll. A host only
// delivers raw events, shows the screen and the pointer, keeps time and sounds the tone.
#include "common/device/input.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "common/device/display.h"
#include "common/draw/geometry.h"
#include "common/draw/surface.h"
#include "common/host/host.h"

namespace {

constexpr int KeyQueueSize = 64;
// How long a poll waits when nothing is pending, so that a program checking for a key between
// its own steps loses no more than this.
constexpr std::int64_t PollWaitMicros = 1000;
// A program that keeps polling while nothing arrives, nothing is drawn and no pause passes is
// waiting for its user; after this many such polls a poll sleeps in the host until the next
// event, which ends that sleep at once.
constexpr int IdlePollsBeforeSleep = 20;

struct QueuedKey {
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;
};

struct KeyQueue {
  std::array<QueuedKey, KeyQueueSize> keys{};
  int first = 0;
  int count = 0;
  bool scanCodePending = false;  // a key without a character gave its 0; its scan code is next
  std::uint8_t pendingScanCode = 0;
};

struct Pointer {
  int x = 0;  // where the host last put the pointer, screen pixels
  int y = 0;
  bool down = false;     // the left button as the host last reported it
  bool latched = false;  // a press taken at a poll that no reading has seen yet
  int latchX = 0;
  int latchY = 0;
  int maxX = ScreenWidth - 1;  // the range that readings are clamped to
  int maxY = ScreenHeight - 1;
  int hideLevel = 1;  // hides not yet matched by a show; visible at 0. Hidden until started.
  bool withinActive = false;  // a hide-within rectangle is set, until the next show
  bool withinHid = false;     // it has hidden the pointer (one hide the next show matches)
  Rect within{0, 0, 0, 0};
  bool hostVisible = false;  // what the host was last told
};

// The pauses' clock: where the last pause's deadline was, and how often the program has
// waited for input since (see Delay).
struct PauseChain {
  bool running = false;       // a pause has ended, and nothing since has broken the chain
  std::int64_t deadline = 0;  // the last pause's end, on the host's clock
  int pollWaits = 0;          // polls since that pause that waited for an event
};

struct Device {
  Host* host = nullptr;
  KeyQueue keys;
  Pointer pointer;
  PauseChain pauses;
  int idlePolls = 0;      // polls in a row that found nothing to take or show
  bool sleptIdle = true;  // the program waited for its user (or just started) since the last pause
};

Device device;

// ---- pointer visibility ----

void TellVisibility() {
  Pointer& p = device.pointer;
  const bool visible = p.hideLevel == 0;
  if (visible != p.hostVisible) {
    p.hostVisible = visible;
    CurrentHost().ShowPointer(visible);
  }
}

// Once the pointer is inside the hide-within rectangle it stays hidden until the next show.
void CheckWithin() {
  Pointer& p = device.pointer;
  if (p.withinActive && !p.withinHid && p.within.Contains({p.x, p.y})) {
    p.withinHid = true;
    ++p.hideLevel;
  }
}

void HideOnce() {
  ++device.pointer.hideLevel;
  TellVisibility();
}

// A show matches one hide; when the pointer is already visible it does not bank a credit.
// It also ends a hide-within rectangle.
void ShowOnce() {
  Pointer& p = device.pointer;
  p.withinActive = false;
  p.withinHid = false;
  if (p.hideLevel > 0) --p.hideLevel;
  TellVisibility();
}

// ---- events ----

void QueueKey(const HostEvent& event) {
  KeyQueue& q = device.keys;
  if (q.count == KeyQueueSize) return;  // the queue is full: the key is lost
  q.keys[static_cast<std::size_t>((q.first + q.count) % KeyQueueSize)] = {event.character,
                                                                          event.scanCode};
  ++q.count;
}

// Takes one host event. A press taken while the program polls is latched, so that a click
// released before the next reading is still seen; one taken during a wait is not, so that a
// click made while an animation plays cannot answer whatever is drawn after it.
void Take(const HostEvent& event, bool latchPresses) {
  Pointer& p = device.pointer;
  if (event.kind == HostEvent::Kind::Key) {
    QueueKey(event);
    return;
  }
  if (event.kind == HostEvent::Kind::Quit) QuitAtOnce();
  // Every pointer event tells where the pointer is.
  p.x = event.x;
  p.y = event.y;
  if (event.kind == HostEvent::Kind::ButtonDown) {
    p.down = true;
    if (latchPresses) {
      p.latched = true;
      p.latchX = event.x;
      p.latchY = event.y;
    }
  } else if (event.kind == HostEvent::Kind::ButtonUp) {
    p.down = false;
  }
  CheckWithin();
  TellVisibility();
}

// Takes every event the host holds now, without waiting. True when there was one.
bool TakePending(bool latchPresses) {
  HostEvent event;
  bool any = false;
  while (CurrentHost().NextEvent(event, 0)) {
    Take(event, latchPresses);
    any = true;
  }
  return any;
}

// ---- polling ----

// One poll: show what changed, take what arrived, and when nothing had arrived wait for the
// next event: briefly, or, once the program is plainly waiting for its user, until it comes.
void Poll() {
  if (ShowIfChanged()) device.idlePolls = 0;
  if (TakePending(true)) {
    device.idlePolls = 0;
    return;
  }
  Host& host = CurrentHost();
  HostEvent event;
  bool arrived = false;
  ++device.pauses.pollWaits;
  if (device.idlePolls >= IdlePollsBeforeSleep) {
    device.sleptIdle = true;
    arrived = host.WaitEvent(event);
  } else {
    arrived = host.NextEvent(event, PollWaitMicros);
  }
  if (arrived) {
    device.idlePolls = 0;
    Take(event, true);
    TakePending(true);
  } else {
    ++device.idlePolls;
  }
}

struct Reading {
  int x, y;
  bool down;
};

Reading ReadPointer() {
  Poll();
  Pointer& p = device.pointer;
  Reading r{p.x, p.y, p.down};
  if (p.latched && !p.down) r = {p.latchX, p.latchY, true};
  p.latched = false;
  r.x = std::clamp(r.x, 0, p.maxX);
  r.y = std::clamp(r.y, 0, p.maxY);
  return r;
}

// Resets the pointer service as a program starts it: nothing latched, no rectangle, hidden
// once; when a pointer answers, the program's ranges and one show.
bool ResetPointer(int maxX, int maxY) {
  Pointer& p = device.pointer;
  p.latched = false;
  p.withinActive = false;
  p.withinHid = false;
  p.hideLevel = 1;
  const bool answered = CurrentHost().HasPointer();
  if (answered) {
    p.maxX = maxX;
    p.maxY = maxY;
    ShowOnce();
  } else {
    TellVisibility();
  }
  return answered;
}

}  // namespace

void UseHost(Host& host) {
  device = Device{};
  device.host = &host;
  ForgetShownScreen();
}

Host& CurrentHost() {
  if (device.host == nullptr) {
    std::fputs("no host installed for the device services\n", stderr);
    std::abort();
  }
  return *device.host;
}

bool PointerStart(PointerState& pointer) {
  const bool answered = ResetPointer(ScreenWidth, ScreenHeight);
  pointer.leftDown = false;
  pointer.shown = true;
  return answered;
}

bool PointerStart() { return ResetPointer(1023, 767); }

void PointerRead(PointerState& pointer) {
  const Reading r = ReadPointer();
  pointer.x = static_cast<std::int16_t>(r.x);
  pointer.y = static_cast<std::int16_t>(r.y);
  pointer.leftDown = r.down;
}

int PointerRead(int& x, int& y) {
  const Reading r = ReadPointer();
  x = r.x;
  y = r.y;
  return r.down ? 1 : 0;
}

void PointerToggle(PointerState& pointer) {
  if (pointer.shown) {
    HideOnce();
  } else {
    ShowOnce();
  }
  pointer.shown = !pointer.shown;
}

void PointerShow(bool on) {
  if (on) {
    ShowOnce();
  } else {
    HideOnce();
  }
}

void PointerHideWithin(int x1, int y1, int x2, int y2) {
  Pointer& p = device.pointer;
  p.within = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  p.withinActive = true;
  CheckWithin();
  TellVisibility();
}

bool KeyWaiting() {
  const KeyQueue& q = device.keys;
  if (q.count > 0 || q.scanCodePending) {
    ShowIfChanged();
    TakePending(true);
    return true;
  }
  Poll();
  return q.count > 0;
}

bool KeyQueued() {
  const KeyQueue& q = device.keys;
  return q.count > 0 || q.scanCodePending;
}

int ReadKey() {
  KeyQueue& q = device.keys;
  if (q.scanCodePending) {
    q.scanCodePending = false;
    return q.pendingScanCode;
  }
  if (q.count == 0) {
    CurrentHost().TextWanted(true);
    while (q.count == 0) Poll();
    CurrentHost().TextWanted(false);
  }
  const QueuedKey key = q.keys[static_cast<std::size_t>(q.first)];
  q.first = (q.first + 1) % KeyQueueSize;
  --q.count;
  if (key.character == 0) {
    q.scanCodePending = true;
    q.pendingScanCode = key.scanCode;
  }
  return key.character;
}

int UpperCase(int ch) { return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch; }

void FlushKeys() {
  TakePending(true);
  device.keys = KeyQueue{};
}

void HeedCloseRequest() {
  if (CurrentHost().CloseRequested()) QuitAtOnce();
}

void Tone(int hz) {
  if (hz > 18) CurrentHost().StartTone(hz);
}

void ToneOff() { CurrentHost().StopTone(); }

// Pauses keep the clock: a pause ends at the deadline the pauses before it set, its length
// counted from where the previous one ended rather than from the call, so that drawing,
// showing and a key check between two pauses are inside them instead of adding to them. A
// pause starts a new chain, timed from its call, after the program has waited for its user
// (more than the single poll of a key check since the last pause), and when the chain is
// more than this pause behind the clock (a stopped process, a slow read, the speaker
// opening): the rest of an animation then keeps its pauses instead of hurrying to catch up.
// The screen is shown in every pause, however late.
void Delay(int ms) {
  Host& host = CurrentHost();
  const std::int64_t now = host.NowMicros();
  const std::int64_t length = static_cast<std::int64_t>(std::max(ms, 0)) * 1000;
  PauseChain& chain = device.pauses;
  const bool chained =
      chain.running && !device.sleptIdle && chain.pollWaits <= 1 && now - chain.deadline <= length;
  const std::int64_t end = (chained ? chain.deadline : now) + length;
  chain = {true, end, 0};
  ShowScreen();
  device.sleptIdle = false;
  device.idlePolls = 0;
  device.pointer.latched = false;  // a click not read before the wait belongs to before it
  TakePending(false);
  HostEvent event;
  while (end - host.NowMicros() > 0) {
    if (host.NextEventBy(event, end)) Take(event, false);
  }
}
