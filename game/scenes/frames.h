// What every scene shares: the view area it draws in, the frame colours and pause, and the
// conversion of the whole degrees the scenes count in.
#pragma once

#include "common/device/surface.h"
#include "game/engine/models.h"
#include "game/scenes/view_area.h"

// Every scene draws clipped to the view area and hands the whole screen back when it ends.
inline void ClipToView() { SetClip(ViewArea); }
inline void ClipToScreen() { SetClip(WholeScreen); }

// Colours of a frame as drawn (main, detail), and as erased.
constexpr int MainColour = 15;
constexpr int DetailColour = 1;
constexpr int EraseColour = 0;

constexpr int FramePause = 30;     // milliseconds between drawing and erasing a frame
constexpr double StillView = 2.0;  // the view distance of every still view

inline double Degrees(int i) { return i * Pi / 180; }
