#include "common/device/input.h"
#include "common/device/surface.h"
#include "game/rules/commands.h"
#include "game/rules/game_state.h"
#include "game/rules/panel.h"
#include "game/rules/program.h"

namespace {

struct DialogStep {
  enum Kind { Bar, Line } kind;
  int colour;  // of a bar; lines are black
  int x1, y1, x2, y2;
};

// A raised grey box with a black shadow bottom and right, and two raised buttons on it.
constexpr DialogStep DialogDrawing[] = {
    {DialogStep::Bar, LightGrey, 250, 200, 390, 280},  // box rim
    {DialogStep::Bar, DarkGrey, 253, 203, 387, 277},   // box face
    {DialogStep::Line, Black, 250, 280, 390, 280},     // box shadow, bottom
    {DialogStep::Line, Black, 251, 279, 390, 279},
    {DialogStep::Line, Black, 252, 278, 390, 278},
    {DialogStep::Line, Black, 390, 200, 390, 277},  // box shadow, right
    {DialogStep::Line, Black, 389, 201, 389, 277},
    {DialogStep::Line, Black, 388, 202, 388, 277},
    {DialogStep::Bar, LightGrey, 265, 255, 315, 275},  // Yes button rim
    {DialogStep::Bar, DarkGrey, 267, 257, 313, 273},   // Yes button face
    {DialogStep::Line, Black, 265, 275, 315, 275},     // Yes button shadow
    {DialogStep::Line, Black, 266, 274, 315, 274},
    {DialogStep::Line, Black, 315, 255, 315, 273},
    {DialogStep::Line, Black, 314, 256, 314, 273},
    {DialogStep::Bar, LightGrey, 325, 255, 375, 275},  // No button rim
    {DialogStep::Bar, DarkGrey, 327, 257, 373, 273},   // No button face
    {DialogStep::Line, Black, 325, 275, 375, 275},     // No button shadow
    {DialogStep::Line, Black, 326, 274, 375, 274},
    {DialogStep::Line, Black, 375, 255, 375, 273},
    {DialogStep::Line, Black, 374, 256, 374, 273},
};

}  // namespace

bool AskPlayAgain() {
  char answer = ' ';
  PointerToggle(Pointer);
  SetColour(Black);
  for (const DialogStep& step : DialogDrawing) {
    if (step.kind == DialogStep::Bar) {
      SetFill(1, step.colour);
      FillBar(step.x1, step.y1, step.x2, step.y2);
    } else {
      DrawLine(step.x1, step.y1, step.x2, step.y2);
    }
  }
  SetColour(White);
  DrawText(276, 205, "Do you want");
  DrawText(264, 220, "to play again?");
  DrawText(278, 263, "Yes");
  DrawText(342, 263, "No");
  SetFill(1, DarkGrey);
  FillRect(PromptLine);
  DrawText(PromptPoint.x, PromptPoint.y, "Do you want to play another game (Y/N)?");
  PointerToggle(Pointer);

  while (answer != 'Y' && answer != 'N') {
    PointerRead(Pointer);
    // The dialog answers to the button being down, not to its release.
    if (Pointer.leftDown && Pointer.y >= 256 && Pointer.y <= 274) {
      if (Pointer.x >= 266 && Pointer.x <= 314) answer = 'Y';
      if (Pointer.x >= 326 && Pointer.x <= 374) answer = 'N';
    }
    // A key read in the same pass overrides a click.
    if (KeyWaiting()) answer = static_cast<char>(ReadCommandKey());
  }
  return answer == 'N';
}
