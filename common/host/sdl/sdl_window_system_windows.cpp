// The SDL2 host's window system on Windows: SDL's video started as it is, no connection of the
// host's own to wait on (SDL's own wait serves, sdl_events.cpp), and full screen Windows' own.
#include <SDL.h>

#include "common/host/sdl/sdl_host_parts.h"

namespace sdl_host {

bool SdlHost::InitVideo() { return SDL_Init(SDL_INIT_VIDEO) == 0; }

int WindowSystemConnection(SDL_Window* /*window*/) { return -1; }

bool WindowManagerDoesFullScreen(SDL_Window* /*window*/) { return true; }  // Windows does it

void SdlHost::WaitOnConnection(std::int64_t /*micros*/) {}  // there is no connection to wait on

}  // namespace sdl_host
