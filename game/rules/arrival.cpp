/*
 * Plays out what happens when the player comes into a room. ArriveInRoom sets the lamps for the
 * current room and then lets MeetHazard act on its content; a bat changes currentRoom, so the pass
 * is repeated until no bat moves the player. A death is recorded in GameState and ends that
 * repetition, because moved stays false.
 */
#include "game/rules/arrival.h"

#include "common/device/input.h"
#include "common/draw/surface.h"
#include "game/rules/panel.h"
#include "game/rules/position.h"
#include "game/scenes/scenes.h"

void ArriveInRoom(RoomArray& rooms, std::int16_t& currentRoom, GameState& state) {
  bool moved = false;
  do {
    ShowWarnings(rooms, currentRoom);
    MeetHazard(rooms, currentRoom, state, moved);
    if (currentRoom == state.Entrance && !state.VorgatDead) {
      ShowMessage(StatusLine, StatusPoint, "You are at the entrance. You can get more arrows.");
    }
  } while (moved);
}

// The lamps go dark first and the loop can then only light them, so a later neighbour cannot put
// out what an earlier one lit.
void ShowWarnings(const RoomArray& rooms, int room) {
  {
    const PointerToggled hidden(Pointer);
    FillCell(VorgatLampPoint, DarkGrey);
    FillCell(PitLampPoint, DarkGrey);
    FillCell(BatLampPoint, DarkGrey);
    SetFill(SolidFill, Red);
  }
  const RoomRecord& here = rooms[room];
  for (int p = 1; p <= 3; ++p) {
    const RoomRecord& next = rooms[here.Neighbours[p]];
    const PointerToggled hidden(Pointer);
    if (next.Content == Vorgat) FillCell(VorgatLampPoint, Red);
    if (next.Content == Bat) FillCell(BatLampPoint, Red);
    if (next.Content == Pit) FillCell(PitLampPoint, Red);
    // Two tunnels away; skipped in the Vorgat's own room, whose lamp then stays dark.
    if (here.Content != Vorgat) {
      // Tunnels run both ways, so one of these three rooms is the player's own; without the test
      // above, a Vorgat there would light its own lamp.
      for (int q = 1; q <= 3; ++q) {
        if (rooms[next.Neighbours[q]].Content == Vorgat) FillCell(VorgatLampPoint, Red);
      }
    }
  }
}

void ShowDeathScreen(int x, const char* message) { ShowEndScreen(DeathColour, x, message); }

void MeetHazard(RoomArray& rooms, std::int16_t& currentRoom, GameState& state, bool& moved) {
  moved = false;
  switch (rooms[currentRoom].Content) {
    case Vorgat:
      state.PlayerDead = true;
      ShowDeathScreen(216, "The vorgat has killed you.");
      break;
    case Pit:
      state.PlayerDead = true;
      ShowDeathScreen(244, "You fell down a pit");
      break;
    case Bat:
      BatCarry(rooms, currentRoom, state);
      state.Facing = FacingArrival;
      ShowRooms(state.Facing, currentRoom, state.LeftTunnel, state.RightTunnel, state.BackTunnel,
                rooms);
      moved = true;
      // The fall is played here only; the death itself follows when ArriveInRoom makes its next
      // pass over the new room.
      if (HoldsPit(rooms, currentRoom)) {
        const PointerToggled hidden(Pointer);
        AnimateFall(RoomEntryView);
      }
      break;
    default:
      break;
  }
}

void BatCarry(RoomArray& rooms, std::int16_t& currentRoom, GameState& state) {
  // PlaceHazard accepts Empty rooms only, so this room must not be Empty until the bat has
  // settled. It is emptied before the player's draw, which may return the same room.
  rooms[currentRoom].Content = Held;
  PlaceHazard(rooms, Bat);
  rooms[currentRoom].Content = Empty;
  currentRoom = RandomRoom();
  state.LeftTunnel = 1;
  state.RightTunnel = 2;
  state.BackTunnel = 3;
  const PointerToggled hidden(Pointer);
  AnimateBats(LeftTurnView, RightTurnView);
  Delay(1000);
  ShowArrivalView(LeftTurnView);
  SetFill(SolidFill, DarkGrey);
  // Both lines are cleared so that a notice from before the carry does not stay on show.
  FillBar(BatLine);
  FillBar(StatusLine);
  SetColour(White);
  DrawText(BatPoint.x, BatPoint.y, "The bat has moved you.");
}
