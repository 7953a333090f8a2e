// The SDL2 host's services, one to a file, and the host that holds them; private to
// common/host/sdl. The window, its frames and the waits for its events are the host itself
// (sdl_window.cpp, sdl_events.cpp); the speaker (sdl_speaker.cpp), the ending signals
// (sdl_signals.cpp) and the timing log (sdl_timing_log.cpp) are its parts.
#pragma once

#include <SDL.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "common/host/host.h"
#include "common/host/sdl/sdl_host.h"
#include "common/host/sdl/window_picture.h"

namespace sdl_host {

// The host's clock: microseconds of the steady clock.
inline std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The rate asked of the audio device; the device may give another.
constexpr int AudioRate = 44100;

struct ToneChange {
  std::int64_t atMicros = 0;
  int hz = 0;  // 0: silence
};

// The bench's seam in the host, its timing log: every frame shown, tone asked for and audio
// buffer filled, and the steps of the window's opening, on the program's own steady clock.
// It is kept only when GLIMMER_TIMING_LOG names a file, which tools/bench and bench/ do; the
// programs run without, and then every note below is a test of one flag.
class TimingLog {
 public:
  struct Stage {
    const char* name;  // "host": the host made, as the program starts; "video": SDL's video
                       // started; "window": the window made, hidden; "open": ready to draw;
                       // "drawn": the first frame drawn into the window's pixels; "shown":
                       // the window shown, its first frame pushed to it
    std::int64_t atMicros;
  };
  struct Buffer {
    std::int64_t atMicros;     // when the callback ran
    std::int64_t firstSample;  // counted from the device's opening
    int samples;
  };
  TimingLog();
  // On the main thread.
  void NoteStage(const char* name) {
    if (on_) stages_.push_back({name, SteadyMicros()});
  }
  void NoteFrame() {
    if (on_) frames_.push_back(SteadyMicros());
  }
  void NoteTone(const ToneChange& change) {
    if (on_) tones_.push_back(change);
  }
  void NoteSpeakerOpen() {
    if (on_) opens_.push_back(SteadyMicros());
  }
  // The log the audio thread notes its buffers in while a device is open: nullptr when off.
  TimingLog* ForAudioThread() { return on_ ? this : nullptr; }
  void NoteBuffer(const Buffer& buffer) { buffers_.push_back(buffer); }
  // Writes the file GLIMMER_TIMING_LOG names, one line per record, and forgets the records.
  void Write(int audioRate);

 private:
  bool on_ = false;
  std::vector<Stage> stages_;
  std::vector<std::int64_t> frames_;
  std::vector<ToneChange> tones_;
  std::vector<std::int64_t> opens_;  // each device opening, its samples counted from 0
  std::vector<Buffer> buffers_;      // audio thread while a device is open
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

// The speaker: a square wave through an SDL audio device, opened at the first tone, closed
// while the program waits for its user, and never opened for a program that sounds no tone.
class Speaker {
 public:
  // The speaker of the program titled `name` (its messages say so), which sounds tones when
  // `sound`; the timing log, when on, records its tones, openings and buffers.
  Speaker(const std::string& name, bool sound, TimingLog& timing);
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // The tone the program asks for (0: silence), stamped with the moment it asked. A tone
  // opens the device when none is open and none failed, and a window is open.
  void Ask(int hz, bool windowOpen);
  // How long the speaker may stay open while the program waits for its user: open while a
  // tone sounds and for a second after it; then it closes. -1: no limit.
  std::int64_t RestWhileWaiting();
  // As the display closes: silence, the device closed, a failure forgotten.
  void Shut();
  int Rate() const { return tone_.rate; }

 private:
  void Open(bool windowOpen);
  void NoSound();
  void Close();

  const std::string& name_;
  bool sound_;
  TimingLog& timing_;
  SDL_AudioDeviceID audio_ = 0;
  bool audioFailed_ = false;  // no audio device answered: the program runs silent
  ToneGenerator tone_;
  int toneHz_ = 0;                   // the tone the program asked for last
  std::int64_t lastToneMicros_ = 0;  // when a tone last sounded
};

// SIGINT and SIGTERM as the close button: noted once SDL has started, heard by the waits
// (sdl_signals.cpp). On Windows, Ctrl+C, Ctrl+Break and the console's close, which Windows
// tells a program attached to a console, as SIGINT (sdl_signals_windows.cpp).
void NoteEndingSignals();
bool EndingSignalCame();
#ifndef _WIN32
sigset_t EndingSignalSet();  // what the wait on the X connection holds back until it waits
#endif

// The sound library kept from telling of a missing sound card on its own while the speaker
// opens, the speaker saying it in one line (sdl_sound_quiet.cpp); Windows' says nothing.
class SoundLibraryQuiet {
 public:
  SoundLibraryQuiet();
  // The POSIX side's gives the library its own reporting back.
  ~SoundLibraryQuiet();  // NOLINT(performance-trivially-destructible)
  SoundLibraryQuiet(const SoundLibraryQuiet&) = delete;
  SoundLibraryQuiet& operator=(const SoundLibraryQuiet&) = delete;
};

// The window system's connection that the host waits on itself, as a file descriptor; -1
// where SDL waits (sdl_window_system.cpp, sdl_window_system_windows.cpp).
int WindowSystemConnection(SDL_Window* window);
// Whether a window manager makes windows full screen; where none does (a bare X server),
// the host does it itself.
bool WindowManagerDoesFullScreen(SDL_Window* window);

class SdlHost final : public Host {
 public:
  SdlHost(const char* name, SdlWindowOptions window, bool sound);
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
  std::int64_t NowMicros() override { return SteadyMicros(); }
  void StartTone(int hz) override { speaker_.Ask(hz, window_ != nullptr); }
  void StopTone() override { speaker_.Ask(0, window_ != nullptr); }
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
  // sdl_window.cpp: the window and its frames.
  static bool ShowsOnScreen();
  // sdl_window_system.cpp: SDL's video started for the window system.
  static bool InitVideo();
  int ChooseScale() const;
  void ApplyCursor();
  void ApplyIcon();
  bool DrawPicture(const ScreenPixels& pixels);
  void PushPicture();
  void DrawWhole();
  void Redraw();
  void SetFullScreen(bool on);
  // sdl_events.cpp: the events and the waits for them.
  void TakeSdlEvents();
  bool TakePendingEvent(HostEvent& event);
  void WaitOnWindow(std::int64_t micros);
  // sdl_window_system.cpp: the wait on the window system's connection.
  void WaitOnConnection(std::int64_t micros);
  void Translate(const SDL_Event& sdl);
  void Deliver(HostEvent::Kind kind, int x, int y);
  void DeliverKey(int character, int scanCode);

  std::string name_;  // the window's title
  SdlWindowOptions options_;
  TimingLog timing_;
  Speaker speaker_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* windowPixels_ = nullptr;  // the window's surface, as last drawn into
  SDL_Surface* shadow_ = nullptr;        // 32-bit pixels for a window whose own are not
  WindowPicture picture_;
  std::vector<SDL_Rect> pushed_;      // the rectangles of the last frame drawn
  std::array<Uint32, 16> colours_{};  // the palette in the pixels' format
  bool windowShown_ = false;
  std::vector<std::uint8_t> icon_;  // palette colours of the window's icon
  int iconWidth_ = 0;
  int iconHeight_ = 0;
  bool wantCursor_ = false;
  bool cursorShown_ = true;
  bool fullScreen_ = false;
  bool ownFullScreen_ = false;  // full screen made by the host: no window manager does it
  SDL_Rect windowed_{};         // the window as it was before full screen
  bool hasFrame_ = false;
  bool signalHeard_ = false;       // the ending signal is in pending_ as a close request
  std::deque<HostEvent> pending_;  // taken from SDL, not yet delivered
  std::int64_t lastPump_ = 0;      // when the window system was last asked for events
  int connection_ = -1;            // the X connection's file descriptor; -1 on other systems
};

}  // namespace sdl_host
