// How long the game's picture drawing takes: a whole 80 x 80 panel picture, a header that
// promises 32767 x 32767 pixels in a file that holds none of them, and a 32767 x 32767 picture
// that holds them all (a sparse file of about 1 GB) drawn where the game puts its refill cell.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/device/display.h"
#include "common/draw/surface.h"
#include "common/host/memory_host.h"
#include "common/picture/picture.h"

namespace {

int Stripes(int column, int row) { return (column / 8 + row / 8) % 16; }

std::string Scratch(const char* name) {
  return "/tmp/picture-bench-" + std::to_string(getpid()) + "-" + name;
}

void BM_DrawPanelPicture(benchmark::State& state) {
  MemoryHost host;
  UseHost(host);
  StartGraphics();
  std::string path = Scratch("move.gra");
  WritePictureFile(path, 80, 80, Stripes);
  while (state.KeepRunning()) DrawPicture(558, -1, path);
  std::remove(path.c_str());
}
BENCHMARK(BM_DrawPanelPicture);

void BM_DrawHugeHeaderInATinyFile(benchmark::State& state) {
  MemoryHost host;
  UseHost(host);
  StartGraphics();
  std::string path = Scratch("huge.gra");
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fputs("4\r\n32767\r\n32767\r\n", file);
    std::fclose(file);
  }
  while (state.KeepRunning()) DrawPicture(-1, -1, path);
  std::remove(path.c_str());
}
BENCHMARK(BM_DrawHugeHeaderInATinyFile)->Unit(benchmark::kMillisecond);

void BM_DrawHugePictureAsTheRefillCell(benchmark::State& state) {
  MemoryHost host;
  UseHost(host);
  StartGraphics();
  std::string path = Scratch("huge-whole.gra");
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fputs("4\r\n32767\r\n32767\r\n", file);
    std::fclose(file);
  }
  if (truncate(path.c_str(), 17 + 32767LL * 32767LL) != 0) state.SkipWithError("no sparse file");
  while (state.KeepRunning()) DrawPicture(599, 159, path);
  std::remove(path.c_str());
}
BENCHMARK(BM_DrawHugePictureAsTheRefillCell)->Unit(benchmark::kMillisecond);

void BM_WritePanelPicture(benchmark::State& state) {
  std::string path = Scratch("written.gra");
  while (state.KeepRunning()) WritePictureFile(path, 80, 80, Stripes);
  std::remove(path.c_str());
}
BENCHMARK(BM_WritePanelPicture);

}  // namespace
