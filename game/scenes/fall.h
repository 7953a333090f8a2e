// The plunge into a pit, shared by the walk into a pit room and the fall after a bat.
#pragma once

#include "game/engine/points.h"

// Plays the 69 falling frames from the room entry view pitched down by 21 degrees, with the
// falling tone, and silences the speaker. Leaves the view area empty.
void FallIntoPit(const PointList& pitchedEntryView);
