#include "game/engine/models.h"

double Pi = 0;
double TunnelSlope = 0;

void BuildModels(double&, double&, PointList&, PointList&, PointList&, PointList&, PointList&,
                 PointList&, PointList&) {}
