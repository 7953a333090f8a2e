// Scenes that draw nothing, for the long soak of the rules: they change no game state, so ten
// thousand games take seconds; each checks only that the pointer is hidden while it plays.
#include "game/rules/soak.h"
#include "game/scenes/scenes.h"

using soak_run::SceneCalled;

// The arrival view of a new game is drawn with the pointer shown, that after a bat's flight
// with it hidden; the title plays before the pointer is started.
void ShowArrivalView(const PointList&) {}
void PlayTitle(const PointList&, const PointList&, const PointList&, const PointList&,
               const PointList&, const PointList&) {}
void TurnLeftFromArrival(const PointList&) { SceneCalled(); }
void TurnRightFromArrival(const PointList&) { SceneCalled(); }
void TurnLeft(const PointList&, const PointList&) { SceneCalled(); }
void TurnRight(const PointList&, const PointList&) { SceneCalled(); }
void AnimateWalk(const PointList&, const PointList&, const PointList&, const PointList&, bool) {
  SceneCalled();
}
void AnimateBats(const PointList&, const PointList&) { SceneCalled(); }
void AnimateFall(const PointList&) { SceneCalled(); }
void AnimateArrow() { SceneCalled(); }
