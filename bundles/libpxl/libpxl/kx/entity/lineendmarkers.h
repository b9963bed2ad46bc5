#pragma once
// The shapes drawn at connector ends, indexed from 1 by a plug's arrow value.

#include <QPainterPath>

#include "kivcommon/api.h"

namespace kx {

// The number of markers in the list.
KIV_API int lineEndMarkerCount();
// The marker's path (tip at the origin, lying along +x) and whether it is filled; false for an
// index outside 1..lineEndMarkerCount().
bool lineEndMarker(int index, QPainterPath& path, bool& filled);

}  // namespace kx
