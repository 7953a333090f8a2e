#include "game/rules/position.h"

#include <charconv>
#include <string_view>

#include "common/device/surface.h"
#include "game/rules/game_state.h"
#include "game/rules/panel.h"
#include "game/scenes/scenes.h"

namespace {

// The decimal label of a room, without leading zeros or blanks.
struct LabelText {
  char digits[8] = {};
  std::string_view text;
  explicit LabelText(int label) {
    const auto end = std::to_chars(digits, digits + sizeof digits, label).ptr;
    text = std::string_view(digits, static_cast<std::size_t>(end - digits));
  }
};

}  // namespace

void ShowRooms(std::uint8_t facing, int room, int leftTunnel, int rightTunnel, int backTunnel,
               const RoomArray& rooms) {
  PointerToggle(Pointer);
  SetFill(1, DarkGrey);
  FillRect(RoomLabelColumn);
  // The tunnels ahead, to the left and to the right, by what the player faces.
  int ahead = 0, left = leftTunnel, right = rightTunnel;
  switch (facing) {
    case FacingLeft: ahead = leftTunnel, left = backTunnel, right = rightTunnel; break;
    case FacingRight: ahead = rightTunnel, left = leftTunnel, right = backTunnel; break;
    case FacingBack: ahead = backTunnel, left = rightTunnel, right = leftTunnel; break;
    default: break;
  }
  const RoomRecord& here = rooms[room];
  SetColour(White);
  DrawText(RoomLabelX, InY, LabelText(here.Label).text);
  DrawText(RoomLabelX, AheadY,
           ahead == 0 ? std::string_view(" ") : LabelText(rooms[here.Neighbours[ahead]].Label).text);
  DrawText(RoomLabelX, LeftY, LabelText(rooms[here.Neighbours[left]].Label).text);
  DrawText(RoomLabelX, RightY, LabelText(rooms[here.Neighbours[right]].Label).text);
  PointerToggle(Pointer);
}

void TurnPlayer(std::uint8_t& facing, char command) {
  PointerToggle(Pointer);
  if (command == 'L') {
    if (facing == FacingArrival) {
      facing = FacingLeft;
      TurnLeftFromArrival(LeftTurnView);
    } else {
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
  PointerToggle(Pointer);
}

void StepThrough(std::uint8_t facing, std::int16_t& room, std::int16_t& leftTunnel,
                 std::int16_t& rightTunnel, std::int16_t& backTunnel) {
  const std::int16_t oldRoom = room;
  const int ahead = facing == FacingLeft ? leftTunnel : facing == FacingRight ? rightTunnel
                                                                              : backTunnel;
  room = CaveTable[oldRoom][ahead];
  backTunnel = 1;
  while (backTunnel < 3 && CaveTable[room][backTunnel] != oldRoom) ++backTunnel;
  leftTunnel = NextTunnel(backTunnel);
  rightTunnel = NextTunnel(leftTunnel);
}
