/*
 * Draws projected models as lines on the shared surface. Point numbers are written into each
 * function, so renumbering a model's points means changing its drawing too. Two helpers join
 * points in full, and a third stops an edge where it meets another line. SetColour holds for all
 * later lines, so the order of calls decides both an edge's colour and which colour wins where
 * lines cross. Some edges depend on the step, a flag or the points' positions, so erasing needs
 * the same arguments as drawing.
 */
#include "game/engine/drawing.h"

#include <cstdint>
#include <initializer_list>

#include "common/draw/surface.h"
#include "game/engine/projection.h"

namespace {

void Line(const ScreenList& s, int a, int b) { DrawLine(s[a].x, s[a].y, s[b].x, s[b].y); }

// The first point is read before the loop, so the list must hold at least one. A closed outline
// repeats its first point at the end.
void Path(const ScreenList& s, std::initializer_list<int> points) {
  const int* p = points.begin();
  MoveTo(s[*p].x, s[*p].y);
  for (++p; p != points.end(); ++p) LineTo(s[*p].x, s[*p].y);
}

// From S[a] toward S[b], up to where that line meets the line through S[c] and S[d].
void Cut(const ScreenList& s, int a, int b, int c, int d) {
  std::int16_t x = 0, y = 0;
  IntersectLines(s[a], s[b], s[c], s[d], x, y);
  DrawLine(s[a].x, s[a].y, x, y);
}

}  // namespace

void DrawLeftTurnView(const ScreenList& s, int mainColour, int detailColour) {
  SetColour(detailColour);
  Line(s, 2, 11);
  Cut(s, 3, 12, 8, 9);
  // Drawn only while point 13 is strictly right of point 4; the right turn mirrors this test with
  // points 12 and 1.
  if (s[13].x > s[4].x) Cut(s, 4, 13, 8, 9);
  SetColour(mainColour);
  Path(s, {1, 2, 3, 4, 5});
  Path(s, {6, 7, 8, 9, 10});
  Line(s, 2, 7);
  Line(s, 3, 8);
  Line(s, 4, 9);
}

void DrawRightTurnView(const ScreenList& s, int mainColour, int detailColour) {
  SetColour(detailColour);
  Line(s, 3, 11);
  Cut(s, 2, 13, 6, 7);
  if (s[12].x < s[1].x) Cut(s, 1, 12, 6, 7);
  SetColour(mainColour);
  Path(s, {5, 1, 2, 3, 4});
  Path(s, {10, 6, 7, 8, 9});
  Line(s, 1, 6);
  Line(s, 2, 7);
  Line(s, 3, 8);
  Line(s, 4, 9);
  Line(s, 5, 10);
}

void DrawTunnelView(const ScreenList& s, int mainColour, int detailColour) {
  SetColour(detailColour);
  if (s[5].y < s[13].y) {
    Line(s, 11, 5);
    Line(s, 12, 6);
    Line(s, 5, 6);
    if (s[7].y > s[13].y) {
      Cut(s, 5, 7, 13, 14);
      Cut(s, 6, 8, 13, 14);
    }
  } else {
    Cut(s, 11, 5, 13, 14);
    Cut(s, 12, 6, 13, 14);
  }
  if (s[7].y < s[13].y) {
    Line(s, 5, 7);
    Line(s, 6, 8);
    Path(s, {13, 7, 8, 14});
  }
  if (s[4].y < s[13].y) {
    Cut(s, 2, 9, 6, 8);
    Cut(s, 3, 10, 5, 7);
    SetColour(mainColour);
    Cut(s, 3, 20, 7, 8);
    Cut(s, 2, 19, 7, 8);
    Line(s, 2, 3);
    Cut(s, 3, 4, 5, 7);
    Cut(s, 2, 1, 6, 8);
  }
  // Selected again because the branch above, which also selects it, may not have run.
  SetColour(mainColour);
  Path(s, {11, 15});
  Path(s, {12, 16});
  Path(s, {13, 17});
  Path(s, {14, 18});
  // 14 comes before 13 to go round the outline; numeric order would draw its diagonals.
  Path(s, {11, 12, 14, 13, 11});
}

void DrawTunnelExitView(const ScreenList& s, int step, int mainColour, int detailColour) {
  SetColour(detailColour);
  Cut(s, 2, 9, 6, 8);
  Cut(s, 3, 10, 5, 7);
  // The far end of the tunnel is drawn from whichever of its three copies lies in front of
  // the viewer at this step: the true end, or the copies at depth -3.8 and -1.9.
  const int b = step >= 34 ? 11 : (step >= 17 ? 19 : 23);
  // Step 20 gives b = 19, joining 19-22 to 5-8. Steps below 17 read up to point 26, so the list
  // must reach that far.
  Line(s, b, 5);
  Line(s, b + 1, 6);
  Line(s, b + 2, 7);
  Line(s, b + 3, 8);
  Path(s, {5, 6, 8, 7, 5});
  SetColour(mainColour);
  if (step > 44) {
    Line(s, 15, 13);
    Line(s, 16, 14);
    Path(s, {11, 12, 14, 13, 11});
  }
  Line(s, 2, 3);
  Cut(s, 3, 4, 5, 7);
  Cut(s, 2, 1, 6, 8);
  Cut(s, 3, 18, 7, 8);
  Cut(s, 2, 17, 7, 8);
}

void DrawRoomEntryView(const ScreenList& s, int mainColour, int detailColour, bool withMouth) {
  for (int i = 0; i <= 1; ++i) {
    SetColour(mainColour);
    Cut(s, 6 * i + 3, 6 * i + 4, 5, 11);
    Cut(s, 6 * i + 2, 6 * i + 1, 6, 12);
    SetColour(detailColour);
    if (withMouth) Line(s, 6 * i + 5, 6 * i + 6);
    // The ceiling edge of a side tunnel, stopped at the upright edge of the mouth behind it.
    std::int16_t x = 0, y = 0;
    IntersectLines(s[6 - i], s[12 - i], s[i + 2], s[i + 13], x, y);
    DrawLine(s[i + 2].x, s[i + 2].y, x, y);
  }
  // The loop leaves the detail colour selected.
  SetColour(mainColour);
  Path(s, {9, 3, 2, 8, 9});
  if (withMouth) {
    SetColour(detailColour);
    Line(s, 5, 11);
    Line(s, 6, 12);
    Line(s, 5, 17);
    Line(s, 6, 18);
  }
}

void DrawRoomEntryViewWithPit(const ScreenList& s, int mainColour, int detailColour,
                              bool withMouth) {
  DrawRoomEntryView(s, mainColour, detailColour, withMouth);
  SetColour(mainColour);
  Path(s, {24, 19, 20, 21, 22, 23, 24});
}

void DrawArrow(const ScreenList& s, int shaftColour, int fletchingColour, int headColour) {
  SetColour(shaftColour);
  Line(s, 1, 2);
  SetColour(fletchingColour);
  Path(s, {3, 4, 5});
  Path(s, {6, 7, 8});
  Path(s, {9, 10, 11});
  SetColour(headColour);
  // Point 2, the shaft's end, is the middle of this path, so both head strokes meet there.
  Path(s, {12, 2, 13});
}
