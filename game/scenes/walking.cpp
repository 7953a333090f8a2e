// The walk from the tunnel view down the tunnel ahead into the next room, or into its pit.
#include <cmath>

#include "common/device/input.h"
#include "game/engine/drawing.h"
#include "game/engine/projection.h"
#include "game/scenes/fall.h"
#include "game/scenes/frames.h"
#include "game/scenes/scenes.h"

namespace {

void TunnelFrame(const PointList& points, double viewDistance, ScreenList& s) {
  Project(points, viewDistance, s, TunnelViewPoints);
  DrawTunnelView(s, MainColour, DetailColour);
  Delay(FramePause);
  DrawTunnelView(s, EraseColour, EraseColour);
}

// The room entry view, with or without the pit outline; the mouth of the tunnel behind is
// drawn in both.
void EntryFrame(const PointList& points, double viewDistance, bool pit, ScreenList& s) {
  if (pit) {
    Project(points, viewDistance, s, PitEntryViewPoints);
    DrawRoomEntryViewWithPit(s, MainColour, DetailColour, true);
    Delay(FramePause);
    DrawRoomEntryViewWithPit(s, EraseColour, EraseColour, true);
  } else {
    Project(points, viewDistance, s, EntryViewPoints);
    DrawRoomEntryView(s, MainColour, DetailColour, true);
    Delay(FramePause);
    DrawRoomEntryView(s, EraseColour, EraseColour, true);
  }
}

}  // namespace

void AnimateWalk(const PointList& tunnelViewSteep, const PointList& tunnelView,
                 const PointList& tunnelExitView, const PointList& roomEntryView, bool pit) {
  const ClippedToView clipped;
  const double root3 = std::sqrt(3.0);
  PointList pitched;
  ScreenList s;

  // Up to the tunnel's mouth, looking down its slope.
  for (int i = 10; i >= 0; --i) TunnelFrame(tunnelViewSteep, 2 + 0.05 * root3 * i, s);

  // Into the slope: the view pitches up to the tunnel's own angle.
  for (int i = 41; i >= 21; --i) {
    RotateX(tunnelView, pitched, Degrees(i), TunnelViewPoints);
    TunnelFrame(pitched, StillView, s);
  }

  // Down the tunnel; the step picks the tunnel points in front of the viewer, and the same
  // step erases what it drew.
  for (int i = 49; i >= 0; --i) {
    Project(tunnelExitView, 2 + i * (6 - std::sin(TunnelSlope)) / 50, s, TunnelExitViewPoints);
    DrawTunnelExitView(s, i, MainColour, DetailColour);
    Delay(FramePause);
    DrawTunnelExitView(s, i, EraseColour, EraseColour);
  }

  // Out of the tunnel, levelling out into the room.
  const int count = pit ? PitEntryViewPoints : EntryViewPoints;
  for (int i = -1; i >= -21; --i) {
    RotateX(roomEntryView, pitched, Degrees(i), count);
    EntryFrame(pitched, StillView, pit, s);
  }

  if (!pit) {
    // A step into the room, which leaves the arrival view.
    for (int i = 1; i <= 10; ++i) EntryFrame(pitched, 2 - 0.05 * root3 * i, false, s);
    DrawRoomEntryView(s, MainColour, DetailColour, true);
  } else {
    // A shorter step, to the edge of the pit, and the fall.
    for (int i = 1; i <= 25; ++i) EntryFrame(pitched, 2 - 0.05 * root3 * i / 5, true, s);
    FallIntoPit(pitched);
  }
}
