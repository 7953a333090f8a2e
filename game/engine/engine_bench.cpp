// One animation frame of each model kind: transform, project, draw, and erase.
#include <benchmark/benchmark.h>

#include <cmath>

#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "game/engine/drawing.h"
#include "game/engine/models.h"
#include "game/engine/projection.h"
#include "game/engine/screen_regions.h"

namespace {

// Runs before the timed loop, so set-up is not part of the measured frame. The caller owns the
// host and keeps it for the whole benchmark.
void Start(MemoryHost& host) {
  UseHost(host);
  StartGraphics();
  SetClip(ViewArea);
}

// Pi is 0 until BuildViewModels has run, and any angle would then come out as 0, so each benchmark
// builds the models first.
double Deg(int i) { return i * Pi / 180; }

void TurnFrame(benchmark::State& state) {
  MemoryHost host;
  Start(host);
  const ViewModels m = BuildViewModels();
  PointList turned;
  ScreenList s;
  int angle = 0;
  for ([[maybe_unused]] auto _ : state) {
    RotateY(m.left, turned, Deg(angle), TurnViewPoints);
    Project(turned, 2.0, s, TurnViewPoints);
    DrawLeftTurnView(s, 15, 1);
    // Erases with the same projected points, so every iteration starts from the same screen.
    DrawLeftTurnView(s, 0, 0);
    // Sweeps 0 to 60 degrees and wraps, so the average covers the whole turn and not one angle.
    angle = (angle + 1) % 61;
  }
}
BENCHMARK(TurnFrame);

void TunnelFrame(benchmark::State& state) {
  MemoryHost host;
  Start(host);
  const ViewModels m = BuildViewModels();
  PointList pitched;
  ScreenList s;
  int angle = 21;
  for ([[maybe_unused]] auto _ : state) {
    RotateX(m.tunnel, pitched, Deg(angle), TunnelViewPoints);
    Project(pitched, 2.0, s, TunnelViewPoints);
    DrawTunnelView(s, 15, 1);
    DrawTunnelView(s, 0, 0);
    // Cycles through the 21 whole degrees from 21 to 41.
    angle = angle == 41 ? 21 : angle + 1;
  }
}
BENCHMARK(TunnelFrame);

void TunnelExitFrame(benchmark::State& state) {
  MemoryHost host;
  Start(host);
  const ViewModels m = BuildViewModels();
  ScreenList s;
  int step = 0;
  for ([[maybe_unused]] auto _ : state) {
    // The distance and the drawn far end both depend on step, so this call and the two draws must
    // use the same value.
    Project(m.exitView, 2 + step * (6 - std::sin(TunnelSlope)) / 50, s, TunnelExitViewPoints);
    DrawTunnelExitView(s, step, 15, 1);
    DrawTunnelExitView(s, step, 0, 0);
    step = (step + 1) % 50;
  }
}
BENCHMARK(TunnelExitFrame);

void RoomEntryFrame(benchmark::State& state) {
  MemoryHost host;
  Start(host);
  const ViewModels m = BuildViewModels();
  PointList pitched;
  ScreenList s;
  int angle = -1;
  for ([[maybe_unused]] auto _ : state) {
    // Transforms 24 points and not 18, because the pit's outline is drawn too.
    RotateX(m.entry, pitched, Deg(angle), PitEntryViewPoints);
    Project(pitched, 2.0, s, PitEntryViewPoints);
    DrawRoomEntryViewWithPit(s, 15, 1, true);
    DrawRoomEntryViewWithPit(s, 0, 0, true);
    angle = angle == -21 ? -1 : angle - 1;
  }
}
BENCHMARK(RoomEntryFrame);

void ArrowFrame(benchmark::State& state) {
  MemoryHost host;
  Start(host);
  BuildViewModels();  // sets the program-wide TunnelSlope
  PointList arrow;
  arrow[1] = {0, 0, -0.5};
  arrow[2] = {0, 0, 0.5};
  // Spreads the vee and head points over x = -0.1, 0 and 0.1: point 3 gets (-0.1, 0, -0.35), point
  // 4 gets (0, 0, -0.3).
  for (int i = 3; i <= ArrowPoints; ++i) arrow[i] = {0.1 * (i % 3 - 1), 0, -0.5 + 0.05 * i};
  // Tilting in place works because RotateX copies each point before writing it.
  RotateX(arrow, arrow, TunnelSlope, ArrowPoints);
  PointList moved;
  ScreenList s;
  int i = 0;
  for ([[maybe_unused]] auto _ : state) {
    // Moves the tilted arrow by a distance of 0.05 * i along the slope. Starting from the unmoved
    // arrow each time keeps rounding errors from piling up.
    Translate(arrow, moved, 0, 0.05 * i * std::sin(TunnelSlope), 0.05 * i * std::cos(TunnelSlope),
              ArrowPoints);
    Project(moved, 2.0, s, ArrowPoints);
    DrawArrow(s, 6, 12, 7);
    DrawArrow(s, 0, 0, 0);
    i = (i + 1) % 60;
  }
}
BENCHMARK(ArrowFrame);

}  // namespace
