#include "game/engine/projection.h"

#include <cmath>

std::int16_t StoreCoordinate(double value) {
  if (!std::isfinite(value)) return 0;
  // fmod of a whole number by 2^16 is exact and keeps its sign, so the result fits an int
  // and its two's-complement low 16 bits are those of the whole number.
  const double low = std::fmod(std::trunc(value), 65536.0);
  const auto bits = static_cast<std::uint16_t>(static_cast<int>(low) & 0xFFFF);
  return static_cast<std::int16_t>(bits);
}

void Project(const PointList& src, double viewDistance, ScreenList& dst, int count) {
  for (int i = 1; i <= count; ++i) {
    const Point3& p = src[i];
    const double q = p.z + viewDistance;
    dst[i].x = StoreCoordinate(p.x * FocalFactor / q + CentreX);
    dst[i].y = StoreCoordinate(p.y * FocalFactor / q + CentreY);
  }
}

void IntersectLines(ScreenPoint p1, ScreenPoint p2, ScreenPoint p3, ScreenPoint p4, std::int16_t& x,
                    std::int16_t& y) {
  const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
  const double x3 = p3.x, y3 = p3.y, x4 = p4.x, y4 = p4.y;
  const double n =
      ((x1 - x4) * y2 + (x4 - x2) * y1) * y3 + (x3 - x1) * y4 * y2 + (x2 - x3) * y4 * y1;
  const double dn = (x1 - x2) * y3 + (x3 - x4) * y2 + (x4 - x3) * y1 + (x2 - x1) * y4;
  const double t = n / dn;  // the crossing's height
  const double cx = x1 * (y2 - t) / (y2 - y1) + x2 * (t - y1) / (y2 - y1);
  // nearbyint rounds in the default mode, to nearest with halves to even.
  x = StoreCoordinate(std::nearbyint(cx));
  y = StoreCoordinate(std::nearbyint(t));
}
