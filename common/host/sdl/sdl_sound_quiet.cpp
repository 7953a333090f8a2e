// libasound, which SDL tries for sound, tells of a machine without a sound card in eight lines
// of its own on stderr; while the speaker opens they are left out, the host saying it in one.
// Its own reporting comes back afterwards.
#include <dlfcn.h>

#include "common/host/sdl/sdl_host_parts.h"

namespace sdl_host {

namespace {

using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
void Ignore(const char*, int, const char*, int, const char*, ...) {}

// libasound's snd_lib_error_set_handler, when SDL has brought the library in; nullptr gives
// back its own handler.
void SetHandler(Handler handler) {
  void* set = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler");
  if (set != nullptr) reinterpret_cast<int (*)(Handler)>(set)(handler);
}

}  // namespace

SoundLibraryQuiet::SoundLibraryQuiet() { SetHandler(Ignore); }
SoundLibraryQuiet::~SoundLibraryQuiet() { SetHandler(nullptr); }

}  // namespace sdl_host
