// Speed of the drawing the scenes and the panel lean on: a wire-frame frame drawn and
// erased in the view area, and flood fills.
#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"

namespace {

struct Line {
  int x1, y1, x2, y2;
};

// Forty lines of a wire frame over the view area, some running far off it, as the
// perspective views give when a point comes close to the eye.
std::array<Line, 40> Frame() {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> x(0, 558), y(0, 418), far(-30000, 30000);
  std::array<Line, 40> frame{};
  for (int i = 0; i < 40; ++i) {
    if (i % 5 == 4) {
      frame[i] = {far(random), y(random), far(random), far(random)};
    } else {
      frame[i] = {x(random), y(random), x(random), y(random)};
    }
  }
  return frame;
}

void StartScreen(MemoryHost& host) {
  UseHost(host);
  StartGraphics();
}

void BM_DrawAndEraseFrame(benchmark::State& state) {
  MemoryHost host;
  StartScreen(host);
  SetClip(0, 0, 558, 418);
  const auto frame = Frame();
  for ([[maybe_unused]] auto _ : state) {
    SetColour(15);
    for (const Line& l : frame) DrawLine(l.x1, l.y1, l.x2, l.y2);
    SetColour(0);
    for (const Line& l : frame) DrawLine(l.x1, l.y1, l.x2, l.y2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 80);  // lines
}
BENCHMARK(BM_DrawAndEraseFrame);

void BM_WholeScreenFloodFill(benchmark::State& state) {
  MemoryHost host;
  StartScreen(host);
  int colour = 1;
  for ([[maybe_unused]] auto _ : state) {
    SetFill(SolidFill, colour);
    FloodFill(320, 240, 15);  // no pixel of the border colour: every pixel is filled
    colour = colour % 14 + 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * ScreenWidth * ScreenHeight);  // pixels
}
BENCHMARK(BM_WholeScreenFloodFill);

// A lamp of the side panel: a small closed outline filled inside.
void BM_LampFloodFill(benchmark::State& state) {
  MemoryHost host;
  StartScreen(host);
  SetColour(15);
  DrawRectangle(580, 20, 620, 40);
  int colour = 1;
  for ([[maybe_unused]] auto _ : state) {
    SetFill(SolidFill, colour);
    FloodFill(600, 30, 15);
    colour = colour % 14 + 1;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LampFloodFill);

void BM_TitleText(benchmark::State& state) {
  MemoryHost host;
  StartScreen(host);
  SetTextAlign(CentreText, VerticalCentreText);
  SetTextStyle(TriplexFont, 0, 4);
  for ([[maybe_unused]] auto _ : state) {
    SetColour(15);
    DrawText(320, 450, "...But Few Have Gotten Out Alive");
    SetColour(0);
    DrawText(320, 450, "...But Few Have Gotten Out Alive");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TitleText);

}  // namespace
