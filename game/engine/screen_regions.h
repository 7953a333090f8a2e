// The game's screen in its three regions: the view area, in which every scene draws its wire
// frames and in which the game takes its turn and forward clicks; the side panel right of it;
// and the bottom bar below both, where the title writes its captions and the game its lamps and
// messages.
#pragma once

#include "common/draw/geometry.h"

inline constexpr Rect ViewArea{0, 0, 558, 418};
inline constexpr Rect SidePanel{559, 0, 639, 419};
inline constexpr Rect BottomBar{0, 420, 639, 479};
