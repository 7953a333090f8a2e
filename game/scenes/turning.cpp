// The arrival view and the four turns between it and the tunnel views.
#include "common/device/input.h"
#include "game/engine/drawing.h"
#include "game/engine/projection.h"
#include "game/scenes/frames.h"
#include "game/scenes/scenes.h"

namespace {

enum class Model { Left, Right };

void DrawTurnView(Model model, const ScreenList& s, int mainColour, int detailColour) {
  if (model == Model::Left) {
    DrawLeftTurnView(s, mainColour, detailColour);
  } else {
    DrawRightTurnView(s, mainColour, detailColour);
  }
}

// One run of turn frames of one model, from angle `from` to angle `to` in whole degrees.
// Leaves the projection of its last frame in `last`.
void TurnRun(const PointList& view, Model model, int from, int to, ScreenList& last) {
  const int step = to >= from ? 1 : -1;
  PointList turned;
  for (int i = from;; i += step) {
    RotateY(view, turned, Degrees(i), TurnViewPoints);
    Project(turned, StillView, last, TurnViewPoints);
    DrawTurnView(model, last, MainColour, DetailColour);
    Delay(FramePause);
    DrawTurnView(model, last, EraseColour, EraseColour);
    if (i == to) break;
  }
}

}  // namespace

void ShowArrivalView(const PointList& leftTurnView) {
  const ClippedToView clipped;
  ScreenList s;
  Project(leftTurnView, StillView, s, TurnViewPoints);
  DrawLeftTurnView(s, MainColour, DetailColour);
}

void TurnLeftFromArrival(const PointList& leftTurnView) {
  const ClippedToView clipped;
  ScreenList last;
  TurnRun(leftTurnView, Model::Left, 0, 60, last);
  DrawLeftTurnView(last, MainColour, DetailColour);
}

void TurnRightFromArrival(const PointList& rightTurnView) {
  const ClippedToView clipped;
  ScreenList last;
  TurnRun(rightTurnView, Model::Right, 0, -60, last);
  DrawRightTurnView(last, MainColour, DetailColour);
}

// From one tunnel to the next: the right-hand model back to the arrival picture, then the
// left-hand one on to the next tunnel.
void TurnLeft(const PointList& leftTurnView, const PointList& rightTurnView) {
  const ClippedToView clipped;
  ScreenList last;
  TurnRun(rightTurnView, Model::Right, -60, 0, last);
  TurnRun(leftTurnView, Model::Left, 1, 60, last);
  DrawLeftTurnView(last, MainColour, DetailColour);
}

void TurnRight(const PointList& leftTurnView, const PointList& rightTurnView) {
  const ClippedToView clipped;
  ScreenList last;
  TurnRun(leftTurnView, Model::Left, 60, 0, last);
  TurnRun(rightTurnView, Model::Right, -1, -60, last);
  DrawRightTurnView(last, MainColour, DetailColour);
}
