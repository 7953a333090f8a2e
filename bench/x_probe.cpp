// x_probe: what the tests and the bench need of the X server that no stock tool gives.
//
//   x_probe first-frame -- PROGRAM [ARGS...]
//       Starts PROGRAM and watches the screen until a pixel that is not black appears; prints
//       "pid N" as soon as the program is started, "start-us T" with the moment of its start on
//       the steady clock (microseconds, the clock of the programs' timing logs), and
//       "first-frame MS" with the milliseconds from the start to that moment, then waits for the
//       program and ends with its status.
//       The screen must be black before (Xvfb -br).
//   x_probe pixel X Y R,G,B -- PROGRAM [ARGS...]
//       As first-frame, but waits until the screen's pixel X,Y has the colour R,G,B (0-255
//       each, as the screen shows it) and prints "pixel MS" then. The screen is looked at
//       every 0.2 ms, a look taking a fraction of a millisecond.
//   x_probe close PID [SECONDS]
//       Asks the program's window to close, as a window manager's close button does: the
//       WM_DELETE_WINDOW message of the window whose _NET_WM_PID is PID. Waits up to SECONDS
//       (default 5) for such a window; ends with 1 when there is none.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// What x_probe waits for on the screen: the first lit pixel, or one pixel of one colour.
struct Sight {
  bool anyLit = true;
  int x = 0, y = 0;
  unsigned long red = 0, green = 0, blue = 0;
};

// One channel of a pixel as 0-255, by the image's mask for it (8 bits a channel).
unsigned long Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  while ((mask & 1UL) == 0) {
    mask >>= 1;
    pixel >>= 1;
  }
  return pixel & mask;
}

bool Sees(XImage* image, int width, int height, const Sight& sight) {
  if (!sight.anyLit) {
    if (sight.x < 0 || sight.y < 0 || sight.x >= width || sight.y >= height) return false;
    const unsigned long pixel = XGetPixel(image, sight.x, sight.y);
    return Channel(pixel, image->red_mask) == sight.red &&
           Channel(pixel, image->green_mask) == sight.green &&
           Channel(pixel, image->blue_mask) == sight.blue;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((XGetPixel(image, x, y) & 0xffffffUL) != 0) return true;
    }
  }
  return false;
}

// The screen is read through shared memory when the server offers it, so that a look at it
// takes a fraction of a millisecond instead of copying it through the connection.
struct ScreenReader {
  Display* display = nullptr;
  Window root = 0;
  int width = 0, height = 0;
  XImage* shared = nullptr;
  XShmSegmentInfo segment{};

  ScreenReader(Display* d, int screen)
      : display(d),
        root(RootWindow(d, screen)),
        width(DisplayWidth(d, screen)),
        height(DisplayHeight(d, screen)) {
    if (XShmQueryExtension(display) == 0) return;
    shared = XShmCreateImage(display, DefaultVisual(display, screen),
                             static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr,
                             &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (shared == nullptr) return;
    segment.shmid =
        shmget(IPC_PRIVATE,
               static_cast<std::size_t>(shared->bytes_per_line) * static_cast<std::size_t>(height),
               IPC_CREAT | 0600);
    void* attached = shmat(segment.shmid, nullptr, 0);
    const bool failed = reinterpret_cast<std::intptr_t>(attached) == -1;  // shmat's (void*) -1
    segment.shmaddr = shared->data = failed ? nullptr : static_cast<char*>(attached);
    segment.readOnly = False;
    if (failed || XShmAttach(display, &segment) == 0) {
      XDestroyImage(shared);
      shared = nullptr;
    }
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);  // freed once both sides let go
  }
  ~ScreenReader() { Release(); }
  void Release() {
    if (shared == nullptr) return;
    XShmDetach(display, &segment);
    XDestroyImage(shared);  // the shared memory stays attached here until shmdt
    shmdt(segment.shmaddr);
    shared = nullptr;
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  bool Sees(const Sight& sight) {
    if (shared != nullptr) {
      return XShmGetImage(display, root, shared, 0, 0, AllPlanes) != 0 &&
             ::Sees(shared, width, height, sight);
    }
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const bool seen = ::Sees(image, width, height, sight);
    XDestroyImage(image);
    return seen;
  }
};

// Starts command and prints, under label, the milliseconds from its start until the screen
// shows the sight; then waits for the program and ends with its status.
int Watch(char** command, const char* label, const Sight& sight) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("x_probe: no display\n", stderr);
    return 2;
  }
  ScreenReader reader(display, DefaultScreen(display));
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(command[0], command);
    std::perror("x_probe: exec");
    _exit(127);
  }
  const long long startMicros =
      std::chrono::duration_cast<std::chrono::microseconds>(start.time_since_epoch()).count();
  std::printf("pid %d\nstart-us %lld\n", static_cast<int>(child), startMicros);
  std::fflush(stdout);
  int status = 0;
  bool seen = false;
  for (;;) {
    if (waitpid(child, &status, WNOHANG) == child) break;
    if (!seen && reader.Sees(sight)) {
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      std::printf("%s %.1f\n", label, ms);
      std::fflush(stdout);
      seen = true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(seen ? 20000 : 200));
  }
  reader.Release();
  XCloseDisplay(display);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

// The window whose _NET_WM_PID is pid, searched through the whole tree below root.
Window FindWindow(Display* display, Window window, Atom pidAtom, long pid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    const long found = count == 1 && format == 32 ? *reinterpret_cast<long*>(data) : -1;
    XFree(data);
    if (found == pid) return window;
  }
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(display, window, &rootReturn, &parent, &children, &n) == 0) return 0;
  Window hit = 0;
  for (unsigned int i = 0; i < n && hit == 0; ++i) {
    hit = FindWindow(display, children[i], pidAtom, pid);
  }
  if (children != nullptr) XFree(children);
  return hit;
}

int Close(long pid, double seconds) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("x_probe: no display\n", stderr);
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);  // windows may vanish while the tree is walked
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  const Clock::time_point until =
      Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  Window window = 0;
  while ((window = FindWindow(display, DefaultRootWindow(display), pidAtom, pid)) == 0) {
    if (Clock::now() > until) {
      std::fprintf(stderr, "x_probe: no window of pid %ld\n", pid);
      XCloseDisplay(display);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(deleteWindow);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}

int Usage() {
  std::fputs(
      "usage: x_probe first-frame -- PROGRAM [ARGS...] | x_probe pixel X Y R,G,B -- PROGRAM "
      "[ARGS...] | x_probe close PID [SECONDS]\n",
      stderr);
  return 2;
}

// "R,G,B" into the sight's colour; false unless it is three numbers of 0-255.
bool ReadColour(const char* text, Sight& sight) {
  unsigned long* channels[] = {&sight.red, &sight.green, &sight.blue};
  for (int i = 0; i < 3; ++i) {
    char* end = nullptr;
    *channels[i] = std::strtoul(text, &end, 10);
    if (end == text || *channels[i] > 255 || *end != (i < 2 ? ',' : '\0')) return false;
    text = end + 1;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "first-frame") == 0 && std::strcmp(argv[2], "--") == 0) {
    return Watch(argv + 3, "first-frame", Sight{});
  }
  if (argc >= 7 && std::strcmp(argv[1], "pixel") == 0 && std::strcmp(argv[5], "--") == 0) {
    Sight sight{false, std::atoi(argv[2]), std::atoi(argv[3])};
    if (!ReadColour(argv[4], sight)) return Usage();
    return Watch(argv + 6, "pixel", sight);
  }
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "close") == 0) {
    return Close(std::atol(argv[2]), argc == 4 ? std::atof(argv[3]) : 5.0);
  }
  return Usage();
}
