// glimmer_bench: the in-process rows of the performance table. Each scene of the game is
// played once on the memory host, whose virtual clock moves only by the scene's own waits, to
// learn the sum of its pauses; then it is played on the window host and timed with a steady
// clock. The difference is what drawing, erasing and showing the frames add to the pauses.
// One frame's drawing, erasing and showing is timed on its own as well. --scale N opens the
// window at N times 640 x 480 (default 1).
// With --pauses it times single pauses instead: how far past its time each of N pauses of 3,
// 15 and 30 ms ends. With --tone it plays the fall with SDL's disk audio driver recording and
// measures the falling tone's steps from that recording (bench/tone_steps.cpp). With
// --play-fall it only plays the fall through the sound driver SDL picks, for a recording of
// the sound server's sink made beside it; --recorded-tone FILE RATE LOG reads that recording
// (raw signed 16-bit mono samples at RATE) and the run's timing log, and prints the steps'
// lengths.
//
// Run it in the folder the game runs in (the stroked fonts of the title are read from there),
// with a display: tools/bench starts a private Xvfb for it. Prints Markdown table rows:
//   | figure | measured | reference | goal | verdict |
//
//   glimmer_bench [--scale N] [--repeat N] [--frames N] [--no-title] | --pauses N | --tone
//                 | --play-fall | --recorded-tone FILE RATE LOG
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

constexpr double AnimationGoal = 1.002;  // an animation's wall time over its pauses, at most
constexpr double PauseGoalMs = 0.2;      // a single pause may end this much late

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

void PrintScene(const BenchScene& scene, int scale) {
  double sum = 0, worst = 0;
  for (double ms : scene.wallMs) {
    sum += ms;
    worst = std::max(worst, ms);
  }
  const double mean = sum / static_cast<double>(scene.wallMs.size());
  std::printf(
      "| %s at scale %d, wall / pauses (%d frames; mean of %zu) | %.4f | pauses %.0f ms,"
      " wall %.1f ms (worst %.4f) | at most %.3f | %s |\n",
      scene.name, scale, scene.frames, scene.wallMs.size(), mean / scene.pausesMs, scene.pausesMs,
      mean, worst / scene.pausesMs, AnimationGoal,
      Verdict(worst / scene.pausesMs <= AnimationGoal));
}

void PrintFrame(const FrameCost& cost, int count, int scale) {
  // Outside its pause a frame costs its drawing and erasing: the goal's share of a 30 ms pause.
  const double budget = 30.0 * (AnimationGoal - 1.0);
  const double drawErase = cost.drawMs + cost.eraseMs;
  std::printf(
      "| one frame at scale %d: draw + erase (mean of %d) | %.3f ms | draw %.3f ms, erase %.3f"
      " ms | at most %.2f ms (%.1f %% of a 30 ms pause) | %s |\n",
      scale, count, drawErase, cost.drawMs, cost.eraseMs, budget, 100.0 * (AnimationGoal - 1.0),
      Verdict(drawErase <= budget));
  std::printf(
      "| one frame at scale %d: show (mean of %d) | %.3f ms | timed inside the frame's pause |"
      " within the shortest pause, 15 ms | %s |\n",
      scale, count, cost.showMs, Verdict(cost.showMs <= 15.0));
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

// The fall's tone: its 69 steps from 1000 Hz down by 10 Hz, 30 ms each.
std::vector<int> FallStepHz() {
  std::vector<int> stepHz;
  for (int i = 0; i >= -68; --i) stepHz.push_back(1000 + 10 * i);
  return stepHz;
}

// The fall on a window at scale 1, with half a second before it (the speaker opens at its
// first tone) and some silence after.
void PlayFall(const ViewModels& models) {
  UseSdlHost("glimmer_bench", {1});
  StartGraphics();
  Delay(500);
  AnimateFall(models.entry);
  Delay(300);
  StopGraphics();  // the timing log is written as the display closes
}

// The lowest, median and highest of the steps' lengths.
struct Spread {
  double low, median, high;
};
Spread SpreadOf(std::vector<double> lengths) {
  std::sort(lengths.begin(), lengths.end());
  return {lengths.front(), lengths[lengths.size() / 2], lengths.back()};
}
bool StepsMet(const Spread& s) { return s.low >= 28.0 && s.high <= 32.0; }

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
  PlayFall(models);
  const ToneSteps steps = MeasureToneSteps(recording, log, FallStepHz());
  std::remove(recording.c_str());
  std::remove(log.c_str());
  rmdir(folder);
  if (!steps.error.empty()) {
    std::fprintf(stderr, "glimmer_bench: %s\n", steps.error.c_str());
    return 1;
  }
  const Spread s = SpreadOf(steps.lengthsMs);
  std::printf(
      "| the fall's tone, step lengths (%zu steps; disk recording, timed by the host's log of"
      " its audio buffers) | min %.2f / median %.2f / max %.2f ms | 30 ms pauses |"
      " 30 ± 2 ms each | %s |\n",
      steps.lengthsMs.size(), s.low, s.median, s.high, Verdict(StepsMet(s)));
  std::printf(
      "| the fall's tone, first step's start after the fall's first frame | %.2f ms |"
      " the audio buffer's own %.1f ms lag included | within 5 ms | %s |\n",
      steps.firstStartAfterFrameMs, steps.bufferMs,
      Verdict(steps.firstStartAfterFrameMs >= -5.0 && steps.firstStartAfterFrameMs <= 5.0));
  return 0;
}

// The fall's steps in a recording of a sound server's sink, made while --play-fall played
// with its timing log.
int ReadRecordedTone(const char* recording, int rate, const char* log) {
  const ToneSteps steps = MeasureRecordedToneSteps(recording, rate, FallStepHz(), log);
  if (!steps.error.empty()) {
    std::fprintf(stderr, "glimmer_bench: %s\n", steps.error.c_str());
    return 1;
  }
  const Spread s = SpreadOf(steps.lengthsMs);
  const Spread rest =
      SpreadOf(std::vector<double>(steps.lengthsMs.begin() + 1, steps.lengthsMs.end()));
  double silent = 0;
  for (const double ms : steps.gapsMs) silent += ms;
  std::printf(
      "| the fall's tone through PulseAudio, step lengths (%zu steps; the null sink's monitor"
      " recorded, timed by its samples at %d Hz) | min %.2f / median %.2f / max %.2f ms |"
      " 30 ms pauses, SDL's own choice of driver; the first step %.2f ms, the device opened"
      " %.1f ms after its tone was asked for and its first buffer filled at %.1f ms; steps 2 to"
      " %zu min %.2f / max %.2f ms; %zu silent gaps amid the tone, %.1f ms in all |"
      " 30 ± 2 ms each | %s |\n",
      steps.lengthsMs.size(), rate, s.low, s.median, s.high, steps.lengthsMs.front(),
      steps.openAfterToneMs, steps.firstBufferAfterToneMs, steps.lengthsMs.size(), rest.low,
      rest.high, steps.gapsMs.size(), silent, Verdict(StepsMet(s)));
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
  if (Flag(argc, argv, "--play-fall")) {
    PlayFall(models);
    return 0;
  }
  if (argc >= 5 && std::strcmp(argv[1], "--recorded-tone") == 0) {
    return ReadRecordedTone(argv[2], std::atoi(argv[3]), argv[4]);
  }
  if (const int pauses = ArgumentAfter(argc, argv, "--pauses", 0); pauses > 0) {
    UseSdlHost("glimmer_bench", {1});
    StartGraphics();
    TimePauses(pauses);
    StopGraphics();
    return 0;
  }

  const int repeat = std::max(1, ArgumentAfter(argc, argv, "--repeat", 2));
  const int frames = std::max(1, ArgumentAfter(argc, argv, "--frames", 500));
  const int scale = std::clamp(ArgumentAfter(argc, argv, "--scale", 1), 1, 8);
  std::vector<BenchScene> scenes = BenchScenes(!Flag(argc, argv, "--no-title"));
  LearnPauses(scenes, models);

  UseSdlHost("glimmer_bench", {scale});
  StartGraphics();
  TimeOnWindow(scenes, models, repeat);
  const FrameCost cost = TimeFrames(models, frames);
  StopGraphics();

  for (const BenchScene& scene : scenes) PrintScene(scene, scale);
  PrintFrame(cost, frames, scale);
  return 0;
}
