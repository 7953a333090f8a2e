/*
 * Two draws settle the whole flight before anything moves: first its length, then the side it
 * turns to. The animation plays next, and only then is the flight walked room by room on the
 * function's own copies of the position. The outcome goes back through the rooms and the two
 * flags.
 */
#include "game/rules/shooting.h"

#include "common/device/input.h"
#include "common/draw/surface.h"
#include "game/rules/arrival.h"
#include "game/rules/game_state.h"
#include "game/rules/panel.h"
#include "game/rules/position.h"
#include "game/rules/random.h"
#include "game/scenes/scenes.h"

void ShootArrow(RoomArray& rooms, std::int16_t room, std::int16_t leftTunnel,
                std::int16_t rightTunnel, std::int16_t backTunnel, std::uint8_t facing,
                bool& playerDead, bool& vorgatDead) {
  const int flightLength = Random(5) + 1;
  const std::uint8_t turningSide = Random(2) != 0 ? FacingRight : FacingLeft;

  {
    const PointerToggled hidden(Pointer);
    AnimateArrow();
    Delay(1000);
  }

  for (int toFly = flightLength; toFly > 0;) {
    --toFly;
    StepThrough(facing, room, leftTunnel, rightTunnel, backTunnel);
    if (rooms[room].Content == Vorgat) {
      vorgatDead = true;
      rooms[room].Content = Empty;
      ShowMessage(StatusLine, StatusPoint, "Good Shot! The Vorgat is dead! Now find your way out.");
      break;
    }
    facing = turningSide;
  }

  // The flag may already be true from an earlier shot. Then nothing is placed and even a flight of
  // five leaves the shooter alive.
  if (!vorgatDead) {
    for (int i = 1; i <= 20; ++i) {
      if (rooms[i].Content == Vorgat) rooms[i].Content = Empty;
    }
    PlaceHazard(rooms, Vorgat);
    // The arrow has gone round one face of the cave and back into the shooter's room.
    if (flightLength == 5) {
      ShowDeathScreen(180, "You shot yourself; now you're DEAD!");
      playerDead = true;
    }
  }
}
