// glimmerdeep's set-up over the host its entry made: the desktop's window (main.cpp) or the
// browser's page (web/game_main.cpp).
#include "game/rules/program.h"

#include <string>

#include "common/files/bundled_files.h"
#include "common/host/host.h"
#include "common/picture/picture_data.h"

namespace {

// The Vorgat, in the middle of a 64-pixel square: the window's icon, or the page's.
void SetVorgatIcon(Host& host) {
  PictureData picture;
  std::string problem;
  if (!ReadPictureData(FindBundledFile("vorgat.gra"), picture, problem)) return;
  const PictureData icon = SquarePicture(picture, 64);
  host.SetIcon(icon.colours.data(), icon.width, icon.height);
}

}  // namespace

int RunGlimmerdeep(Host& host, std::uint32_t seed) {
  UseHost(host);
  SetVorgatIcon(host);
  return RunGame(seed);
}
