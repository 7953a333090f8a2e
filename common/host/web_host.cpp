// The web host: the 640 x 480 screen into the page's canvas, Emscripten's html5 key and mouse
// callbacks into the same events the desktop host gives, the browser's high-resolution clock,
// waits that hand control back to the browser (through ASYNCIFY), and the speaker as a Web
// Audio square wave. The page side of each of these is in web_host.js.
#include "common/host/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/host.h"
#include "common/host/keys.h"
#include "common/host/pixels.h"

extern "C" {
void glimmer_open();
int glimmer_present(const std::uint8_t* rgba);  // 1: the frame hold asks to keep this frame
double glimmer_now();
int glimmer_wait(double ms);  // below 0: until an input event; 1 when one ended the wait
void glimmer_wake();
void glimmer_canvas_point(long clientX, long clientY, int* x, int* y);
void glimmer_show_pointer(int visible);
void glimmer_tone(int hz);  // 0: silence
void glimmer_rest_speaker(int rest);
void glimmer_close();
void glimmer_set_icon(const std::uint8_t* rgba, int width, int height);
void glimmer_set_title(const char* title);
void glimmer_text_wanted(int wanted);
double glimmer_page_parameter(const char* name, double fallback);
}

namespace {

// Keys without a character, as the PC keyboard's scan codes; the names are the browser's.
int ScanCode(std::string_view key) {
  struct Named {
    std::string_view name;
    int scanCode;
  };
  static constexpr std::array<Named, 22> keys = {{
      {"ArrowUp", ScanUp},        {"ArrowLeft", ScanLeft},
      {"ArrowRight", ScanRight},  {"ArrowDown", ScanDown},
      {"Home", ScanHome},         {"End", ScanEnd},
      {"PageUp", ScanPageUp},     {"PageDown", ScanPageDown},
      {"Insert", ScanInsert},     {"Delete", ScanDelete},
      {"F1", ScanFunctionKey(1)}, {"F2", ScanFunctionKey(2)},
      {"F3", ScanFunctionKey(3)}, {"F4", ScanFunctionKey(4)},
      {"F5", ScanFunctionKey(5)}, {"F6", ScanFunctionKey(6)},
      {"F7", ScanFunctionKey(7)}, {"F8", ScanFunctionKey(8)},
      {"F9", ScanFunctionKey(9)}, {"F10", ScanFunctionKey(10)},
      {"F12", ScanF12},           {"Up", ScanUp},
  }};
  for (const Named& k : keys) {
    if (k.name == key) return k.scanCode;
  }
  return 0;
}

// The character of a key as the desktop host gives it: printable ASCII as typed, the control
// characters of Enter, Backspace, Tab and Escape, and Ctrl with a letter as 1-26. A control
// character carries no shift: the redo chord Ctrl+Shift+Z arrives as Ctrl+Y, as on the desktop.
int Character(const EmscriptenKeyboardEvent& e) {
  const std::string_view key = e.key;
  if (key == "Enter") return EnterKey;
  if (key == "Backspace") return BackspaceKey;
  if (key == "Tab") return TabKey;
  if (key == "Escape") return EscapeKey;
  if (key.size() != 1) return 0;
  const int c = static_cast<unsigned char>(key[0]);
  if (e.ctrlKey && !e.altKey) return CtrlLetter(c, e.shiftKey);
  return IsPrintableKey(c) ? c : 0;
}

class WebHost final : public Host {
 public:
  bool OpenDisplay() override;
  void CloseDisplay() override;
  void Present(const Surface& screen) override;
  void ShowPointer(bool visible) override { glimmer_show_pointer(visible ? 1 : 0); }
  bool NextEvent(HostEvent& event, std::int64_t timeoutMicros) override {
    return NextEventBy(event, NowMicros() + timeoutMicros);
  }
  bool NextEventBy(HostEvent& event, std::int64_t deadlineMicros) override;
  bool WaitEvent(HostEvent& event) override;
  std::int64_t NowMicros() override { return std::llround(glimmer_now() * 1000.0); }
  void StartTone(int hz) override { glimmer_tone(hz); }
  void StopTone() override { glimmer_tone(0); }
  void SetIcon(const std::uint8_t* colours, int width, int height) override;
  void SetTitle(const std::string& title) override { glimmer_set_title(title.c_str()); }
  // The page keeps the program's folder in the browser's storage: a name with a "/" would
  // leave it, and one that begins with a dot (".." among them) the folder does not keep.
  void TextWanted(bool wanted) override { glimmer_text_wanted(wanted ? 1 : 0); }
  bool TakesFileName(const std::string& name) override {
    return name.find('/') == std::string::npos && (name.empty() || name.front() != '.');
  }

  void Queue(const HostEvent& event) {
    if (!open_) return;  // the program has ended: nothing takes it
    pending_.push_back(event);
    glimmer_wake();
  }

 private:
  bool Take(HostEvent& event);
  [[noreturn]] static void HoldFrame();

  bool open_ = false;
  // The canvas's bytes are R, G, B, A in memory order.
  static constexpr PalettePixels colours_ = PalettePixelsIn(RgbaInMemory);
  std::array<std::uint32_t, ScreenWidth * ScreenHeight> rgba_{};
  std::deque<HostEvent> pending_;
};

WebHost* webHost = nullptr;

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
  const std::string_view key = e->key;
  // Full screen is the page's own (F11, Alt+Enter): it needs the browser's key event.
  if (key == "F11" || (e->altKey && key == "Enter")) return EM_FALSE;
  HostEvent event;
  event.kind = HostEvent::Kind::Key;
  if (const int c = Character(*e); c != 0) {
    event.character = static_cast<std::uint8_t>(c);
  } else if (const int scan = ScanCode(key); scan != 0) {
    event.scanCode = static_cast<std::uint8_t>(scan);
  } else {
    return EM_FALSE;
  }
  webHost->Queue(event);
  // The page does not act on the keys the programs read: a blank or an arrow would scroll it,
  // Ctrl+S or Ctrl+O would open the browser's own dialogs. The browser keeps the Ctrl keys
  // that act on the page or the tab as a whole (reload, address, new tab or window, close).
  const bool browserKey = e->ctrlKey && key.size() == 1 &&
                          std::string_view("rRlLtTnNwWqQ").find(key[0]) != std::string_view::npos;
  return browserKey ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  HostEvent event;
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    event.kind = HostEvent::Kind::PointerMove;
  } else if (e->button != 0) {
    return EM_FALSE;  // the left button only
  } else {
    event.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? HostEvent::Kind::ButtonDown
                                                    : HostEvent::Kind::ButtonUp;
  }
  glimmer_canvas_point(e->clientX, e->clientY, &event.x, &event.y);
  webHost->Queue(event);
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

bool WebHost::OpenDisplay() {
  if (open_) return true;
  glimmer_open();
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, OnKey);
  emscripten_set_mousedown_callback("#screen", nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(window, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, OnMouse);
  open_ = true;
  return true;
}

void WebHost::CloseDisplay() {
  if (!open_) return;
  open_ = false;
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback("#screen", nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(window, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, nullptr);
  pending_.clear();
  glimmer_tone(0);
  glimmer_close();
}

void WebHost::Present(const Surface& screen) {
  if (!open_) return;
  ToPixels(screen.pixels.data(), rgba_.size(), colours_, rgba_.data());
  if (glimmer_present(reinterpret_cast<const std::uint8_t*>(rgba_.data())) != 0) HoldFrame();
}

// The browser tests' seam in the host, the frame hold: a test sets Module.glimmer.stopAt
// (web_host.js) to a frame's number, and once that frame is on the canvas the program goes no
// further, so that the test reads the frame as it stands. The pages never set it.
void WebHost::HoldFrame() {
  for (;;) glimmer_wait(-1.0);
}

// The page's icon, in the tab and the bookmarks, as the window's on the desktop.
void WebHost::SetIcon(const std::uint8_t* colours, int width, int height) {
  if (colours == nullptr || width <= 0 || height <= 0) return;
  std::vector<std::uint32_t> rgba(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height));
  ToPixels(colours, rgba.size(), colours_, rgba.data());
  glimmer_set_icon(reinterpret_cast<const std::uint8_t*>(rgba.data()), width, height);
}

bool WebHost::Take(HostEvent& event) {
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

bool WebHost::NextEventBy(HostEvent& event, std::int64_t deadlineMicros) {
  const double deadline = static_cast<double>(deadlineMicros) / 1000.0;
  for (;;) {
    if (Take(event)) return true;
    const double left = deadline - glimmer_now();
    if (left <= 0.0) return false;
    glimmer_wait(left);
  }
}

// The browser wakes the program with its next key or mouse event; until then no timer runs.
bool WebHost::WaitEvent(HostEvent& event) {
  if (Take(event)) return true;
  glimmer_rest_speaker(1);
  glimmer_wait(-1.0);
  return Take(event);
}

}  // namespace

// The page's own input, as the host's events: a touch on the canvas as the pointer (kind 0 a
// move, 1 a press, 2 a release, at a screen pixel) and the text of the page's typing field as
// keys, each with its character.
extern "C" EMSCRIPTEN_KEEPALIVE void glimmer_pointer(int kind, int x, int y) {
  if (webHost == nullptr) return;
  HostEvent event;
  event.kind = kind == 1   ? HostEvent::Kind::ButtonDown
               : kind == 2 ? HostEvent::Kind::ButtonUp
                           : HostEvent::Kind::PointerMove;
  event.x = x;
  event.y = y;
  webHost->Queue(event);
}

extern "C" EMSCRIPTEN_KEEPALIVE void glimmer_typed(int character) {
  if (webHost == nullptr || character <= 0 || character > 126) return;
  HostEvent event;
  event.kind = HostEvent::Kind::Key;
  event.character = static_cast<std::uint8_t>(character);
  webHost->Queue(event);
}

Host& PageWebHost() {
  static WebHost host;
  webHost = &host;
  return host;
}

long PageParameter(const char* name, long fallback) {
  return static_cast<long>(glimmer_page_parameter(name, static_cast<double>(fallback)));
}
