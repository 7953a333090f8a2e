// The SDL2 host's dealings with the X window system: SDL's video started in the C locale, and
// the waits on the X connection, which the host polls itself.
#include <SDL.h>
// Xlib, which SDL's window-system header brings, names a type Screen as the surface names its
// screen; the one is renamed while the header is read.
#define Screen XlibScreen
#include <SDL_syswm.h>
#undef Screen
#include <poll.h>
#include <pthread.h>

#include <cstdlib>
#include <string>

#include "common/host/sdl/sdl_host_parts.h"

namespace sdl_host {

// SDL opens the window system's input method as it starts, in the locale the environment
// names. The programs take 7-bit ASCII only, which the C locale's input method gives as well
// (dead keys followed by a space included), and its compose table is a twelfth the size of a
// UTF-8 locale's: reading that one was the largest part of the start before the first frame.
// The environment is as it was once SDL has started; no other thread runs yet.
bool SdlHost::InitVideo() {
  const char* given = std::getenv("LC_ALL");
  const std::string saved = given != nullptr ? given : "";
  setenv("LC_ALL", "C", 1);
  const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (given != nullptr) {
    setenv("LC_ALL", saved.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  return started;
}

int WindowSystemConnection(SDL_Window* window) {
  SDL_SysWMinfo system;
  SDL_VERSION(&system.version);
  if (SDL_GetWindowWMInfo(window, &system) == SDL_TRUE && system.subsystem == SDL_SYSWM_X11) {
    return ConnectionNumber(system.info.x11.display);
  }
  return -1;
}

// The X connection polled to the microsecond: SDL's own timed wait leaves a wake-up addressed
// to the window behind when its time runs out, which SDL then sends through a second
// connection, and a window closed meanwhile turns that into a fatal X error at the program's
// end. The ending signals are held from before the look at the queue until the poll, which
// lets them in: one that comes in between ends the poll instead of being missed by it.
void SdlHost::WaitOnConnection(std::int64_t micros) {
  const sigset_t ending = EndingSignalSet();
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  SDL_PumpEvents();  // reads what came and sends what is queued
  lastPump_ = NowMicros();
  if (!EndingSignalCame() && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE) {
    pollfd ready{connection_, POLLIN, 0};
    const timespec limit{static_cast<time_t>(micros / 1'000'000),
                         static_cast<long>(micros % 1'000'000 * 1000)};
    ppoll(&ready, 1, micros < 0 ? nullptr : &limit, &before);
    lastPump_ = 0;  // after the wait, always ask the window system
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace sdl_host
