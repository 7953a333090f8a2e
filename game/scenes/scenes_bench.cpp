// Wall time of whole scenes on the real window host against the sum of their pauses. Each
// frame is drawn and erased on the shown screen around its pause, so what the drawing and the
// showing add is the overhead. Run with a display, or with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <chrono>

#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/host/sdl/sdl_host.h"
#include "game/engine/models.h"
#include "game/scenes/scenes.h"

namespace {

ViewModels& Started() {
  static ViewModels* models = [] {
    UseSdlHost("bench");
    StartGraphics();
    return new ViewModels(BuildViewModels());
  }();
  return *models;
}

// Runs `before` untimed to leave the picture the scene starts from, then times the scene.
template <typename Before, typename Scene>
void Measure(benchmark::State& state, double pausesMs, Before before, Scene scene) {
  ViewModels& m = Started();
  double overMs = 0;
  for ([[maybe_unused]] auto _ : state) {
    before(m);
    const auto start = std::chrono::steady_clock::now();
    scene(m);
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(wall.count() / 1000);
    overMs += wall.count() - pausesMs;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["pauses_ms"] = pausesMs;
  state.counters["over_ms"] = overMs / iterations;
  state.counters["over_pct"] = 100 * overMs / iterations / pausesMs;
}

void InTunnelView(ViewModels& m) {
  ClearClip();
  ShowArrivalView(m.left);
  TurnLeftFromArrival(m.left);
}

void TurnOf120Degrees(benchmark::State& state) {
  Measure(state, 121 * 30, InTunnelView, [](ViewModels& m) { TurnLeft(m.left, m.right); });
}
BENCHMARK(TurnOf120Degrees)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void Walk(benchmark::State& state) {
  Measure(state, 113 * 30, InTunnelView,
          [](ViewModels& m) { AnimateWalk(m.steep, m.tunnel, m.exitView, m.entry, false); });
}
BENCHMARK(Walk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
