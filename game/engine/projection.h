// Perspective projection of a point list onto the view area, and the crossing of two screen
// lines, which the drawing operations use to stop an edge where it meets another.
#pragma once

#include <cstdint>

#include "game/engine/points.h"

// Projection constants: pixels per unit of x / (z + D), and the centre of the view area.
constexpr double FocalFactor = 875.0;
constexpr double CentreX = 279.0;
constexpr double CentreY = 209.0;

// Stores a real as a 16-bit screen coordinate: truncated toward zero, then the low 16 bits
// of the whole number. Defined for every real; infinities and NaN, which have no whole value,
// are stored as 0. Such points lie far off the screen or behind the viewer and are never drawn.
std::int16_t StoreCoordinate(double value);

// Points 1..count of src, seen from z = -viewDistance, into points 1..count of dst.
void Project(const PointList& src, double viewDistance, ScreenList& dst, int count);

// Where the unbounded line p1-p2 crosses the line p3-p4, rounded to the nearest pixel with
// halves to even. The first line must not be horizontal, and the lines not parallel.
void IntersectLines(ScreenPoint p1, ScreenPoint p2, ScreenPoint p3, ScreenPoint p4, std::int16_t& x,
                    std::int16_t& y);
