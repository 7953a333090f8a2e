// The SDL2 host's dealings with the X window system: SDL's video started in the C locale, the
// waits on the X connection, which the host polls itself, and whether a window manager makes
// windows full screen. The few Xlib calls are made through SDL's own copy of the library,
// found in the process: the host links no window system of its own.
#include <SDL.h>
// Xlib, which SDL's window-system header brings, names a type Screen as the surface names its
// screen; the one is renamed while the header is read.
#define Screen XlibScreen
#include <SDL_syswm.h>
#undef Screen
#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/host/sdl/sdl_host_parts.h"

namespace sdl_host {

namespace {

Display* X11Display(SDL_Window* window) {
  SDL_SysWMinfo system;
  SDL_VERSION(&system.version);
  if (SDL_GetWindowWMInfo(window, &system) != SDL_TRUE || system.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  return system.info.x11.display;
}

// One of Xlib's calls from the library, into to; whether it is there.
template <typename Call>
bool Take(void* library, const char* name, Call& to) {
  to = reinterpret_cast<Call>(dlsym(library, name));
  return to != nullptr;
}

// The Xlib calls the host makes, from the library SDL has loaded.
struct Xlib {
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XGetWindowProperty) getWindowProperty = nullptr;
  decltype(&XFree) free = nullptr;
  decltype(&XSetErrorHandler) setErrorHandler = nullptr;
  decltype(&XSync) sync = nullptr;
  bool found = false;  // every one of them is there

  Xlib() {
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return;
    found = Take(library, "XInternAtom", internAtom) &&
            Take(library, "XGetWindowProperty", getWindowProperty) &&
            Take(library, "XFree", free) && Take(library, "XSetErrorHandler", setErrorHandler) &&
            Take(library, "XSync", sync);
    dlclose(library);  // SDL keeps it loaded
  }
};

bool xError = false;
int NoteError(Display* /*display*/, XErrorEvent* /*error*/) {
  xError = true;
  return 0;
}

// A property of 32-bit items (windows, atoms) of a window; empty when it has none, or when
// the window is gone.
std::vector<unsigned long> Items(const Xlib& x, Display* display, Window window, Atom property) {
  std::vector<unsigned long> items;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (x.getWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                          &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      items.assign(values, values + count);
    }
    x.free(data);
  }
  return items;
}

}  // namespace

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
  Display* display = X11Display(window);
  return display != nullptr ? ConnectionNumber(display) : -1;
}

// A window manager of the desktop's standard (EWMH) tells it on the root window: the window it
// checks itself by, which names itself too while the manager runs, and the states it keeps,
// full screen among them. Without one, nothing would act on SDL's request for full screen.
bool WindowManagerDoesFullScreen(SDL_Window* window) {
  Display* display = X11Display(window);
  if (display == nullptr) return true;
  const Xlib x;
  if (!x.found) return true;
  const Window root = DefaultRootWindow(display);
  const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const std::vector<unsigned long> manager = Items(x, display, root, check);
  if (manager.size() != 1) return false;
  // A manager that has ended may have left its root properties behind, its window gone.
  x.sync(display, False);
  xError = false;
  const auto before = x.setErrorHandler(NoteError);
  const std::vector<unsigned long> itself = Items(x, display, manager[0], check);
  x.sync(display, False);
  x.setErrorHandler(before);
  if (xError || itself.size() != 1 || itself[0] != manager[0]) return false;
  const Atom fullScreen = x.internAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  const std::vector<unsigned long> states =
      Items(x, display, root, x.internAtom(display, "_NET_SUPPORTED", False));
  return std::find(states.begin(), states.end(), fullScreen) != states.end();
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
