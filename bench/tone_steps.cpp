// The tone is a square wave whose phase runs on across every change of frequency, so the
// recording's sign changes lie on a line of known slope within each step: the phase counted
// in half cycles against the sample. Fitting each step's line and meeting it with the next
// one's places every change of frequency to about a millisecond, although neighbouring
// steps differ by only 1 %. Each sample's time comes from the log of the buffer that held it,
// or, in a sound server's recording, from its place: the server's sink plays on the wall clock.
#include "bench/tone_steps.h"

#include <algorithm>
#include <cmath>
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
  std::vector<double> opens;    // when each opening of the device returned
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
    } else if (kind == "open") {
      double t = 0;
      fields >> t;
      log.opens.push_back(t);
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

// A sign change of the wave: where it lies, and the phase in half cycles it marks, counted
// within its stretch of sound between gaps.
struct Flip {
  double at;
  int stretch;
  double halfCycles;
};

// The line of phase against sample that the flips of one stretch within [from, to) lie on,
// at the step's slope: its offset, or false when no flip is there.
bool FitLine(const std::vector<Flip>& flips, int stretch, double from, double to, double slope,
             double start, double& offset) {
  double sum = 0;
  int n = 0;
  for (const Flip& f : flips) {
    if (f.stretch != stretch || f.at < from || f.at >= to) continue;
    // A flip comes at the first sample whose phase reached its count of half cycles.
    sum += f.halfCycles + slope / 2 - slope * (f.at - start);
    ++n;
  }
  if (n > 0) offset = sum / n;
  return n > 0;
}

// Where the tone's steps begin and end in the recording, as fractional samples: steps + 1
// bounds, the first at the first sound; empty, with error set, when it is silent. The square
// wave is never 0, so a run of 0 amid it is a gap in which nothing was heard (a sound
// server's buffer run dry); its length goes into gapsMs. A gap may hold back the wave's phase
// or not, so each change of frequency is placed by the two lines of the stretch of sound it
// lies in.
std::vector<double> FindStepBounds(const std::vector<std::int16_t>& samples, int rate,
                                   const std::vector<int>& stepHz, std::vector<double>& gapsMs,
                                   std::string& error) {
  const auto isSound = [](std::int16_t v) { return v != 0; };
  const auto first = std::find_if(samples.begin(), samples.end(), isSound);
  if (first == samples.end()) {
    error = "the recording is silent";
    return {};
  }
  const auto last = std::find_if(samples.rbegin(), samples.rend(), isSound);
  const double start = static_cast<double>(first - samples.begin());
  const double end = static_cast<double>(samples.rend() - last);

  std::vector<Flip> flips;
  int stretch = 0;
  double count = 0;
  std::size_t silent = 0;
  for (auto s = static_cast<std::size_t>(start) + 1; s < static_cast<std::size_t>(end); ++s) {
    if (samples[s] == 0) {
      ++silent;
      continue;
    }
    if (silent > 0) {  // the sign after a gap is no flip of the wave's own
      gapsMs.push_back(1000.0 * static_cast<double>(silent) / rate);
      silent = 0;
      ++stretch;
      count = 0;
      continue;
    }
    if ((samples[s] > 0) != (samples[s - 1] > 0)) {
      count += 1;
      flips.push_back({static_cast<double>(s), stretch, count});
    }
  }
  const auto stretchAt = [&flips](double at) {
    const auto after = std::lower_bound(flips.begin(), flips.end(), at,
                                        [](const Flip& f, double v) { return f.at < v; });
    return after == flips.begin() ? flips.front().stretch : (after - 1)->stretch;
  };
  if (flips.empty()) {
    error = "the recording has no tone";
    return {};
  }

  const std::size_t steps = stepHz.size();
  std::vector<double> slope(steps);  // half cycles per sample
  for (std::size_t i = 0; i < steps; ++i) slope[i] = 2.0 * stepHz[i] / rate;
  std::vector<double> bound(steps + 1);
  for (std::size_t i = 0; i <= steps; ++i) {
    bound[i] = start + (end - start) * static_cast<double>(i) / static_cast<double>(steps);
  }
  for (int round = 0; round < 4; ++round) {
    for (std::size_t i = 1; i < steps; ++i) {
      if (slope[i - 1] == slope[i]) continue;
      const int here = stretchAt(bound[i]);
      const double before = 0.15 * (bound[i] - bound[i - 1]);
      const double after = 0.15 * (bound[i + 1] - bound[i]);
      double left = 0, right = 0;
      if (FitLine(flips, here, bound[i - 1] + before, bound[i] - before, slope[i - 1], start,
                  left) &&
          FitLine(flips, here, bound[i] + after, bound[i + 1] - after, slope[i], start, right)) {
        bound[i] = start + (right - left) / (slope[i - 1] - slope[i]);
      }
    }
  }
  return bound;
}

}  // namespace

ToneSteps MeasureToneSteps(const std::string& recordingPath, const std::string& logPath,
                           const std::vector<int>& stepHz) {
  ToneSteps result;
  const Log log = ReadLog(logPath);
  if (log.rate <= 0 || log.buffers.empty() || stepHz.size() < 2) {
    result.error = "no audio buffers in the timing log";
    return result;
  }
  const std::vector<double> bound =
      FindStepBounds(ReadSamples(recordingPath), log.rate, stepHz, result.gapsMs, result.error);
  if (bound.empty()) return result;
  for (std::size_t i = 0; i + 1 < bound.size(); ++i) {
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
  result.firstStartAfterFrameMs = (SampleMicros(log, bound.front()) - *frame) / 1000.0;
  return result;
}

ToneSteps MeasureRecordedToneSteps(const std::string& recordingPath, int rate,
                                   const std::vector<int>& stepHz, const std::string& logPath) {
  ToneSteps result;
  if (rate <= 0 || stepHz.size() < 2) {
    result.error = "no rate or no steps";
    return result;
  }
  const std::vector<double> bound =
      FindStepBounds(ReadSamples(recordingPath), rate, stepHz, result.gapsMs, result.error);
  for (std::size_t i = 0; i + 1 < bound.size(); ++i) {
    result.lengthsMs.push_back(1000.0 * (bound[i + 1] - bound[i]) / rate);
  }
  // The device opens at the first tone; how long that took, and its first buffer after it.
  const Log log = ReadLog(logPath);
  for (const auto& [t, hz] : log.tones) {
    if (hz != stepHz.front()) continue;
    const auto open = std::lower_bound(log.opens.begin(), log.opens.end(), t);
    if (open != log.opens.end()) result.openAfterToneMs = (*open - t) / 1000.0;
    if (!log.buffers.empty())
      result.firstBufferAfterToneMs = (log.buffers.front().atMicros - t) / 1000.0;
    break;
  }
  return result;
}
