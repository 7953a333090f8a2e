// The SDL2 host: a resizable window showing the 640 x 480 screen at a whole scale, letterboxed
// at 4:3 when resized; the system cursor as the pointer; the keyboard as characters and PC
// scan codes; the speaker as a square wave through SDL audio; waits that keep the window alive.
#include "common/device/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

#include "common/device/host.h"

namespace {

constexpr int AudioRate = 44100;
constexpr double ToneAmplitude = 6000.0;  // of 32767: a moderate volume

// The square wave, generated on SDL's audio thread from the frequency the program set.
struct ToneGenerator {
  std::atomic<int> hz{0};
  int rate = AudioRate;
  double phase = 0.0;  // audio thread only
};

void FillTone(void* userdata, Uint8* stream, int length) {
  auto& tone = *static_cast<ToneGenerator*>(userdata);
  auto* samples = reinterpret_cast<Sint16*>(stream);
  const int count = length / static_cast<int>(sizeof(Sint16));
  const int hz = tone.hz.load(std::memory_order_relaxed);
  if (hz <= 0) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
    tone.phase = 0.0;
    return;
  }
  const double step = std::min(static_cast<double>(hz) / tone.rate, 0.5);
  for (int i = 0; i < count; ++i) {
    samples[i] = static_cast<Sint16>(tone.phase < 0.5 ? ToneAmplitude : -ToneAmplitude);
    tone.phase += step;
    if (tone.phase >= 1.0) tone.phase -= 1.0;
  }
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
  if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return static_cast<int>(key.sym - SDLK_a) + 1;
  }
  return 0;
}

class SdlHost final : public Host {
 public:
  SdlHost(const char* name, int scale) : name_(name), fixedScale_(scale) {}
  ~SdlHost() override { CloseDisplay(); }
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  bool OpenDisplay() override;
  void CloseDisplay() override;
  void Present(const Surface& screen) override;
  void ShowPointer(bool visible) override { wantCursor_ = visible; }
  bool NextEvent(HostEvent& event, std::int64_t timeoutMicros) override;
  std::int64_t NowMicros() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void StartTone(int hz) override { tone_.hz.store(hz, std::memory_order_relaxed); }
  void StopTone() override { tone_.hz.store(0, std::memory_order_relaxed); }
  bool HasPointer() override { return window_ != nullptr; }

 private:
  static bool ShowsOnScreen();
  int ChooseScale() const;
  void OpenAudio();
  void ApplyCursor();
  void Redraw();
  void FitPicture();
  void ToggleFullScreen();
  void TakeSdlEvents();
  void Translate(const SDL_Event& sdl);
  void Deliver(HostEvent::Kind kind, int x, int y);
  void DeliverKey(int character, int scanCode);

  std::string name_;
  int fixedScale_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  ToneGenerator tone_;
  std::array<Uint32, 16> colours_{};
  bool wantCursor_ = false;
  bool cursorShown_ = true;
  bool fullScreen_ = false;
  bool hasFrame_ = false;
  std::deque<HostEvent> pending_;  // taken from SDL, not yet delivered
  std::int64_t lastPump_ = 0;      // when the window system was last asked for events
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
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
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
  SDL_RenderSetLogicalSize(renderer_, ScreenWidth, ScreenHeight);
  FitPicture();
  for (std::size_t i = 0; i < Palette.size(); ++i) {
    colours_[i] = 0xff000000u | (Uint32{Palette[i].r} << 16) | (Uint32{Palette[i].g} << 8) |
                  Uint32{Palette[i].b};
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  ApplyCursor();
  SDL_StartTextInput();
  OpenAudio();
  return true;
}

// Without an audio device the program runs silent.
void SdlHost::OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = AudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = FillTone;
  want.userdata = &tone_;
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ == 0) return;
  tone_.rate = have.freq > 0 ? have.freq : AudioRate;
  SDL_PauseAudioDevice(audio_, 0);
}

void SdlHost::CloseDisplay() {
  tone_.hz.store(0, std::memory_order_relaxed);
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  hasFrame_ = false;
  cursorShown_ = true;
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

bool SdlHost::NextEvent(HostEvent& event, std::int64_t timeoutMicros) {
  const std::int64_t deadline = NowMicros() + timeoutMicros;
  ApplyCursor();
  for (;;) {
    TakeSdlEvents();
    if (!pending_.empty()) {
      event = pending_.front();
      pending_.pop_front();
      return true;
    }
    const std::int64_t left = deadline - NowMicros();
    if (left <= 0) return false;
    // Whole milliseconds are waited on the window system's connection, so that an event
    // ends the wait at once and an idle wait costs no wake-ups; the rest is slept.
    if (left >= 1000 && window_ != nullptr) {
      SDL_Event sdl;
      const bool got = SDL_WaitEventTimeout(&sdl, static_cast<int>(left / 1000)) == 1;
      lastPump_ = NowMicros();  // the wait has asked the window system
      if (got) Translate(sdl);
      continue;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(left));
    lastPump_ = 0;  // after a sleep, always ask the window system
  }
}

}  // namespace

void UseSdlHost(const char* programName) { UseSdlHost(programName, 0); }

// The host lives as long as the process and is not destroyed as the process ends: the window
// system may be gone by then (Xlib ends the program from inside its handler for a lost
// connection), and closing a window through a dead connection never returns. Living on, the
// tone the audio thread reads also stays valid to the end.
void UseSdlHost(const char* programName, int scale) {
  static SdlHost* host = nullptr;
  delete host;  // a program that starts the host again (the bench) closes the old one
  host = new SdlHost(programName, scale);
  UseHost(*host);
}
