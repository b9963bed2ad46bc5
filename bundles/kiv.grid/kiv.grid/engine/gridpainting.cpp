#include "kiv.grid/engine/gridpainting.h"

#include <QPainter>
#include <algorithm>
#include <vector>

#include "kiv.grid/engine/grid.h"

namespace kiv::grid {

namespace {

// Segments inside the painted span [from, from + length] of a track placed at offset.
std::vector<const TrackSegment*> visibleSegments(const Track& track, int offset, int from,
                                                 int length) {
    std::vector<const TrackSegment*> out;
    for (const TrackSegment& s : track.segments()) {
        if (s.end > track.extent()) break;
        const int e = s.end + offset;
        if (e > from + length) break;
        if (e > from) out.push_back(&s);
    }
    return out;
}

// The position of the first segment whose index is at least start, the count when none.
size_t firstFrom(const std::vector<const TrackSegment*>& segments, int start) {
    size_t j = 0;
    while (j < segments.size() && segments[j]->index < start) ++j;
    return j;
}

}  // namespace

void paintGridBackground(const Grid& grid, QPainter& painter, const GridPaintArea& at) {
    const ItemRect& r = grid.rect();
    const int ox = r.left - at.scrollX;
    const int oy = r.top - at.scrollY;
    const GridColors& colors = grid.colors();
    painter.save();
    painter.setClipRect(at.clip);
    if (colors.background().alpha() > 0)
        painter.fillRect(ox, oy, r.width(), r.height(), colors.background());
    if (colors.alternateOddOn() || colors.alternateEvenOn()) {
        const Track& rows = grid.rowTrack();
        const QRect band(std::max(ox, at.clip.left()),
                         std::max(oy + rows.frozenEnd(), at.clip.top()),
                         std::min(at.clip.width(), r.width()),
                         std::min(at.clip.height(), rows.extent() - rows.frozenEnd()));
        painter.setClipRect(band);
        painter.translate(ox, oy);
        int t = rows.firstVisibleRow() % 2 + 1;
        for (const TrackSegment& s : rows.segments()) {
            if (s.part != TrackPart::Scrolling || s.row == nullptr) continue;
            const int parity = colors.alternatePerRow() ? s.parity : t;
            if (parity == 1 && colors.alternateOddOn())
                painter.fillRect(0, s.start, r.width(), s.end - s.start, colors.alternateOdd());
            else if (parity == 2 && colors.alternateEvenOn())
                painter.fillRect(0, s.start, r.width(), s.end - s.start, colors.alternateEven());
            t = t == 1 ? 2 : 1;
        }
    }
    painter.restore();
}

void paintGridLines(const Grid& grid, QPainter& painter, const GridPaintArea& at) {
    const Track& columns = grid.columnTrack();
    const Track& rows = grid.rowTrack();
    // No lines on a transparent grid.
    if (!(columns.gridLinesVisible() || rows.gridLinesVisible()) ||
        grid.colors().background().alpha() == 0)
        return;
    const ItemRect& r = grid.rect();
    const auto visibleColumns = visibleSegments(columns, r.left, at.area.left(), at.area.width());
    const auto visibleRows = visibleSegments(rows, r.top, at.area.top(), at.area.height());
    const size_t j = firstFrom(visibleRows, grid.startGridLineY());
    const size_t k = firstFrom(visibleColumns, grid.startGridLineX());
    const int y0 = j > 0 ? visibleRows[j - 1]->end : 0;
    const int x0 = k > 0 ? visibleColumns[k - 1]->end : 0;
    painter.save();
    painter.setClipRect(at.clip);
    painter.translate(r.left - at.scrollX, r.top - at.scrollY);
    painter.setPen(grid.colors().gridLineColor());
    if (columns.gridLinesVisible() && j < visibleRows.size()) {
        for (const TrackSegment* s : visibleRows)
            painter.drawLine(x0, s->end - 1, columns.extent() - 1, s->end - 1);
    }
    if (rows.gridLinesVisible() && k < visibleColumns.size()) {
        for (const TrackSegment* s : visibleColumns)
            painter.drawLine(s->end - 1, y0, s->end - 1, rows.extent() - 1);
    }
    painter.restore();
}

void paintGridFrame(const Grid& grid, QPainter& painter, const GridPaintArea& at) {
    const ItemRect& r = grid.rect();
    const int ox = r.left - at.scrollX;
    const int oy = r.top - at.scrollY;
    painter.save();
    painter.setClipRect(at.clip);
    const RowAxis& rows = grid.rowAxis();
    const int frozen = std::max(0, rows.headerHeight()) + rows.lockedRows().totalHeight;
    if (grid.drawShadow() && frozen > 0) {
        const int alphas[] = {60, 25, 15};
        const int y = oy + frozen;
        const int x0 = std::max(0, grid.columnTrack().frozenEnd());
        for (int n = 0; n < 3; ++n) {
            painter.setPen(QColor(0, 0, 0, alphas[n]));
            painter.drawLine(ox + x0, y + n, ox + r.right - r.left, y + n);
            if (x0 > 0) painter.drawLine(ox + x0 + n, y, ox + x0 + n, oy + r.bottom - r.top);
        }
    }
    const int w = r.width();
    const int h = r.height();
    QColor leftTop;
    QColor rightBottom;
    switch (grid.borderStyle()) {
        case 1:
            leftTop = rightBottom = grid.borderColor();
            break;
        case 2:
            leftTop = grid.borderColor().lighter(150);
            rightBottom = grid.borderColor().darker(120);
            break;
        case 3:
            leftTop = grid.borderColor().darker(150);
            rightBottom = grid.borderColor().lighter(120);
            break;
        default:
            painter.restore();
            return;
    }
    painter.translate(ox, oy);
    painter.setPen(leftTop);
    painter.drawLine(0, h, 0, 0);
    painter.drawLine(0, 0, w, 0);
    painter.setPen(rightBottom);
    painter.drawLine(w, 0, w, h);
    painter.drawLine(w, h, 0, h);
    painter.restore();
}

}  // namespace kiv::grid
