/*
 * Draws one grid from its laid-out tracks: scroll bars are placed, background, lines, cells and
 * frame are painted in that order, and the open editor comes last. The cell pass walks the row
 * track, has each field's render take its data and draw, and records the painted cells in the
 * owner's scratch. Two further entry points take a canvas instead of a painter and either draw
 * into its image or ask its surface for a repaint. Tracks hold content coordinates, and the passes
 * subtract the scroll position to reach the view, where the clip lies.
 */
#include "kiv.grid/engine/gridpainting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/cellfill.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/gridowner.h"
#include "kiv.grid/engine/recordtemplate.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/engine/scrollbarplan.h"
#include "kiv.grid/gridcanvas.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/ieditor.h"
#include "kiv.grid/iexpandablerender.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/style/styleentry.h"
#include "kiv.grid/style/styleimpl.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/data/record.h"

namespace kiv::grid {

namespace {

// Segments inside the painted span [from, from + length] of a track placed at offset.
std::vector<const TrackSegment*> visibleSegments(const Track& track, int offset, int from,
                                                 int length) {
    // The ends are taken to rise along the track, so the walk stops at the first one past the
    // span. A segment cut by the near edge is kept and one cut by the far edge is left out: with
    // offset 0, from 10 and length 100, ends 10, 50, 90 and 130 give the segments ending at 50 and
    // 90. The pointers refer into the track and hold only until it is laid out again.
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
    // The result is a position in this vector, not a segment index: in a scrolled grid position 0
    // may hold index 7.
    size_t j = 0;
    while (j < segments.size() && segments[j]->index < start) ++j;
    return j;
}

}  // namespace

// Frozen rows keep the plain background, as the stripes are clipped to the band below them. Save
// and restore bracket the pass because it moves the origin and replaces the clip.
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
        // The clip is set before the translation, since the band is in view coordinates while the
        // segments below are in track coordinates.
        painter.setClipRect(band);
        painter.translate(ox, oy);
        // Without per-row parity the colours alternate by segment. Starting from the first visible
        // row lets one-segment rows keep their colour while scrolling: first visible row 4 starts
        // with 1 (odd), row 5 with 2 (even).
        int t = rows.firstVisibleRow() % 2 + 1;
        for (const TrackSegment& s : rows.segments()) {
            // Skipped segments do not advance t, so frozen ones cannot shift the stripes.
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

// The column track's flag governs the horizontal lines and the row track's flag the vertical ones.
// Cells are painted afterwards, so these lines show where no cell covers them.
void paintGridLines(const Grid& grid, QPainter& painter, const GridPaintArea& at) {
    const Track& columns = grid.columnTrack();
    const Track& rows = grid.rowTrack();
    // No lines on a transparent grid.
    if (!(columns.gridLinesVisible() || rows.gridLinesVisible()) || grid.colors().transparent())
        return;
    const ItemRect& r = grid.rect();
    // The offset is the grid's place without the scroll, because the painted area is in content
    // coordinates too.
    const auto visibleColumns = visibleSegments(columns, r.left, at.area.left(), at.area.width());
    const auto visibleRows = visibleSegments(rows, r.top, at.area.top(), at.area.height());
    const size_t j = firstFrom(visibleRows, grid.startGridLineY());
    const size_t k = firstFrom(visibleColumns, grid.startGridLineX());
    // Vertical lines begin where the row segment before the start ends, and horizontal lines do
    // the same by column. With start row 2 and visible rows 0, 1 and 2 ending at 20, 40 and 60, j
    // is 2 and y0 is 40; when the first visible segment already qualifies, the lines begin at 0.
    const int y0 = j > 0 ? visibleRows[j - 1]->end : 0;
    const int x0 = k > 0 ? visibleColumns[k - 1]->end : 0;
    painter.save();
    painter.setClipRect(at.clip);
    painter.translate(r.left - at.scrollX, r.top - at.scrollY);
    painter.setPen(grid.colors().gridLineColor());
    if (columns.gridLinesVisible() && j < visibleRows.size()) {
        // A segment's end is exclusive, so the line takes the last pixel row inside it: an end of
        // 40 puts the line at 39.
        for (const TrackSegment* s : visibleRows)
            painter.drawLine(x0, s->end - 1, columns.extent() - 1, s->end - 1);
    }
    if (rows.gridLinesVisible() && k < visibleColumns.size()) {
        for (const TrackSegment* s : visibleColumns)
            painter.drawLine(s->end - 1, y0, s->end - 1, rows.extent() - 1);
    }
    painter.restore();
}

// Runs after the cells so that the shadow and the border lie over them.
void paintGridFrame(const Grid& grid, QPainter& painter, const GridPaintArea& at) {
    const ItemRect& r = grid.rect();
    const int ox = r.left - at.scrollX;
    const int oy = r.top - at.scrollY;
    painter.save();
    painter.setClipRect(at.clip);
    const RowAxis& rows = grid.rowAxis();
    // A negative header height counts as 0, so it cannot eat into the height of the locked rows.
    const int frozen = std::max(0, rows.headerHeight()) + rows.lockedRows().totalHeight;
    // The shadow depends on frozen rows: a grid with frozen columns alone gets none.
    if (grid.drawShadow() && frozen > 0) {
        const int alphas[] = {60, 25, 15};
        const int y = oy + frozen;
        const int x0 = std::max(0, grid.columnTrack().frozenEnd());
        // Three one-pixel lines of falling alpha fade out below the frozen rows, and to the right
        // of the frozen columns when there are any.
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
            // Raised lightens the left and top edges and darkens the other two; sunken does the
            // reverse.
            leftTop = grid.borderColor().lighter(150);
            rightBottom = grid.borderColor().darker(120);
            break;
        case 3:
            leftTop = grid.borderColor().darker(150);
            rightBottom = grid.borderColor().lighter(120);
            break;
        default:
            // This early way out needs its own restore, or the clip would stay on the caller's
            // painter.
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

namespace kiv::grid {

namespace {

// QRect's right() and bottom() are the last pixels inside, so these bounds are inclusive: x 10 and
// width 20 give left 10 and right 29.
CellBounds boundsOf(const QRect& r) {
    return {r.left(), r.top(), r.right(), r.bottom()};
}

// Leaves one pixel on each side for the borders, which a clip to the visible part could cut off.
QRect grown(const QRect& r) {
    return r.adjusted(-1, -1, 1, 1);
}

// The context a render or editor draws a cell with: content origin and size, the cell, the
// scroll position, the clip rectangle and the viewport.
DrawContext cellContext(QPainter& painter, IComponent* style, const QRect& content,
                        const QRect& cell, const QRect& clip, const GridPaintArea& at,
                        const std::string& name) {
    // Content and clip are passed as origin and size, the cell as inclusive edges. The shown
    // rectangle and the owner are not filled in here; a caller that has them sets them afterwards.
    DrawContext context;
    context.painter = &painter;
    context.device = painter.device();
    context.style = style;
    context.x = content.left();
    context.y = content.top();
    context.width = content.width();
    context.height = content.height();
    context.cellLeft = cell.left();
    context.cellTop = cell.top();
    context.cellRight = cell.right();
    context.cellBottom = cell.bottom();
    context.scrollX = at.scrollX;
    context.scrollY = at.scrollY;
    context.clipX = clip.x();
    context.clipY = clip.y();
    context.clipWidth = clip.width();
    context.clipHeight = clip.height();
    context.viewWidth = at.viewWidth;
    context.viewHeight = at.viewHeight;
    context.name = name;
    return context;
}

// The field's cell on the segment and its part inside the clip, the viewport and the grid, in
// painter coordinates (and, when asked, its part inside the shown rectangle instead of the
// clip); false when the field has no cell there.
bool cellRects(Grid& grid, const GridPaintArea& at, const RowItem& row, const TemplateField& field,
               const TrackSegment& segment, QRect& cell, QRect& visible, QRect* shown = nullptr) {
    const ItemRect& r = grid.rect();
    const int ox = r.left - at.scrollX;
    const int oy = r.top - at.scrollY;
    FieldRect cellRect;
    FieldRect visibleRect;
    // The template answers in track coordinates with inclusive corners, and adding (ox, oy) moves
    // them to the view. For a grid at left 20 scrolled by 50, ox is -30 and a cell from 100 to 179
    // lands on 70 to 149.
    if (!row.rowTemplate->fieldRect(field, grid.columnAxis(), grid.columnTrack(), grid.rowTrack(),
                                    segment, cellRect, visibleRect))
        return false;
    const int rightLimit = std::min({at.clip.right(), at.viewWidth, r.right - r.left + ox});
    const int bottomLimit = std::min({at.clip.bottom(), at.viewHeight, r.bottom - r.top + oy});
    cell = QRect(QPoint(cellRect.x1 + ox, cellRect.y1 + oy),
                 QPoint(cellRect.x2 + ox, cellRect.y2 + oy));
    visible = QRect(QPoint(std::max(visibleRect.x1 + ox, at.clip.left()),
                           std::max(visibleRect.y1 + oy, at.clip.top())),
                    QPoint(std::min(rightLimit, visibleRect.x2 + ox),
                           std::min(bottomLimit, visibleRect.y2 + oy)));
    // Unlike visible, this part is not cut by the clip, so during a partial paint a render can
    // tell what of its cell is on screen from what is being repainted.
    if (shown != nullptr)
        *shown = QRect(QPoint(std::max(visibleRect.x1 + ox, at.shown.left()),
                              std::max(visibleRect.y1 + oy, at.shown.top())),
                       QPoint(std::min({at.shown.right(), at.viewWidth, r.right - r.left + ox,
                                        visibleRect.x2 + ox}),
                              std::min({at.shown.bottom(), at.viewHeight, r.bottom - r.top + oy,
                                        visibleRect.y2 + oy})));
    // True means only that the field has a cell on the segment; the visible part may still be
    // empty, so a caller that needs pixels must test it.
    return true;
}

// One field of a row: background, content and borders. Drawn again over an earlier paint
// (redraw), the cell is first cleared to the row's background.
void paintCell(Grid& grid, QPainter& painter, const GridPaintArea& at, IComponent* record,
               RowItem& row, const data::RecordRef& object, const TemplateField& field,
               const TrackSegment& segment, std::vector<PaintedCell>& painted,
               bool redraw = false) {
    // The grid must have an owner and the row a template; the callers check both. A field without
    // a style entry or without a cell on the segment is neither painted nor recorded.
    GridOwner& owner = *grid.owner();
    IComponent* style = const_cast<TemplateField&>(field).style(owner.styleTable());
    auto* styleImpl = dynamic_cast<StyleImpl*>(style);
    const StyleEntry* entry = styleImpl != nullptr ? styleImpl->entry() : nullptr;
    if (entry == nullptr) return;
    PaintedCell cell;
    cell.field = &field;
    QRect shown;
    if (!cellRects(grid, at, row, field, segment, cell.cell, cell.visible, &shown)) return;
    cell.content = cell.cell;
    const GridColors& colors = grid.colors();
    QColor background = colors.background();
    if (segment.parity == 1 && colors.alternateOddOn()) background = colors.alternateOdd();
    if (segment.parity == 2 && colors.alternateEvenOn()) background = colors.alternateEven();

    painter.save();
    // A redraw has no background pass before it, so old pixels would show through a translucent
    // style. With a background of alpha 0 there is no colour to clear with.
    if (redraw && background.alpha() > 0) painter.fillRect(cell.visible, background);
    auto* render = IRender::cast(owner.renderFor(field, row));
    if (render == nullptr) {
        cell.kind = PaintedCell::NoRender;
        painter.setClipRect(cell.visible);
        entry->fillBackground(painter, boundsOf(cell.visible), field.columnSpan, field.rowSpan,
                              background, false);
    } else {
        // The grid is the render's helper: images of the cell come from its resource.
        render->beginRender(grid.component(), row.serial(), field.name, style,
                            static_cast<IComponent*>(owner.gridView()));
        // The row's snapshot is tried first, which spares a fill from the data model. RESULT_NONE
        // stands for no snapshot or a render that did not take it, and leads to the fill below;
        // any other result but RESULT_OK goes straight to the no-data text.
        ComponentData* snapshot = row.snapshot(field.index);
        RESULT result = RESULT_NONE;
        if (snapshot != nullptr)
            result = render->setRenderData(cell.cell.width(), cell.cell.height(), snapshot);
        if (auto* expandable = IExpandableRender::cast(render)) {
            int children = 0;
            owner.dataModel()->childCount(record, const_cast<data::Record&>(object.record()),
                                          children);
            expandable->setLevel(row.depth());
            // 2 marks a row without children, 0 an open row and 1 a closed one. The render gets
            // this present state even when its data comes from an older snapshot.
            expandable->setExpandStatus(children < 1 ? 2 : row.open ? 0 : 1);
        }
        if (snapshot == nullptr || result == RESULT_NONE) {
            // Dropping a snapshot the render did not take makes the code below create a new one
            // from the filled data; a snapshot that was taken is kept.
            snapshot = nullptr;
            result =
                fillCellRender(*owner.dataModel(), record,
                               const_cast<data::Record&>(object.record()), field.name, *render);
        }
        if (result == RESULT_OK) {
            if (snapshot == nullptr) {
                ComponentData* made = nullptr;
                if (render->createRenderData(cell.cell.width(), cell.cell.height(), made) ==
                        RESULT_OK &&
                    made != nullptr)
                    row.setSnapshot(field.index, made);
            }
            // The hint starts as the cell's size with alignment on, so a render that changes
            // nothing draws over the whole cell. If it answers 16 by 16 for a cell of 100 by 20,
            // the style entry supplies the content rectangle for that size; if it clears align,
            // the whole cell stays.
            int width = cell.cell.width();
            int height = cell.cell.height();
            bool align = true;
            render->sizeHint(style, width, height, align);
            if (align && (width != cell.cell.width() || height != cell.cell.height())) {
                const CellBounds c = entry->contentRect(boundsOf(cell.cell), width, height);
                cell.content = QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom));
            }
            cell.kind = PaintedCell::Rendered;
            painter.setClipRect(cell.visible);
            entry->fillBackground(painter, boundsOf(cell.visible), field.columnSpan, field.rowSpan,
                                  background, false);
            DrawContext context =
                cellContext(painter, style, cell.content, cell.cell, cell.visible, at, field.name);
            if (!shown.isEmpty()) {
                context.shownX = shown.x();
                context.shownY = shown.y();
                context.shownWidth = shown.width();
                context.shownHeight = shown.height();
            }
            // The render draws with (0, 0) at the content's corner. The move is undone right
            // after, since the borders below are in view coordinates.
            painter.translate(context.x, context.y);
            render->draw(&context);
            painter.translate(-context.x, -context.y);
        } else {
            cell.kind = PaintedCell::NoData;
            painter.setClipRect(cell.visible);
            entry->fillBackground(painter, boundsOf(cell.visible), field.columnSpan, field.rowSpan,
                                  background, false);
            // right() minus left() is one less than the cell's width: in a cell 100 pixels wide
            // the text is elided to 99 and drawn in a box of 98.
            const int width = cell.cell.right() - cell.cell.left();
            const QString text = QString::fromUtf8("数据为空");
            painter.setFont(entry->font());
            painter.setPen(entry->textColor);
            const QString shown =
                QFontMetrics(entry->font()).elidedText(text, Qt::ElideRight, width);
            painter.drawText(QRect(cell.cell.left(), cell.cell.top(), width - 1,
                                   cell.cell.bottom() - cell.cell.top() + 1),
                             Qt::AlignLeft | Qt::AlignVCenter, shown);
        }
    }
    // Borders come last, over the content, and need a wider clip than the content had. They are
    // drawn for the whole cell, not its visible part, so a cell cut by scrolling is not framed
    // along the cut.
    painter.setClipRect(grown(cell.visible));
    entry->drawBorders(painter, boundsOf(cell.cell));
    painter.restore();
    painted.push_back(cell);
}

}  // namespace

// Returns whether the grid was painted. A grid without a parent layout is painted whatever the
// area; a nested one only when the area overlaps it.
bool paintGrid(Grid& grid, QPainter& painter, const GridPaintArea& at) {
    const ItemRect& r = grid.rect();
    // Renders register their cells as they draw: a paint of the whole visible grid starts
    // afresh, a partial one drops only the rows it paints (paintGridCells).
    const QRect visible = QRect(r.left - at.scrollX, r.top - at.scrollY, r.width(), r.height()) &
                          QRect(0, 0, at.viewWidth, at.viewHeight);
    if (at.clip.contains(visible)) grid.clearAnimatedCells();
    const QRect& a = at.area;
    const bool overlaps = a.left() + a.width() - 1 > r.left && a.top() + a.height() - 1 > r.top &&
                          a.left() < r.right && a.top() < r.bottom;
    const bool painted = grid.parentLayout() == nullptr || overlaps;
    if (painted) {
        // The order of the passes decides what covers what: cells go over the lines, and the frame
        // goes over the cells.
        placeGridScrollBars(grid, at);
        paintGridBackground(grid, painter, at);
        paintGridLines(grid, painter, at);
        paintGridCells(grid, painter, at);
        paintGridFrame(grid, painter, at);
        if (grid.scrollBars().horizontalShown() && grid.scrollBars().verticalShown()) {
            constexpr int kBar = Grid::kScrollBarRoom;
            painter.save();
            painter.translate(r.left - at.scrollX, r.top - at.scrollY);
            painter.fillRect(r.width() - a.left() - (kBar - 1), r.height() - a.top() - (kBar - 1),
                             kBar, kBar, QPalette().button());
            painter.restore();
        }
    } else {
        // The bars are child widgets of the view and would stay on screen if the paint were merely
        // skipped.
        grid.scrollBars().hide();
    }
    // The view is told and the editor handled even when nothing was painted, which lets
    // paintGridEditor hide an editor whose cell is no longer laid out.
    GridOwner* owner = grid.owner();
    if (owner != nullptr && owner->gridView() != nullptr)
        owner->gridView()->gridRepainted(grid.component());
    paintGridEditor(grid, painter, at);
    return painted;
}

namespace {

// The canvas's viewport as the painted area, clipped to the grid's part of it.
GridPaintArea canvasArea(const Grid& grid, const GridCanvas& canvas) {
    // The area is in content coordinates, the clip and the shown rectangle in view coordinates.
    // With the grid at (0, 0), scroll (100, 50) and a canvas of 400 by 300, the area starts at
    // (100, 50) and the clip at (-100, -50), while shown keeps only what falls on the canvas. The
    // clip spans the whole grid, so paintGrid takes a paint with this area as a full one and
    // clears the animated cells.
    const ItemRect& r = grid.rect();
    GridPaintArea at;
    at.scrollX = canvas.scrollX;
    at.scrollY = canvas.scrollY;
    at.area = QRect(canvas.scrollX, canvas.scrollY, canvas.width, canvas.height);
    at.clip = QRect(r.left - canvas.scrollX, r.top - canvas.scrollY, r.width(), r.height());
    at.viewWidth = canvas.width;
    at.viewHeight = canvas.height;
    at.shown = at.clip & QRect(0, 0, canvas.width, canvas.height);
    return at;
}

}  // namespace

// Nothing is drawn here: true only means that there was a surface to ask for the repaint.
bool updateSurface(const GridCanvas& canvas, const QRegion& region) {
    if (canvas.surface == nullptr) return false;
    canvas.surface->update(region);
    return true;
}

// Without a usable image the grid's whole rectangle is handed to the surface instead, and false
// comes back only when there is no surface either.
bool directPaint(Grid& grid, const GridCanvas& canvas) {
    if (canvas.image == nullptr || canvas.image->isNull())
        return updateSurface(canvas, canvasArea(grid, canvas).clip);
    QPainter painter(canvas.image);
    paintGrid(grid, painter, canvasArea(grid, canvas));
    return true;
}

// With an image the cells are painted at once; with only a surface their visible parts are
// gathered into one region for a single repaint request. False means no place to draw, no grid
// record, or no cell that could be drawn.
bool paintAnimatedCells(Grid& grid, const GridCanvas& canvas,
                        const std::map<RowItem*, std::set<std::string>>& cells) {
    IComponent* record = grid.owner() != nullptr ? grid.gridRecord() : nullptr;
    const bool onImage = canvas.image != nullptr && !canvas.image->isNull();
    if ((!onImage && canvas.surface == nullptr) || record == nullptr) return false;
    const GridPaintArea at = canvasArea(grid, canvas);
    if (!onImage) {
        // The cells with their borders; the paint event draws the frame over them.
        QRegion region;
        const auto& segments = grid.rowTrack().segments();
        for (const auto& [row, fields] : cells) {
            // A row is drawn from its first segment; one that is not on the track has none and is
            // skipped.
            auto first = std::find_if(segments.begin(), segments.end(),
                                      [row = row](const TrackSegment& s) { return s.row == row; });
            if (first == segments.end() || row->rowTemplate == nullptr) continue;
            for (const std::string& name : fields) {
                const TemplateField* field = row->rowTemplate->field(name);
                QRect cell;
                QRect visible;
                if (field != nullptr && cellRects(grid, at, *row, *field, *first, cell, visible) &&
                    !visible.isEmpty())
                    region += grown(visible);
            }
        }
        return !region.isEmpty() && updateSurface(canvas, region);
    }
    QPainter painter(canvas.image);
    // Renders register their cells again while they draw: walk a copy.
    const std::map<RowItem*, std::set<std::string>> walked = cells;
    // Collected only to learn whether anything was painted; the owner's scratch is not touched by
    // this path.
    std::vector<PaintedCell> painted;
    const auto& segments = grid.rowTrack().segments();
    for (const auto& [row, fields] : walked) {
        auto first = std::find_if(segments.begin(), segments.end(),
                                  [row = row](const TrackSegment& s) { return s.row == row; });
        data::RecordRef object;
        if (first == segments.end() || row->rowTemplate == nullptr ||
            !grid.rowAxis().findRowObject(row, object))
            continue;
        for (const std::string& name : fields) {
            if (const TemplateField* field = row->rowTemplate->field(name))
                paintCell(grid, painter, at, record, *row, object, *field, *first, painted, true);
        }
    }
    if (painted.empty()) return false;
    // A redrawn cell may have covered part of the shadow or the border, so the frame is drawn over
    // it again.
    paintGridFrame(grid, painter, at);
    return true;
}

// The bars are made on the first call that finds a canvas and placed anew on each call. A grid
// without an owner, a view or a view model gets none.
void placeGridScrollBars(Grid& grid, const GridPaintArea& at) {
    GridOwner* owner = grid.owner();
    IGridView* view = owner != nullptr ? owner->gridView() : nullptr;
    if (view == nullptr || owner->viewModel() == nullptr) return;
    GridScrollBars& bars = grid.scrollBars();
    if (bars.horizontal() == nullptr || bars.vertical() == nullptr) {
        // Only a view with a widget gives a canvas: the bars become its children.
        GridCanvas probe;
        if (view->canvas(0, 0, -1, -1, false, probe) != RESULT_OK) return;
        if (!bars.ensure(view)) return;
        // Reached only in the call that makes the bars, so later paints do not connect them again.
        if (IGrid* face = IGrid::cast(grid.component())) face->connectScrollBars();
    }
    constexpr int kBar = Grid::kScrollBarRoom;
    const ScrollBarPlan plan = grid.scrollBarPlan();
    const ItemRect& r = grid.rect();
    const RowAxis& rows = grid.rowAxis();
    const int ox = r.left - at.scrollX;
    const int oy = r.top - at.scrollY;
    const int frozenRows = std::max(0, rows.headerHeight()) + rows.lockedRows().totalHeight;
    const int frozenColumns = grid.columnTrack().frozenEnd();
    // Frozen rows and columns do not scroll, so each bar begins after them and covers only the
    // remaining length.
    const int aw = r.width() - frozenColumns;
    const int ah = r.height() - frozenRows;
    // The bar ends flush with the grid's right edge, its first pixel column being kBar - 1 before
    // it. When both bars are needed, each gives up kBar of its length, which leaves the corner to
    // neither.
    const QRect vertical(ox + r.right - r.left - (kBar - 1), oy + frozenRows, kBar,
                         plan.horizontal ? ah - kBar : ah);
    const QRect horizontal(ox + frozenColumns, oy + r.bottom - r.top - (kBar - 1),
                           plan.vertical ? aw - kBar : aw, kBar);
    // Cut to where the grid shows, not to the clip: a partial paint leaves the bars as they are.
    bars.show(plan, grid.rowTrack().scrollOffset(), horizontal, vertical, at.shown);
}

void paintGridEditor(Grid& grid, QPainter& painter, const GridPaintArea& at) {
    GridOwner* owner = grid.owner();
    IEditor* editor = owner != nullptr ? IEditor::cast(owner->currentEditor()) : nullptr;
    // The owner's current editor may belong to another grid; it is then left alone, not hidden, as
    // that grid's own paint deals with it.
    if (editor == nullptr || editor->model() != grid.component()) return;
    auto* widget = gui::IWidget::cast(editor->widget());
    RowHandle serial = 0;
    std::string name;
    editor->location(serial, name);
    // A row that is gone gives null; field, style and entry then stay null as well, which leads to
    // the hiding branch below.
    RowItem* row = grid.row(serial);
    GridHit hit;
    const TemplateField* field = row != nullptr && row->rowTemplate != nullptr && !name.empty()
                                     ? row->rowTemplate->field(name)
                                     : nullptr;
    IComponent* style =
        field != nullptr ? const_cast<TemplateField*>(field)->style(owner->styleTable()) : nullptr;
    auto* styleImpl = dynamic_cast<StyleImpl*>(style);
    const StyleEntry* entry = styleImpl != nullptr ? styleImpl->entry() : nullptr;
    // An entry implies a row and a field, so both are used without a test from here on.
    if (entry == nullptr || !grid.locateCell(at.scrollX, at.scrollY, row, name, hit) ||
        !hit.cellHit) {
        if (widget != nullptr) widget->hide();
        return;
    }
    const QRect cell(QPoint(hit.cellRect.left, hit.cellRect.top),
                     QPoint(hit.cellRect.right, hit.cellRect.bottom));
    int width = cell.width();
    int height = cell.height();
    editor->sizeHint(style, width, height);
    QRect content = cell;
    if (width != cell.width() || height != cell.height()) {
        const CellBounds c = entry->contentRect(boundsOf(cell), width, height);
        content = QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom));
    }
    // Inclusive corners become a size, with one pixel row more at the bottom: visible rows 10 to
    // 29 give a height of 21, so the clip reaches row 30.
    const QRect clip(hit.visibleRect.left, hit.visibleRect.top,
                     hit.visibleRect.right - hit.visibleRect.left + 1,
                     hit.visibleRect.bottom - hit.visibleRect.top + 2);
    DrawContext context = cellContext(painter, style, content, cell, clip, at, name);
    context.owner = static_cast<IComponent*>(owner->gridView());
    // Replaces the size cellContext took from the content: content from x 0 to 99 gives 98 for a
    // field of one column and 99 for a spanning one, while the height stays full.
    context.width = content.right() - content.left() - (field->columnSpan == 1 ? 1 : 0);
    context.height = content.bottom() - content.top() + 1;
    painter.save();
    painter.setClipRect(clip);
    entry->fillBackground(painter, boundsOf(content), field->columnSpan, field->rowSpan,
                          grid.colors().background(), false);
    painter.translate(context.x, context.y);
    editor->draw(&context);
    if (widget != nullptr) {
        widget->stackUnder(nullptr);
        if (clip == content) {
            widget->clearMask();
        } else {
            // The mask is relative to the content's corner: content from x 50 that is visible from
            // 80 gives a left of 30. It is passed as edges, not as a size, and an overlap of one
            // pixel or less either way leaves the former mask in place.
            const QRect mask = (clip & content).translated(-content.topLeft());
            if (mask.width() > 1 && mask.height() > 1)
                widget->setMask(mask.left(), mask.top(), mask.right(), mask.bottom());
        }
        widget->show();
        // Focus is asked for on each paint that shows the widget, not only when the edit begins.
        widget->setFocus();
    }
    painter.restore();
    // The restore before this drops the clip and the translation, since the outline is given in
    // view coordinates for the whole cell.
    painter.save();
    QPen dotted(Qt::DotLine);
    painter.setPen(dotted);
    // A cell from (0, 0) to (99, 19) gets a rectangle at (2, 2) of 94 by 16, whose outline runs to
    // x 96 and y 18.
    painter.drawRect(cell.left() + 2, cell.top() + 2, cell.right() - cell.left() - 5,
                     cell.bottom() - cell.top() - 3);
    painter.restore();
}

// The scratch is emptied first, so after a partial paint it holds just the rows that paint drew.
void paintGridCells(Grid& grid, QPainter& painter, const GridPaintArea& at) {
    GridOwner* owner = grid.owner();
    IComponent* record = grid.gridRecord();
    if (owner == nullptr || record == nullptr) return;
    PaintedCells& scratch = owner->paintScratch(grid);
    scratch.clear();
    const int oy = grid.rect().top - at.scrollY;
    const auto& segments = grid.rowTrack().segments();
    for (size_t i = 0; i < segments.size(); ++i) {
        const TrackSegment& segment = segments[i];
        RowItem* row = segment.row;
        if (row == nullptr) continue;
        // A row is drawn on its first segment; one wholly outside the clip, borders included,
        // is left as it is.
        int end = segment.end;
        while (i + 1 < segments.size() && segments[i + 1].row == row) end = segments[++i].end;
        // The pixel of allowance matches the border clip of paintCell. With oy 0 and a clip from
        // 100 to 199, a row ending at 100 or starting at 200 is still drawn; one ending at 99 or
        // starting at 201 is not.
        if (oy + end < at.clip.top() || oy + segment.start > at.clip.bottom() + 1) continue;
        data::RecordRef object;
        // Comes after the clip test, so rows outside a partial paint keep their animated cells,
        // and before the drawing, in which renders register theirs again.
        grid.forgetAnimatedRow(*row);
        if (!grid.rowAxis().findRowObject(row, object) || row->rowTemplate == nullptr) continue;
        std::vector<PaintedCell>& painted = scratch[row];
        const RecordTemplateData& t = *row->rowTemplate;
        for (int f = 0; f < t.fieldCount(); ++f)
            paintCell(grid, painter, at, record, *row, object, *t.fieldAt(f), segment, painted);
    }
}

}  // namespace kiv::grid
