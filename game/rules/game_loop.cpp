/*
 * Sets up a run once, then repeats cave, arrival view, panel, game and question until the player
 * answers No. The random numbers are seeded before the loop alone, so later games draw on from the
 * same sequence. Rooms, CurrentRoom, Pointer and the models are shared program-wide through
 * game_state.h.
 */
#include "common/device/display.h"
#include "common/device/input.h"
#include "common/draw/surface.h"
#include "game/engine/models.h"
#include "game/rules/commands.h"
#include "game/rules/game_state.h"
#include "game/rules/program.h"
#include "game/rules/random.h"
#include "game/scenes/scenes.h"

RoomArray Rooms;
std::int16_t CurrentRoom = 0;
bool QuitRequested = false;

PointList RoomModel;
PointList LeftTurnView;
PointList RightTurnView;
PointList TunnelViewSteep;
PointList TunnelView;
PointList TunnelExitView;
PointList RoomEntryView;

PointerState Pointer;

int RunGame(std::uint32_t seed) {
  SeedRandom(seed);
  QuitRequested = false;
  StartGraphics();
  BuildModels(Pi, TunnelSlope, RoomModel, LeftTurnView, RightTurnView, TunnelViewSteep, TunnelView,
              TunnelExitView, RoomEntryView);
  PlayTitle(LeftTurnView, RightTurnView, TunnelViewSteep, TunnelView, TunnelExitView,
            RoomEntryView);
  PointerStart(Pointer);

  while (!QuitRequested) {
    {
      // The clip is widened first, so the clear also wipes the last game's panel and dialog.
      const PointerToggled hidden(Pointer);
      SetClip(WholeScreen);
      ClearClip();
    }
    NewCave(Rooms);
    SetColour(White);
    SetTextStyle(DefaultFont, 0, 1);
    ShowArrivalView(LeftTurnView);
    DrawPanel();
    PlayGame(Rooms, CurrentRoom);
    QuitRequested = AskPlayAgain();
  }

  StopGraphics();
  return 0;
}
