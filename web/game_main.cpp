// The program entry of glimmerdeep in a web browser. Its pictures and stroked fonts are packed
// with it into its bundled data folder, which it runs in. The page's address may fix the cave's
// seed
// (?seed=N), so that a test knows the game it sees.
#include <unistd.h>

#include <cstdint>

#include "common/files/bundled_files.h"
#include "common/host/host.h"
#include "common/host/web_host.h"
#include "game/rules/program.h"
#include "game/rules/random.h"

int main() {
  if (chdir(BundledDataFolder().c_str()) != 0) return 1;
  const long seed = PageParameter("seed", -1);
  return RunGlimmerdeep(PageWebHost(),
                        seed >= 0 ? static_cast<std::uint32_t>(seed) : TimeOfDaySeed());
}
