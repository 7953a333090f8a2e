// glimmer_bench: the in-process rows of the performance table. Each scene of the game is
// played once on the memory host, whose virtual clock moves only by the scene's own waits, to
// learn the sum of its pauses; then it is played on the window host and timed with a steady
// clock. The difference is what drawing, erasing and showing the frames add to the pauses.
// One frame's drawing, erasing and showing is timed on its own as well.
// With --pauses it times single pauses instead: how far past its time each of N pauses of 3,
// 15 and 30 ms ends. With --tone it plays the fall with SDL's disk audio driver recording and
// measures the falling tone's steps from that recording (bench/tone_steps.cpp).
//
// Run it in the folder the game runs in (the stroked fonts of the title are read from there),
// with a display: tools/bench starts a private Xvfb for it. Prints Markdown table rows:
//   | figure | measured | reference | goal | verdict |
//
//   glimmer_bench [--repeat N] [--frames N] [--no-title] | --pauses N | --tone
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/scene_table.h"
#include "bench/tone_steps.h"
#include "common/device/display.h"
#include "common/device/input.h"
#include "common/draw/surface.h"
#include "common/host/sdl/sdl_host.h"
#include "game/engine/drawing.h"
#include "game/engine/models.h"
#include "game/engine/projection.h"
#include "game/engine/screen_regions.h"
#include "game/scenes/scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double AnimationGoalPercent = 0.2;  // an animation may run this much over its pauses
constexpr double PauseGoalMs = 0.2;           // a single pause may end this much late

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void TimeOnWindow(std::vector<BenchScene>& scenes, const ViewModels& models, int repeat) {
  for (BenchScene& scene : scenes) {
    for (int i = 0; i < (scene.timedOnce ? 1 : repeat); ++i) {
      scene.wallMs.push_back(TimedRunMs(scene, models));
    }
  }
}

struct FrameCost {
  double drawMs = 0, eraseMs = 0, showMs = 0;
};

// The walk's frames down the tunnel, the scene with the most edges: each is projected and
// drawn, shown (Delay 0 shows the screen and waits no further), and erased.
FrameCost TimeFrames(const ViewModels& m, int count) {
  FrameCost total;
  ScreenList s;
  SetClip(ViewArea);
  for (int n = 0; n < count; ++n) {
    const int step = 49 - n % 50;
    Clock::time_point t = Clock::now();
    Project(m.exitView, 2 + step * (6 - std::sin(m.slope)) / 50, s, 26);
    DrawTunnelExitView(s, step, 15, 1);
    total.drawMs += MsSince(t);
    t = Clock::now();
    Delay(0);
    total.showMs += MsSince(t);
    t = Clock::now();
    DrawTunnelExitView(s, step, 0, 0);
    total.eraseMs += MsSince(t);
  }
  SetClip(WholeScreen);
  const double n = count > 0 ? count : 1;
  return {total.drawMs / n, total.eraseMs / n, total.showMs / n};
}

const char* Verdict(bool met) { return met ? "met" : "**missed**"; }

void PrintScene(const BenchScene& scene) {
  double sum = 0, worst = 0;
  for (double ms : scene.wallMs) {
    sum += ms;
    worst = std::max(worst, ms);
  }
  const double mean = sum / static_cast<double>(scene.wallMs.size());
  const double over = 100.0 * (mean - scene.pausesMs) / scene.pausesMs;
  const double worstOver = 100.0 * (worst - scene.pausesMs) / scene.pausesMs;
  std::printf(
      "| %s, wall time (%d frames; mean of %zu) | %.1f ms | pauses %.0f ms: %+.3f %%"
      " (worst %+.3f %%) | at most %.1f %% over | %s |\n",
      scene.name, scene.frames, scene.wallMs.size(), mean, scene.pausesMs, over, worstOver,
      AnimationGoalPercent, Verdict(worstOver <= AnimationGoalPercent));
}

void PrintFrame(const FrameCost& cost, int count) {
  // Outside its pause a frame costs its drawing and erasing: the goal's share of a 30 ms pause.
  const double budget = 30.0 * AnimationGoalPercent / 100.0;
  const double drawErase = cost.drawMs + cost.eraseMs;
  std::printf(
      "| one frame: draw + erase (mean of %d) | %.3f ms | draw %.3f ms, erase %.3f ms |"
      " at most %.2f ms (%.1f %% of a 30 ms pause) | %s |\n",
      count, drawErase, cost.drawMs, cost.eraseMs, budget, AnimationGoalPercent,
      Verdict(drawErase <= budget));
  std::printf(
      "| one frame: show (mean of %d) | %.3f ms | timed inside the frame's pause |"
      " within the shortest pause, 15 ms | %s |\n",
      count, cost.showMs, Verdict(cost.showMs <= 15.0));
  std::printf("| one frame: draw, erase and show | %.3f ms | | | |\n", drawErase + cost.showMs);
}

// Single pauses, each timed from its call to its end, with a frame drawn before each.
void TimePauses(int count) {
  for (const int ms : {3, 15, 30}) {
    double worst = 0, sum = 0;
    for (int i = 0; i < count; ++i) {
      PutPixel(i % ScreenWidth, 0, i % 16);
      const Clock::time_point start = Clock::now();
      Delay(ms);
      const double over = MsSince(start) - ms;
      worst = std::max(worst, over);
      sum += over;
    }
    std::printf(
        "| one pause of %d ms, largest overrun (of %d) | %.3f ms | mean %.3f ms |"
        " at most %.1f ms | %s |\n",
        ms, count, worst, sum / count, PauseGoalMs, Verdict(worst <= PauseGoalMs));
  }
}

// The fall with SDL's disk audio driver writing what the speaker would play into a file, and
// the host's timing log beside it; then the recording is read back step by step.
int TimeTone(const ViewModels& models) {
  char folder[] = "/tmp/glimmer_bench_tone.XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string recording = std::string(folder) + "/fall.raw";
  const std::string log = std::string(folder) + "/timing.log";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  setenv("GLIMMER_TIMING_LOG", log.c_str(), 1);
  UseSdlHost("glimmer_bench", {1});
  StartGraphics();
  Delay(500);  // the speaker opens at the first pause
  AnimateFall(models.entry);
  Delay(300);
  StopGraphics();  // the timing log is written as the display closes

  std::vector<int> stepHz;
  for (int i = 0; i >= -68; --i) stepHz.push_back(1000 + 10 * i);
  const ToneSteps steps = MeasureToneSteps(recording, log, stepHz);
  std::remove(recording.c_str());
  std::remove(log.c_str());
  rmdir(folder);
  if (!steps.error.empty()) {
    std::fprintf(stderr, "glimmer_bench: %s\n", steps.error.c_str());
    return 1;
  }
  std::vector<double> sorted = steps.lengthsMs;
  std::sort(sorted.begin(), sorted.end());
  const double low = sorted.front(), high = sorted.back(), median = sorted[sorted.size() / 2];
  std::printf(
      "| the fall's tone, step lengths (%zu steps; disk recording, timed by the host's log of"
      " its audio buffers) | min %.2f / median %.2f / max %.2f ms | 30 ms pauses |"
      " 30 ± 2 ms each | %s |\n",
      sorted.size(), low, median, high, Verdict(low >= 28.0 && high <= 32.0));
  std::printf(
      "| the fall's tone, first step's start after the fall's first frame | %.2f ms |"
      " the audio buffer's own %.1f ms lag included | within 5 ms | %s |\n",
      steps.firstStartAfterFrameMs, steps.bufferMs,
      Verdict(steps.firstStartAfterFrameMs >= -5.0 && steps.firstStartAfterFrameMs <= 5.0));
  return 0;
}

int ArgumentAfter(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
  }
  return fallback;
}

bool Flag(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const ViewModels models = BuildViewModels();
  if (Flag(argc, argv, "--tone")) return TimeTone(models);
  if (const int pauses = ArgumentAfter(argc, argv, "--pauses", 0); pauses > 0) {
    UseSdlHost("glimmer_bench", {1});
    StartGraphics();
    TimePauses(pauses);
    StopGraphics();
    return 0;
  }

  const int repeat = std::max(1, ArgumentAfter(argc, argv, "--repeat", 2));
  const int frames = std::max(1, ArgumentAfter(argc, argv, "--frames", 500));
  std::vector<BenchScene> scenes = BenchScenes(!Flag(argc, argv, "--no-title"));
  LearnPauses(scenes, models);

  UseSdlHost("glimmer_bench", {1});
  StartGraphics();
  TimeOnWindow(scenes, models, repeat);
  const FrameCost cost = TimeFrames(models, frames);
  StopGraphics();

  for (const BenchScene& scene : scenes) PrintScene(scene);
  PrintFrame(cost, frames);
  return 0;
}
