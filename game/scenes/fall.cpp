#include "game/scenes/fall.h"

#include <cmath>

#include "common/device/input.h"
#include "game/engine/drawing.h"
#include "game/engine/projection.h"
#include "game/scenes/frames.h"

void FallIntoPit(const PointList& pitchedEntryView) {
  // Standing at the pit's edge: the same picture at the still view distance as the last step
  // to the pit was at its shorter one.
  PointList moved, pitched;
  Translate(pitchedEntryView, moved, 0, 0, -std::sqrt(3.0) / 4, PitEntryViewPoints);
  ScreenList s;
  // The view tips down into the pit while the viewer drops into it, and the tone falls.
  for (int i = 0; i >= -68; --i) {
    Tone(1000 + 10 * i);
    RotateX(moved, pitched, Degrees(i), PitEntryViewPoints);
    Project(pitched, 2 + i / 50.0, s, PitEntryViewPoints);
    DrawRoomEntryViewWithPit(s, MainColour, DetailColour, false);
    Delay(FramePause);
    DrawRoomEntryViewWithPit(s, EraseColour, EraseColour, false);
  }
  ToneOff();
}
