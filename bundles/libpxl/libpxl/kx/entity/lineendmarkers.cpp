/*
 * Serves the marker shapes from one list, built on first use and kept for the process. Indexes
 * start at 1, so 0 or a value past the end returns false and leaves both outputs as they were.
 */
#include "kx/entity/lineendmarkers.h"

#include <vector>

namespace kx {

namespace {

struct Marker {
    const char* key;
    QPainterPath path;
    bool filled;
};

const std::vector<Marker>& markers() {
    static const std::vector<Marker> list = [] {
        QPainterPath arrow;
        arrow.moveTo(0, 0);
        arrow.lineTo(7, 2);
        arrow.lineTo(7, -2);
        arrow.closeSubpath();
        QPainterPath circle;
        // The circle spans x from 0 to 5, so its edge, not its centre, lies at the origin.
        circle.addEllipse(QRectF(0, -2.5, 5, 5));
        return std::vector<Marker>{{"ARROW", arrow, true}, {"CIRCLE", circle, true}};
    }();
    return list;
}

}  // namespace

int lineEndMarkerCount() {
    return static_cast<int>(markers().size());
}

bool lineEndMarker(int index, QPainterPath& path, bool& filled) {
    if (index < 1 || index > lineEndMarkerCount()) return false;
    const Marker& marker = markers()[static_cast<size_t>(index - 1)];
    path = marker.path;
    filled = marker.filled;
    return true;
}

}  // namespace kx
