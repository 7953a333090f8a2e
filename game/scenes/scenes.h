// The still views and animations of the view area, and the title sequence. Each scene blocks
// until its last frame is drawn, reads no input and changes no game state.
#pragma once

#include "game/engine/points.h"

void ShowArrivalView(const PointList& leftTurnView);
void TurnLeftFromArrival(const PointList& leftTurnView);
void TurnRightFromArrival(const PointList& rightTurnView);
void TurnLeft(const PointList& leftTurnView, const PointList& rightTurnView);
void TurnRight(const PointList& leftTurnView, const PointList& rightTurnView);

void AnimateWalk(const PointList& tunnelViewSteep, const PointList& tunnelView,
                 const PointList& tunnelExitView, const PointList& roomEntryView, bool pit);

void AnimateBats(const PointList& leftTurnView, const PointList& rightTurnView);
void AnimateFall(const PointList& roomEntryView);
void AnimateArrow();

void PlayTitle(const PointList& leftTurnView, const PointList& rightTurnView,
               const PointList& tunnelViewSteep, const PointList& tunnelView,
               const PointList& tunnelExitView, const PointList& roomEntryView);
