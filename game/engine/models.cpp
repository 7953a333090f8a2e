// The room model and the six views the scenes draw, built once at start-up.
#include "game/engine/models.h"

#include <cmath>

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
  const double a = TunnelSlope;
  const double r = std::sqrt(3.0) * 0.5;
  ty = (6 - std::sin(a)) * std::sin(-a);
  tz = (6 - std::sin(a)) * std::cos(-a) + r;
}

}  // namespace

void BuildRoomModel(PointList& p) {
  const double a = TunnelSlope;
  const double r = std::sqrt(3.0) * 0.5;
  const double longSide = 6 - 2 * std::sin(a);  // the floor edges of a tunnel, L

  for (int i = 1; i <= 6; ++i) {
    p[i] = {std::cos((i - 1) * Pi / 3), -0.5, std::sin((i - 1) * Pi / 3)};
    p[i + 6] = {p[i].x, 0.5, p[i].z};
  }

  // The tunnel at 30 degrees, leaving through the wall of corners 1 and 2.
  p[13] = Offset(p[1], std::cos(Pi / 6) * 6 * std::cos(a), 6 * std::sin(a),
                 std::sin(Pi / 6) * 6 * std::cos(a));
  p[14] = Offset(p[2], std::cos(Pi / 6) * 6 * std::cos(a), 6 * std::sin(a),
                 std::sin(Pi / 6) * 6 * std::cos(a));
  p[15] = Offset(p[7], std::cos(Pi / 6) * longSide * std::cos(a), longSide * std::sin(a),
                 std::sin(Pi / 6) * longSide * std::cos(a));
  p[16] = Offset(p[8], std::cos(Pi / 6) * longSide * std::cos(a), longSide * std::sin(a),
                 std::sin(Pi / 6) * longSide * std::cos(a));

  // The tunnel at 150 degrees, through the wall of corners 3 and 4.
  p[17] = Offset(p[3], -std::cos(Pi / 6) * 6 * std::cos(a), 6 * std::sin(a),
                 std::sin(Pi / 6) * 6 * std::cos(a));
  p[18] = Offset(p[4], -std::cos(Pi / 6) * 6 * std::cos(a), 6 * std::sin(a),
                 std::sin(Pi / 6) * 6 * std::cos(a));
  p[19] = Offset(p[9], -std::cos(Pi / 6) * longSide * std::cos(a), longSide * std::sin(a),
                 std::sin(Pi / 6) * longSide * std::cos(a));
  p[20] = Offset(p[10], -std::cos(Pi / 6) * longSide * std::cos(a), longSide * std::sin(a),
                 std::sin(Pi / 6) * longSide * std::cos(a));

  // The tunnel at 270 degrees, through the wall of corners 5 and 6, straight away from +z.
  p[21] = Offset(p[5], 0, 6 * std::sin(a), -6 * std::cos(a));
  p[22] = Offset(p[6], 0, 6 * std::sin(a), -6 * std::cos(a));
  p[23] = Offset(p[11], 0, longSide * std::sin(a), -longSide * std::cos(a));
  p[24] = Offset(p[12], 0, longSide * std::sin(a), -longSide * std::cos(a));

  // Its mouth: a further r at twice the slope, widening from 1 to 2.
  const double down = r * std::sin(2 * a);
  const double back = -r * std::cos(2 * a);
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
  const double a = TunnelSlope;

  PointList& p = roomModel;
  BuildRoomModel(p);

  // One unit into a side tunnel, where its blue ceiling edge is seen to end.
  const double c = std::cos(Pi / 6) * std::cos(a);
  const double s = std::sin(Pi / 6) * std::cos(a);
  const double h = std::sin(a);

  // Standing in the arrival view: the 30-degree tunnel on the left, the 150-degree one on
  // the right; the two lists differ in the near corner kept.
  for (int i = 1; i <= 5; ++i) leftTurnView[i] = p[i];
  for (int i = 6; i <= 10; ++i) leftTurnView[i] = p[i + 1];
  leftTurnView[11] = Offset(p[2], c, h, s);
  leftTurnView[12] = p[17];
  leftTurnView[13] = p[18];

  for (int i = 1; i <= 4; ++i) rightTurnView[i] = p[i];
  rightTurnView[5] = p[6];
  for (int i = 6; i <= 9; ++i) rightTurnView[i] = p[i + 1];
  rightTurnView[10] = p[12];
  rightTurnView[11] = Offset(p[3], -c, h, s);
  rightTurnView[12] = p[13];
  rightTurnView[13] = p[14];

  // Facing the 270-degree tunnel from its far end, as the walk begins.
  double ty = 0, tz = 0;
  TunnelOffset(ty, tz);
  PointList selection;
  for (int i = 1; i <= 6; ++i) selection[i] = p[i];
  selection[7] = p[11];
  selection[8] = p[12];
  selection[9] = p[14];
  selection[10] = p[17];
  for (int i = 11; i <= 18; ++i) selection[i] = p[i + 10];
  selection[19] = p[8];
  selection[20] = p[9];
  Translate(selection, tunnelView, 0, ty, tz, 20);
  RotateX(tunnelView, tunnelViewSteep, Pi * 42 / 180, 20);

  // The room as seen from inside the tunnel, tilted to its slope: the walk's last stages.
  PointList shifted, tilted, w;
  TunnelOffset(ty, tz);
  Translate(p, shifted, 0, ty, tz, 34);
  RotateX(shifted, tilted, Pi * 21 / 180, 34);
  Translate(tilted, w, 0, 0, std::sin(a) - 6, 34);

  tunnelExitView = w;
  for (int i = 1; i <= 6; ++i) tunnelExitView[i] = w[i];
  tunnelExitView[7] = w[11];
  tunnelExitView[8] = w[12];
  tunnelExitView[9] = w[14];
  tunnelExitView[10] = w[17];
  for (int i = 11; i <= 14; ++i) tunnelExitView[i] = w[i + 10];
  tunnelExitView[15] = w[27];
  tunnelExitView[16] = w[28];
  tunnelExitView[17] = w[8];
  tunnelExitView[18] = w[9];
  // Copies of the tunnel's far end nearer the viewer, drawn while the true end lies behind.
  tunnelExitView[19] = WithZ(w[21], -3.8);
  tunnelExitView[20] = WithZ(w[22], -3.8);
  tunnelExitView[21] = WithZ(w[23], -3.8);
  tunnelExitView[22] = WithZ(w[24], -3.8);
  tunnelExitView[23] = WithZ(w[21], -1.9);
  tunnelExitView[24] = WithZ(w[22], -1.9);
  tunnelExitView[25] = WithZ(w[23], -1.9);
  tunnelExitView[26] = WithZ(w[24], -1.9);

  for (int i = 1; i <= 12; ++i) roomEntryView[i] = w[i];
  roomEntryView[13] = w[14];
  roomEntryView[14] = w[17];
  roomEntryView[15] = w[16];
  roomEntryView[16] = w[19];
  roomEntryView[17] = WithZ(w[21], -1.0);
  roomEntryView[18] = WithZ(w[22], -1.0);
  for (int i = 19; i <= 24; ++i) roomEntryView[i] = w[i + 10];
}
