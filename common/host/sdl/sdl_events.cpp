// The SDL2 host's events and the waits for them: the keyboard as characters and PC scan codes,
// the pointer, the window's close and size, exact pauses, and waits that sleep on the window
// system until its next event.

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "common/host/keys.h"
#include "common/host/sdl/sdl_host_parts.h"

namespace sdl_host {

namespace {

// A long read asks the window system for a close request every 10 ms at most: each asking
// costs a round trip to it.
constexpr std::int64_t CloseCheckMicros = 10'000;
// The last part of a pause is waited by watching the clock: a timed sleep overruns by a few
// tenths of a millisecond, which the short pauses of an animation would add up.
constexpr std::int64_t PauseSpinMicros = 500;

// Keys without a character, as the PC keyboard's scan codes.
int ScanCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return ScanUp;
    case SDLK_LEFT:
      return ScanLeft;
    case SDLK_RIGHT:
      return ScanRight;
    case SDLK_DOWN:
      return ScanDown;
    case SDLK_HOME:
      return ScanHome;
    case SDLK_END:
      return ScanEnd;
    case SDLK_PAGEUP:
      return ScanPageUp;
    case SDLK_PAGEDOWN:
      return ScanPageDown;
    case SDLK_INSERT:
      return ScanInsert;
    case SDLK_DELETE:
      return ScanDelete;
    case SDLK_F12:
      return ScanF12;
    default:
      if (key >= SDLK_F1 && key <= SDLK_F10)
        return ScanFunctionKey(1 + static_cast<int>(key - SDLK_F1));
      return 0;
  }
}

// Keys whose character SDL sends no text for: control characters.
int ControlCharacter(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return EnterKey;
    case SDLK_BACKSPACE:
      return BackspaceKey;
    case SDLK_TAB:
      return TabKey;
    case SDLK_ESCAPE:
      return EscapeKey;
    default:
      break;
  }
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & (KMOD_ALT | KMOD_MODE)) != 0;
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  // SDL's keycodes of the letter keys are their lower-case characters.
  if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return CtrlLetter(static_cast<int>(key.sym), shift);
  }
  return 0;
}

}  // namespace

void SdlHost::Deliver(HostEvent::Kind kind, int x, int y) {
  HostEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  pending_.push_back(event);
}

void SdlHost::DeliverKey(int character, int scanCode) {
  HostEvent event;
  event.kind = HostEvent::Kind::Key;
  event.character = static_cast<std::uint8_t>(character);
  event.scanCode = static_cast<std::uint8_t>(scanCode);
  pending_.push_back(event);
}

void SdlHost::Translate(const SDL_Event& sdl) {
  switch (sdl.type) {
    case SDL_QUIT:
      Deliver(HostEvent::Kind::Quit, 0, 0);
      return;
    case SDL_WINDOWEVENT:
      if (sdl.window.event == SDL_WINDOWEVENT_CLOSE) {
        Deliver(HostEvent::Kind::Quit, 0, 0);
      } else if (sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (hasFrame_) DrawWhole();
      } else if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (hasFrame_) Redraw();
      }
      return;
    case SDL_MOUSEMOTION:
      Deliver(HostEvent::Kind::PointerMove, sdl.motion.x, sdl.motion.y);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (sdl.button.button != SDL_BUTTON_LEFT) return;
      Deliver(
          sdl.type == SDL_MOUSEBUTTONDOWN ? HostEvent::Kind::ButtonDown : HostEvent::Kind::ButtonUp,
          sdl.button.x, sdl.button.y);
      return;
    case SDL_TEXTINPUT:
      // Characters as the keyboard layout types them, 7-bit ASCII only (every byte of a longer
      // UTF-8 sequence has its top bit set). SDL sends no text for control characters; those
      // come from SDL_KEYDOWN, so no key is queued twice.
      for (const char* c = sdl.text.text; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (IsPrintableKey(byte)) DeliverKey(byte, 0);
      }
      return;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = sdl.key.keysym;
      const bool alt = (key.mod & KMOD_ALT) != 0;
      if (key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER))) {
        if (sdl.key.repeat == 0) SetFullScreen(!fullScreen_);
        return;
      }
      if (const int ch = ControlCharacter(key); ch != 0) {
        DeliverKey(ch, 0);
      } else if (const int scan = ScanCode(key.sym); scan != 0) {
        DeliverKey(0, scan);
      }
      return;
    }
    default:
      return;
  }
}

// Takes what SDL has queued. The window system is asked for new events at most every quarter
// millisecond: a program that polls keys and pointer one after the other then asks it once per
// poll wait rather than several times, which keeps a waiting program's load low.
void SdlHost::TakeSdlEvents() {
  if (window_ == nullptr) return;
  const std::int64_t now = NowMicros();
  if (now - lastPump_ >= 250) {
    SDL_PumpEvents();
    lastPump_ = now;
  }
  SDL_Event sdl;
  while (pending_.empty() &&
         SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    Translate(sdl);
  }
}

bool SdlHost::TakePendingEvent(HostEvent& event) {
  if (EndingSignalCame() && !signalHeard_) {
    signalHeard_ = true;
    HostEvent quit;
    quit.kind = HostEvent::Kind::Quit;
    pending_.push_front(quit);  // before whatever else waits: the program is to end
  }
  TakeSdlEvents();
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

// Waits at most micros (below 0: without a limit) for the window system's next event. On X
// the host polls the connection itself (sdl_window_system.cpp). Elsewhere SDL waits, in whole
// milliseconds, and the rest is slept.
void SdlHost::WaitOnWindow(std::int64_t micros) {
  if (connection_ >= 0) {
    WaitOnConnection(micros);
    return;
  }
  if (window_ != nullptr && (micros < 0 || micros >= 1000)) {
    SDL_Event sdl;
    const int ms = micros < 0 ? -1 : static_cast<int>(micros / 1000);
    const bool got = SDL_WaitEventTimeout(&sdl, ms) == 1;
    lastPump_ = NowMicros();  // the wait has asked the window system
    if (got) Translate(sdl);
    return;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(std::max<std::int64_t>(micros, 0)));
  lastPump_ = 0;  // after a sleep, always ask the window system
}

bool SdlHost::CloseRequested() {
  if (EndingSignalCame()) return true;
  if (std::any_of(pending_.begin(), pending_.end(),
                  [](const HostEvent& e) { return e.kind == HostEvent::Kind::Quit; })) {
    return true;
  }
  if (window_ == nullptr) return false;
  const std::int64_t now = NowMicros();
  if (now - lastPump_ >= CloseCheckMicros) {
    SDL_PumpEvents();
    lastPump_ = now;
  }
  if (SDL_HasEvent(SDL_QUIT) == SDL_TRUE) return true;
  std::array<SDL_Event, 16> window{};
  const int count = SDL_PeepEvents(window.data(), static_cast<int>(window.size()), SDL_PEEKEVENT,
                                   SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  return std::any_of(window.begin(), window.begin() + std::max(count, 0),
                     [](const SDL_Event& e) { return e.window.event == SDL_WINDOWEVENT_CLOSE; });
}

bool SdlHost::NextEvent(HostEvent& event, std::int64_t timeoutMicros) {
  const std::int64_t deadline = NowMicros() + timeoutMicros;
  ApplyCursor();
  for (;;) {
    if (TakePendingEvent(event)) return true;
    const std::int64_t left = deadline - NowMicros();
    if (left <= 0) return false;
    WaitOnWindow(left);
  }
}

// A pause sleeps until shortly before its end and watches the clock for the rest, so that it
// ends on time to a few microseconds; events that come meanwhile end the sleep as they come.
bool SdlHost::NextEventBy(HostEvent& event, std::int64_t deadlineMicros) {
  ApplyCursor();
  for (;;) {
    if (TakePendingEvent(event)) return true;
    const std::int64_t left = deadlineMicros - NowMicros();
    if (left <= 0) return false;
    if (left > PauseSpinMicros) {
      WaitOnWindow(left - PauseSpinMicros);
      continue;
    }
    while (NowMicros() < deadlineMicros) {
      // watching the clock: under half a millisecond
    }
    return false;
  }
}

// Sleeps on the window system's connection until an event comes. The speaker stays open while
// a tone sounds and for a second after it, then closes, so that nothing wakes the program
// until its user does something.
bool SdlHost::WaitEvent(HostEvent& event) {
  ApplyCursor();
  for (;;) {
    if (TakePendingEvent(event)) return true;
    if (window_ == nullptr) {
      std::this_thread::sleep_for(std::chrono::microseconds(IdleWaitStepMicros));
      return false;
    }
    WaitOnWindow(speaker_.RestWhileWaiting());
  }
}

}  // namespace sdl_host
