// The SDL2 host's timing log, for the bench: kept only when GLIMMER_TIMING_LOG names a file,
// and written there as the display closes, one line per record, times in microseconds.
#include <cstdio>
#include <cstdlib>

#include "common/host/sdl/sdl_host_parts.h"

namespace sdl_host {

TimingLog::TimingLog() {
  on_ = std::getenv("GLIMMER_TIMING_LOG") != nullptr;
  if (on_) buffers_.reserve(1u << 16);
}

void TimingLog::Write(int audioRate) {
  const char* path = std::getenv("GLIMMER_TIMING_LOG");
  if (!on_ || path == nullptr) return;
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) return;
  std::fprintf(file, "rate %d\n", audioRate);
  for (const Stage& stage : stages_)
    std::fprintf(file, "stage %s %lld\n", stage.name, static_cast<long long>(stage.atMicros));
  for (const std::int64_t t : frames_)
    std::fprintf(file, "frame %lld\n", static_cast<long long>(t));
  for (const ToneChange& c : tones_) {
    std::fprintf(file, "tone %lld %d\n", static_cast<long long>(c.atMicros), c.hz);
  }
  for (const std::int64_t t : opens_) std::fprintf(file, "open %lld\n", static_cast<long long>(t));
  for (const Buffer& b : buffers_) {
    std::fprintf(file, "buffer %lld %lld %d\n", static_cast<long long>(b.atMicros),
                 static_cast<long long>(b.firstSample), b.samples);
  }
  std::fclose(file);
  stages_.clear();
  frames_.clear();
  tones_.clear();
  opens_.clear();
  buffers_.clear();
}

}  // namespace sdl_host
