// The game's scenes as both benches time them: glimmer_bench on the window host
// (bench/bench.cpp) and glimmer_web_bench in the browser (web/bench_main.cpp). A scene's
// pauses are learned on the memory host, whose virtual clock moves only by the scene's own
// waits; its wall time on the host it is timed on, from a cleared view area.
#pragma once

#include <vector>

#include "game/engine/models.h"

struct BenchScene {
  using Play = void (*)(const ViewModels& models);
  BenchScene(const char* sceneName, Play playIt, bool once = false)
      : name(sceneName), play(playIt), timedOnce(once) {}

  const char* name;
  Play play;
  bool timedOnce;       // the whole title, being long, is timed once
  double pausesMs = 0;  // the sum of its pauses
  int frames = 0;       // how many frames it shows
  std::vector<double> wallMs;
};

// The six animations, then the whole title when asked for.
std::vector<BenchScene> BenchScenes(bool withTitle);

// Plays each scene once on a memory host, for the sum of its pauses and its frames.
void LearnPauses(std::vector<BenchScene>& scenes, const ViewModels& models);

// Plays the scene once on the current host from a cleared view area, which is shown before
// the clock starts; the milliseconds it took.
double TimedRunMs(const BenchScene& scene, const ViewModels& models);
