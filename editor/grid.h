// Where the picture lies on the screen: the enlarged grid, one 3 x 3 square per pixel at a
// pitch of CellPitch, and right of it the preview, the picture at its actual size. Both are
// placed horizontally from the window origin but vertically from screen row 0, for the
// picture's size (PictureWidth x PictureHeight). Drawing and hit-testing both take their
// places from here.
#pragma once

#include "common/draw/geometry.h"

// Distance between neighbouring grid cells; each cell is a 3 x 3 square, so one-pixel gaps
// separate the cells.
constexpr int CellPitch = 4;

struct GridCell {
  int column, row;
};

Rect GridFrame();     // the grid's frame in screen pixels, also the grid's hit zone
Rect GridInside();    // the inside of the grid's frame
Rect PreviewFrame();  // the preview's frame in screen pixels
Rect PreviewArea();   // every preview pixel

int CellX(int column);  // screen x of the left edge of grid cell column c
inline int CellY(int row) { return 1 + CellPitch * row; }
Rect CellSquare(int column, int row);
int PreviewX(int column);  // screen x of preview column c
inline int PreviewY(int row) { return 1 + row; }

// The cell that a press at a screen point inside the grid's frame paints: a press on the gap
// column left of a cell, or on the gap row above it, paints that cell.
GridCell CellUnder(Point screen);

void FillCell(int column, int row);  // in the current colour

// How many of the picture's columns and rows, from the first, have their grid cells (at least
// in part), or their preview pixels, on the screen: the grid and the preview are drawn only
// as far as the screen reaches.
struct Extent {
  int columns, rows;
};
Extent CellsOnScreen();
Extent PreviewOnScreen();

// Draws a pixel of the picture in a colour: its grid cell and its preview pixel, as far as they
// lie on the screen.
void DrawPixel(int column, int row, int colour);
// Every grid cell on the screen in the colour its pixel has in memory.
void DrawCellsFromPicture();
// Every grid cell and every preview pixel on the screen in the colour of its pixel.
void DrawPictureOnScreen();
