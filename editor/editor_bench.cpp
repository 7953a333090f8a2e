// How long the editor's passes and file actions take at the largest picture the screen holds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "common/device/display.h"
#include "common/device/input.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "editor/editor.h"

namespace {

void StartEditor(MemoryHost& host, int width, int height) {
  host.idleLimitMs = std::int64_t{1} << 50;  // the loop polls on and on while it is measured
  UseHost(host);
  StartGraphics();
  SetPictureSize(width, height);
  CurrentColour = 9;
  ShowNewPicture();
  PointerStart();
}

// One pass of the loop that paints a cell, the button held.
void BM_PaintPass(benchmark::State& state) {
  MemoryHost host;
  StartEditor(host, 40, 40);
  host.PressAt(0, CellX(5) + 1, CellY(5) + 1);
  while (state.KeepRunning()) EditStep();
}
BENCHMARK(BM_PaintPass);

// The grid redrawn from the preview, as after every dialog.
void BM_RepaintGrid(benchmark::State& state) {
  MemoryHost host;
  StartEditor(host, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  while (state.KeepRunning()) RepaintGrid();
}
BENCHMARK(BM_RepaintGrid)->Args({40, 40})->Args({88, 478});

// A whole dialog: the press on Save or Load, the name typed, OK, and the closing repaint.
void RunDialog(MemoryHost& host, bool save) {
  const std::int64_t t = host.NowMs();
  EditStep();  // the button up between two presses
  host.ClickAt(t + 2, WindowOrigin.x + (save ? 10 : 30), WindowOrigin.y + 30);
  host.ClickAt(t + 10, WindowOrigin.x + 100, WindowOrigin.y + 135);
  host.TypeAt(t + 20, "bench.gra\r");
  host.ClickAt(t + 40, WindowOrigin.x + 100, WindowOrigin.y + 156);
  while (host.NowMs() < t + 2) EditStep();
  EditStep();
}

void BM_SaveDialog(benchmark::State& state) {
  MemoryHost host;
  StartEditor(host, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  while (state.KeepRunning()) RunDialog(host, true);
  std::remove("bench.gra");
}
BENCHMARK(BM_SaveDialog)->Args({40, 40})->Args({88, 478})->Unit(benchmark::kMillisecond);

void BM_LoadDialog(benchmark::State& state) {
  MemoryHost host;
  StartEditor(host, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  RunDialog(host, true);
  while (state.KeepRunning()) RunDialog(host, false);
  std::remove("bench.gra");
}
BENCHMARK(BM_LoadDialog)->Args({40, 40})->Args({88, 478})->Unit(benchmark::kMillisecond);

}  // namespace
