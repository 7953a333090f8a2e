/*
 * Works out which rooms lie around the player, and turns or moves the position. Facings 0 to 2
 * form a cycle: a turn changes only which of the three stored tunnel positions counts as ahead,
 * while StepThrough recomputes those positions from the room it enters. ShowRooms follows the same
 * cycle, so the room listed as Left is the one 'L' would turn to.
 */
#include "game/rules/position.h"

#include <charconv>
#include <string_view>

#include "common/draw/surface.h"
#include "game/rules/game_state.h"
#include "game/rules/panel.h"
#include "game/scenes/scenes.h"

namespace {

// The decimal label of a room, without leading zeros or blanks.
struct LabelText {
  char digits[8] = {};
  // Points into this object's own digits, so it must not outlive the object; the temporaries below
  // last until their DrawText call returns.
  std::string_view text;
  explicit LabelText(int label) {
    const auto end = std::to_chars(digits, digits + sizeof digits, label).ptr;
    text = std::string_view(digits, static_cast<std::size_t>(end - digits));
  }
};

}  // namespace

void ShowRooms(std::uint8_t facing, int room, int leftTunnel, int rightTunnel, int backTunnel,
               const RoomArray& rooms) {
  const PointerToggled hidden(Pointer);
  SetFill(SolidFill, DarkGrey);
  FillBar(RoomLabelColumn);
  // The tunnel positions ahead, to the left and to the right, by what the player faces; in the
  // arrival view nothing is ahead.
  struct Sides {
    int ahead, left, right;
  };
  const Sides sides = facing == FacingLeft    ? Sides{leftTunnel, backTunnel, rightTunnel}
                      : facing == FacingRight ? Sides{rightTunnel, leftTunnel, backTunnel}
                      : facing == FacingBack  ? Sides{backTunnel, rightTunnel, leftTunnel}
                                              : Sides{0, leftTunnel, rightTunnel};
  const RoomRecord& here = rooms[room];
  SetColour(White);
  DrawText(RoomLabelX, InY, LabelText(here.Label).text);
  // Tunnel positions run from 1 to 3, which leaves 0 free to mean nothing ahead; the blank
  // replaces a lookup.
  DrawText(RoomLabelX, AheadY,
           sides.ahead == 0 ? std::string_view(" ")
                            : LabelText(rooms[here.Neighbours[sides.ahead]].Label).text);
  DrawText(RoomLabelX, LeftY, LabelText(rooms[here.Neighbours[sides.left]].Label).text);
  DrawText(RoomLabelX, RightY, LabelText(rooms[here.Neighbours[sides.right]].Label).text);
}

void TurnPlayer(std::uint8_t& facing, char command) {
  const PointerToggled hidden(Pointer);
  if (command == 'L') {
    if (facing == FacingArrival) {
      facing = FacingLeft;
      TurnLeftFromArrival(LeftTurnView);
    } else {
      // Adding 2 modulo 3 is one step back without going negative: 0 becomes 2, 1 becomes 0.
      facing = static_cast<std::uint8_t>((facing + 2) % 3);
      TurnLeft(LeftTurnView, RightTurnView);
    }
  } else {
    if (facing == FacingArrival) {
      facing = FacingRight;
      TurnRightFromArrival(RightTurnView);
    } else {
      facing = static_cast<std::uint8_t>((facing + 1) % 3);
      TurnRight(LeftTurnView, RightTurnView);
    }
  }
}

void StepThrough(std::uint8_t facing, std::int16_t& room, std::int16_t& leftTunnel,
                 std::int16_t& rightTunnel, std::int16_t& backTunnel) {
  const std::int16_t oldRoom = room;
  const int ahead = facing == FacingLeft    ? leftTunnel
                    : facing == FacingRight ? rightTunnel
                                            : backTunnel;
  room = CaveTable[oldRoom][ahead];
  // Only positions 1 and 2 are compared; 3 is taken when neither leads back. From room 1 into room
  // 2, whose row is 3, 1, 14, the search stops at 2, giving left 3 and right 1.
  backTunnel = 1;
  while (backTunnel < 3 && CaveTable[room][backTunnel] != oldRoom) ++backTunnel;
  leftTunnel = NextTunnel(backTunnel);
  rightTunnel = NextTunnel(leftTunnel);
}
