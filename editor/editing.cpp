// The editing loop: one pass reads the pointer once and acts on every zone under it while the
// left button is down, so that holding the button repeats the action on every pass.
#include <algorithm>

#include "common/device/input.h"
#include "common/device/surface.h"
#include "editor/editor.h"

namespace {

// A zone is hit when the value lies strictly between its bounds.
bool Between(int value, int low, int high) { return value > low && value < high; }

void FillPreviewCellsFromScreen() {
  for (int c = 0; c < PictureWidth; ++c) {
    for (int r = 0; r < PictureHeight; ++r) {
      SetColour(GetPixel(PreviewX(c), PreviewY(r)));
      FillCell(c, r);
    }
  }
}

}  // namespace

void EditStep() {
  int x = 0, y = 0;
  const bool down = PointerRead(x, y) == 1;
  if (AwaitRelease) {
    // The press that closed a file dialog acts on nothing beneath the dialog.
    if (down) return;
    AwaitRelease = false;
  }
  if (!down) return;
  const int rx = x - OX, ry = y - OY;
  const int w = PictureWidth, h = PictureHeight, p = CellPitch;
  if (Between(rx, 0, 20) && Between(ry, 0, 20)) ClearPicture();
  if (Between(rx, 20, 40) && Between(ry, 0, 20)) RedrawGrid();
  if (Between(rx, 0, 20) && Between(ry, 20, 39)) SavePicture();
  if (Between(rx, 21, 40) && Between(ry, 20, 39)) LoadPicture();
  if (Between(rx, 0, 321) && Between(ry, 240, 262)) PickColour(x);
  if (Between(x, OX + 40, OX + 40 + p * w) && Between(y, 0, p * h)) PaintCell(x, y);
  if (Between(rx, -2, 9) && Between(ry, -12, -1)) QuitRequested = true;
}

void ClearPicture() {
  const int w = PictureWidth, h = PictureHeight, p = CellPitch;
  PointerShow(false);
  SetColour(15);
  FillRectangle(OX + 40, 0, OX + 40 + p * w, p * h);
  SetColour(0);
  for (int c = 0; c < w; ++c) {
    for (int r = 0; r < h; ++r) FillCell(c, r);
  }
  FillRectangle(OX + 41 + p * w, 1, OX + 40 + (p + 1) * w, h);
  PointerShow(true);
}

void RedrawGrid() {
  PointerShow(false);
  SetColour(15);
  FillRectangle(OX + 40, 0, OX + 40 + CellPitch * PictureWidth, CellPitch * PictureHeight);
  FillPreviewCellsFromScreen();
  PointerShow(true);
}

void PickColour(int x) {
  CurrentColour = std::min((x - OX) / 20, 15);
  SetColour(CurrentColour);
  PointerShow(false);
  FillRectangle(OX + 1, OY + 221, OX + 19, OY + 239);
  PointerShow(true);
}

void PaintCell(int x, int y) {
  const int c = (x - OX - 40) / CellPitch;
  const int r = y / CellPitch;
  SetColour(CurrentColour);
  PointerHideWithin(CellX(c), CellY(r), CellX(c) + 2, CellY(r) + 2);
  FillCell(c, r);
  PutPixel(PreviewX(c), PreviewY(r), CurrentColour);
  PointerShow(true);
}

void RepaintGrid() {
  SetColour(0);
  FillRectangle(OX + 41, 1, OX + 39 + CellPitch * PictureWidth, CellPitch * PictureHeight - 1);
  FillPreviewCellsFromScreen();
}
