// The editor's screen: the window with its title bar and close box, the four buttons, the
// palette strip, the colour indicator, and the grid and preview of the picture.
#include <algorithm>
#include <cstdint>

#include "common/device/surface.h"
#include "editor/document.h"
#include "editor/editor.h"

namespace {

// Drawing relative to the window origin.
void Rectangle(int x1, int y1, int x2, int y2) {
  DrawRectangle(OX + x1, OY + y1, OX + x2, OY + y2);
}
void Rectangle(const Rect& r) { Rectangle(r.x1, r.y1, r.x2, r.y2); }
void Fill(int x1, int y1, int x2, int y2) { FillRectangle(OX + x1, OY + y1, OX + x2, OY + y2); }
void Move(int x, int y) { MoveTo(OX + x, OY + y); }
void Line(int x, int y) { LineTo(OX + x, OY + y); }
void Pixel(int x, int y, int c) { PutPixel(OX + x, OY + y, c); }

void DrawButtonIcons() {
  // Clear: a large X.
  Move(0, 0);
  Line(20, 20);
  Move(0, 20);
  Line(20, 0);
  // Grid: a crossed square.
  Rectangle(25, 5, 35, 15);
  Move(25, 5);
  Line(35, 15);
  Move(25, 15);
  Line(35, 5);
  // Save: a disk with an arrow pointing down into it.
  Rectangle(4, 25, 16, 35);
  Rectangle(7, 31, 14, 35);
  Rectangle(9, 32, 10, 34);
  Move(10, 25);
  Line(10, 30);
  Pixel(9, 29, 0);
  Pixel(11, 29, 0);
  Pixel(15, 26, 0);
  // Load: a disk with an arrow pointing up out of it.
  Rectangle(24, 25, 36, 35);
  Rectangle(27, 31, 34, 35);
  Rectangle(29, 32, 30, 34);
  Move(30, 25);
  Line(30, 30);
  Pixel(29, 27, 0);
  Pixel(31, 27, 0);
  Pixel(35, 26, 0);
  // The disks' cut lower-left corners.
  Pixel(4, 35, 7);
  Pixel(24, 35, 7);
}

}  // namespace

Rect GridFrame() {
  return {OX + 40, 0, OX + 40 + CellPitch * PictureWidth, CellPitch * PictureHeight};
}

Rect PreviewFrame() {
  return {OX + 40 + CellPitch * PictureWidth, 0, OX + 41 + (CellPitch + 1) * PictureWidth,
          PictureHeight + 1};
}

int PreviewX(int column) { return OX + 41 + CellPitch * PictureWidth + column; }
int CellX(int column) { return OX + 41 + CellPitch * column; }

void FillCell(int column, int row) {
  FillRectangle(CellX(column), CellY(row), CellX(column) + 2, CellY(row) + 2);
}

void SetPictureSize(int width, int height) {
  const int askedWidth = width, askedHeight = height;
  width = std::clamp(width, int{INT16_MIN}, MaxPictureWidth);
  const bool narrow = width >= 1 && width <= NarrowPictureWidth;
  height = std::clamp(height, int{INT16_MIN}, narrow ? MaxNarrowPictureHeight : MaxPictureHeight);
  PictureWidth = width;
  PictureHeight = height;
  TakeAskedSize(askedWidth, askedHeight);
}

void DrawButtonBox(int x1, int y1, int x2, int y2) {
  SetColour(0);
  Rectangle(x1, y1, x2, y2);
  SetColour(15);
  Rectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  SetColour(8);
  Move(x1 + 2, y2 - 1);
  Line(x2 - 1, y2 - 1);
  Line(x2 - 1, y1 + 1);
  SetColour(7);
  Fill(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
}

void DrawEditorScreen() {
  const int w = PictureWidth, h = PictureHeight;
  ClearClip();
  SetColour(15);
  Fill(-2, 0, 323, 285);  // window body
  DrawButtonBox(CloseBox);
  DrawButtonBox(ClearButton);
  DrawButtonBox(GridButton);
  DrawButtonBox(SaveButton);
  DrawButtonBox(LoadButton);
  SetColour(0);
  Fill(40, 0, 280, 240);        // canvas
  Rectangle(-2, -1, 323, 285);  // window frame
  Rectangle(-2, -12, 323, -1);  // title bar frame
  Rectangle(1, -7, 6, -5);      // close-box glyph
  SetColour(15);
  Rectangle(2, -6, 5, -6);
  SetColour(1);
  Fill(10, -11, 322, -2);  // title bar
  SetColour(15);
  DrawText(OX + 100, OY - 11, "Tessaloom");
  DrawRectangle(GridFrame());
  DrawRectangle(PreviewFrame());
  SetColour(0);
  DrawButtonIcons();
  SetColour(CurrentColour);
  FillRectangle(ColourIndicator.Translated(OX, OY));
  SetColour(0);
  Rectangle(PaletteStrip);
  Rectangle(0, 220, 20, 240);  // indicator frame
  Fill(281, 1, 310, 30);       // black square
  for (int c = 0; c < w; ++c) {
    for (int r = 0; r < h; ++r) FillCell(c, r);
  }
  for (int i = 0; i < 16; ++i) {
    SetColour(i);
    Fill(1 + 20 * i, 241, 21 + 20 * i, 261);
  }
}
