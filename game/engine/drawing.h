// One drawing operation per model kind: the model's edges drawn from its screen list in a
// fixed order, with the colours given. Drawing the same list again in colour 0 erases exactly
// what was drawn. The operations leave the surface's colour and current position as their
// last line left them and never touch the drawing window.
#pragma once

#include "game/engine/points.h"

void DrawLeftTurnView(const ScreenList& s, int mainColour, int detailColour);
void DrawRightTurnView(const ScreenList& s, int mainColour, int detailColour);
void DrawTunnelView(const ScreenList& s, int mainColour, int detailColour);
// step: 0-49, the walk's progress down the tunnel; it picks which tunnel points are drawn.
void DrawTunnelExitView(const ScreenList& s, int step, int mainColour, int detailColour);
void DrawRoomEntryView(const ScreenList& s, int mainColour, int detailColour, bool withMouth);
void DrawRoomEntryViewWithPit(const ScreenList& s, int mainColour, int detailColour,
                              bool withMouth);
constexpr int ArrowPoints = 13;  // the arrow's points, from point 1, that DrawArrow draws
void DrawArrow(const ScreenList& s, int shaftColour, int fletchingColour, int headColour);
