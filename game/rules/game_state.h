// The state of one game, and the program-wide variables that live across games.
#pragma once

#include <cstdint>

#include "common/device/input.h"
#include "game/engine/points.h"
#include "game/rules/cave.h"

// Facing: what the player looks at. Turning right goes 0 -> 1 -> 2 -> 0.
constexpr std::uint8_t FacingLeft = 0;     // the left tunnel
constexpr std::uint8_t FacingRight = 1;    // the right tunnel
constexpr std::uint8_t FacingBack = 2;     // the tunnel the player came through
constexpr std::uint8_t FacingArrival = 3;  // into the room, from the mouth of that tunnel

struct GameState {
  std::int16_t Entrance = 0;
  std::uint8_t Facing = FacingArrival;
  std::int16_t BackTunnel = 3;  // tunnel positions 1-3 in the current room's row
  std::int16_t LeftTunnel = 1;
  std::int16_t RightTunnel = 2;
  std::int16_t Arrows = 5;
  char Mode = 'M';  // 'M' move, 'S' shoot
  char LastKey = ' ';
  bool PlayerDead = false;
  bool VorgatDead = false;
  bool ButtonWasDown = false;  // the left button at the previous pointer poll
};

// Program-wide: the cave of the current game and the player's room in it.
extern RoomArray Rooms;
extern std::int16_t CurrentRoom;
extern bool QuitRequested;

// Program-wide: the wire-frame models, built once at start-up.
extern PointList RoomModel;
extern PointList LeftTurnView;
extern PointList RightTurnView;
extern PointList TunnelViewSteep;
extern PointList TunnelView;
extern PointList TunnelExitView;
extern PointList RoomEntryView;

// Program-wide: the one pointer record; every pointer call of the game uses it.
extern PointerState Pointer;
