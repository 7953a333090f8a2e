// glimmer_web_bench: the game's animations in the browser. Each is played once on the memory
// host, whose virtual clock moves only by the scene's own waits, to learn the sum of its
// pauses; then on the web host, timed with the browser's clock. Prints one line per run,
//   scene NAME|FRAMES|PAUSES_MS|WALL_MS
// and "done" at the end, on the page's console, where tools/bench-web reads them.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/device/host.h"
#include "common/device/input.h"
#include "common/device/memory_host.h"
#include "common/device/surface.h"
#include "common/device/web_host.h"
#include "game/engine/models.h"
#include "game/engine/screen_regions.h"
#include "game/scenes/scenes.h"

namespace {

struct Scene {
  const char* name;
  std::function<void(const ViewModels&)> play;
  double pausesMs = 0;
  int frames = 0;
};

std::vector<Scene> Scenes() {
  return {
      {"arrival turn", [](const ViewModels& m) { TurnLeftFromArrival(m.left); }},
      {"tunnel turn", [](const ViewModels& m) { TurnLeft(m.left, m.right); }},
      {"walk",
       [](const ViewModels& m) { AnimateWalk(m.steep, m.tunnel, m.exitView, m.entry, false); }},
      {"walk into a pit",
       [](const ViewModels& m) { AnimateWalk(m.steep, m.tunnel, m.exitView, m.entry, true); }},
      {"bat whirl", [](const ViewModels& m) { AnimateBats(m.left, m.right); }},
      {"arrow", [](const ViewModels&) { AnimateArrow(); }},
  };
}

// Every scene starts from a clear view area; the frames are the same either way.
void Fresh() {
  SetClip(WholeScreen);
  ClearClip();
}

}  // namespace

int main() {
  const ViewModels models = BuildViewModels();
  std::vector<Scene> scenes = Scenes();
  {
    MemoryHost memory;
    memory.idleLimitMs = INT64_MAX / 2000;  // nothing is scripted: the scenes only wait
    UseHost(memory);
    StartGraphics();
    for (Scene& scene : scenes) {
      Fresh();
      const std::int64_t start = memory.NowMicros();
      const int shown = memory.FramesShown();
      scene.play(models);
      scene.pausesMs = static_cast<double>(memory.NowMicros() - start) / 1000.0;
      scene.frames = memory.FramesShown() - shown;
    }
    StopGraphics();
  }
  UseWebHost();
  StartGraphics();
  const long repeat = PageParameter("repeat", 2);
  for (long i = 0; i < repeat; ++i) {
    for (const Scene& scene : scenes) {
      Fresh();
      Delay(0);  // the cleared screen is shown before the clock starts
      Host& host = CurrentHost();
      const std::int64_t start = host.NowMicros();
      scene.play(models);
      const double wallMs = static_cast<double>(host.NowMicros() - start) / 1000.0;
      std::printf("scene %s|%d|%.3f|%.3f\n", scene.name, scene.frames, scene.pausesMs, wallMs);
    }
  }
  std::printf("done\n");
  return 0;
}
