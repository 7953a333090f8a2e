// The player's position and facing: the room list of the side panel, turning, and stepping
// through the tunnel ahead (the arrow moves with the same step).
#pragma once

#include <cstdint>

#include "game/rules/cave.h"

// Prints the labels of the rooms In, Ahead, Left and Right in the side panel's room list.
void ShowRooms(std::uint8_t facing, int room, int leftTunnel, int rightTunnel, int backTunnel,
               const RoomArray& rooms);

// Turns the player for the command 'L' or 'R' and plays the turn's animation.
void TurnPlayer(std::uint8_t& facing, char command);

// Moves a position one room on through the tunnel ahead; facing must be 0-2 and is kept.
void StepThrough(std::uint8_t facing, std::int16_t& room, std::int16_t& leftTunnel,
                 std::int16_t& rightTunnel, std::int16_t& backTunnel);

// The tunnel position after p in a room's row: 1 -> 2 -> 3 -> 1.
constexpr std::int16_t NextTunnel(int p) { return static_cast<std::int16_t>(p % 3 + 1); }
