// The SDL host's costs: showing one frame at whole scales 1 and 2, how far a Delay overruns
// its time, and the processor time of a key check between pauses. Without a display the
// benchmarks use SDL's dummy video driver (software rendering).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "common/device/input.h"
#include "common/draw/surface.h"
#include "common/host/host.h"
#include "common/host/sdl/sdl_host.h"

namespace {

bool OpenWindow(benchmark::State& state, int scale) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
  UseSdlHost("host_bench", {scale});
  if (!CurrentHost().OpenDisplay()) {
    state.SkipWithError("no display");
    return false;
  }
  return true;
}

// A busy picture: every colour in bands, with lines across.
void DrawTestPicture() {
  for (int c = 0; c < 16; ++c) {
    SetFill(SolidFill, c);
    FillBar(c * 40, 0, c * 40 + 39, ScreenHeight - 1);
  }
  SetColour(15);
  for (int y = 0; y < ScreenHeight; y += 8) DrawLine(0, y, ScreenWidth - 1, ScreenHeight - 1 - y);
}

void BM_PresentFrame(benchmark::State& state) {
  if (!OpenWindow(state, static_cast<int>(state.range(0)))) return;
  DrawTestPicture();
  Host& host = CurrentHost();
  while (state.KeepRunning()) host.Present(Screen());
  host.CloseDisplay();
}
BENCHMARK(BM_PresentFrame)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Delay(ms) as the animations use it: overrun_us is how far past ms it ends on average.
void BM_DelayOverrun(benchmark::State& state) {
  if (!OpenWindow(state, 1)) return;
  const int ms = static_cast<int>(state.range(0));
  double overrun = 0;
  while (state.KeepRunning()) {
    const auto start = std::chrono::steady_clock::now();
    Delay(ms);
    overrun += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                   .count() -
               ms * 1000.0;
  }
  state.counters["overrun_us"] = overrun / static_cast<double>(state.iterations());
  CurrentHost().CloseDisplay();
}
BENCHMARK(BM_DelayOverrun)->ArgName("ms")->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);

// A key check between pauses, as the title makes between its blocks: the check waits about a
// millisecond for a key; its processor time over its real time is the load of such checks. (A
// program that only polls sleeps until the next event instead, which a benchmark cannot time.)
void BM_PollBetweenPauses(benchmark::State& state) {
  if (!OpenWindow(state, 1)) return;
  while (state.KeepRunning()) {
    Delay(0);
    benchmark::DoNotOptimize(KeyWaiting());
  }
  CurrentHost().CloseDisplay();
}
BENCHMARK(BM_PollBetweenPauses)->Unit(benchmark::kMicrosecond);

}  // namespace
