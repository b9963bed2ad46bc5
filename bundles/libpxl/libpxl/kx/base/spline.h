#pragma once
// The smooth cubic spline through a list of points.

#include <QPointF>
#include <vector>

#include "kivcommon/api.h"

namespace kx {

// The control points of the smooth cubic spline through the knots: segment i runs from knot i
// with control points first[i] and second[i] to knot i + 1. False, with the outputs untouched,
// for fewer than two knots.
KIV_API bool calculateControlPoints(const std::vector<QPointF>& knots, std::vector<QPointF>& first,
                                    std::vector<QPointF>& second);

}  // namespace kx
