// The three transforms of a point list. Each new point is computed from a copy of the source
// point, so a list may be transformed into itself.
#include "game/engine/points.h"

#include <cmath>

void RotateY(const PointList& src, PointList& dst, double angle, int count) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (int i = 1; i <= count; ++i) {
    const Point3 p = src[i];
    dst[i] = {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
  }
}

void RotateX(const PointList& src, PointList& dst, double angle, int count) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (int i = 1; i <= count; ++i) {
    const Point3 p = src[i];
    dst[i] = {p.x, p.y * c + p.z * s, -p.y * s + p.z * c};
  }
}

void Translate(const PointList& src, PointList& dst, double dx, double dy, double dz, int count) {
  for (int i = 1; i <= count; ++i) {
    const Point3 p = src[i];
    dst[i] = {p.x + dx, p.y + dy, p.z + dz};
  }
}
