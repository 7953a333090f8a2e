// The table of the window's tools and their icons, each drawn relative to the window origin.
#include "editor/tools.h"

#include "common/draw/colours.h"
#include "common/draw/surface.h"
#include "editor/editor.h"

namespace {

constexpr const WindowPen& Pen = WindowOrigin;

void DrawClearIcon() {  // a large X
  SetColour(Black);
  Pen.MoveTo(0, 0);
  Pen.LineTo(20, 20);
  Pen.MoveTo(0, 20);
  Pen.LineTo(20, 0);
}

void DrawGridIcon() {  // a crossed square
  SetColour(Black);
  Pen.DrawRectangle({25, 5, 35, 15});
  Pen.MoveTo(25, 5);
  Pen.LineTo(35, 15);
  Pen.MoveTo(25, 15);
  Pen.LineTo(35, 5);
}

void DrawSaveIcon() {  // a disk with an arrow pointing down into it
  SetColour(Black);
  Pen.DrawRectangle({4, 25, 16, 35});
  Pen.DrawRectangle({7, 31, 14, 35});
  Pen.DrawRectangle({9, 32, 10, 34});
  Pen.MoveTo(10, 25);
  Pen.LineTo(10, 30);
  Pen.PutPixel(9, 29, Black);
  Pen.PutPixel(11, 29, Black);
  Pen.PutPixel(15, 26, Black);
  Pen.PutPixel(4, 35, LightGrey);  // the disk's cut lower-left corner
}

void DrawLoadIcon() {  // a disk with an arrow pointing up out of it
  SetColour(Black);
  Pen.DrawRectangle({24, 25, 36, 35});
  Pen.DrawRectangle({27, 31, 34, 35});
  Pen.DrawRectangle({29, 32, 30, 34});
  Pen.MoveTo(30, 25);
  Pen.LineTo(30, 30);
  Pen.PutPixel(29, 27, Black);
  Pen.PutPixel(31, 27, Black);
  Pen.PutPixel(35, 26, Black);
  Pen.PutPixel(24, 35, LightGrey);  // the disk's cut lower-left corner
}

// Each swatch overlaps the next by one pixel column; the last covers the strip frame's right
// edge.
void DrawSwatches() {
  for (int i = 0; i < 16; ++i) {
    SetColour(i);
    Pen.FillRectangle({1 + 20 * i, 241, 21 + 20 * i, 261});
  }
}

void DrawCloseGlyph() {
  SetColour(Black);
  Pen.DrawRectangle({1, -7, 6, -5});
  SetColour(White);
  Pen.DrawRectangle({2, -6, 5, -6});
}

constexpr Rect ClearButton{0, 0, 20, 20};
constexpr Rect GridButton{20, 0, 40, 20};
constexpr Rect SaveButton{0, 20, 20, 40};
constexpr Rect LoadButton{20, 20, 40, 40};
constexpr Rect CloseBox{-2, -12, 9, -1};

constexpr Tool Table[] = {
    {"Clear", ClearButton, ClearButton, DrawClearIcon, [](Point) { ClearPicture(); }},
    {"Grid", GridButton, GridButton, DrawGridIcon, [](Point) { RedrawGrid(); }},
    // The Save and Load zones end one pixel above their buttons' lower edge, and the Load
    // zone begins one pixel right of its button's left edge.
    {"Save", {0, 20, 20, 39}, SaveButton, DrawSaveIcon, [](Point) { SavePicture(); }},
    {"Load", {21, 20, 40, 39}, LoadButton, DrawLoadIcon, [](Point) { LoadPicture(); }},
    {"palette", PaletteStrip, std::nullopt, DrawSwatches, [](Point at) { PickColour(at.x); }},
    {"close box", CloseBox, CloseBox, DrawCloseGlyph, [](Point) { QuitRequested = true; }},
};

}  // namespace

std::span<const Tool> Tools() { return Table; }
