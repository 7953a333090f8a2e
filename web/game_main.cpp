// The program entry of glimmerdeep in a web browser. Its pictures and fonts are packed with it
// in the folder /glimmerdeep, which it runs in. The page's address may fix the cave's seed
// (?seed=N), so that a test knows the game it sees.
#include <unistd.h>

#include <cstdint>

#include "common/device/web_host.h"
#include "game/rules/program.h"
#include "game/rules/random.h"

int main() {
  if (chdir("/glimmerdeep") != 0) return 1;
  UseWebHost();
  const long seed = PageParameter("seed", -1);
  return RunGame(seed >= 0 ? static_cast<std::uint32_t>(seed) : TimeOfDaySeed());
}
