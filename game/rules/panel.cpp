#include "game/rules/panel.h"

#include "common/device/surface.h"
#include "common/picture/picture.h"
#include "game/rules/game_state.h"

namespace {

struct PanelPicture {
  const char* file;
  int x, y;  // the picture's first pixel lands one to the right of and one below this point
};

// In drawing order. The move button's picture starts on the panel's left frame line, which is
// drawn over it afterwards.
constexpr PanelPicture PanelPictures[] = {
    {"refil.gra", 599, 159}, {"exit.gra", 599, 439}, {"arrow.gra", 559, 159},
    {"pit.gra", 59, 419},    {"bat.gra", 119, 419},  {"shoot.gra", 559, 79},
    {"move.gra", 558, -1},   {"vorgat.gra", 0, 419},
};

// The black lines that close the cells, drawn over the pictures.
constexpr ScreenRect FrameLines[] = {
    {0, 419, 639, 419},   {559, 0, 559, 419},   {59, 479, 59, 419},
    {119, 479, 119, 419}, {179, 479, 179, 419}, {559, 79, 639, 79},
    {559, 159, 639, 159}, {599, 199, 599, 159}, {599, 199, 639, 199},
};

}  // namespace

void FillRect(const ScreenRect& r) { FillBar(r.x1, r.y1, r.x2, r.y2); }

void DrawPanel() {
  SetFill(1, DarkGrey);
  FillRect(SidePanel);
  FillRect(BottomBar);
  for (const PanelPicture& picture : PanelPictures) DrawPicture(picture.x, picture.y, picture.file);
  SetColour(Black);
  DrawRectangle(0, 0, 639, 479);
  for (const ScreenRect& line : FrameLines) DrawLine(line.x1, line.y1, line.x2, line.y2);
  DrawRectangle(599, 439, 639, 479);
  SetColour(White);
  DrawText(ArrowCountPoint.x, ArrowCountPoint.y, "5");
}

void ShowMessage(const ScreenRect& cleared, ScreenPlace at, std::string_view text) {
  PointerToggle(Pointer);
  SetFill(1, DarkGrey);
  FillRect(cleared);
  SetColour(White);
  DrawText(at.x, at.y, text);
  PointerToggle(Pointer);
}

void ShowEndScreen(int colour, int x, std::string_view text) {
  PointerToggle(Pointer);
  SetFill(1, colour);
  FillRect(ViewArea);
  SetColour(White);
  DrawText(x, EndTextY, text);
  PointerToggle(Pointer);
}

void FillCell(ScreenPlace at, int colour) {
  SetFill(1, colour);
  FloodFill(at.x, at.y, Black);
}

void ShowArrowCount(int arrows) {
  SetFill(1, DarkGrey);
  FillRect(ArrowCountRect);
  SetColour(White);
  const char digit[2] = {static_cast<char>('0' + arrows), '\0'};
  DrawText(ArrowCountPoint.x, ArrowCountPoint.y, digit);
}
