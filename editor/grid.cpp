// The places of the grid's cells and the preview's pixels on the screen.
#include "editor/grid.h"

#include "common/draw/surface.h"
#include "editor/editor.h"
#include "editor/window_pen.h"

Rect GridFrame() {
  const int left = WindowOrigin.x + 40;
  return {left, 0, left + CellPitch * PictureWidth, CellPitch * PictureHeight};
}

Rect GridInside() { return GridFrame().Inset(1); }

Rect PreviewFrame() {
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
  return {(screen.x - frame.x1) / CellPitch, (screen.y - frame.y1) / CellPitch};
}

void FillCell(int column, int row) { FillRectangle(CellSquare(column, row)); }
