// The view area: the part of the screen, left of the side panel and above the bottom bar, in
// which every scene draws and in which the game takes its turn and forward clicks.
#pragma once

#include "common/device/geometry.h"

inline constexpr Rect ViewArea{0, 0, 558, 418};
