// The editor's screen: the window with its title bar and close box, the four buttons, the
// palette strip, the colour indicator, and the grid and preview of the picture.
#include "common/draw/colours.h"
#include "common/draw/surface.h"
#include "editor/document.h"
#include "editor/editor.h"
#include "editor/tools.h"

void DrawButtonBox(const Rect& box) {
  const WindowPen& pen = WindowOrigin;
  SetColour(Black);
  pen.DrawRectangle(box);
  SetColour(White);
  pen.DrawRectangle(box.Inset(1));
  SetColour(DarkGrey);
  pen.MoveTo(box.x1 + 2, box.y2 - 1);
  pen.LineTo(box.x2 - 1, box.y2 - 1);
  pen.LineTo(box.x2 - 1, box.y1 + 1);
  SetColour(LightGrey);
  pen.FillRectangle(box.Inset(2));
}

// The screen in the order of its layers, later ones covering earlier ones: the window with
// the tools' button boxes, the title bar, the picture's frames, the colour indicator and the
// black square, the grid's cells, and last the tools' icons.
void DrawEditorScreen() {
  const WindowPen& pen = WindowOrigin;
  ClearClip();
  SetColour(White);
  pen.FillRectangle({-2, 0, 323, 285});  // window body
  for (const Tool& tool : Tools()) {
    if (tool.box) DrawButtonBox(*tool.box);
  }
  SetColour(Black);
  pen.FillRectangle({40, 0, 280, 240});   // canvas
  pen.DrawRectangle({-2, -1, 323, 285});  // window frame
  pen.DrawRectangle({-2, -12, 323, -1});  // title bar frame
  SetColour(Blue);
  pen.FillRectangle({10, -11, 322, -2});  // title bar
  SetColour(White);
  pen.DrawText(100, -11, "Tessaloom");
  DrawRectangle(GridFrame());
  DrawRectangle(PreviewFrame());
  SetColour(CurrentColour);
  pen.FillRectangle(ColourIndicator);
  SetColour(Black);
  pen.DrawRectangle(PaletteStrip);
  pen.DrawRectangle({0, 220, 20, 240});  // indicator frame
  pen.FillRectangle({281, 1, 310, 30});  // black square
  const Extent cells = CellsOnScreen();
  for (int c = 0; c < cells.columns; ++c) {
    for (int r = 0; r < cells.rows; ++r) FillCell(c, r);
  }
  // No icon meets the grid, the frames or the parts drawn after the icons as described, so
  // that all of them are drawn here, where the palette's swatches must come.
  for (const Tool& tool : Tools()) tool.drawIcon();
}

void ShowNewPicture() {
  DrawEditorScreen();
  TakePreviewFromScreen();
}
