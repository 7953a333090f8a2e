// The long soak: ten thousand games with the silent scenes of scenes_null.cpp, so that it takes
// seconds.
#include "game/rules/soak.h"

namespace {

class QuickSoakTest : public RulesTest {};

TEST_F(QuickSoakTest, TenThousandGamesKeepTheCaveWhole) {
  soak_run::RunSoak(host, soak_run::SoakGames(10'000), "scenes not drawn");
}

}  // namespace
