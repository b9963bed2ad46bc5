#pragma once
// The rectangles a partial repaint paints in: each pass of the drawing is clipped to one
// rectangle (the painter's fast path) and skips the members outside it, so rectangles are
// merged only where one pass over their bounds costs less than a pass each.

#include <QRect>
#include <vector>

#include "kivcommon/api.h"

class QRegion;

namespace kx {

// Pixels a pass costs beyond the ones it fills: walking the members and the clip set up.
constexpr long long kRepaintPassPixels = 128 * 128;
// At most so many passes a paint; more are merged the cheapest first.
constexpr int kMostRepaintPasses = 8;

// Merges `areas` (empty ones dropped) into the rectangles of the passes that repaint them all;
// no two passes overlap.
KIV_API std::vector<QRect> repaintPasses(std::vector<QRect> areas);
// The passes of a paint event's region.
KIV_API std::vector<QRect> repaintPasses(const QRegion& region);

}  // namespace kx
