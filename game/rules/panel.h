// The screen layout of the game: the view area on the left, the side panel on the right, the
// bottom bar below, their cells and message lines, and the drawing of the panel and the bar.
#pragma once

#include <string_view>

struct ScreenRect {
  int x1, y1, x2, y2;  // both corners included
};

struct ScreenPlace {
  int x, y;
};

// The three regions.
inline constexpr ScreenRect ViewArea{0, 0, 558, 418};
inline constexpr ScreenRect SidePanel{559, 0, 639, 419};
inline constexpr ScreenRect BottomBar{0, 420, 639, 479};

// Fill points of the mode buttons and the warning lamps; each fill is bounded by black.
inline constexpr ScreenPlace MoveButtonPoint{570, 10};
inline constexpr ScreenPlace ShootButtonPoint{600, 90};
inline constexpr ScreenPlace VorgatLampPoint{10, 430};
inline constexpr ScreenPlace PitLampPoint{70, 430};
inline constexpr ScreenPlace BatLampPoint{130, 430};

// The arrow count: one digit, and the square cleared under it.
inline constexpr ScreenPlace ArrowCountPoint{575, 184};
inline constexpr ScreenRect ArrowCountRect{575, 184, 585, 194};

// The room list: captions at x 561, labels at x 610, one line every 11 pixels from y 210.
inline constexpr int RoomCaptionX = 561;
inline constexpr int RoomLabelX = 610;
inline constexpr int RoomsCaptionY = 210;
inline constexpr int InY = 221;
inline constexpr int AheadY = 232;
inline constexpr int LeftY = 243;
inline constexpr int RightY = 254;
inline constexpr ScreenRect RoomLabelColumn{610, 210, 638, 264};

// The message lines of the bottom bar: where their text goes and what is cleared first.
inline constexpr ScreenPlace StatusPoint{199, 426};
inline constexpr ScreenRect StatusLine{185, 420, 638, 436};
inline constexpr ScreenPlace NoticePoint{199, 440};
inline constexpr ScreenRect NoticeLine{185, 440, 598, 450};
inline constexpr ScreenRect NoticeAndBatLines{185, 440, 598, 464};  // a move command's clearing
inline constexpr ScreenPlace BatPoint{199, 454};
inline constexpr ScreenRect BatLine{185, 449, 598, 464};
inline constexpr ScreenPlace PromptPoint{199, 469};
inline constexpr ScreenRect PromptLine{199, 469, 598, 478};

// The end-of-game screens fill the view area and put one text at y 185, centred on x 320.
inline constexpr int DeathColour = 4;
inline constexpr int WinColour = 9;
inline constexpr int EndTextY = 185;

// Colours of the game's screen.
inline constexpr int Black = 0;
inline constexpr int Red = 4;
inline constexpr int LightGrey = 7;
inline constexpr int DarkGrey = 8;
inline constexpr int White = 15;

// Draws the side panel and the bottom bar with their eight pictures, the frame lines that close
// their cells, and the arrow count 5 of a new game. Reads the picture files every time.
void DrawPanel();

// FillBar over a rectangle with the current fill.
void FillRect(const ScreenRect& r);
// Clears a rectangle solid dark grey and draws a white text at a point, the pointer hidden.
void ShowMessage(const ScreenRect& cleared, ScreenPlace at, std::string_view text);
// Fills the view area with a colour and draws a white text at (x, 185), the pointer hidden.
void ShowEndScreen(int colour, int x, std::string_view text);
// Flood-fills the cell around a point solid in a colour, bounded by black; the caller hides
// the pointer.
void FillCell(ScreenPlace at, int colour);
// Clears the arrow cell's digit and draws the count 0-5; the caller hides the pointer.
void ShowArrowCount(int arrows);
