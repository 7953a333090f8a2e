// One shot: the arrow flies one to five rooms through the tunnel ahead, turning the same way
// in every room after the first.
#pragma once

#include <cstdint>

#include "game/rules/cave.h"

// The player's position is taken by value and never changed. A hit kills the Vorgat; a miss
// moves it; a miss of five rooms, which brings the arrow round into the shooter's room, kills
// the shooter. Needs an arrow left and a tunnel ahead (facing 0-2).
void ShootArrow(RoomArray& rooms, std::int16_t room, std::int16_t leftTunnel,
                std::int16_t rightTunnel, std::int16_t backTunnel, std::uint8_t facing,
                bool& playerDead, bool& vorgatDead);
