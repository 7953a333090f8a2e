// What the device services need of the machine beneath them: a display that shows the
// surface, input events, a clock with waits, and a speaker. The programs use the SDL2 host;
// the tests use the memory host.
#pragma once

#include <cstdint>
#include <string>

#include "common/draw/surface.h"

struct HostEvent {
  enum class Kind { Key, PointerMove, ButtonDown, ButtonUp, Quit };
  Kind kind = Kind::Key;
  int x = 0;  // pointer events: position in screen pixels
  int y = 0;
  std::uint8_t character = 0;  // key: its character, 0 for a key without one
  std::uint8_t scanCode = 0;   // key without a character: its PC scan code
};

class Host {
 public:
  static constexpr std::int64_t IdleWaitStepMicros = 100'000;

  virtual ~Host() = default;
  virtual bool OpenDisplay() = 0;  // false when there is no display
  virtual void CloseDisplay() = 0;
  virtual void Present(const Surface& screen) = 0;
  virtual void ShowPointer(bool visible) = 0;
  // Waits at most timeoutMicros (0: not at all) for the next input event.
  virtual bool NextEvent(HostEvent& event, std::int64_t timeoutMicros) = 0;
  // Waits for the next input event until the clock reads deadlineMicros and no later, as a
  // pause does: false when the deadline came first.
  virtual bool NextEventBy(HostEvent& event, std::int64_t deadlineMicros) {
    return NextEvent(event, deadlineMicros - NowMicros());
  }
  // Waits with no time limit for the next input event, as a program does that waits for its
  // user; a host may let its speaker rest meanwhile. False when it woke without an event.
  virtual bool WaitEvent(HostEvent& event) { return NextEvent(event, IdleWaitStepMicros); }
  virtual std::int64_t NowMicros() = 0;
  virtual void StartTone(int hz) = 0;
  virtual void StopTone() = 0;
  // Whether a pointer device answers when a program starts the pointer service.
  virtual bool HasPointer() { return true; }
  // Whether a close request (the window's close button, an interrupt or termination signal)
  // is waiting, without taking any event; for work that takes no input for a while.
  virtual bool CloseRequested() { return false; }
  // The window's icon: width x height palette colours, rows from the top, which the host
  // copies and gives to the window it opens. A host without a window has no use for it.
  virtual void SetIcon(const std::uint8_t* /*colours*/, int /*width*/, int /*height*/) {}
  // The window's title; a host without a window has none to set.
  virtual void SetTitle(const std::string& title) { static_cast<void>(title); }
  // Whether the program waits for typed text (a key it reads while none is queued): a host
  // whose user may have no keyboard at hand offers one meanwhile.
  virtual void TextWanted(bool wanted) { static_cast<void>(wanted); }
  // Whether a file name the user gave may name a file: a host that keeps the program's files
  // in one folder of its own takes only a name that stays in it. Any other takes every name.
  virtual bool TakesFileName(const std::string& name) {
    static_cast<void>(name);
    return true;
  }
};

// Installs the host that the device services use from now on.
void UseHost(Host& host);
Host& CurrentHost();
