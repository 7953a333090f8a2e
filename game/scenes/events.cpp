// The bat's whirl, the fall after a bat, and the flight of an arrow.
#include <cmath>

#include "common/device/input.h"
#include "game/engine/drawing.h"
#include "game/engine/projection.h"
#include "game/scenes/fall.h"
#include "game/scenes/frames.h"
#include "game/scenes/scenes.h"

void AnimateBats(const PointList& leftTurnView, const PointList& rightTurnView) {
  const ClippedToView clipped;
  PointList turned;
  ScreenList s;

  // Spin-up to the right, from the arrival view, with pauses shortening from 6 to 3 ms.
  for (int i = 0; i >= -59; --i) {
    RotateY(rightTurnView, turned, Degrees(i), TurnViewPoints);
    Project(turned, StillView, s, TurnViewPoints);
    DrawRightTurnView(s, MainColour, DetailColour);
    Delay((i + 120) / 20);
    DrawRightTurnView(s, EraseColour, EraseColour);
  }

  // Sixteen sweeps of 120 degrees each, every one a millisecond a frame faster than the one
  // before, the last two in dark grey as the whirl fades.
  int colour = MainColour;
  for (int pause = 20; pause >= 5; --pause) {
    if (pause == 6) colour = 8;
    for (int i = 10; i >= 0; --i) {
      RotateY(leftTurnView, turned, Degrees(6 * i), TurnViewPoints);
      Project(turned, StillView, s, TurnViewPoints);
      DrawLeftTurnView(s, colour, DetailColour);
      Delay(pause);
      DrawLeftTurnView(s, EraseColour, EraseColour);
    }
    for (int i = -1; i >= -9; --i) {
      RotateY(rightTurnView, turned, Degrees(6 * i), TurnViewPoints);
      Project(turned, StillView, s, TurnViewPoints);
      DrawRightTurnView(s, colour, DetailColour);
      Delay(pause);
      DrawRightTurnView(s, EraseColour, EraseColour);
    }
  }
}

void AnimateFall(const PointList& roomEntryView) {
  const ClippedToView clipped;
  ClearClip();
  PointList pitched;
  RotateX(roomEntryView, pitched, Degrees(-21), PitEntryViewPoints);
  FallIntoPit(pitched);
}

namespace {

// An arrow pointing straight ahead, 1 long, lying level at the viewer's height.
void BuildArrow(PointList& arrow) {
  arrow[1] = {0, 0, -0.5};  // shaft end
  arrow[2] = {0, 0, 0.5};   // tip
  // Three fletching vees, each pointing forward.
  arrow[3] = {-0.1, 0, -0.6};
  arrow[4] = {0, 0, -0.5};
  arrow[5] = {0.1, 0, -0.6};
  arrow[6] = {-0.1, 0, -0.5};
  arrow[7] = {0, 0, -0.4};
  arrow[8] = {0.1, 0, -0.5};
  arrow[9] = {-0.1, 0, -0.4};
  arrow[10] = {0, 0, -0.3};
  arrow[11] = {0.1, 0, -0.4};
  arrow[12] = {-0.05, 0, 0.45};  // barbs of the head
  arrow[13] = {0.05, 0, 0.45};
}

}  // namespace

void AnimateArrow() {
  const ClippedToView clipped;
  PointList arrow;
  BuildArrow(arrow);
  RotateX(arrow, arrow, TunnelSlope, ArrowPoints);
  // The arrow vanishes into the tunnel's floor below y = 360.
  SetClip(ViewArea.x1, ViewArea.y1, ViewArea.x2, 360);
  const double dy = 0.05 * std::sin(TunnelSlope);
  const double dz = 0.05 * std::cos(TunnelSlope);
  ScreenList s;
  for (int i = 1; i <= 60; ++i) {
    Project(arrow, StillView, s, ArrowPoints);
    DrawArrow(s, 6, 12, 7);
    Translate(arrow, arrow, 0, dy, dz, ArrowPoints);
    Delay(15);
    DrawArrow(s, EraseColour, EraseColour, EraseColour);
  }
}
