// Windows' sound system says nothing of its own of a missing device: nothing to keep quiet.
#include "common/host/sdl/sdl_host_parts.h"

namespace sdl_host {

SoundLibraryQuiet::SoundLibraryQuiet() = default;
SoundLibraryQuiet::~SoundLibraryQuiet() = default;

}  // namespace sdl_host
