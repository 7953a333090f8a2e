// The editor's screen: the window with its title bar and close box, the four buttons, the
// palette strip, the colour indicator, and the grid and preview of the picture.
#include <algorithm>
#include <cstdint>

#include "common/draw/surface.h"
#include "editor/document.h"
#include "editor/editor.h"

namespace {

void DrawButtonIcons() {
  const WindowPen& pen = WindowOrigin;
  // Clear: a large X.
  pen.MoveTo(0, 0);
  pen.LineTo(20, 20);
  pen.MoveTo(0, 20);
  pen.LineTo(20, 0);
  // Grid: a crossed square.
  pen.DrawRectangle({25, 5, 35, 15});
  pen.MoveTo(25, 5);
  pen.LineTo(35, 15);
  pen.MoveTo(25, 15);
  pen.LineTo(35, 5);
  // Save: a disk with an arrow pointing down into it.
  pen.DrawRectangle({4, 25, 16, 35});
  pen.DrawRectangle({7, 31, 14, 35});
  pen.DrawRectangle({9, 32, 10, 34});
  pen.MoveTo(10, 25);
  pen.LineTo(10, 30);
  pen.PutPixel(9, 29, 0);
  pen.PutPixel(11, 29, 0);
  pen.PutPixel(15, 26, 0);
  // Load: a disk with an arrow pointing up out of it.
  pen.DrawRectangle({24, 25, 36, 35});
  pen.DrawRectangle({27, 31, 34, 35});
  pen.DrawRectangle({29, 32, 30, 34});
  pen.MoveTo(30, 25);
  pen.LineTo(30, 30);
  pen.PutPixel(29, 27, 0);
  pen.PutPixel(31, 27, 0);
  pen.PutPixel(35, 26, 0);
  // The disks' cut lower-left corners.
  pen.PutPixel(4, 35, 7);
  pen.PutPixel(24, 35, 7);
}

}  // namespace

void SetPictureSize(int width, int height) {
  const int askedWidth = width, askedHeight = height;
  width = std::clamp(width, int{INT16_MIN}, MaxPictureWidth);
  const bool narrow = width >= 1 && width <= NarrowPictureWidth;
  height = std::clamp(height, int{INT16_MIN}, narrow ? MaxNarrowPictureHeight : MaxPictureHeight);
  PictureWidth = width;
  PictureHeight = height;
  TakeAskedSize(askedWidth, askedHeight);
}

void DrawButtonBox(const Rect& box) {
  const WindowPen& pen = WindowOrigin;
  SetColour(0);
  pen.DrawRectangle(box);
  SetColour(15);
  pen.DrawRectangle(box.Inset(1));
  SetColour(8);
  pen.MoveTo(box.x1 + 2, box.y2 - 1);
  pen.LineTo(box.x2 - 1, box.y2 - 1);
  pen.LineTo(box.x2 - 1, box.y1 + 1);
  SetColour(7);
  pen.FillRectangle(box.Inset(2));
}

void DrawEditorScreen() {
  const WindowPen& pen = WindowOrigin;
  ClearClip();
  SetColour(15);
  pen.FillRectangle({-2, 0, 323, 285});  // window body
  DrawButtonBox(CloseBox);
  DrawButtonBox(ClearButton);
  DrawButtonBox(GridButton);
  DrawButtonBox(SaveButton);
  DrawButtonBox(LoadButton);
  SetColour(0);
  pen.FillRectangle({40, 0, 280, 240});   // canvas
  pen.DrawRectangle({-2, -1, 323, 285});  // window frame
  pen.DrawRectangle({-2, -12, 323, -1});  // title bar frame
  pen.DrawRectangle({1, -7, 6, -5});      // close-box glyph
  SetColour(15);
  pen.DrawRectangle({2, -6, 5, -6});
  SetColour(1);
  pen.FillRectangle({10, -11, 322, -2});  // title bar
  SetColour(15);
  pen.DrawText(100, -11, "Tessaloom");
  DrawRectangle(GridFrame());
  DrawRectangle(PreviewFrame());
  SetColour(0);
  DrawButtonIcons();
  SetColour(CurrentColour);
  pen.FillRectangle(ColourIndicator);
  SetColour(0);
  pen.DrawRectangle(PaletteStrip);
  pen.DrawRectangle({0, 220, 20, 240});  // indicator frame
  pen.FillRectangle({281, 1, 310, 30});  // black square
  for (int c = 0; c < PictureWidth; ++c) {
    for (int r = 0; r < PictureHeight; ++r) FillCell(c, r);
  }
  for (int i = 0; i < 16; ++i) {
    SetColour(i);
    pen.FillRectangle({1 + 20 * i, 241, 21 + 20 * i, 261});
  }
}
