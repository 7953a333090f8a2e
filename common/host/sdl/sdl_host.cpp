// The SDL2 host: a resizable window showing the 640 x 480 screen at a whole scale, letterboxed
// at 4:3 when resized; the system cursor as the pointer; the keyboard as characters and PC
// scan codes; the speaker as a square wave through SDL audio, open only while the program is
// not waiting for its user; exact pauses and waits that sleep until the next event.
#include "common/host/sdl/sdl_host.h"

#include <SDL.h>
// Xlib, which SDL's window-system header brings, names a type Screen as the surface names its
// screen; the one is renamed while the header is read.
#define Screen XlibScreen
#include <SDL_syswm.h>
#undef Screen
#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/host/host.h"

namespace {

constexpr int AudioRate = 44100;
// A short buffer: a frequency change is placed at its own sample, but one buffer after it
// was asked for, as each buffer stands for the moments just before its callback.
constexpr int AudioBufferSamples = 128;
constexpr double ToneAmplitude = 6000.0;  // of 32767: a moderate volume
// The speaker closes once the program waits for its user and no tone has sounded for this
// long; SDL's audio thread would otherwise keep waking to fill silent buffers.
constexpr std::int64_t SpeakerRestMicros = 1'000'000;
// The last part of a pause is waited by watching the clock: a timed sleep overruns by a few
// tenths of a millisecond, which the short pauses of an animation would add up.
constexpr std::int64_t PauseSpinMicros = 500;

std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct ToneChange {
  std::int64_t atMicros = 0;
  int hz = 0;  // 0: silence
};

// What the host's timing log holds (GLIMMER_TIMING_LOG names its file): every frame shown,
// tone asked for and audio buffer filled, and the steps of the window's opening, on the
// program's own steady clock.
struct TimingLog {
  struct Stage {
    const char* name;  // "host": the host made, as the program starts; "video": SDL's video
                       // started; "window", "renderer"; "open": the window shown, blank
    std::int64_t atMicros;
  };
  struct Buffer {
    std::int64_t atMicros;     // when the callback ran
    std::int64_t firstSample;  // counted from the device's opening
    int samples;
  };
  bool on = false;
  std::vector<Stage> stages;         // main thread
  std::vector<std::int64_t> frames;  // main thread
  std::vector<ToneChange> tones;     // main thread
  std::vector<std::int64_t> opens;   // main thread: each device opening, samples count from 0
  std::vector<Buffer> buffers;       // audio thread while a device is open
};

// The square wave, generated on SDL's audio thread. Each frequency change is stamped with the
// moment the program asked for it; a buffer stands for the buffer's length of time before its
// callback, so every change lands at the sample of its own moment, one buffer late.
struct ToneGenerator {
  static constexpr std::size_t QueueSize = 64;
  std::mutex lock;
  std::array<ToneChange, QueueSize> queued{};  // under lock, in time order
  std::size_t queuedCount = 0;                 // under lock
  int rate = AudioRate;                        // set before the device starts
  // The audio thread's own, set before the device starts.
  int hz = 0;
  double phase = 0.0;
  std::int64_t samplesDone = 0;
  TimingLog* log = nullptr;

  void Ask(const ToneChange& change) {
    const std::lock_guard<std::mutex> guard(lock);
    if (queuedCount == QueueSize) --queuedCount;  // a stalled device: the latest change wins
    queued[queuedCount++] = change;
  }
};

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
  if (tone.log != nullptr) tone.log->buffers.push_back({now, tone.samplesDone, count});
  tone.samplesDone += count;
}

// A long read asks the window system for a close request every 10 ms at most: each asking
// costs a round trip to it.
constexpr std::int64_t CloseCheckMicros = 10'000;

// SIGINT and SIGTERM ask the program to end as its close button does. SDL's own handlers turn
// them into a quit event, which also ends a wait for the window system at once; the host
// notes which signal it was in a handler of its own, set over SDL's and calling it. The program
// then ends after the same clean shutdown as for its close button (tone off, window closed),
// and as it ends the signal is raised again with its default action, so that whoever started
// it sees it ended by that signal. A signal that was ignored when the program started (SIGINT
// in a shell's background job) stays ignored: SDL leaves it alone, and so does the host.
volatile std::sig_atomic_t endingSignal = 0;  // 0 while no signal asked for the end
std::array<void (*)(int), 2> sdlHandlers{};   // SDL's handlers of SIGINT and SIGTERM

constexpr std::array<int, 2> EndingSignals = {SIGINT, SIGTERM};

void NoteEndingSignal(int signal) {
  endingSignal = signal;
  void (*sdl)(int) = sdlHandlers[signal == SIGINT ? 0 : 1];
  if (sdl != nullptr) sdl(signal);
}

void RaiseEndingSignal() {
  const int signal = endingSignal;
  if (signal == 0) return;
  std::fflush(nullptr);
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(signal);
}

// After SDL_Init, which has set SDL's handlers where the signals were at their default.
void NoteEndingSignals() {
  static bool noting = false;
  if (noting) return;
  noting = true;
  for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
    struct sigaction before {};
    if (sigaction(EndingSignals[i], nullptr, &before) != 0) continue;
    if (before.sa_handler == SIG_IGN || (before.sa_flags & SA_SIGINFO) != 0) continue;
    if (before.sa_handler != SIG_DFL) sdlHandlers[i] = before.sa_handler;
    struct sigaction noted {};
    noted.sa_handler = NoteEndingSignal;
    sigemptyset(&noted.sa_mask);
    sigaction(EndingSignals[i], &noted, nullptr);
  }
  std::atexit(RaiseEndingSignal);
}

// Keys without a character, as the PC keyboard's scan codes.
int ScanCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return 72;
    case SDLK_LEFT:
      return 75;
    case SDLK_RIGHT:
      return 77;
    case SDLK_DOWN:
      return 80;
    case SDLK_HOME:
      return 71;
    case SDLK_END:
      return 79;
    case SDLK_PAGEUP:
      return 73;
    case SDLK_PAGEDOWN:
      return 81;
    case SDLK_INSERT:
      return 82;
    case SDLK_DELETE:
      return 83;
    case SDLK_F12:
      return 134;
    default:
      if (key >= SDLK_F1 && key <= SDLK_F10) return 59 + static_cast<int>(key - SDLK_F1);
      return 0;
  }
}

// Keys whose character SDL sends no text for: control characters.
int ControlCharacter(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_ESCAPE:
      return 27;
    default:
      break;
  }
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & (KMOD_ALT | KMOD_MODE)) != 0;
  // A control character carries no shift; the desktop's redo chord Ctrl+Shift+Z is the same
  // command as Ctrl+Y and arrives as its character.
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  if (ctrl && !alt && shift && key.sym == SDLK_z) return 'y' - 'a' + 1;
  if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return static_cast<int>(key.sym - SDLK_a) + 1;
  }
  return 0;
}

class SdlHost final : public Host {
 public:
  SdlHost(const char* name, int scale, bool sound)
      : name_(name), fixedScale_(scale), sound_(sound) {
    timing_.on = std::getenv("GLIMMER_TIMING_LOG") != nullptr;
    if (timing_.on) timing_.buffers.reserve(1u << 16);
    NoteStage("host");
  }
  ~SdlHost() override { CloseDisplay(); }
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  bool OpenDisplay() override;
  void CloseDisplay() override;
  void Present(const Surface& screen) override;
  void ShowPointer(bool visible) override { wantCursor_ = visible; }
  bool NextEvent(HostEvent& event, std::int64_t timeoutMicros) override;
  bool NextEventBy(HostEvent& event, std::int64_t deadlineMicros) override;
  bool WaitEvent(HostEvent& event) override;
  void WakeSpeaker() override;
  std::int64_t NowMicros() override { return SteadyMicros(); }
  void StartTone(int hz) override { AskTone(hz); }
  void StopTone() override { AskTone(0); }
  bool HasPointer() override { return window_ != nullptr; }
  void SetIcon(const std::uint8_t* colours, int width, int height) override {
    icon_.assign(colours, colours + static_cast<std::ptrdiff_t>(width) * height);
    iconWidth_ = width;
    iconHeight_ = height;
  }
  void SetTitle(const std::string& title) override {
    name_ = title;
    if (window_ != nullptr) SDL_SetWindowTitle(window_, name_.c_str());
  }
  bool CloseRequested() override;

 private:
  static bool ShowsOnScreen();
  static bool InitVideo();
  int ChooseScale() const;
  void OpenSpeaker();
  void NoSound();
  void CloseSpeaker();
  void AskTone(int hz);
  void WriteTimingLog();
  void NoteStage(const char* name) {
    if (timing_.on) timing_.stages.push_back({name, SteadyMicros()});
  }
  void ApplyCursor();
  void ApplyIcon();
  void Redraw();
  void FitPicture();
  void ToggleFullScreen();
  void TakeSdlEvents();
  bool TakePendingEvent(HostEvent& event);
  void WaitOnWindow(std::int64_t micros);
  void Translate(const SDL_Event& sdl);
  void Deliver(HostEvent::Kind kind, int x, int y);
  void DeliverKey(int character, int scanCode);

  std::string name_;  // the window's title
  int fixedScale_;
  bool sound_;  // whether the program sounds a tone at all
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  bool audioFailed_ = false;  // no audio device answered: the program runs silent
  ToneGenerator tone_;
  int toneHz_ = 0;                   // the tone the program asked for last
  std::int64_t lastToneMicros_ = 0;  // when a tone last sounded
  TimingLog timing_;
  std::array<Uint32, 16> colours_{};
  std::vector<std::uint8_t> icon_;  // palette colours of the window's icon
  int iconWidth_ = 0;
  int iconHeight_ = 0;
  bool wantCursor_ = false;
  bool cursorShown_ = true;
  bool fullScreen_ = false;
  bool hasFrame_ = false;
  bool signalHeard_ = false;       // the ending signal is in pending_ as a close request
  std::deque<HostEvent> pending_;  // taken from SDL, not yet delivered
  std::int64_t lastPump_ = 0;      // when the window system was last asked for events
  int connection_ = -1;            // the X connection's file descriptor; -1 on other systems
};

// libasound, which SDL tries for sound, tells of a machine without a sound card in eight lines
// of its own on stderr; while the speaker opens they are left out, the host saying it in one.
// Its own reporting comes back afterwards.
class AlsaQuiet {
 public:
  AlsaQuiet() { SetHandler(Ignore); }
  ~AlsaQuiet() { SetHandler(nullptr); }
  AlsaQuiet(const AlsaQuiet&) = delete;
  AlsaQuiet& operator=(const AlsaQuiet&) = delete;

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  static void Ignore(const char*, int, const char*, int, const char*, ...) {}
  // libasound's snd_lib_error_set_handler, when SDL has brought the library in; nullptr gives
  // back its own handler.
  static void SetHandler(Handler handler) {
    void* set = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler");
    if (set != nullptr) reinterpret_cast<int (*)(Handler)>(set)(handler);
  }
};

// Without a desktop SDL falls back to a video driver that draws nowhere; the program would then
// run unseen. Those drivers are taken only when asked for by name (benchmarks, tests).
bool SdlHost::ShowsOnScreen() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
         std::strcmp(driver, "dummy") != 0;
}

// SDL opens the window system's input method as it starts, in the locale the environment
// names. The programs take 7-bit ASCII only, which the C locale's input method gives as well
// (dead keys followed by a space included), and its compose table is a twelfth the size of a
// UTF-8 locale's: reading that one was the largest part of the start before the first frame.
// The environment is as it was once SDL has started; no other thread runs yet.
bool SdlHost::InitVideo() {
  const char* given = std::getenv("LC_ALL");
  const std::string saved = given != nullptr ? given : "";
  setenv("LC_ALL", "C", 1);
  const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (given != nullptr) {
    setenv("LC_ALL", saved.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  return started;
}

int SdlHost::ChooseScale() const {
  if (fixedScale_ > 0) return fixedScale_;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / ScreenWidth, usable.h / ScreenHeight));
}

bool SdlHost::OpenDisplay() {
  if (window_ != nullptr) return true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!InitVideo()) return false;
  NoteStage("video");
  NoteEndingSignals();
  if (!ShowsOnScreen()) {
    SDL_Quit();
    return false;
  }

  const int scale = ChooseScale();
  const int width = ScreenWidth * scale;
  const int height = ScreenHeight * scale;
  // Centred in the desktop's usable area; a window that fills it lands at its origin.
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    x = usable.x + std::max(0, (usable.w - width) / 2);
    y = usable.y + std::max(0, (usable.h - height) / 2);
  }
  window_ = SDL_CreateWindow(name_.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    SDL_Quit();
    return false;
  }
  NoteStage("window");
  // The picture is one 640 x 480 image scaled by a whole number: SDL's software renderer does
  // that cheaply and spares the program an OpenGL stack, which costs tens of megabytes and a
  // tenth of a second at start-up. SDL_RENDER_DRIVER in the environment still chooses another.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ != nullptr) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 ScreenWidth, ScreenHeight);
  }
  if (texture_ == nullptr) {
    CloseDisplay();
    return false;
  }
  NoteStage("renderer");
  SDL_RenderSetLogicalSize(renderer_, ScreenWidth, ScreenHeight);
  // A window smaller than the screen would have to shrink it, losing lines of the picture.
  SDL_SetWindowMinimumSize(window_, ScreenWidth, ScreenHeight);
  FitPicture();
  for (std::size_t i = 0; i < Palette.size(); ++i) {
    colours_[i] = 0xff000000u | (Uint32{Palette[i].r} << 16) | (Uint32{Palette[i].g} << 8) |
                  Uint32{Palette[i].b};
  }
  ApplyIcon();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  ApplyCursor();
  SDL_StartTextInput();
  SDL_SysWMinfo system;
  SDL_VERSION(&system.version);
  if (SDL_GetWindowWMInfo(window_, &system) == SDL_TRUE && system.subsystem == SDL_SYSWM_X11) {
    connection_ = ConnectionNumber(system.info.x11.display);
  }
  NoteStage("open");
  return true;
}

void SdlHost::ApplyIcon() {
  if (icon_.empty()) return;
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, iconWidth_, iconHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  for (int y = 0; y < iconHeight_; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < iconWidth_; ++x) {
      row[x] = colours_[icon_[static_cast<std::size_t>(y) * iconWidth_ + x] & 15u];
    }
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

// The speaker opens at the first pause after the program waited for its user (or started), so
// that a start shows its first frame without waiting for the sound system. Without an audio
// device the program runs silent.
void SdlHost::OpenSpeaker() {
  if (!sound_ || audio_ != 0 || audioFailed_ || window_ == nullptr) return;
  const AlsaQuiet quiet;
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
  tone_.log = timing_.on ? &timing_ : nullptr;
  if (timing_.on) timing_.opens.push_back(NowMicros());
  lastToneMicros_ = NowMicros();
  SDL_PauseAudioDevice(audio_, 0);
}

// Without a sound device the program runs silent, and says so once.
void SdlHost::NoSound() {
  audioFailed_ = true;
  std::fprintf(stderr, "%s: playing without sound: %s\n", name_.c_str(), SDL_GetError());
}

void SdlHost::CloseSpeaker() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);  // its thread has ended when this returns
  audio_ = 0;
}

void SdlHost::WakeSpeaker() { OpenSpeaker(); }

void SdlHost::AskTone(int hz) {
  const std::int64_t now = NowMicros();
  if (timing_.on) timing_.tones.push_back({now, hz});
  if (hz > 0 || toneHz_ > 0) lastToneMicros_ = now;
  toneHz_ = hz;
  if (audio_ == 0 && hz > 0) OpenSpeaker();  // a tone without a pause before it
  if (audio_ != 0) tone_.Ask({now, hz});
}

// The timing log, written as the display closes: one line per record, times in microseconds.
void SdlHost::WriteTimingLog() {
  const char* path = std::getenv("GLIMMER_TIMING_LOG");
  if (!timing_.on || path == nullptr) return;
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) return;
  std::fprintf(file, "rate %d\n", tone_.rate);
  for (const TimingLog::Stage& stage : timing_.stages)
    std::fprintf(file, "stage %s %lld\n", stage.name, static_cast<long long>(stage.atMicros));
  for (const std::int64_t t : timing_.frames)
    std::fprintf(file, "frame %lld\n", static_cast<long long>(t));
  for (const ToneChange& c : timing_.tones) {
    std::fprintf(file, "tone %lld %d\n", static_cast<long long>(c.atMicros), c.hz);
  }
  for (const std::int64_t t : timing_.opens)
    std::fprintf(file, "open %lld\n", static_cast<long long>(t));
  for (const TimingLog::Buffer& b : timing_.buffers) {
    std::fprintf(file, "buffer %lld %lld %d\n", static_cast<long long>(b.atMicros),
                 static_cast<long long>(b.firstSample), b.samples);
  }
  std::fclose(file);
  timing_.stages.clear();
  timing_.frames.clear();
  timing_.tones.clear();
  timing_.opens.clear();
  timing_.buffers.clear();
}

void SdlHost::CloseDisplay() {
  toneHz_ = 0;
  CloseSpeaker();
  WriteTimingLog();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  connection_ = -1;
  hasFrame_ = false;
  cursorShown_ = true;
  audioFailed_ = false;
  pending_.clear();
}

// A visibility change waits for the next frame or poll, so that a hide, a drawing and a show
// with nothing shown in between never make the pointer blink.
void SdlHost::ApplyCursor() {
  if (window_ == nullptr || wantCursor_ == cursorShown_) return;
  SDL_ShowCursor(wantCursor_ ? SDL_ENABLE : SDL_DISABLE);
  cursorShown_ = wantCursor_;
}

// Whole scales while the window holds the screen at least once; smaller windows shrink it.
void SdlHost::FitPicture() {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_RenderSetIntegerScale(renderer_,
                            w >= ScreenWidth && h >= ScreenHeight ? SDL_TRUE : SDL_FALSE);
}

void SdlHost::Redraw() {
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlHost::Present(const Surface& screen) {
  if (texture_ == nullptr) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  const std::uint8_t* from = screen.pixels.data();
  for (int y = 0; y < ScreenHeight; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
    for (int x = 0; x < ScreenWidth; ++x) row[x] = colours_[*from++ & 15u];
  }
  SDL_UnlockTexture(texture_);
  hasFrame_ = true;
  ApplyCursor();
  Redraw();
  if (timing_.on) timing_.frames.push_back(NowMicros());
}

void SdlHost::ToggleFullScreen() {
  fullScreen_ = !fullScreen_;
  SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlHost::Deliver(HostEvent::Kind kind, int x, int y) {
  HostEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  pending_.push_back(event);
}

void SdlHost::DeliverKey(int character, int scanCode) {
  HostEvent event;
  event.kind = HostEvent::Kind::Key;
  event.character = static_cast<std::uint8_t>(character);
  event.scanCode = static_cast<std::uint8_t>(scanCode);
  pending_.push_back(event);
}

void SdlHost::Translate(const SDL_Event& sdl) {
  switch (sdl.type) {
    case SDL_QUIT:
      Deliver(HostEvent::Kind::Quit, 0, 0);
      return;
    case SDL_WINDOWEVENT:
      if (sdl.window.event == SDL_WINDOWEVENT_CLOSE) {
        Deliver(HostEvent::Kind::Quit, 0, 0);
      } else if (sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        FitPicture();
        if (hasFrame_) Redraw();
      } else if (sdl.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (hasFrame_) Redraw();
      }
      return;
    case SDL_MOUSEMOTION:
      Deliver(HostEvent::Kind::PointerMove, sdl.motion.x, sdl.motion.y);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (sdl.button.button != SDL_BUTTON_LEFT) return;
      Deliver(
          sdl.type == SDL_MOUSEBUTTONDOWN ? HostEvent::Kind::ButtonDown : HostEvent::Kind::ButtonUp,
          sdl.button.x, sdl.button.y);
      return;
    case SDL_TEXTINPUT:
      // Characters as the keyboard layout types them, 7-bit ASCII only (every byte of a longer
      // UTF-8 sequence has its top bit set). SDL sends no text for control characters; those
      // come from SDL_KEYDOWN, so no key is queued twice.
      for (const char* c = sdl.text.text; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte >= 32 && byte < 127) DeliverKey(byte, 0);
      }
      return;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = sdl.key.keysym;
      const bool alt = (key.mod & KMOD_ALT) != 0;
      if (key.sym == SDLK_F11 || (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER))) {
        if (sdl.key.repeat == 0) ToggleFullScreen();
        return;
      }
      if (const int ch = ControlCharacter(key); ch != 0) {
        DeliverKey(ch, 0);
      } else if (const int scan = ScanCode(key.sym); scan != 0) {
        DeliverKey(0, scan);
      }
      return;
    }
    default:
      return;
  }
}

// Takes what SDL has queued. The window system is asked for new events at most every quarter
// millisecond: a program that polls keys and pointer one after the other then asks it once per
// poll wait rather than several times, which keeps a waiting program's load low.
void SdlHost::TakeSdlEvents() {
  if (window_ == nullptr) return;
  const std::int64_t now = NowMicros();
  if (now - lastPump_ >= 250) {
    SDL_PumpEvents();
    lastPump_ = now;
  }
  SDL_Event sdl;
  while (pending_.empty() &&
         SDL_PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    Translate(sdl);
  }
}

bool SdlHost::TakePendingEvent(HostEvent& event) {
  if (endingSignal != 0 && !signalHeard_) {
    signalHeard_ = true;
    HostEvent quit;
    quit.kind = HostEvent::Kind::Quit;
    pending_.push_front(quit);  // before whatever else waits: the program is to end
  }
  TakeSdlEvents();
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

// Waits at most micros (below 0: without a limit) for the window system's next event. On X
// the host polls the connection itself, to the microsecond: SDL's own timed wait leaves a
// wake-up addressed to the window behind when its time runs out, which SDL then sends through
// a second connection, and a window closed meanwhile turns that into a fatal X error at the
// program's end. Elsewhere SDL waits, in whole milliseconds, and the rest is slept.
void SdlHost::WaitOnWindow(std::int64_t micros) {
  if (connection_ >= 0) {
    // The ending signals are held from before the look at the queue until the poll, which
    // lets them in: one that comes in between ends the poll instead of being missed by it.
    sigset_t ending;
    sigset_t before;
    sigemptyset(&ending);
    for (const int signal : EndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    SDL_PumpEvents();  // reads what came and sends what is queued
    lastPump_ = NowMicros();
    if (endingSignal == 0 && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE) {
      pollfd ready{connection_, POLLIN, 0};
      const timespec limit{static_cast<time_t>(micros / 1'000'000),
                           static_cast<long>(micros % 1'000'000 * 1000)};
      ppoll(&ready, 1, micros < 0 ? nullptr : &limit, &before);
      lastPump_ = 0;  // after the wait, always ask the window system
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return;
  }
  if (window_ != nullptr && (micros < 0 || micros >= 1000)) {
    SDL_Event sdl;
    const int ms = micros < 0 ? -1 : static_cast<int>(micros / 1000);
    const bool got = SDL_WaitEventTimeout(&sdl, ms) == 1;
    lastPump_ = NowMicros();  // the wait has asked the window system
    if (got) Translate(sdl);
    return;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(std::max<std::int64_t>(micros, 0)));
  lastPump_ = 0;  // after a sleep, always ask the window system
}

bool SdlHost::CloseRequested() {
  if (endingSignal != 0) return true;
  if (std::any_of(pending_.begin(), pending_.end(),
                  [](const HostEvent& e) { return e.kind == HostEvent::Kind::Quit; })) {
    return true;
  }
  if (window_ == nullptr) return false;
  const std::int64_t now = NowMicros();
  if (now - lastPump_ >= CloseCheckMicros) {
    SDL_PumpEvents();
    lastPump_ = now;
  }
  if (SDL_HasEvent(SDL_QUIT) == SDL_TRUE) return true;
  std::array<SDL_Event, 16> window{};
  const int count = SDL_PeepEvents(window.data(), static_cast<int>(window.size()), SDL_PEEKEVENT,
                                   SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  return std::any_of(window.begin(), window.begin() + std::max(count, 0),
                     [](const SDL_Event& e) { return e.window.event == SDL_WINDOWEVENT_CLOSE; });
}

bool SdlHost::NextEvent(HostEvent& event, std::int64_t timeoutMicros) {
  const std::int64_t deadline = NowMicros() + timeoutMicros;
  ApplyCursor();
  for (;;) {
    if (TakePendingEvent(event)) return true;
    const std::int64_t left = deadline - NowMicros();
    if (left <= 0) return false;
    WaitOnWindow(left);
  }
}

// A pause sleeps until shortly before its end and watches the clock for the rest, so that it
// ends on time to a few microseconds; events that come meanwhile end the sleep as they come.
bool SdlHost::NextEventBy(HostEvent& event, std::int64_t deadlineMicros) {
  ApplyCursor();
  for (;;) {
    if (TakePendingEvent(event)) return true;
    const std::int64_t left = deadlineMicros - NowMicros();
    if (left <= 0) return false;
    if (left > PauseSpinMicros) {
      WaitOnWindow(left - PauseSpinMicros);
      continue;
    }
    while (NowMicros() < deadlineMicros) {
      // watching the clock: under half a millisecond
    }
    return false;
  }
}

// Sleeps on the window system's connection until an event comes. The speaker stays open while
// a tone sounds and for a second after it, then closes, so that nothing wakes the program
// until its user does something.
bool SdlHost::WaitEvent(HostEvent& event) {
  ApplyCursor();
  for (;;) {
    if (TakePendingEvent(event)) return true;
    if (window_ == nullptr) {
      std::this_thread::sleep_for(std::chrono::microseconds(IdleWaitStepMicros));
      return false;
    }
    std::int64_t limit = -1;  // none
    if (audio_ != 0 && toneHz_ == 0) {
      const std::int64_t rest = lastToneMicros_ + SpeakerRestMicros - NowMicros();
      if (rest <= 0) {
        CloseSpeaker();
      } else {
        limit = rest;
      }
    }
    WaitOnWindow(limit);
  }
}

// The host lives as long as the process and is not destroyed as the process ends: the window
// system may be gone by then (Xlib ends the program from inside its handler for a lost
// connection), and closing a window through a dead connection never returns. Living on, the
// tone the audio thread reads also stays valid to the end.
void InstallSdlHost(const char* programName, int scale, bool sound) {
  static SdlHost* host = nullptr;
  delete host;  // a program that starts the host again (the bench) closes the old one
  host = new SdlHost(programName, scale, sound);
  UseHost(*host);
}

}  // namespace

void UseSdlHost(const char* programName) { UseSdlHost(programName, 0); }

void UseSdlHostWithoutSound(const char* programName) { InstallSdlHost(programName, 0, false); }

void UseSdlHost(const char* programName, int scale) { InstallSdlHost(programName, scale, true); }
