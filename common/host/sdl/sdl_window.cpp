// The SDL2 host: a resizable window showing the 640 x 480 screen at the largest whole scale
// that fits it, centred (window_picture.cpp), full screen by the window manager or, without
// one, by itself; the system cursor as the pointer; the keyboard as characters and PC scan
// codes (sdl_events.cpp); the speaker as a square wave through SDL audio, opened at the first
// tone and closed while the program waits for its user (sdl_speaker.cpp); exact pauses and
// waits that sleep until the next event (sdl_events.cpp). This file: the window, its frames
// and the host's installing.
#include "common/host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/host/host.h"
#include "common/host/pixels.h"
#include "common/host/sdl/sdl_host_parts.h"

namespace sdl_host {

SdlHost::SdlHost(const char* name, SdlWindowOptions window, bool sound)
    : name_(name), options_(window), speaker_(name_, sound, timing_) {
  timing_.NoteStage("host");
}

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
  if (options_.scale > 0) return options_.scale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / ScreenWidth, usable.h / ScreenHeight));
}

bool SdlHost::OpenDisplay() {
  if (window_ != nullptr) return true;
  // The picture is drawn into the window's own pixels by the host itself, in software: no
  // OpenGL stack, which costs tens of megabytes and a tenth of a second at start-up.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!InitVideo()) return false;
  timing_.NoteStage("video");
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
  // Hidden until its first frame is drawn, so that no blank picture is pushed before it.
  window_ = SDL_CreateWindow(name_.c_str(), x, y, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    SDL_Quit();
    return false;
  }
  timing_.NoteStage("window");
  // A window smaller than the screen would have to shrink it, losing lines of the picture.
  SDL_SetWindowMinimumSize(window_, ScreenWidth, ScreenHeight);
  ApplyIcon();
  ApplyCursor();
  SDL_StartTextInput();
  connection_ = WindowSystemConnection(window_);
  if (options_.fullScreen) SetFullScreen(true);
  timing_.NoteStage("open");
  return true;
}

void SdlHost::ApplyIcon() {
  if (icon_.empty()) return;
  static constexpr PalettePixels argb = PalettePixelsIn(Argb8888);
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, iconWidth_, iconHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  for (int y = 0; y < iconHeight_; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
    ToPixels(icon_.data() + static_cast<std::size_t>(y) * iconWidth_, iconWidth_, argb, row);
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlHost::CloseDisplay() {
  speaker_.Shut();
  timing_.Write(speaker_.Rate());
  if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  shadow_ = nullptr;
  windowPixels_ = nullptr;
  windowShown_ = false;
  window_ = nullptr;
  connection_ = -1;
  hasFrame_ = false;
  fullScreen_ = false;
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

// The picture goes into the window's own pixels (SDL's framebuffer of the window, on X memory
// shared with the server), scaled there only where it changed (window_picture.cpp); pushing
// only those rectangles makes a show cost what changed, at any scale. A window whose pixels
// are not 32 bits gets them through 32-bit ones of its size. False when nothing is to push.
bool SdlHost::DrawPicture(const ScreenPixels& pixels) {
  pushed_.clear();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  if (surface != windowPixels_ ||
      (shadow_ != nullptr && (shadow_->w != surface->w || shadow_->h != surface->h))) {
    // New pixels: a new size, or the first frame.
    windowPixels_ = surface;
    picture_.Forget();
    if (shadow_ != nullptr) SDL_FreeSurface(shadow_);
    shadow_ = nullptr;
    if (surface->format->BytesPerPixel != 4) {
      shadow_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (shadow_ == nullptr) return false;
    }
    const SDL_PixelFormat* format = shadow_ != nullptr ? shadow_->format : surface->format;
    for (std::size_t i = 0; i < Palette.size(); ++i) {
      colours_[i] = SDL_MapRGB(format, Palette[i].r, Palette[i].g, Palette[i].b);
    }
  }
  SDL_Surface* target = shadow_ != nullptr ? shadow_ : surface;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  const std::vector<PixelRect>& changed = picture_.Draw(
      pixels, colours_,
      {static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h});
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  for (const PixelRect& r : changed) {
    SDL_Rect rect{r.x, r.y, r.width, r.height};
    if (shadow_ != nullptr) SDL_BlitSurface(shadow_, &rect, surface, &rect);
    pushed_.push_back(rect);
  }
  return !pushed_.empty();
}

void SdlHost::PushPicture() {
  SDL_UpdateWindowSurfaceRects(window_, pushed_.data(), static_cast<int>(pushed_.size()));
}

// The picture last shown, drawn whole into the window's pixels and pushed: after a new size,
// whose pixels are new.
void SdlHost::DrawWhole() {
  picture_.Forget();
  if (DrawPicture(picture_.Shown())) PushPicture();
}

// After an expose the window's pixels are pushed again as they are; when the window's size
// changed meanwhile they are new and the picture is drawn into them first.
void SdlHost::Redraw() {
  if (SDL_UpdateWindowSurface(window_) != 0) DrawWhole();
}

// The window is shown with its first frame: drawn while it is still hidden, then pushed once
// it is on the screen.
void SdlHost::Present(const Surface& screen) {
  if (window_ == nullptr) return;
  const bool drawn = DrawPicture(screen.pixels);
  if (!windowShown_) {
    timing_.NoteStage("drawn");
    SDL_ShowWindow(window_);
    windowShown_ = true;
  }
  if (drawn) PushPicture();
  if (!hasFrame_) timing_.NoteStage("shown");
  hasFrame_ = true;
  ApplyCursor();
  timing_.NoteFrame();
}

// Full screen is the window manager's, where one does it; without one (a kiosk, a bare X
// session) the host makes the window as large as its screen itself, and puts it back as it
// was. Either way the picture shows at the largest whole scale that fits, centred.
void SdlHost::SetFullScreen(bool on) {
  if (on == fullScreen_) return;
  if (on) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    ownFullScreen_ = !WindowManagerDoesFullScreen(window_);
    if (ownFullScreen_) {
      SDL_Rect screen;
      if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) != 0) {
        return;
      }
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
    } else {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  } else if (ownFullScreen_) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
  }
  fullScreen_ = on;
}

}  // namespace sdl_host

namespace {

// The host lives as long as the process and is not destroyed as the process ends: the window
// system may be gone by then (Xlib ends the program from inside its handler for a lost
// connection), and closing a window through a dead connection never returns. Living on, the
// tone the audio thread reads also stays valid to the end.
Host& MakeSdlHost(const char* programName, SdlWindowOptions window, bool sound) {
  static sdl_host::SdlHost* host = nullptr;
  delete host;  // a program that starts the host again (the bench) closes the old one
  host = new sdl_host::SdlHost(programName, window, sound);
  return *host;
}

}  // namespace

Host& NewSdlHost(const char* programName, SdlWindowOptions window) {
  return MakeSdlHost(programName, window, true);
}

Host& NewSdlHostWithoutSound(const char* programName, SdlWindowOptions window) {
  return MakeSdlHost(programName, window, false);
}

void UseSdlHost(const char* programName, SdlWindowOptions window) {
  UseHost(NewSdlHost(programName, window));
}
