// The long soak: ten thousand games, with scenes that draw nothing (they change no game state),
// so that it takes seconds.
#include "game/rules/soak.h"
#include "game/scenes/scenes.h"

void ShowArrivalView(const PointList&) {}
void TurnLeftFromArrival(const PointList&) {}
void TurnRightFromArrival(const PointList&) {}
void TurnLeft(const PointList&, const PointList&) {}
void TurnRight(const PointList&, const PointList&) {}
void AnimateWalk(const PointList&, const PointList&, const PointList&, const PointList&, bool) {}
void AnimateBats(const PointList&, const PointList&) {}
void AnimateFall(const PointList&) {}
void AnimateArrow() {}
void PlayTitle(const PointList&, const PointList&, const PointList&, const PointList&,
               const PointList&, const PointList&) {}

namespace {

class QuickSoakTest : public RulesTest {};

TEST_F(QuickSoakTest, TenThousandGamesKeepTheCaveWhole) {
  soak_run::RunSoak(host, soak_run::SoakGames(10'000), "scenes not drawn");
}

}  // namespace
