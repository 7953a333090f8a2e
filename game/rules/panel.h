// The screen layout of the game: the view area on the left, the side panel on the right, the
// bottom bar below, their cells and message lines, and the drawing of the panel and the bar.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/draw/colours.h"
#include "common/draw/geometry.h"
#include "common/draw/surface.h"
#include "game/engine/screen_regions.h"

// The cells of the side panel and the bottom bar, their frame lines included. Each cell's
// picture has its first pixel one to the right of and one below the cell's top-left corner.
inline constexpr Rect MoveButtonCell{559, 0, 639, 79};
inline constexpr Rect ShootButtonCell{559, 79, 639, 159};
inline constexpr Rect ArrowCell{559, 159, 599, 199};
inline constexpr Rect RefillCell{599, 159, 639, 199};
inline constexpr Rect VorgatLampCell{0, 419, 59, 479};
inline constexpr Rect PitLampCell{59, 419, 119, 479};
inline constexpr Rect BatLampCell{119, 419, 179, 479};
inline constexpr Rect ExitCell{599, 439, 639, 479};

// The areas in which a completed click gives a command, both edges included (Rect::Contains),
// tested in this order. The game's pointer readings run to x = 640 and y = 480, one past the
// screen's last pixel. The areas are the game's own numbers rather than insets of the cells:
// the move area takes the frame line y = 0 and x = 640, the shoot area starts on the frame
// line y = 79, the refill and exit areas start inside their cells.
inline constexpr int PointerRight = ScreenWidth;
inline constexpr int PointerBottom = ScreenHeight;
inline constexpr Rect MoveArea{560, 0, PointerRight, 78};
inline constexpr Rect ShootArea{560, 79, PointerRight, 158};
inline constexpr Rect RefillArea{601, 160, PointerRight, 199};
inline constexpr Rect ExitArea{601, 440, PointerRight, PointerBottom};
// The view area in three parts: turn left, forward (walk or shoot), turn right.
inline constexpr Rect TurnLeftArea{ViewArea.x1, ViewArea.y1, 125, ViewArea.y2};
inline constexpr Rect ForwardArea{126, ViewArea.y1, 429, ViewArea.y2};
inline constexpr Rect TurnRightArea{430, ViewArea.y1, ViewArea.x2, ViewArea.y2};

// Fill points of the mode buttons and the warning lamps; each fill is bounded by black.
inline constexpr Point MoveButtonPoint{570, 10};
inline constexpr Point ShootButtonPoint{600, 90};
inline constexpr Point VorgatLampPoint{10, 430};
inline constexpr Point PitLampPoint{70, 430};
inline constexpr Point BatLampPoint{130, 430};

// The arrow count: one digit, and the square cleared under it.
inline constexpr Point ArrowCountPoint{575, 184};
inline constexpr Rect ArrowCountRect{575, 184, 585, 194};

// The room list: captions at x 561, labels at x 610, one line every 11 pixels from y 210.
inline constexpr int RoomCaptionX = 561;
inline constexpr int RoomLabelX = 610;
inline constexpr int RoomsCaptionY = 210;
inline constexpr int InY = 221;
inline constexpr int AheadY = 232;
inline constexpr int LeftY = 243;
inline constexpr int RightY = 254;
inline constexpr Rect RoomLabelColumn{610, 210, 638, 264};

// The message lines of the bottom bar: where their text goes and what is cleared first.
inline constexpr Point StatusPoint{199, 426};
inline constexpr Rect StatusLine{185, 420, 638, 436};
inline constexpr Point NoticePoint{199, 440};
inline constexpr Rect NoticeLine{185, 440, 598, 450};
inline constexpr Rect NoticeAndBatLines{185, 440, 598, 464};  // a move command's clearing
inline constexpr Point BatPoint{199, 454};
inline constexpr Rect BatLine{185, 449, 598, 464};
inline constexpr Point PromptPoint{199, 469};
inline constexpr Rect PromptLine{199, 469, 598, 478};

// The end-of-game screens fill the view area and put one text at y 185, centred on x 320.
inline constexpr int DeathColour = Red;
inline constexpr int WinColour = LightBlue;
inline constexpr int EndTextY = 185;

// Draws the side panel and the bottom bar with their eight pictures, the frame lines that close
// their cells, and the arrow count 5 of a new game. Reads the picture files every time.
void DrawPanel();
// The file names of the eight pictures, read by bare name from the current folder.
std::vector<std::string> PanelPictureFiles();

// Clears a rectangle solid dark grey and draws a white text at a point, the pointer hidden.
void ShowMessage(const Rect& cleared, Point at, std::string_view text);
// Fills the view area with a colour and draws a white text at (x, 185), the pointer hidden.
void ShowEndScreen(int colour, int x, std::string_view text);
// Flood-fills the cell around a point solid in a colour, bounded by black; the caller hides
// the pointer.
void FillCell(Point at, int colour);
// Clears the arrow cell's digit and draws the count 0-5; the caller hides the pointer.
void ShowArrowCount(int arrows);
