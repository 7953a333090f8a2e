// The test host: every wait advances the virtual clock at once, to the next scripted event or
// by the whole wait, and scripted events arrive when the clock reaches them.
#include "common/host/memory_host.h"

#include <algorithm>

namespace {

HostEvent PointerEvent(HostEvent::Kind kind, int x, int y) {
  HostEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  return event;
}

}  // namespace

// Events stay in the order they were added, whatever their times, and Advance searches for the one
// it needs. Times come in as milliseconds and are kept in microseconds, the unit of the clock.
void MemoryHost::Add(std::int64_t ms, HostEvent event) { script_.push_back({ms * 1000, event}); }

void MemoryHost::KeyAt(std::int64_t ms, char character) {
  HostEvent event;
  event.kind = HostEvent::Kind::Key;
  event.character = static_cast<std::uint8_t>(character);
  Add(ms, event);
}

void MemoryHost::ScanKeyAt(std::int64_t ms, std::uint8_t scanCode) {
  HostEvent event;
  event.kind = HostEvent::Kind::Key;
  event.scanCode = scanCode;
  Add(ms, event);
}

// The characters of "xy" typed at 10 fall due at 10 and 11 ms; an empty text adds nothing.
void MemoryHost::TypeAt(std::int64_t ms, const char* text) {
  for (; *text != '\0'; ++text, ++ms) KeyAt(ms, *text);
}

void MemoryHost::MoveAt(std::int64_t ms, int x, int y) {
  Add(ms, PointerEvent(HostEvent::Kind::PointerMove, x, y));
}

void MemoryHost::PressAt(std::int64_t ms, int x, int y) {
  MoveAt(ms, x, y);
  Add(ms, PointerEvent(HostEvent::Kind::ButtonDown, x, y));
}

void MemoryHost::ReleaseAt(std::int64_t ms, int x, int y) {
  MoveAt(ms, x, y);
  Add(ms, PointerEvent(HostEvent::Kind::ButtonUp, x, y));
}

void MemoryHost::ClickAt(std::int64_t ms, int x, int y) {
  PressAt(ms, x, y);
  ReleaseAt(ms + 1, x, y);
}

void MemoryHost::QuitAt(std::int64_t ms) {
  HostEvent event;
  event.kind = HostEvent::Kind::Quit;
  Add(ms, event);
}

bool MemoryHost::CloseRequested() {
  ++closeChecks_;
  // A due Quit is only looked at here and stays in the script, so NextEvent or WaitEvent still
  // hands it out later.
  return std::any_of(script_.begin(), script_.end(), [this](const Scripted& s) {
    return s.atMicros <= now_ && s.event.kind == HostEvent::Kind::Quit;
  });
}

bool MemoryHost::OpenDisplay() {
  displayOpen_ = true;
  return true;
}

void MemoryHost::CloseDisplay() { displayOpen_ = false; }

void MemoryHost::Present(const Surface&) {
  ++framesShown_;
  // The time is noted before the cost is added, so a frame's own cost shows only in the times that
  // follow it.
  frameTimes_.push_back(now_);
  now_ += showCostMicros;
}

void MemoryHost::ShowPointer(bool visible) {
  pointerVisible_ = visible;
  ++pointerChanges_;
}

bool MemoryHost::NextEvent(HostEvent& event, std::int64_t timeoutMicros) {
  // NextEventBy passes a negative timeout once its deadline has gone by; it counts as a poll, as
  // otherwise the clock would run backwards.
  timeoutMicros = std::max<std::int64_t>(timeoutMicros, 0);
  // A poll with no timeout does not call onIdle: only a real wait asks for more events.
  if (script_.empty() && onIdle && timeoutMicros > 0) onIdle(*this);
  return Advance(event, timeoutMicros);
}

bool MemoryHost::WaitEvent(HostEvent& event) {
  ++sleeps_;
  // This comes before the timeout is chosen, so that an event added by onIdle already sets how
  // long to sleep.
  if (script_.empty() && onIdle) onIdle(*this);
  std::int64_t timeout = IdleWaitStepMicros;
  if (!script_.empty()) {
    const auto earliest = std::min_element(
        script_.begin(), script_.end(),
        [](const Scripted& a, const Scripted& b) { return a.atMicros < b.atMicros; });
    // Below zero for an overdue event; the clamp at the end turns that into no wait.
    timeout = earliest->atMicros - now_;
  } else {
    // The last step is cut to end at the idle limit: idle since 100 ms with a limit of 500, a wait
    // at 550 lasts 50 ms instead of 100, and Advance throws at 600.
    const std::int64_t since = idleSince_ < 0 ? now_ : idleSince_;
    timeout = std::min(timeout, since + idleLimitMs * 1000 - now_);
  }
  return Advance(event, std::max<std::int64_t>(timeout, 0));
}

// Moves the clock to the first scripted event due within the timeout, or by the whole timeout.
bool MemoryHost::Advance(HostEvent& event, std::int64_t timeoutMicros) {
  if (script_.empty()) {
    // The idle stretch runs on over several calls, so many short waits reach the limit just as one
    // long wait does.
    if (idleSince_ < 0) idleSince_ = now_;
    now_ += timeoutMicros;
    if (now_ - idleSince_ >= idleLimitMs * 1000) throw ScriptEnded();
    return false;
  }
  // Anything left in the script ends the idle stretch, even an event not due yet.
  idleSince_ = -1;
  const auto earliest = std::min_element(
      script_.begin(), script_.end(),
      [](const Scripted& a, const Scripted& b) { return a.atMicros < b.atMicros; });
  // An event due exactly when the timeout ends still arrives.
  if (earliest->atMicros > now_ + timeoutMicros) {
    now_ += timeoutMicros;
    return false;
  }
  // An overdue event leaves the clock where it is. With the clock at 20 ms and events for 9 and
  // then 2 added, both are due and the one for 9 goes first.
  now_ = std::max(now_, earliest->atMicros);
  // Of the events now due, the one added first.
  const auto due = std::find_if(script_.begin(), script_.end(),
                                [this](const Scripted& s) { return s.atMicros <= now_; });
  event = due->event;
  script_.erase(due);
  return true;
}

void MemoryHost::StartTone(int hz) { tones_.push_back({NowMs(), hz}); }

void MemoryHost::StopTone() { tones_.push_back({NowMs(), 0}); }
