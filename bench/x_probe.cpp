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
//       each, as the screen shows it) and prints "pixel MS" then.
//   x_probe frames FILE -- PROGRAM [ARGS...]
//       As first-frame, and besides writes into FILE, as the program ends, one line
//       "change T" for every change of the screen the X server reported, T its arrival on the
//       steady clock in microseconds: the frames the program pushed, as its user sees them.
//   x_probe close PID [SECONDS]
//       Asks the program's window to close, as a window manager's close button does: the
//       WM_DELETE_WINDOW message of the window whose _NET_WM_PID is PID. Waits up to SECONDS
//       (default 5) for such a window; ends with 1 when there is none.
// The screen is watched through the X server's DAMAGE reports, one for each burst of drawing,
// and only what changed is looked at, so that the probe costs little even on a large screen.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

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

// Whether the image, a rectangle of the screen whose top-left corner is at left, top, shows the
// sight.
bool Sees(XImage* image, int left, int top, const Sight& sight) {
  if (!sight.anyLit) {
    const int x = sight.x - left;
    const int y = sight.y - top;
    if (x < 0 || y < 0 || x >= image->width || y >= image->height) return false;
    const unsigned long pixel = XGetPixel(image, x, y);
    return Channel(pixel, image->red_mask) == sight.red &&
           Channel(pixel, image->green_mask) == sight.green &&
           Channel(pixel, image->blue_mask) == sight.blue;
  }
  // 32-bit little-endian pixels, as a PC's X server has them, are looked at in place: at
  // scale 4 the first, blank frame is five million of them, which Xlib's pixel at a time would
  // take tens of milliseconds over.
  if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
    for (int y = 0; y < image->height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
      for (int x = 0; x < image->width; ++x) {
        if ((row[x] & 0xffffffU) != 0) return true;
      }
    }
    return false;
  }
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      if ((XGetPixel(image, x, y) & 0xffffffUL) != 0) return true;
    }
  }
  return false;
}

// The screen is read through shared memory when the server offers it, so that a look at a
// part of it takes a fraction of a millisecond instead of copying it through the connection.
struct ScreenReader {
  Display* display = nullptr;
  Window root = 0;
  Visual* visual = nullptr;
  unsigned depth = 0;
  int width = 0, height = 0;
  bool attached = false;
  XShmSegmentInfo segment{};

  ScreenReader(Display* d, int screen)
      : display(d),
        root(RootWindow(d, screen)),
        visual(DefaultVisual(d, screen)),
        depth(static_cast<unsigned>(DefaultDepth(d, screen))),
        width(DisplayWidth(d, screen)),
        height(DisplayHeight(d, screen)) {
    if (XShmQueryExtension(display) == 0) return;
    XImage* whole = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &segment,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (whole == nullptr) return;
    segment.shmid =
        shmget(IPC_PRIVATE,
               static_cast<std::size_t>(whole->bytes_per_line) * static_cast<std::size_t>(height),
               IPC_CREAT | 0600);
    XDestroyImage(whole);
    void* memory = shmat(segment.shmid, nullptr, 0);
    const bool failed = reinterpret_cast<std::intptr_t>(memory) == -1;  // shmat's (void*) -1
    segment.shmaddr = failed ? nullptr : static_cast<char*>(memory);
    segment.readOnly = False;
    attached = !failed && XShmAttach(display, &segment) != 0;
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);  // freed once both sides let go
  }
  ~ScreenReader() { Release(); }
  void Release() {
    if (segment.shmaddr == nullptr) return;
    if (attached) XShmDetach(display, &segment);
    XSync(display, False);
    shmdt(segment.shmaddr);
    segment.shmaddr = nullptr;
    attached = false;
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // Whether the screen's rectangle shows the sight.
  bool Sees(const XRectangle& area, const Sight& sight) {
    const int x = std::max<int>(area.x, 0);
    const int y = std::max<int>(area.y, 0);
    const int w = std::min<int>(area.x + area.width, width) - x;
    const int h = std::min<int>(area.y + area.height, height) - y;
    if (w <= 0 || h <= 0) return false;
    XImage* image = nullptr;
    if (attached) {
      image = XShmCreateImage(display, visual, depth, ZPixmap, segment.shmaddr, &segment,
                              static_cast<unsigned>(w), static_cast<unsigned>(h));
      if (image != nullptr && XShmGetImage(display, root, image, x, y, AllPlanes) == 0) {
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
      }
    } else {
      image = XGetImage(display, root, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                        AllPlanes, ZPixmap);
    }
    if (image == nullptr) return false;
    const bool seen = ::Sees(image, x, y, sight);
    if (attached) image->data = nullptr;  // the segment's, not the image's
    XDestroyImage(image);
    return seen;
  }
};

long long SteadyMicros(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

// Starts command and prints, under label, the milliseconds from its start until the screen
// shows the sight; with a file named, writes every change's arrival into it as the program
// ends. Then ends with the program's status.
int Watch(char** command, const char* label, const Sight& sight, const char* changesFile) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("x_probe: no display\n", stderr);
    return 2;
  }
  int damageEvent = 0, damageError = 0, fixesEvent = 0, fixesError = 0;
  if (XDamageQueryExtension(display, &damageEvent, &damageError) == 0 ||
      XFixesQueryExtension(display, &fixesEvent, &fixesError) == 0) {
    std::fputs("x_probe: the X server reports no damage\n", stderr);
    return 2;
  }
  ScreenReader reader(display, DefaultScreen(display));
  const Damage damage = XDamageCreate(display, reader.root, XDamageReportNonEmpty);
  const XserverRegion parts = XFixesCreateRegion(display, nullptr, 0);
  XSync(display, False);
  std::vector<long long> changes;
  changes.reserve(1u << 16);
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(command[0], command);
    std::perror("x_probe: exec");
    _exit(127);
  }
  std::printf("pid %d\nstart-us %lld\n", static_cast<int>(child), SteadyMicros(start));
  std::fflush(stdout);
  int status = 0;
  bool seen = false;
  for (;;) {
    if (waitpid(child, &status, WNOHANG) == child) break;
    if (XPending(display) == 0) {
      pollfd ready{ConnectionNumber(display), POLLIN, 0};
      poll(&ready, 1, 20);  // and now and then a look whether the program has ended
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != damageEvent + XDamageNotify) continue;
    const Clock::time_point at = Clock::now();
    changes.push_back(SteadyMicros(at));
    // What changed since the last report, which ends this one.
    XDamageSubtract(display, damage, None, parts);
    if (seen) continue;
    int count = 0;
    XRectangle bounds{};
    XRectangle* rects = XFixesFetchRegionAndBounds(display, parts, &count, &bounds);
    if (rects != nullptr) XFree(rects);
    if (count > 0 && reader.Sees(bounds, sight)) {
      const double ms = std::chrono::duration<double, std::milli>(at - start).count();
      std::printf("%s %.1f\n", label, ms);
      std::fflush(stdout);
      seen = true;
    }
  }
  XFixesDestroyRegion(display, parts);
  XDamageDestroy(display, damage);
  reader.Release();
  XCloseDisplay(display);
  if (changesFile != nullptr) {
    std::FILE* file = std::fopen(changesFile, "w");
    if (file != nullptr) {
      for (const long long t : changes) std::fprintf(file, "change %lld\n", t);
      std::fclose(file);
    }
  }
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
      "[ARGS...] | x_probe frames FILE -- PROGRAM [ARGS...] | x_probe close PID [SECONDS]\n",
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
    return Watch(argv + 3, "first-frame", Sight{}, nullptr);
  }
  if (argc >= 5 && std::strcmp(argv[1], "frames") == 0 && std::strcmp(argv[3], "--") == 0) {
    return Watch(argv + 4, "first-frame", Sight{}, argv[2]);
  }
  if (argc >= 7 && std::strcmp(argv[1], "pixel") == 0 && std::strcmp(argv[5], "--") == 0) {
    Sight sight{false, std::atoi(argv[2]), std::atoi(argv[3])};
    if (!ReadColour(argv[4], sight)) return Usage();
    return Watch(argv + 6, "pixel", sight, nullptr);
  }
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "close") == 0) {
    return Close(std::atol(argv[2]), argc == 4 ? std::atof(argv[3]) : 5.0);
  }
  return Usage();
}
