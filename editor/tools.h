// The window's tools: the four buttons, the palette strip and the close box, one row each:
// where a press acts, the button box and the icon drawn for it, and what a press does. Drawing
// the screen, the editing loop's hit test and the zone tests all walk this one table, so that
// a new tool is one row and its action.
#pragma once

#include <optional>
#include <span>

#include "common/draw/geometry.h"

struct Tool {
  const char* name;
  Rect zone;                // relative to the window origin; a press acts only strictly inside
  std::optional<Rect> box;  // its button box, relative to the window origin, drawn with the window
  void (*drawIcon)();       // drawn last, over the window and the grid
  void (*press)(Point pointer);  // the pointer's screen position
};

// The tools in the order in which a press tests their zones. No tool's zone meets another's;
// only the grid's (tested after every tool) meets the palette strip's, for a tall picture.
std::span<const Tool> Tools();
