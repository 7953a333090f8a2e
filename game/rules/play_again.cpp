#include "common/device/input.h"
#include "common/draw/surface.h"
#include "game/rules/commands.h"
#include "game/rules/game_state.h"
#include "game/rules/panel.h"
#include "game/rules/program.h"

namespace {

// The dialog's box and its two buttons, as drawn; a press answers anywhere on a button but its
// outermost ring of pixels.
constexpr Rect DialogBox{250, 200, 390, 280};
constexpr Rect YesButton{265, 255, 315, 275};
constexpr Rect NoButton{325, 255, 375, 275};
constexpr Rect YesArea = YesButton.Inset(1);
constexpr Rect NoArea = NoButton.Inset(1);

// A raised box: a light grey rim, a dark grey face `depth` pixels in, and a black shadow
// `depth` lines deep along the bottom and the right edge. The current colour is black.
void DrawRaised(const Rect& r, int depth) {
  SetFill(SolidFill, LightGrey);
  FillBar(r);
  SetFill(SolidFill, DarkGrey);
  FillBar(r.Inset(depth));
  for (int i = 0; i < depth; ++i) DrawLine(r.x1 + i, r.y2 - i, r.x2, r.y2 - i);
  for (int i = 0; i < depth; ++i) DrawLine(r.x2 - i, r.y1 + i, r.x2 - i, r.y2 - depth);
}

void DrawRaisedButton(const Rect& button) { DrawRaised(button, 2); }

}  // namespace

bool AskPlayAgain() {
  char answer = ' ';
  {
    const PointerToggled hidden(Pointer);
    SetColour(Black);
    DrawRaised(DialogBox, 3);
    DrawRaisedButton(YesButton);
    DrawRaisedButton(NoButton);
    SetColour(White);
    DrawText(276, 205, "Do you want");
    DrawText(264, 220, "to play again?");
    DrawText(278, 263, "Yes");
    DrawText(342, 263, "No");
    SetFill(SolidFill, DarkGrey);
    FillBar(PromptLine);
    DrawText(PromptPoint.x, PromptPoint.y, "Do you want to play another game (Y/N)?");
  }

  while (answer != 'Y' && answer != 'N') {
    PointerRead(Pointer);
    // The dialog answers to the button being down, not to its release.
    const Point at{Pointer.x, Pointer.y};
    if (Pointer.leftDown && YesArea.Contains(at)) answer = 'Y';
    if (Pointer.leftDown && NoArea.Contains(at)) answer = 'N';
    // A key read in the same pass overrides a click.
    if (KeyWaiting()) answer = static_cast<char>(ReadCommandKey());
  }
  return answer == 'N';
}
