// The room model and the six views built from it once at start-up.
#pragma once

#include "game/engine/points.h"

// Program-wide reals, set by BuildModels and read by the scenes.
extern double Pi;           // 4 arctan 1
extern double TunnelSlope;  // the tunnels' downward slope, 21 degrees in radians

void BuildModels(double& pi, double& tunnelSlope, PointList& roomModel, PointList& leftTurnView,
                 PointList& rightTurnView, PointList& tunnelViewSteep, PointList& tunnelView,
                 PointList& tunnelExitView, PointList& roomEntryView);
void BuildRoomModel(PointList& roomModel);
