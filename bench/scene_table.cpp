#include "bench/scene_table.h"

#include <cstdint>

#include "common/device/display.h"
#include "common/device/input.h"
#include "common/draw/surface.h"
#include "common/host/host.h"
#include "common/host/memory_host.h"
#include "game/engine/screen_regions.h"
#include "game/scenes/scenes.h"

namespace {

// Every scene starts from a clear view area, as after a fall; the frames are the same.
void ClearView() {
  SetClip(WholeScreen);
  ClearClip();
}

}  // namespace

std::vector<BenchScene> BenchScenes(bool withTitle) {
  std::vector<BenchScene> scenes = {
      {"arrival turn", [](const ViewModels& m) { TurnLeftFromArrival(m.left); }},
      {"tunnel turn", [](const ViewModels& m) { TurnLeft(m.left, m.right); }},
      {"walk",
       [](const ViewModels& m) { AnimateWalk(m.steep, m.tunnel, m.exitView, m.entry, false); }},
      {"walk into a pit",
       [](const ViewModels& m) { AnimateWalk(m.steep, m.tunnel, m.exitView, m.entry, true); }},
      {"bat whirl", [](const ViewModels& m) { AnimateBats(m.left, m.right); }},
      {"arrow", [](const ViewModels&) { AnimateArrow(); }},
  };
  if (withTitle) {
    scenes.push_back({"whole title",
                      [](const ViewModels& m) {
                        PlayTitle(m.left, m.right, m.steep, m.tunnel, m.exitView, m.entry);
                      },
                      true});
  }
  return scenes;
}

// The memory host's clock advances only when the program waits, so a scene's virtual run time
// is the sum of its pauses (the title's key tests between blocks included, a millisecond at
// most each, as they also wait on the other hosts).
void LearnPauses(std::vector<BenchScene>& scenes, const ViewModels& models) {
  MemoryHost host;
  host.idleLimitMs = INT64_MAX / 2000;  // nothing is scripted: the scenes only wait
  UseHost(host);
  StartGraphics();
  for (BenchScene& scene : scenes) {
    ClearView();
    const std::int64_t start = host.NowMicros();
    const int shown = host.FramesShown();
    scene.play(models);
    scene.pausesMs = static_cast<double>(host.NowMicros() - start) / 1000.0;
    scene.frames = host.FramesShown() - shown;
  }
  StopGraphics();
}

double TimedRunMs(const BenchScene& scene, const ViewModels& models) {
  ClearView();
  Delay(0);
  Host& host = CurrentHost();
  const std::int64_t start = host.NowMicros();
  scene.play(models);
  return static_cast<double>(host.NowMicros() - start) / 1000.0;
}
