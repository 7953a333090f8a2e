// glimmer_web_bench: the game's animations in the browser. Each is played once on the memory
// host, whose virtual clock moves only by the scene's own waits, to learn the sum of its
// pauses; then on the web host, timed with the browser's clock. Prints one line per run,
//   scene NAME|FRAMES|PAUSES_MS|WALL_MS
// and "done" at the end, on the page's console, where tools/bench-web reads them.
#include <cstdio>
#include <vector>

#include "bench/scene_table.h"
#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/host/web_host.h"
#include "game/engine/models.h"

int main() {
  const ViewModels models = BuildViewModels();
  std::vector<BenchScene> scenes = BenchScenes(false);
  LearnPauses(scenes, models);
  UseHost(PageWebHost());
  StartGraphics();
  const long repeat = PageParameter("repeat", 2);
  for (long i = 0; i < repeat; ++i) {
    for (const BenchScene& scene : scenes) {
      const double wallMs = TimedRunMs(scene, models);
      std::printf("scene %s|%d|%.3f|%.3f\n", scene.name, scene.frames, scene.pausesMs, wallMs);
    }
  }
  std::printf("done\n");
  return 0;
}
