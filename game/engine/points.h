// View-space points and their lists, the projected screen points, and the three transforms.
#pragma once

#include <array>
#include <cstdint>

struct Point3 {
  double x = 0, y = 0, z = 0;
};

// Storage of one model: points numbered 1-34 (slot 0 is never used).
struct PointList {
  std::array<Point3, 35> points{};
  Point3& operator[](int i) { return points[static_cast<std::size_t>(i)]; }
  const Point3& operator[](int i) const { return points[static_cast<std::size_t>(i)]; }
};

struct ScreenPoint {
  std::int16_t x = 0, y = 0;
};

struct ScreenList {
  std::array<ScreenPoint, 35> points{};
  ScreenPoint& operator[](int i) { return points[static_cast<std::size_t>(i)]; }
  const ScreenPoint& operator[](int i) const { return points[static_cast<std::size_t>(i)]; }
};

void RotateY(const PointList& src, PointList& dst, double angle, int count);
void RotateX(const PointList& src, PointList& dst, double angle, int count);
void Translate(const PointList& src, PointList& dst, double dx, double dy, double dz, int count);
