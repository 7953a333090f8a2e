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

// How many points, from point 1, the scenes transform and project of each list.
constexpr int TurnViewPoints = 13;        // LeftTurnView and RightTurnView
constexpr int TunnelViewPoints = 20;      // TunnelViewSteep and TunnelView
constexpr int TunnelExitViewPoints = 26;  // TunnelExitView
constexpr int EntryViewPoints = 18;       // RoomEntryView without the pit
constexpr int PitEntryViewPoints = 24;    // RoomEntryView with the pit's outline

// The two reals and the seven lists of BuildModels as one value, for the tests and the
// benches; the game itself builds its program-wide lists.
struct ViewModels {
  double pi = 0, slope = 0;
  PointList room, left, right, steep, tunnel, exitView, entry;
};
ViewModels BuildViewModels();
