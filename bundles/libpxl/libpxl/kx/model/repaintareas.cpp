#include "kx/model/repaintareas.h"

#include <QRegion>
#include <algorithm>
#include <limits>

namespace kx {

namespace {

long long pixels(const QRect& rect) {
    return static_cast<long long>(rect.width()) * rect.height();
}

// What painting the two in one pass saves against a pass each (negative: it costs more).
long long mergeGain(const QRect& a, const QRect& b) {
    return pixels(a) + pixels(b) + kRepaintPassPixels - pixels(a | b);
}

// Past so many areas they are first grouped by a coarse grid, as the merges below cost the
// cube of their count.
constexpr size_t kGroupedAreas = 32;

// The areas united per cell of a grid of kGroupedAreas cells over their bounds, each area in
// the cell of its centre.
std::vector<QRect> groupedByGrid(const std::vector<QRect>& areas) {
    QRect bounds;
    for (const QRect& area : areas) bounds |= area;
    const bool wide = bounds.width() >= bounds.height();
    const int columns = wide ? 8 : 4;
    const int rows = static_cast<int>(kGroupedAreas) / columns;
    std::vector<QRect> cells(kGroupedAreas);
    for (const QRect& area : areas) {
        if (area.isEmpty()) continue;
        const QPoint centre = area.center() - bounds.topLeft();
        const int column =
            std::min(columns - 1, centre.x() * columns / std::max(1, bounds.width()));
        const int row = std::min(rows - 1, centre.y() * rows / std::max(1, bounds.height()));
        cells[static_cast<size_t>(row * columns + column)] |= area;
    }
    return cells;
}

}  // namespace

std::vector<QRect> repaintPasses(std::vector<QRect> areas) {
    if (areas.size() > kGroupedAreas) areas = groupedByGrid(areas);
    std::vector<QRect> passes;
    passes.reserve(areas.size());
    // Adds the rectangle as a pass, merged with every pass it meets (passes never overlap: a
    // transparent view would blend twice where two paint) or gains most with, while any does.
    const auto add = [&passes](QRect grown) {
        for (;;) {
            long long best = -1;
            size_t at = passes.size();
            for (size_t i = 0; i < passes.size(); ++i) {
                const long long gain = passes[i].intersects(grown)
                                           ? std::numeric_limits<long long>::max()
                                           : mergeGain(grown, passes[i]);
                if (gain > best) {
                    best = gain;
                    at = i;
                }
            }
            if (at == passes.size()) break;
            grown |= passes[at];
            passes[at] = passes.back();
            passes.pop_back();
        }
        passes.push_back(grown);
    };
    for (const QRect& area : areas)
        if (!area.isEmpty()) add(area);
    // Too many passes: the pair that costs least merged, until few enough.
    while (passes.size() > static_cast<size_t>(kMostRepaintPasses)) {
        long long best = std::numeric_limits<long long>::min();
        size_t first = 0;
        size_t second = 1;
        for (size_t i = 0; i < passes.size(); ++i) {
            for (size_t j = i + 1; j < passes.size(); ++j) {
                const long long gain = mergeGain(passes[i], passes[j]);
                if (gain > best) {
                    best = gain;
                    first = i;
                    second = j;
                }
            }
        }
        const QRect merged = passes[first] | passes[second];
        passes[second] = passes.back();
        passes.pop_back();
        passes[first] = passes.back();
        passes.pop_back();
        add(merged);
    }
    return passes;
}

std::vector<QRect> repaintPasses(const QRegion& region) {
    if (region.rectCount() <= 1) return {region.boundingRect()};
    return repaintPasses(std::vector<QRect>(region.begin(), region.end()));
}

}  // namespace kx
