// What every scene shares: the view area it draws in, the frame colours and pause, and the
// conversion of the whole degrees the scenes count in.
#pragma once

#include "common/draw/colours.h"
#include "common/draw/surface.h"
#include "game/engine/models.h"
#include "game/engine/screen_regions.h"

// Every scene draws clipped to the view area and hands the whole screen back when it ends:
// one of these at the start of a scene clips to the view, and clips to the whole screen again
// when the scene returns.
class ClippedToView {
 public:
  ClippedToView() { SetClip(ViewArea); }
  ~ClippedToView() { SetClip(WholeScreen); }
  ClippedToView(const ClippedToView&) = delete;
  ClippedToView& operator=(const ClippedToView&) = delete;
};

// Colours of a frame as drawn (main, detail), and as erased.
constexpr int MainColour = White;
constexpr int DetailColour = Blue;
constexpr int EraseColour = Black;

constexpr int FramePause = 30;     // milliseconds between drawing and erasing a frame
constexpr double StillView = 2.0;  // the view distance of every still view

inline double Degrees(int i) { return i * Pi / 180; }
