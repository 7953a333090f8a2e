// The soak with the real scenes: every walk, turn, flight and fall is drawn.
#include "game/rules/soak.h"

namespace {

class SoakTest : public RulesTest {};

TEST_F(SoakTest, ARandomPlayerKeepsTheCaveWholeWithTheScenesDrawn) {
  soak_run::RunSoak(host, soak_run::SoakGames(100), "with the scenes drawn");
}

}  // namespace
