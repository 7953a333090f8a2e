#include "game/rules/panel.h"

#include "common/draw/surface.h"
#include "common/picture/picture.h"
#include "game/rules/game_state.h"

namespace {

struct PanelPicture {
  const char* file;
  Point at;  // the picture's first pixel lands one to the right of and one below this point
};

// In drawing order. The move button's picture starts one pixel left of and above its cell, on
// the panel's left frame line, which is drawn over it afterwards.
constexpr PanelPicture PanelPictures[] = {
    {"refil.gra", RefillCell.TopLeft()},
    {"exit.gra", ExitCell.TopLeft()},
    {"arrow.gra", ArrowCell.TopLeft()},
    {"pit.gra", PitLampCell.TopLeft()},
    {"bat.gra", BatLampCell.TopLeft()},
    {"shoot.gra", ShootButtonCell.TopLeft()},
    {"move.gra", {558, -1}},
    {"vorgat.gra", VorgatLampCell.TopLeft()},
};

// The black lines that close the cells, drawn over the pictures.
constexpr Rect FrameLines[] = {
    {0, 419, 639, 419},   {559, 0, 559, 419},   {59, 479, 59, 419},
    {119, 479, 119, 419}, {179, 479, 179, 419}, {559, 79, 639, 79},
    {559, 159, 639, 159}, {599, 199, 599, 159}, {599, 199, 639, 199},
};

}  // namespace

std::vector<std::string> PanelPictureFiles() {
  std::vector<std::string> files;
  for (const PanelPicture& picture : PanelPictures) files.emplace_back(picture.file);
  return files;
}

void DrawPanel() {
  SetFill(SolidFill, DarkGrey);
  FillBar(SidePanel);
  FillBar(BottomBar);
  for (const PanelPicture& picture : PanelPictures) {
    DrawPicture(picture.at.x, picture.at.y, picture.file);
  }
  SetColour(Black);
  DrawRectangle(WholeScreen);
  for (const Rect& line : FrameLines) DrawLine(line.x1, line.y1, line.x2, line.y2);
  DrawRectangle(ExitCell);
  SetColour(White);
  DrawText(ArrowCountPoint.x, ArrowCountPoint.y, "5");
}

void ShowMessage(const Rect& cleared, Point at, std::string_view text) {
  const PointerToggled hidden(Pointer);
  SetFill(SolidFill, DarkGrey);
  FillBar(cleared);
  SetColour(White);
  DrawText(at.x, at.y, text);
}

void ShowEndScreen(int colour, int x, std::string_view text) {
  const PointerToggled hidden(Pointer);
  SetFill(SolidFill, colour);
  FillBar(ViewArea);
  SetColour(White);
  DrawText(x, EndTextY, text);
}

void FillCell(Point at, int colour) {
  SetFill(SolidFill, colour);
  FloodFill(at.x, at.y, Black);
}

void ShowArrowCount(int arrows) {
  SetFill(SolidFill, DarkGrey);
  FillBar(ArrowCountRect);
  SetColour(White);
  const char digit[2] = {static_cast<char>('0' + arrows), '\0'};
  DrawText(ArrowCountPoint.x, ArrowCountPoint.y, digit);
}
