// The program entry of glimmerdeep in a web browser. Its pictures and stroked fonts are packed
// with it into its bundled data folder, which it runs in. The page's address may fix the cave's
// seed
// (?seed=N), so that a test knows the game it sees.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "common/files/bundled_files.h"
#include "common/host/host.h"
#include "common/host/web_host.h"
#include "common/picture/picture_data.h"
#include "game/rules/program.h"
#include "game/rules/random.h"

int main() {
  if (chdir(BundledDataFolder().c_str()) != 0) return 1;
  UseWebHost();
  // The page's icon is the Vorgat, as the window's on the desktop.
  PictureData vorgat;
  std::string problem;
  if (ReadPictureData(FindBundledFile("vorgat.gra"), vorgat, problem)) {
    const PictureData icon = SquarePicture(vorgat, 64);
    CurrentHost().SetIcon(icon.colours.data(), icon.width, icon.height);
  }
  const long seed = PageParameter("seed", -1);
  return RunGame(seed >= 0 ? static_cast<std::uint32_t>(seed) : TimeOfDaySeed());
}
