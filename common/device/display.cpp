// The showing of the screen: a frame goes to the host only when a drawing operation may have
// changed a pixel since the last one went, so that a program polling for input does not make
// the host show the same frame again and again.
#include "common/device/display.h"

#include <cstdint>
#include <cstdlib>

#include "common/device/host.h"
#include "common/device/surface.h"

namespace {

struct Display {
  bool shownOnce = false;
  std::uint64_t shownChanges = 0;  // Surface::changes of the screen last shown
};

Display display;

}  // namespace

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
  std::exit(0);
}
