#pragma once
// The intersection of two lines or segments.

#include <QPointF>

#include "kivcommon/api.h"

namespace kx {

// The intersection of the lines p1-p2 and p3-p4 into out. Mode 0: the infinite lines; modes 1
// and 11: on the segment p1-p2; any other mode: on both segments. Parallel lines succeed only
// in modes 10 and 11, when they are collinear and p2 lies within p3-p4 (out = p2).
KIV_API bool intersectLines(const QPointF& p1, const QPointF& p2, const QPointF& p3,
                            const QPointF& p4, int mode, QPointF& out);

}  // namespace kx
