// Test set-up shared by the scene tests: the memory host, the models built as at start-up,
// and a recording of every frame the scenes show.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "common/device/display.h"
#include "common/device/input.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "game/engine/models.h"
#include "game/scenes/scenes.h"

// A memory host that lets a test look at the screen each time it is shown.
class WatchingHost : public MemoryHost {
 public:
  std::function<void(const Surface&)> onShow;
  void Present(const Surface& screen) override {
    MemoryHost::Present(screen);
    if (onShow) onShow(screen);
  }
};

using Picture = std::vector<std::uint8_t>;

inline bool InViewArea(int x, int y) { return x <= 558 && y <= 418; }

// Where pixel (x, y) of the view area lies in a Picture.
inline std::size_t At(int x, int y) {
  return static_cast<std::size_t>(y) * 559 + static_cast<std::size_t>(x);
}

// The view area's pixels, row by row.
inline Picture ViewArea() {
  Picture p;
  p.reserve(559 * 419);
  for (int y = 0; y <= 418; ++y)
    for (int x = 0; x <= 558; ++x) p.push_back(Screen().At(x, y));
  return p;
}

inline int LitPixels(const Picture& p) {
  int n = 0;
  for (auto c : p) n += c != 0;
  return n;
}

inline int Differences(const Picture& a, const Picture& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// Fills everything outside the view area with a colour no scene uses, so that any change
// there shows.
constexpr int Surround = 5;
inline void PaintSurround() {
  SetFill(1, Surround);
  FillBar(559, 0, 639, 479);
  FillBar(0, 419, 558, 479);
}
inline int SurroundChanged() {
  int n = 0;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (!InViewArea(x, y)) n += Screen().At(x, y) != Surround;
  return n;
}

// The models' lists are the fixture's own members, as the tests name them.
class SceneTest : public testing::Test, public ViewModels {
 public:
  WatchingHost host;

  void SetUp() override {
    host.idleLimitMs = 1000 * 1000 * 1000;  // scenes wait without a script
    UseHost(host);
    StartGraphics();
    static_cast<ViewModels&>(*this) = BuildViewModels();
  }

  // Starts the screen over: black, with the drawing state as at start-up.
  void Restart() { StartGraphics(); }

  void Walk(bool pit) { AnimateWalk(steep, tunnel, exitView, entry, pit); }
};
