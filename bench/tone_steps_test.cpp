#include "bench/tone_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;

// A falling tone as the speaker makes it: a square wave of +-6000 whose phase runs on across
// each change of frequency, 30 ms a step, with silence before and after.
std::vector<std::int16_t> FallingTone(const std::vector<int>& stepHz) {
  std::vector<std::int16_t> samples(Rate / 10, 0);
  double phase = 0;
  for (std::size_t i = 0; i < stepHz.size(); ++i) {
    const auto from = static_cast<std::size_t>(static_cast<double>(i) * 0.030 * Rate);
    const auto to = static_cast<std::size_t>(static_cast<double>(i + 1) * 0.030 * Rate);
    for (std::size_t s = from; s < to; ++s) {
      samples.push_back(phase < 0.5 ? 6000 : -6000);
      phase += static_cast<double>(stepHz[i]) / Rate;
      if (phase >= 1.0) phase -= 1.0;
    }
  }
  samples.insert(samples.end(), Rate / 10, 0);
  return samples;
}

// The samples as a raw recording, in a file of the running test's own.
std::string Write(const std::vector<std::int16_t>& samples) {
  std::string path =
      testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw";
  std::ofstream out(path, std::ios::binary);
  for (const std::int16_t v : samples) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>((v >> 8) & 0xff));
  }
  return path;
}

struct GapCase {
  const char* what;
  double atMs;      // into the tone
  int samples;      // of silence
  bool heldPhase;   // the silence is put in (the wave goes on after it) or replaces the wave
  double longerMs;  // how much longer the step with the gap is heard
};

// A sound server's recording: the wave whole, or with a gap where the stream ran dry, the
// wave's samples then either dropped (the clock kept) or held back until after it.
TEST(RecordedToneSteps, EachStepIsTimedByItsSamplesAcrossGaps) {
  std::vector<int> stepHz;
  for (int i = 0; i >= -68; --i) stepHz.push_back(1000 + 10 * i);
  const GapCase cases[] = {
      {"no gap", 0, 0, false, 0},
      {"samples dropped", 74.0, 32, false, 0},
      {"samples held back", 500.0, 160, true, 160.0 * 1000 / Rate},
  };
  for (const GapCase& c : cases) {
    std::vector<std::int16_t> samples = FallingTone(stepHz);
    const auto at = static_cast<std::size_t>((100.0 + c.atMs) * Rate / 1000);
    if (c.heldPhase) {
      samples.insert(samples.begin() + static_cast<std::ptrdiff_t>(at),
                     static_cast<std::size_t>(c.samples), 0);
    } else {
      std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(at), c.samples, 0);
    }
    const ToneSteps steps = MeasureRecordedToneSteps(Write(samples), Rate, stepHz, "");
    ASSERT_EQ(steps.error, "") << c.what;
    ASSERT_EQ(steps.lengthsMs.size(), stepHz.size()) << c.what;
    const auto gapStep = static_cast<std::size_t>(c.atMs / 30.0);
    for (std::size_t i = 0; i < stepHz.size(); ++i) {
      const double expected = 30.0 + (c.samples > 0 && i == gapStep ? c.longerMs : 0.0);
      // The lines of neighbouring steps, 1 % apart, meet within about a millisecond.
      EXPECT_NEAR(steps.lengthsMs[i], expected, 1.5) << c.what << ", step " << i;
    }
    EXPECT_EQ(steps.gapsMs.size(), c.samples > 0 ? 1U : 0U) << c.what;
  }
}

TEST(RecordedToneSteps, SilenceIsReported) {
  const ToneSteps steps =
      MeasureRecordedToneSteps(Write(std::vector<std::int16_t>(Rate, 0)), Rate, {1000, 990}, "");
  EXPECT_EQ(steps.error, "the recording is silent");
}

}  // namespace
