// The opening and closing of the display, and the showing of the screen: a frame goes to the host
// only when a drawing operation may have changed a pixel since the last one went, so that a program
// polling for input does not make the host show the same frame again and again.
#include "common/device/display.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "common/draw/drawing_state.h"
#include "common/draw/surface.h"
#include "common/files/bundled_files.h"
#include "common/host/host.h"

namespace {

struct Display {
  bool shownOnce = false;
  std::uint64_t shownChanges = 0;  // Surface::changes of the screen last shown
};

Display display;
void (*lastAct)() = nullptr;  // the program's, as a close request ends it

}  // namespace

void StartGraphics() {
  State() = DrawingState{};
  Canvas().pixels.fill(0);
  ++Canvas().changes;
  if (!CurrentHost().OpenDisplay()) {
    std::fprintf(stderr, "%s: no display: cannot open the 640 x 480 graphics window\n",
                 ProgramName());
    std::exit(1);
  }
}

void StopGraphics() { CurrentHost().CloseDisplay(); }

void ShowScreen() {
  const Surface& screen = Screen();
  CurrentHost().Present(screen);
  display.shownChanges = screen.changes;
  display.shownOnce = true;
}

bool ShowIfChanged() {
  if (display.shownOnce && Screen().changes == display.shownChanges) return false;
  ShowScreen();
  return true;
}

void ForgetShownScreen() { display = Display{}; }

void QuitAtOnce() {
  Host& host = CurrentHost();
  host.StopTone();
  host.CloseDisplay();
  if (void (*last)() = std::exchange(lastAct, nullptr)) last();
  std::exit(0);
}

void WhenQuitting(void (*act)()) { lastAct = act; }
