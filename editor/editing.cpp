// The editing loop: one pass reads the pointer once and acts on every zone under it while the
// left button is down, so that holding the button repeats the action on every pass.
#include <algorithm>

#include "common/device/input.h"
#include "common/draw/colours.h"
#include "common/draw/surface.h"
#include "common/host/keys.h"
#include "editor/document.h"
#include "editor/editor.h"
#include "editor/tools.h"

namespace {

constexpr int CtrlO = CtrlKey('o');
constexpr int CtrlS = CtrlKey('s');
constexpr int CtrlY = CtrlKey('y');
constexpr int CtrlZ = CtrlKey('z');

// The keys typed since the last pass: Ctrl+Z undoes, Ctrl+Y (or Ctrl+Shift+Z) redoes, Ctrl+S
// and Ctrl+O open the Save and Load dialogs as a click on their buttons does; every other key
// is dropped unread, as the loop takes no keys. True when a dialog ran: the pointer reading
// of the pass is then out of date.
bool TakeShortcutKeys() {
  while (KeyQueued()) {
    const int key = ReadKey();
    if (key == 0) {
      ReadKey();  // a key without a character: its scan code is taken with it
    } else if (key == CtrlZ) {
      Undo();
    } else if (key == CtrlY) {
      Redo();
    } else if (key == CtrlS || key == CtrlO) {
      EndStep();
      key == CtrlS ? SavePicture() : LoadPicture();
      return true;
    }
  }
  return false;
}

// Presses every zone under the pointer: the window's tools in their order, then the grid as
// it is before a Load in the same pass changes the picture's size. Of the tools only the
// palette strip meets the grid, for a tall picture: its colour is picked before the cell is
// painted.
void PressZonesUnder(Point pointer) {
  const Rect grid = GridFrame();
  const Point at = WindowOrigin.Relative(pointer);
  for (const Tool& tool : Tools()) {
    if (tool.zone.ContainsStrictly(at)) tool.press(pointer);
  }
  if (grid.ContainsStrictly(pointer)) PaintCell(pointer.x, pointer.y);
}

// One reading of the pointer: with the button down every zone under it is pressed, and the
// release ends the step of the history that the press began. The press that closed a file
// dialog presses nothing until it is released.
void TakePointerReading(bool down, Point pointer) {
  if (AwaitRelease) {
    if (down) return;
    AwaitRelease = false;
  }
  if (down) {
    PressZonesUnder(pointer);
  } else {
    EndStep();
  }
}

}  // namespace

void EditStep() {
  int x = 0, y = 0;
  const bool down = PointerRead(x, y) == 1;
  if (!TakeShortcutKeys()) TakePointerReading(down, {x, y});
  UpdateTitle();
}

void ClearPicture() {
  FillPicture(1);
  const PointerHidden hidden;
  SetColour(White);
  FillRectangle(GridFrame());
  SetColour(Black);
  const Extent cells = CellsOnScreen();
  for (int c = 0; c < cells.columns; ++c) {
    for (int r = 0; r < cells.rows; ++r) FillCell(c, r);
  }
  FillRectangle(PreviewArea());
}

void RedrawGrid() {
  const PointerHidden hidden;
  SetColour(White);
  FillRectangle(GridFrame());
  DrawCellsFromPicture();
}

void PickColour(int x) {
  CurrentColour = std::min((x - WindowOrigin.x) / 20, 15);
  SetColour(CurrentColour);
  const PointerHidden hidden;
  WindowOrigin.FillRectangle(ColourIndicator);
}

void PaintCell(int x, int y) {
  const auto [c, r] = CellUnder({x, y});
  RecordCell(c, r, PixelByteAt(c, r), CurrentColour + 1);
  const Rect cell = CellSquare(c, r);
  const PointerHiddenWithin hidden(cell.x1, cell.y1, cell.x2, cell.y2);
  SetPixelByte(c, r, CurrentColour + 1);
}

void RepaintGrid() {
  SetColour(Black);
  FillRectangle(GridInside());
  DrawCellsFromPicture();
}
