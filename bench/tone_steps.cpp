// The tone is a square wave whose phase runs on across every change of frequency, so the
// recording's sign changes lie on a line of known slope within each step: the phase counted
// in half cycles against the sample. Fitting each step's line and meeting it with the next
// one's places every change of frequency to well within a millisecond, although neighbouring
// steps differ by only 1 %. Each sample's time comes from the log of the buffer that held it.
#include "bench/tone_steps.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

struct Buffer {
  double atMicros;  // when the callback that filled it ran
  std::int64_t firstSample;
  int samples;
};

struct Log {
  int rate = 0;
  std::vector<double> frames;
  std::vector<std::pair<double, int>> tones;
  std::vector<Buffer> buffers;  // of the device's last opening
};

Log ReadLog(const std::string& path) {
  Log log;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "rate") {
      fields >> log.rate;
    } else if (kind == "frame") {
      double t = 0;
      fields >> t;
      log.frames.push_back(t);
    } else if (kind == "tone") {
      double t = 0;
      int hz = 0;
      fields >> t >> hz;
      log.tones.emplace_back(t, hz);
    } else if (kind == "buffer") {
      Buffer b{};
      fields >> b.atMicros >> b.firstSample >> b.samples;
      if (b.firstSample == 0) log.buffers.clear();  // a new opening: a new recording
      log.buffers.push_back(b);
    }
  }
  return log;
}

std::vector<std::int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto lo = static_cast<unsigned char>(bytes[2 * i]);
    const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
    samples[i] = static_cast<std::int16_t>(lo | (hi << 8));
  }
  return samples;
}

// When sample s (fractional) was handed to the device: its buffer's callback time, plus its
// place in the buffer.
double SampleMicros(const Log& log, double s) {
  const auto after = std::upper_bound(
      log.buffers.begin(), log.buffers.end(), s,
      [](double v, const Buffer& b) { return v < static_cast<double>(b.firstSample); });
  const Buffer& b = after == log.buffers.begin() ? log.buffers.front() : *(after - 1);
  return b.atMicros + (s - static_cast<double>(b.firstSample)) * 1e6 / log.rate;
}

}  // namespace

ToneSteps MeasureToneSteps(const std::string& recordingPath, const std::string& logPath,
                           const std::vector<int>& stepHz) {
  ToneSteps result;
  const Log log = ReadLog(logPath);
  const std::vector<std::int16_t> samples = ReadSamples(recordingPath);
  if (log.rate <= 0 || log.buffers.empty() || stepHz.size() < 2) {
    result.error = "no audio buffers in the timing log";
    return result;
  }
  const auto isSound = [](std::int16_t v) { return v != 0; };
  const auto first = std::find_if(samples.begin(), samples.end(), isSound);
  if (first == samples.end()) {
    result.error = "the recording is silent";
    return result;
  }
  const auto last = std::find_if(samples.rbegin(), samples.rend(), isSound);
  const double start = static_cast<double>(first - samples.begin());
  const double end = static_cast<double>(samples.rend() - last);

  // Sign changes, each with the phase in half cycles it marks.
  std::vector<double> flips;
  for (auto s = static_cast<std::size_t>(start) + 1; s < static_cast<std::size_t>(end); ++s) {
    if ((samples[s] > 0) != (samples[s - 1] > 0)) flips.push_back(static_cast<double>(s));
  }

  const std::size_t steps = stepHz.size();
  std::vector<double> slope(steps);  // half cycles per sample
  for (std::size_t i = 0; i < steps; ++i) slope[i] = 2.0 * stepHz[i] / log.rate;
  std::vector<double> bound(steps + 1);
  for (std::size_t i = 0; i <= steps; ++i) {
    bound[i] = start + (end - start) * static_cast<double>(i) / static_cast<double>(steps);
  }
  std::vector<double> offset(steps, 0.0);
  for (int round = 0; round < 4; ++round) {
    for (std::size_t i = 0; i < steps; ++i) {
      const double margin = 0.15 * (bound[i + 1] - bound[i]);
      double sum = 0;
      int n = 0;
      for (std::size_t j = 0; j < flips.size(); ++j) {
        if (flips[j] < bound[i] + margin || flips[j] >= bound[i + 1] - margin) continue;
        // Flip j + 1 comes at the first sample whose phase reached j + 1 half cycles.
        sum += static_cast<double>(j + 1) + slope[i] / 2 - slope[i] * (flips[j] - start);
        ++n;
      }
      if (n > 0) offset[i] = sum / n;
    }
    for (std::size_t i = 1; i < steps; ++i) {
      if (slope[i - 1] != slope[i]) {
        bound[i] = start + (offset[i] - offset[i - 1]) / (slope[i - 1] - slope[i]);
      }
    }
  }

  for (std::size_t i = 0; i < steps; ++i) {
    result.lengthsMs.push_back((SampleMicros(log, bound[i + 1]) - SampleMicros(log, bound[i])) /
                               1000.0);
  }
  result.bufferMs = 1000.0 * log.buffers.front().samples / log.rate;
  // The fall's first frame: the first one shown after its first tone was asked for.
  double asked = -1;
  for (const auto& [t, hz] : log.tones) {
    if (hz == stepHz.front()) {
      asked = t;
      break;
    }
  }
  const auto frame = std::lower_bound(log.frames.begin(), log.frames.end(), asked);
  if (asked < 0 || frame == log.frames.end()) {
    result.error = "no frame after the fall's first tone";
    return result;
  }
  result.firstStartAfterFrameMs = (SampleMicros(log, start) - *frame) / 1000.0;
  return result;
}
