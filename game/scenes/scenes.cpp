// Not written yet: every scene draws nothing.
#include "game/scenes/scenes.h"

// Each body is empty, so a call returns at once with no pause, no keyboard poll and no change to
// the screen; the parameters are unnamed because nothing reads them.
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
