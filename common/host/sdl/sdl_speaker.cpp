// The SDL2 host's speaker: a square wave through SDL audio, opened at the first tone and closed
// while the program waits for its user, SDL's audio quit with it: SDL's own drivers keep
// threads that wake the program while their subsystem lives (ALSA's looks for new devices ten
// times a second), whether a device is open or not.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/host/sdl/sdl_host_parts.h"

namespace sdl_host {

namespace {

// A short buffer: a frequency change is placed at its own sample, but one buffer after it
// was asked for, as each buffer stands for the moments just before its callback.
constexpr int AudioBufferSamples = 128;
constexpr double ToneAmplitude = 6000.0;  // of 32767: a moderate volume
// The speaker closes once the program waits for its user and no tone has sounded for this
// long; SDL's audio thread would otherwise keep waking to fill silent buffers.
constexpr std::int64_t SpeakerRestMicros = 1'000'000;

void Render(ToneGenerator& tone, Sint16* samples, int from, int to) {
  if (tone.hz <= 0) {
    std::fill(samples + from, samples + to, Sint16{0});
    tone.phase = 0.0;
    return;
  }
  const double step = std::min(static_cast<double>(tone.hz) / tone.rate, 0.5);
  for (int i = from; i < to; ++i) {
    samples[i] = static_cast<Sint16>(tone.phase < 0.5 ? ToneAmplitude : -ToneAmplitude);
    tone.phase += step;
    if (tone.phase >= 1.0) tone.phase -= 1.0;
  }
}

void FillTone(void* userdata, Uint8* stream, int length) {
  auto& tone = *static_cast<ToneGenerator*>(userdata);
  auto* samples = reinterpret_cast<Sint16*>(stream);
  const int count = length / static_cast<int>(sizeof(Sint16));
  const std::int64_t now = SteadyMicros();
  std::array<ToneChange, ToneGenerator::QueueSize> changes{};
  std::size_t taken = 0;
  {
    const std::lock_guard<std::mutex> guard(tone.lock);
    while (taken < tone.queuedCount && tone.queued[taken].atMicros <= now) {
      changes[taken] = tone.queued[taken];
      ++taken;
    }
    std::copy(tone.queued.begin() + static_cast<std::ptrdiff_t>(taken),
              tone.queued.begin() + static_cast<std::ptrdiff_t>(tone.queuedCount),
              tone.queued.begin());
    tone.queuedCount -= taken;
  }
  const double samplesPerMicro = tone.rate / 1e6;
  const double bufferStart = static_cast<double>(now) - count / samplesPerMicro;
  int at = 0;
  for (std::size_t i = 0; i < taken; ++i) {
    const double offset =
        std::round((static_cast<double>(changes[i].atMicros) - bufferStart) * samplesPerMicro);
    const int until = std::clamp(static_cast<int>(std::clamp(offset, 0.0, 1e9)), at, count);
    Render(tone, samples, at, until);
    tone.hz = changes[i].hz;
    at = until;
  }
  Render(tone, samples, at, count);
  if (tone.log != nullptr) tone.log->NoteBuffer({now, tone.samplesDone, count});
  tone.samplesDone += count;
}

}  // namespace

Speaker::Speaker(const std::string& name, bool sound, TimingLog& timing)
    : name_(name), sound_(sound), timing_(timing) {}

// The device opens at the first tone: a start shows its first frame without waiting for the
// sound system, and a program that never sounds (a game cut short before its fall, one that
// only waits) never opens it. An opening costs a few milliseconds, which the pauses' clock
// takes into the frame's pause. Without an audio device the program runs silent.
void Speaker::Open(bool windowOpen) {
  if (!sound_ || audio_ != 0 || audioFailed_ || !windowOpen) return;
  const SoundLibraryQuiet quiet;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    NoSound();
    return;
  }
  SDL_AudioSpec want{};
  want.freq = AudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = AudioBufferSamples;
  want.callback = FillTone;
  want.userdata = &tone_;
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ == 0) {
    NoSound();
    return;
  }
  // The device's thread is not running yet: the generator starts from the tone asked for last.
  tone_.rate = have.freq > 0 ? have.freq : AudioRate;
  tone_.hz = toneHz_;
  tone_.phase = 0.0;
  tone_.samplesDone = 0;
  tone_.queuedCount = 0;
  tone_.log = timing_.ForAudioThread();
  timing_.NoteSpeakerOpen();
  lastToneMicros_ = SteadyMicros();
  SDL_PauseAudioDevice(audio_, 0);
}

// Without a sound device the program runs silent, and says so once.
void Speaker::NoSound() {
  audioFailed_ = true;
  std::fprintf(stderr, "%s: playing without sound: %s\n", name_.c_str(), SDL_GetError());
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Close() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);  // its thread has ended when this returns
  audio_ = 0;
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Ask(int hz, bool windowOpen) {
  const std::int64_t now = SteadyMicros();
  timing_.NoteTone({now, hz});
  if (hz > 0 || toneHz_ > 0) lastToneMicros_ = now;
  toneHz_ = hz;
  if (audio_ == 0 && hz > 0) Open(windowOpen);
  if (audio_ != 0) tone_.Ask({now, hz});
}

std::int64_t Speaker::RestWhileWaiting() {
  if (audio_ == 0 || toneHz_ != 0) return -1;
  const std::int64_t rest = lastToneMicros_ + SpeakerRestMicros - SteadyMicros();
  if (rest > 0) return rest;
  Close();
  return -1;
}

void Speaker::Shut() {
  toneHz_ = 0;
  Close();
  audioFailed_ = false;
}

}  // namespace sdl_host
