// The room model and the six views the scenes draw, built once at start-up.
#include "game/engine/models.h"

#include <cmath>
#include <initializer_list>

double Pi = 0;
double TunnelSlope = 0;

namespace {

Point3 Offset(const Point3& p, double dx, double dy, double dz) {
  return {p.x + dx, p.y + dy, p.z + dz};
}

Point3 WithZ(Point3 p, double z) {
  p.z = z;
  return p;
}

// The shift that brings the far end of the 270-degree tunnel to the viewer: down the slope
// by 6 - sin A, then on by the length of the mouth.
void TunnelOffset(double& ty, double& tz) {
  const double slope = TunnelSlope;
  const double mouthLength = std::sqrt(3.0) * 0.5;
  ty = (6 - std::sin(slope)) * std::sin(-slope);
  tz = (6 - std::sin(slope)) * std::cos(-slope) + mouthLength;
}

// Points first, first + 1, ... of a view are the model's points of the given numbers, in order.
void Select(const PointList& model, PointList& view, int first,
            std::initializer_list<int> numbers) {
  for (int number : numbers) view[first++] = model[number];
}

// The corners of the room and of the 270-degree tunnel that the views along the tunnel show,
// as their points 1-14.
constexpr std::initializer_list<int> TunnelCorners = {1,  2,  3,  4,  5,  6,  11,
                                                      12, 14, 17, 21, 22, 23, 24};

}  // namespace

void BuildRoomModel(PointList& p) {
  const double slope = TunnelSlope;
  const double mouthLength = std::sqrt(3.0) * 0.5;
  const double longSide = 6 - 2 * std::sin(slope);  // the floor edges of a tunnel, L

  for (int i = 1; i <= 6; ++i) {
    p[i] = {std::cos((i - 1) * Pi / 3), -0.5, std::sin((i - 1) * Pi / 3)};
    p[i + 6] = {p[i].x, 0.5, p[i].z};
  }

  // The tunnel at 30 degrees, leaving through the wall of corners 1 and 2.
  p[13] = Offset(p[1], std::cos(Pi / 6) * 6 * std::cos(slope), 6 * std::sin(slope),
                 std::sin(Pi / 6) * 6 * std::cos(slope));
  p[14] = Offset(p[2], std::cos(Pi / 6) * 6 * std::cos(slope), 6 * std::sin(slope),
                 std::sin(Pi / 6) * 6 * std::cos(slope));
  p[15] = Offset(p[7], std::cos(Pi / 6) * longSide * std::cos(slope), longSide * std::sin(slope),
                 std::sin(Pi / 6) * longSide * std::cos(slope));
  p[16] = Offset(p[8], std::cos(Pi / 6) * longSide * std::cos(slope), longSide * std::sin(slope),
                 std::sin(Pi / 6) * longSide * std::cos(slope));

  // The tunnel at 150 degrees, through the wall of corners 3 and 4.
  p[17] = Offset(p[3], -std::cos(Pi / 6) * 6 * std::cos(slope), 6 * std::sin(slope),
                 std::sin(Pi / 6) * 6 * std::cos(slope));
  p[18] = Offset(p[4], -std::cos(Pi / 6) * 6 * std::cos(slope), 6 * std::sin(slope),
                 std::sin(Pi / 6) * 6 * std::cos(slope));
  p[19] = Offset(p[9], -std::cos(Pi / 6) * longSide * std::cos(slope), longSide * std::sin(slope),
                 std::sin(Pi / 6) * longSide * std::cos(slope));
  p[20] = Offset(p[10], -std::cos(Pi / 6) * longSide * std::cos(slope), longSide * std::sin(slope),
                 std::sin(Pi / 6) * longSide * std::cos(slope));

  // The tunnel at 270 degrees, through the wall of corners 5 and 6, straight away from +z.
  p[21] = Offset(p[5], 0, 6 * std::sin(slope), -6 * std::cos(slope));
  p[22] = Offset(p[6], 0, 6 * std::sin(slope), -6 * std::cos(slope));
  p[23] = Offset(p[11], 0, longSide * std::sin(slope), -longSide * std::cos(slope));
  p[24] = Offset(p[12], 0, longSide * std::sin(slope), -longSide * std::cos(slope));

  // Its mouth: mouthLength further on at twice the slope, widening from 1 to 2.
  const double down = mouthLength * std::sin(2 * slope);
  const double back = -mouthLength * std::cos(2 * slope);
  p[25] = Offset(p[21], -0.5, down, back);
  p[26] = Offset(p[22], 0.5, down, back);
  p[27] = Offset(p[23], -0.5, down, back);
  p[28] = Offset(p[24], 0.5, down, back);

  // The outline of a pit on the floor.
  for (int i = 29; i <= 34; ++i) {
    p[i] = {0.7 * std::cos((i - 29) * Pi / 3), 0.5, 0.7 * std::sin((i - 29) * Pi / 3)};
  }
}

ViewModels BuildViewModels() {
  ViewModels m;
  BuildModels(m.pi, m.slope, m.room, m.left, m.right, m.steep, m.tunnel, m.exitView, m.entry);
  return m;
}

void BuildModels(double& pi, double& tunnelSlope, PointList& roomModel, PointList& leftTurnView,
                 PointList& rightTurnView, PointList& tunnelViewSteep, PointList& tunnelView,
                 PointList& tunnelExitView, PointList& roomEntryView) {
  pi = std::atan(1.0) * 4;
  tunnelSlope = pi * 21 / 180;
  Pi = pi;
  TunnelSlope = tunnelSlope;
  const double slope = TunnelSlope;

  PointList& room = roomModel;
  BuildRoomModel(room);

  // One unit into a side tunnel, where its blue ceiling edge is seen to end.
  const double dx = std::cos(Pi / 6) * std::cos(slope);
  const double dy = std::sin(slope);
  const double dz = std::sin(Pi / 6) * std::cos(slope);

  // Standing in the arrival view: the 30-degree tunnel on the left, the 150-degree one on
  // the right; the two lists differ in the near corner kept.
  Select(room, leftTurnView, 1, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11});
  leftTurnView[11] = Offset(room[2], dx, dy, dz);
  Select(room, leftTurnView, 12, {17, 18});

  Select(room, rightTurnView, 1, {1, 2, 3, 4, 6, 7, 8, 9, 10, 12});
  rightTurnView[11] = Offset(room[3], -dx, dy, dz);
  Select(room, rightTurnView, 12, {13, 14});

  // Facing the 270-degree tunnel from its far end, as the walk begins.
  double ty = 0, tz = 0;
  TunnelOffset(ty, tz);
  PointList selection;
  Select(room, selection, 1, TunnelCorners);
  Select(room, selection, 15, {25, 26, 27, 28, 8, 9});
  Translate(selection, tunnelView, 0, ty, tz, 20);
  RotateX(tunnelView, tunnelViewSteep, Pi * 42 / 180, 20);

  // The room as seen from inside the tunnel, tilted to its slope: the walk's last stages.
  PointList shifted, tilted, fromTunnel;
  TunnelOffset(ty, tz);
  Translate(room, shifted, 0, ty, tz, 34);
  RotateX(shifted, tilted, Pi * 21 / 180, 34);
  Translate(tilted, fromTunnel, 0, 0, std::sin(slope) - 6, 34);

  tunnelExitView = fromTunnel;
  Select(fromTunnel, tunnelExitView, 1, TunnelCorners);
  Select(fromTunnel, tunnelExitView, 15, {27, 28, 8, 9});
  // Copies of the tunnel's far end nearer the viewer, drawn while the true end lies behind.
  for (int i = 0; i < 4; ++i) {
    tunnelExitView[19 + i] = WithZ(fromTunnel[21 + i], -3.8);
    tunnelExitView[23 + i] = WithZ(fromTunnel[21 + i], -1.9);
  }

  Select(fromTunnel, roomEntryView, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 17, 16, 19});
  roomEntryView[17] = WithZ(fromTunnel[21], -1.0);
  roomEntryView[18] = WithZ(fromTunnel[22], -1.0);
  Select(fromTunnel, roomEntryView, 19, {29, 30, 31, 32, 33, 34});
}
