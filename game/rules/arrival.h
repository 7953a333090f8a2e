// Coming into a room: the warning lamps, and what the room's content does to the player.
#pragma once

#include "game/rules/cave.h"
#include "game/rules/game_state.h"

// Sets the lamps and lets the room act on the player, again after every bat carry, and tells
// the player at the entrance, while the Vorgat lives, that the arrows can be refilled there.
void ArriveInRoom(RoomArray& rooms, std::int16_t& currentRoom, GameState& state);

// Lights the Vorgat lamp for the Vorgat up to two tunnels away, the pit and bat lamps for a
// pit or a bat next door; puts out the rest.
void ShowWarnings(const RoomArray& rooms, int room);

// The Vorgat or a pit kills; a bat carries the player off (moved is then true).
void MeetHazard(RoomArray& rooms, std::int16_t& currentRoom, GameState& state, bool& moved);

// The bat moves to another random empty room and drops the player in any room at all.
void BatCarry(RoomArray& rooms, std::int16_t& currentRoom, GameState& state);

// The red view with a white message: the player is dead.
void ShowDeathScreen(int x, const char* message);
