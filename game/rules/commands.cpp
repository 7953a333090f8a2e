/*
 * Runs a game from the first arrival to its end, one command at a time. PlayGame places the player
 * at the entrance and calls OneCommand until GameGoesOn says stop. OneCommand shows a prompt,
 * polls pointer and keyboard until a command or a change of mode comes in, then turns, walks,
 * shoots or refills. Clicks and keys meet in the same two fields, Mode and LastKey, so the rest of
 * the code does not care which was used. Walking, shooting and refilling all end in ArriveInRoom,
 * which may move or kill the player.
 */
#include "game/rules/commands.h"

#include "common/device/input.h"
#include "common/draw/surface.h"
#include "game/rules/arrival.h"
#include "game/rules/panel.h"
#include "game/rules/position.h"
#include "game/rules/shooting.h"
#include "game/scenes/scenes.h"

namespace {

// Killing the Vorgat does not end the game by itself: the player must also get back to the
// entrance.
bool GameGoesOn(const GameState& state, int currentRoom) {
  return state.LastKey != 'Q' && !state.PlayerDead &&
         !(state.VorgatDead && currentRoom == state.Entrance);
}

// S and M are absent because they change the mode and do not count as commands; the wait ends on
// the mode change instead.
bool EndsWait(char key) {
  return key == 'A' || key == 'F' || key == 'L' || key == 'R' || key == 'Q';
}

const char* Prompt(char mode, bool atEntrance) {
  if (mode == 'S') {
    return atEntrance ? "Which direction do you want to shoot? (L,F,R,M,A)?"
                      : "Which direction do you want to shoot? (L,F,R,M)?";
  }
  return atEntrance ? "Which direction do you want to move? (L,F,R,S,A)?"
                    : "Which direction do you want to move? (L,F,R,S)?";
}

void ShowRoomList(const GameState& state, int currentRoom, const RoomArray& rooms) {
  ShowRooms(state.Facing, currentRoom, state.LeftTunnel, state.RightTunnel, state.BackTunnel,
            rooms);
}

void ShowNoArrowsNotice() {
  ShowMessage(StatusLine, StatusPoint, "No arrows left, return to the entrance for more.");
}

// The chosen mode's button lit red, the other dark grey; the move button is filled first.
void PaintModeButtons(char mode) {
  const PointerToggled hidden(Pointer);
  FillCell(MoveButtonPoint, mode == 'M' ? Red : DarkGrey);
  FillCell(ShootButtonPoint, mode == 'S' ? Red : DarkGrey);
}

void Shoot(RoomArray& rooms, std::int16_t& currentRoom, GameState& state) {
  ShootArrow(rooms, currentRoom, state.LeftTunnel, state.RightTunnel, state.BackTunnel,
             state.Facing, state.PlayerDead, state.VorgatDead);
  {
    const PointerToggled hidden(Pointer);
    // Cannot fall below zero, since OneCommand calls Shoot only with an arrow left.
    --state.Arrows;
    ShowArrowCount(state.Arrows);
  }
  // The Vorgat may have moved next door, or into the player's own room.
  ArriveInRoom(rooms, currentRoom, state);
  // Comes after the arrival, because a bat carry there clears the status line and the entrance
  // notice is written to it.
  if (state.Arrows == 0) ShowNoArrowsNotice();
}

void Walk(RoomArray& rooms, std::int16_t& currentRoom, GameState& state) {
  StepThrough(state.Facing, currentRoom, state.LeftTunnel, state.RightTunnel, state.BackTunnel);
  {
    const PointerToggled hidden(Pointer);
    AnimateWalk(TunnelViewSteep, TunnelView, TunnelExitView, RoomEntryView,
                HoldsPit(rooms, currentRoom));
    SetFill(SolidFill, DarkGrey);
    FillBar(StatusLine);
  }
  // A bat may change currentRoom here, so the room list is drawn afterwards, from the room where
  // the player ends up.
  ArriveInRoom(rooms, currentRoom, state);
  state.Facing = FacingArrival;
  ShowRoomList(state, currentRoom, rooms);
}

// One command in the current mode: the prompt, the wait for a command, and the command,
// carried out in the mode in which it was asked for even when the mode changed meanwhile.
void OneCommand(RoomArray& rooms, std::int16_t& currentRoom, GameState& state) {
  const char mode = state.Mode;
  const bool shooting = mode == 'S';
  ShowMessage(PromptLine, PromptPoint, Prompt(mode, currentRoom == state.Entrance));

  // Forgets the last command; otherwise the wait would end at once and repeat it.
  state.LastKey = ' ';
  while (!EndsWait(state.LastKey) && state.Mode == mode) {
    PointerCommand(state.Mode, state.LastKey, state.ButtonWasDown);
    // Keys are read only when one is waiting, so the loop keeps polling the pointer.
    if (KeyWaiting()) {
      // A key read in the same pass overrides what a click gave.
      state.LastKey = static_cast<char>(ReadCommandKey());
      // LastKey goes back to a blank so that no command runs below. When the mode has changed,
      // OneCommand returns and the next call shows the new prompt; the key of the current mode
      // just goes on waiting.
      if (state.LastKey == 'S' || state.LastKey == 'M') {
        state.Mode = state.LastKey;
        state.LastKey = ' ';
      }
    }
    if (state.Mode != mode) PaintModeButtons(state.Mode);
  }

  // The status line keeps its text across move commands.
  SetFill(SolidFill, DarkGrey);
  const Rect& cleared = shooting ? NoticeLine : NoticeAndBatLines;
  FillBar(cleared);
  if (shooting) FillBar(StatusLine);

  const char key = state.LastKey;
  // Away from the entrance, A matches none of the branches and the command ends without effect, as
  // Q does.
  if (key == 'A' && currentRoom == state.Entrance) {
    RefillArrows(rooms, currentRoom, state, cleared);
  } else if (key == 'L' || key == 'R') {
    TurnPlayer(state.Facing, key);
    ShowRoomList(state, currentRoom, rooms);
  } else if (key == 'F' && shooting) {
    // While Facing is FacingArrival the player looks into no tunnel, so F neither shoots nor walks
    // until a turn has been made.
    if (state.Arrows > 0 && state.Facing != FacingArrival) {
      Shoot(rooms, currentRoom, state);
    } else if (state.Arrows == 0) {
      ShowNoArrowsNotice();
    }
  } else if (key == 'F' && state.Facing != FacingArrival) {
    Walk(rooms, currentRoom, state);
  }
}

CommandWatcher commandWatcher = nullptr;  // the command loop's test seam

}  // namespace

// A first code of 0 announces a second one, which is read and dropped so that it is not taken for
// a letter command.
int ReadCommandKey() {
  const int ch = ReadKey();
  if (ch == 0) {
    if (KeyWaiting()) ReadKey();
    return 0;
  }
  return UpperCase(ch);
}

// A click counts when the button is released, at the place of release: the button was down at the
// last call and is up now. buttonWasDown must therefore survive from call to call, and a click
// outside the areas changes nothing.
void PointerCommand(char& mode, char& lastKey, bool& buttonWasDown) {
  PointerRead(Pointer);
  if (buttonWasDown && !Pointer.leftDown) {
    const Point at{Pointer.x, Pointer.y};
    if (MoveArea.Contains(at)) {
      mode = 'M';
    } else if (ShootArea.Contains(at)) {
      mode = 'S';
    } else if (RefillArea.Contains(at)) {
      lastKey = 'A';
    } else if (ExitArea.Contains(at)) {
      lastKey = 'Q';
    } else if (TurnLeftArea.Contains(at)) {
      lastKey = 'L';
    } else if (ForwardArea.Contains(at)) {
      lastKey = 'F';
    } else if (TurnRightArea.Contains(at)) {
      lastKey = 'R';
    }
  }
  buttonWasDown = Pointer.leftDown;
}

void RefillArrows(RoomArray& rooms, std::int16_t& currentRoom, GameState& state,
                  const Rect& cleared) {
  state.Arrows = 5;
  {
    const PointerToggled hidden(Pointer);
    SetFill(SolidFill, DarkGrey);
    FillBar(cleared);
    ShowArrowCount(state.Arrows);
    DrawText(NoticePoint.x, NoticePoint.y, "You now have five arrows again");
  }
  // The creatures may land in the player's own room, so the refill is followed by a full arrival,
  // which can kill or carry off the player.
  ScatterCreatures(rooms);
  ArriveInRoom(rooms, currentRoom, state);
}

void WatchCommands(CommandWatcher watcher) { commandWatcher = watcher; }

// The cave must be laid out before the call, since the entrance is looked up in rooms. On return
// currentRoom is the room where the game ended.
void PlayGame(RoomArray& rooms, std::int16_t& currentRoom) {
  GameState state;
  currentRoom = 0;

  {
    const PointerToggled hidden(Pointer);
    FillCell(MoveButtonPoint, Red);
    SetColour(White);
    DrawText(RoomCaptionX, RoomsCaptionY, "Rooms:");
    DrawText(RoomCaptionX, InY, "In   :");
    DrawText(RoomCaptionX, AheadY, "Ahead:");
    DrawText(RoomCaptionX, LeftY, "Left :");
    DrawText(RoomCaptionX, RightY, "Right:");
  }

  currentRoom = FindEntrance(rooms);
  state.Entrance = currentRoom;
  state.BackTunnel = 3;
  state.LeftTunnel = 1;
  state.RightTunnel = 2;
  ShowRoomList(state, currentRoom, rooms);
  // Sets the lamps and shows the entrance notice before the first prompt.
  ArriveInRoom(rooms, currentRoom, state);

  while (GameGoesOn(state, currentRoom)) {
    OneCommand(rooms, currentRoom, state);
    if (commandWatcher != nullptr) commandWatcher(state);
  }

  // Only a win is announced here: a death by hazard has already drawn its screen in MeetHazard,
  // and Q ends the game without one.
  if (state.VorgatDead && currentRoom == state.Entrance) {
    ShowEndScreen(WinColour, 148, "Congratulations: You have finished the game");
  }
}
