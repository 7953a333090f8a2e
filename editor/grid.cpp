// The places of the grid's cells and the preview's pixels on the screen.
#include "editor/grid.h"

#include <algorithm>

#include "common/draw/surface.h"
#include "editor/document.h"
#include "editor/editor.h"
#include "editor/window_pen.h"

// Both frames and every horizontal place in the grid and preview derive from this left edge. For
// 40 x 40 the frame runs from x 198 to 358, and the last cell ends at 357, just inside it. A
// change of PictureWidth therefore moves the preview too.
Rect GridFrame() {
  const int left = WindowOrigin.x + 40;
  return {left, 0, left + CellPitch * PictureWidth, CellPitch * PictureHeight};
}

Rect GridInside() { return GridFrame().Inset(1); }

Rect PreviewFrame() {
  // The two frames share this column of pixels. The extra 1 in width and height leaves room for
  // exactly the picture: at 40 columns the frame spans 358 to 399 and the pixels 359 to 398.
  const int left = GridFrame().x2;  // the grid frame's right edge is the preview's left edge
  return {left, 0, left + PictureWidth + 1, PictureHeight + 1};
}

Rect PreviewArea() {
  return {PreviewX(0), PreviewY(0), PreviewX(PictureWidth - 1), PreviewY(PictureHeight - 1)};
}

int CellX(int column) { return GridFrame().x1 + 1 + CellPitch * column; }

Rect CellSquare(int column, int row) {
  return {CellX(column), CellY(row), CellX(column) + 2, CellY(row) + 2};
}

int PreviewX(int column) { return PreviewFrame().x1 + 1 + column; }

GridCell CellUnder(Point screen) {
  const Rect frame = GridFrame();
  // Counting from the frame, not from the first cell, gives each gap to the cell after it: with
  // the frame at 198, x 198 to 201 yield column 0 and 202 yields 1. The frame's far edge yields
  // PictureWidth, one past the last column.
  return {(screen.x - frame.x1) / CellPitch, (screen.y - frame.y1) / CellPitch};
}

void FillCell(int column, int row) { FillRectangle(CellSquare(column, row)); }

namespace {

// How many of count places from first, at pitch apart, begin before limit.
int PlacesBefore(int limit, int first, int pitch, int count) {
  // Without the second test, a start exactly at the limit would still count one place, as the
  // division truncates towards zero. A negative picture size counts as none.
  if (count <= 0 || first >= limit) return 0;
  // Cells starting at x 199 on a 640-pixel screen give (639 - 199) / 4 + 1 = 111, so a cell only
  // partly visible is counted.
  return std::min(count, (limit - 1 - first) / pitch + 1);
}

}  // namespace

Extent CellsOnScreen() {
  return {PlacesBefore(ScreenWidth, CellX(0), CellPitch, PictureWidth),
          PlacesBefore(ScreenHeight, CellY(0), CellPitch, PictureHeight)};
}

Extent PreviewOnScreen() {
  return {PlacesBefore(ScreenWidth, PreviewX(0), 1, PictureWidth),
          PlacesBefore(ScreenHeight, PreviewY(0), 1, PictureHeight)};
}

void DrawPixel(int column, int row, int colour) {
  SetColour(colour);
  FillCell(column, row);
  // Reading the colour back gives the preview the same value that the cell was filled with.
  PutPixel(PreviewX(column), PreviewY(row), GetColour());
}

void DrawCellsFromPicture() {
  const Extent cells = CellsOnScreen();
  for (int c = 0; c < cells.columns; ++c) {
    for (int r = 0; r < cells.rows; ++r) {
      // Picture bytes hold the colour plus 1, so byte 1 is colour 0.
      SetColour(PixelByteAt(c, r) - 1);
      FillCell(c, r);
    }
  }
}

void DrawPictureOnScreen() {
  DrawCellsFromPicture();
  // The preview needs its own extent: at 88 x 478 only 120 rows of cells fit, but all 478 preview
  // rows do.
  const Extent preview = PreviewOnScreen();
  for (int r = 0; r < preview.rows; ++r) {
    for (int c = 0; c < preview.columns; ++c) {
      PutPixel(PreviewX(c), PreviewY(r), PixelByteAt(c, r) - 1);
    }
  }
}
