/*
 * Turns the laid-out line and cross segments into a matrix of visible cells and paints from it.
 * buildCells needs a finished layout: it fills one matrix entry per pair of segments and creates
 * one shared frame per area cell and line, which all the entries that cell covers point to. The
 * rulers read the matrix entries, while cell painting, truncation tests and tooltips work on the
 * frames. Frames hold plain pointers to lines, area cells and binds, so they must be built again
 * after the lines are. Painting a frame lends its record's style to the bind and its table name to
 * the controller, and takes both back at the end.
 */
#include "kiv.grid3/engine/gridview.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QToolTip>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <utility>

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/editor/ieditor.h"
#include "kiv.grid3/engine/axislines.h"
#include "kiv.grid3/engine/gridcontext.h"
#include "kiv.grid3/engine/gridlayout.h"
#include "kiv.grid3/value/columnletters.h"
#include "kiv/store/btreeview.h"

namespace {

// Whether the frame shows the editor's cell: a part of the editor's field, not a label, in the
// editor's record's line (any line in form mode), as a part's paint places the editor.
bool holdsEditor(const GCellFrame& frame, const G3::IEditor* editor, bool formMode) {
    if (editor == nullptr || frame.bind == nullptr || frame.line == nullptr ||
        frame.line->object == nullptr) {
        return false;
    }
    // The editor is known by field name, so the bind must have a part under that key. A label part
    // with the same key does not count, because it only shows the field's caption.
    const auto part = frame.bind->partsByKey.find(editor->fieldName);
    if (part == frame.bind->partsByKey.end() || part->second->type == GAreaPart::Label) {
        return false;
    }
    return formMode || frame.line->object->tree().id() == editor->recordId;
}

// What a paint of `dirty` (layout units) draws into: a cell's borders and smoothed edges reach
// a unit and a pixel past its visible part.
QRectF reachOf(const QRectF& dirty, float unitScale) {
    // Two units plus two pixels, the pixels converted to layout units: at a unitScale of 4 the
    // margin is 2 + 0.5 = 2.5 units on each side.
    const double margin = 2 + 2 / unitScale;
    return dirty.adjusted(-margin, -margin, margin, margin);
}

// The absolute unit number of a line's first unit.
int firstUnitOf(const GGridLayout& layout, const GLine& line) {
    const bool locked = (line.flags & 7) == GLine::Locked;
    // The section counts its units from 0, while absolute units count from 1 and the scrolling
    // section follows the locked one. With 3 locked units, a scrolling line whose first unit is 4
    // there starts at 3 + 4 + 1 = 8.
    return (locked ? 0 : layout.lines.locked.units) + layout.lines.firstUnitOf(line) + 1;
}

// The expansion mark of a node in the square, in the grid's folder style and colour.
void drawExpansionMark(GridContext* grid, QPainter& painter, const QRectF& r, bool expanded) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor colour = grid->folderColour();
    const double w = r.width();
    const double h = r.height();
    switch (grid->folderStyleValue()) {
        case 1: {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            // The triangle's points are multiples of e, which comes from the height alone. In a
            // square of 4 units e is 1.6, so the expanded mark runs from 1.6 to 4.8 across and
            // from 1.2 to 2.8 down.
            const double e = 0.4 * h;
            if (expanded) {
                painter.drawPolygon(QPolygonF({QPointF(r.left() + e, r.top() + 0.75 * e),
                                               QPointF(r.left() + 2 * e, r.top() + 1.75 * e),
                                               QPointF(r.left() + 3 * e, r.top() + 0.75 * e)}));
            } else {
                painter.drawPolygon(QPolygonF({QPointF(r.left() + 1.5 * e, r.top() + 0.25 * e),
                                               QPointF(r.left() + 2.5 * e, r.top() + 1.25 * e),
                                               QPointF(r.left() + 1.5 * e, r.top() + 2.25 * e)}));
            }
            break;
        }
        case 2: {
            painter.setPen(QPen(colour, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            const double inset = expanded ? 0.2 : 0.22;
            const double middle = r.top() + h / 2;
            painter.drawLine(QPointF(r.left() + inset * w, middle),
                             QPointF(r.right() - inset * w, middle));
            // The horizontal bar is drawn in both states; the vertical one is added for a
            // collapsed node, which turns the minus into a plus.
            if (!expanded) {
                const double centre = r.left() + w / 2;
                painter.drawLine(QPointF(centre, r.top() + 0.2 * h),
                                 QPointF(centre, r.bottom() - 0.2 * h));
            }
            break;
        }
        default: {
            // Dividing by the painter's horizontal scale keeps the stroke 1.5 device pixels wide
            // at any zoom. The lower bound keeps a scale of zero from dividing by zero.
            const double scale = std::max(painter.transform().m11(), 0.0001);
            painter.setPen(QPen(colour, 1.5 / scale));
            painter.setBrush(Qt::NoBrush);
            const double e = 0.3 * h;
            if (expanded) {
                painter.drawPolyline(QPolygonF({QPointF(r.left() + e, r.top() + 1.5 * e),
                                                QPointF(r.left() + 2 * e, r.top() + 2.5 * e),
                                                QPointF(r.left() + 3 * e, r.top() + 1.5 * e)}));
            } else {
                painter.drawPolyline(QPolygonF({QPointF(r.left() + 1.5 * e, r.top() + e),
                                                QPointF(r.left() + 2.5 * e, r.top() + 2 * e),
                                                QPointF(r.left() + 1.5 * e, r.top() + 3 * e)}));
            }
            break;
        }
    }
    painter.restore();
}

// The cell of the area that covers the column and row (spans included), or null.
GCell* coveringCell(const GArea& area, int column, int row) {
    for (const auto& entry : area.cells) {
        GCell* cell = entry.second.get();
        // Both ranges are half open: a cell with x 1 and w 2 covers columns 1 and 2, not 3. A
        // spanning cell is therefore found from each position it covers, not just from its top
        // left one.
        if (column >= cell->x && column < cell->x + cell->w && row >= cell->y &&
            row < cell->y + cell->h) {
            return cell;
        }
    }
    return nullptr;
}

}  // namespace

GGridView::GGridView(GridContext* owner)
    : selection(owner), grid(owner != nullptr ? owner->owner() : nullptr), context(owner) {}

GGridView::~GGridView() {
    frames.clear();
}

// The serial tells apart the frames that one area cell has in different lines: cell A1 in the line
// with serial 26 gets the key A1-1a. The buffer holds the dash, the 16 digits of the largest
// serial and the terminator.
std::wstring GGridView::frameKey(const std::wstring& cellName, std::uint64_t serial) {
    wchar_t hex[24];
    std::swprintf(hex, 24, L"-%llx", static_cast<unsigned long long>(serial));
    return cellName + hex;
}

// Entries lie row after row, so the index depends on matrixColumns: in a matrix 5 columns wide,
// column 2 of row 3 is entry 17. The pointer holds until resizeMatrix makes the vector grow.
GMatrixCell* GGridView::cellAt(int column, int row) {
    if (column < 0 || row < 0 || column >= matrixColumns || row >= matrixRows) return nullptr;
    return &cells[std::size_t(column) + std::size_t(row) * std::size_t(matrixColumns)];
}

void GGridView::resizeMatrix(int columns, int rows) {
    const std::size_t needed = std::size_t(std::max(columns, 0)) * std::size_t(std::max(rows, 0));
    // The vector grows but never shrinks here, so scrolling does not reallocate it each time.
    // Entries past the present size may keep old values, but cellAt does not reach them.
    if (cells.size() < needed) cells.resize(needed);
    matrixColumns = std::max(columns, 0);
    matrixRows = std::max(rows, 0);
    selection.hoveredFrame.clear();
    // The matrix entries point into the frames without owning them, so they are reset below in the
    // same step. The hovered key goes too, since it names a frame that no longer exists.
    frames.clear();
    for (std::size_t i = 0; i < needed; ++i) cells[i].frame = nullptr;
}

// Walks the matrix row by row and finds the area cell under each position. The first position of a
// spanning cell creates its frame, and later ones only widen the visible part. Orientation 2 takes
// columns from the cross segments and rows from the line segments; orientation 1 swaps them.
void GGridView::buildCells() {
    hitKnown_ = false;
    GGridLayout& layout = context->gridLayout();
    const std::vector<GLineSegment>& lines = layout.lineView.segments;
    const std::vector<GAxisSegment>& cross = layout.crossView.segments;
    const bool downwards = layout.orientation() == 2;
    const int columns = int(downwards ? cross.size() : lines.size());
    const int rows = int(downwards ? lines.size() : cross.size());
    resizeMatrix(columns, rows);
    selection.clearHover();
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            const GLineSegment& ls = lines[std::size_t(downwards ? r : k)];
            const GAxisSegment& cs = cross[std::size_t(downwards ? k : r)];
            const float hStart = downwards ? cs.start : ls.start;
            const float hEnd = downwards ? cs.end : ls.end;
            const float hSize = downwards ? cs.size : ls.size;
            const float vStart = downwards ? ls.start : cs.start;
            const float vEnd = downwards ? ls.end : cs.end;
            const float vSize = downwards ? ls.size : cs.size;
            GMatrixCell& cell = *cellAt(k, r);
            cell.column = downwards ? cs.index : ls.unit;
            cell.line = downwards ? ls.unit : cs.index;
            cell.visibleRect = QRectF(hStart, vStart, hEnd - hStart, vEnd - vStart);
            // The full cell is measured back from the segment's end, because scrolling cuts a
            // segment at its start. A segment of size 9 that shows from 10 to 14 has a visible
            // part of 4 units and a cell from 5 to 14.
            cell.cellRect = QRectF(hEnd - hSize, vEnd - vSize, hSize, vSize);
            GLine* line = ls.line;
            // Header and filler positions have no line, and cross index 0 is the ruler strip. They
            // keep the rectangles set above, which the rulers need, and the null frame that
            // resizeMatrix gave them.
            if (line == nullptr || cs.index <= 0 || ls.unit <= 0 || line->object == nullptr)
                continue;
            const GArea* area = line->object->area;
            if (area == nullptr) continue;
            // Cross indexes count from 1 and an area's columns and rows from 0, hence the
            // subtraction. In orientation 1 the units of a line run along the area's columns, so
            // the two arguments change places.
            GCell* areaCell = downwards ? coveringCell(*area, cs.index - 1, ls.unitInLine)
                                        : coveringCell(*area, ls.unitInLine, cs.index - 1);
            if (areaCell == nullptr) continue;
            const std::wstring key = frameKey(areaCell->id, line->serial);
            auto existing = frames.find(key);
            if (existing != frames.end()) {
                cell.frame = existing->second.get();
                // Each further position adds its piece: parts from 0 to 20 and from 20 to 35 give
                // a visible part from 0 to 35. The full rectangle is not touched, as the first
                // position already worked it out for the whole span.
                cell.frame->visible = cell.frame->visible.united(cell.visibleRect);
                continue;
            }
            auto frame = std::make_unique<GCellFrame>();
            frame->line = line;
            frame->cell = areaCell;
            const auto bind = area->binds.find(areaCell->id);
            frame->bind = bind != area->binds.end() ? bind->second.get() : nullptr;
            frame->areaColumn = cs.index - 1;
            frame->unitInLine = ls.unitInLine;
            // The first position reached may lie inside the span when its beginning is scrolled
            // out, so the frame's origin is found by going back over the sizes before it. For a
            // cell with x 1 and w 3 first met at cross index 3, crossStart is 2: column 2 lies
            // before it, and the size is that of columns 2 to 4.
            const int lineFirst = firstUnitOf(layout, *line);
            const int crossIndex = cs.index;
            const int crossStart = (downwards ? areaCell->x : areaCell->y) + 1;
            const int crossSpan = downwards ? areaCell->w : areaCell->h;
            const int unitStart = lineFirst + (downwards ? areaCell->y : areaCell->x);
            const int unitSpan = downwards ? areaCell->h : areaCell->w;
            const int unitsBefore = ls.unitInLine - (downwards ? areaCell->y : areaCell->x);
            const float crossBefore = layout.crossAxis.extent(crossStart, crossIndex - 1);
            const float crossSize = layout.crossAxis.extent(crossStart, crossStart + crossSpan - 1);
            const float unitBefore = layout.lines.unitsExtent(unitStart, unitsBefore);
            const float unitSize = layout.lines.unitsExtent(unitStart, unitSpan);
            if (downwards) {
                frame->rect = QRectF(cell.cellRect.left() - crossBefore,
                                     cell.cellRect.top() - unitBefore, crossSize, unitSize);
            } else {
                frame->rect = QRectF(cell.cellRect.left() - unitBefore,
                                     cell.cellRect.top() - crossBefore, unitSize, crossSize);
            }
            frame->visible = cell.visibleRect;
            // Moving the unique_ptr into the map leaves the frame itself where it is, so the
            // pointer taken here stays good until the frames are cleared.
            cell.frame = frame.get();
            frames[key] = std::move(frame);
        }
    }
}

// Mixes the colour over the background in 32 steps of its alpha and returns an opaque result. An
// alpha of 128 gives h = 16 and l = 16, so red 200 over 255 becomes (3200 + 4080) >> 5 = 227.
QColor GGridView::blend(const QColor& colour) const {
    const int h = int(colour.alphaF() * 32);
    const int l = 32 - h;
    return QColor((h * colour.red() + l * background.red()) >> 5,
                  (h * colour.green() + l * background.green()) >> 5,
                  (h * colour.blue() + l * background.blue()) >> 5, 255);
}

void GGridView::setAlternateColor1(const QColor& colour) {
    // A fully transparent colour, alpha 0, means no alternate colour. The earlier colour and its
    // blend then stay stored but unused, since the readers test the flag first.
    alternate1On = colour.alpha() != 0;
    if (!alternate1On) return;
    alternate1 = colour;
    blended1 = blend(colour);
}

void GGridView::setAlternateColor2(const QColor& colour) {
    alternate2On = colour.alpha() != 0;
    if (!alternate2On) return;
    alternate2 = colour;
    blended2 = blend(colour);
}

void GGridView::setBackground(const QColor& colour) {
    background = colour;
    // The blended colours contain the old background, so each one in use is mixed again from its
    // unblended source. Blending the blended colour would lose the alpha.
    if (alternate1On) blended1 = blend(alternate1);
    if (alternate2On) blended2 = blend(alternate2);
}

void GGridView::setAntialias(bool on) {
    antialias = on;
    context->update();
}

QColor GGridView::lineBackground(const GLine* line) const {
    if (line == nullptr || (line->flags & 2) != 0) return background;
    // The index counts within the line's own section, so the first line of a section has index 0
    // and takes the first colour. If only one alternate colour is on, the other lines fall back to
    // the plain background.
    const int p = line->index % 2;
    if (p == 0 && alternate1On) return blended1;
    if (p == 1 && alternate2On) return blended2;
    return background;
}

void GGridView::paintRowBackgrounds(QPainter& painter) {
    if (!alternate1On && !alternate2On) return;
    GGridLayout& layout = context->gridLayout();
    const bool downwards = layout.orientation() == 2;
    const float across = downwards
                             ? float(viewWidth)
                             : layout.crossAxis.scrollExtent() + layout.crossAxis.frozenExtent;
    for (const GLineSegment& segment : layout.lineView.segments) {
        if (segment.unit <= 0 || segment.line == nullptr || (segment.line->flags & 2) != 0) {
            continue;
        }
        const QColor colour = lineBackground(segment.line);
        if (colour == background) continue;
        // Both edges are cut to whole units in the same way, so neighbouring bands neither overlap
        // nor leave a gap: lines from 10.6 to 19.6 and from 19.6 to 28.6 fill 10 to 19 and 19 to
        // 28.
        const int start = int(segment.start);
        const int end = int(segment.end);
        painter.fillRect(downwards ? QRectF(0, start, across, end - start)
                                   : QRectF(start, 0, end - start, across),
                         colour);
    }
}

void GGridView::paintRulers(QPainter& painter, const QRectF& dirty) {
    GGridLayout& layout = context->gridLayout();
    const bool downwards = layout.orientation() == 2;
    const bool lineHeader = layout.lines.headerLineSize > 0.0001f;
    const auto crossHeaderSize = layout.crossAxis.currentSizes.find(0);
    const bool crossHeader =
        crossHeaderSize != layout.crossAxis.currentSizes.end() && crossHeaderSize->second > 0.0001f;
    // The corner entry supplies the thickness of both bands. It is missing only when the matrix is
    // empty; past this test there is at least one row and one column, so the loops below can use
    // cellOf without a null test.
    GMatrixCell* origin = cellAt(0, 0);
    if (origin == nullptr) return;
    const float s = context->unitScale();
    const double px = 1.0 / s;
    const double width = viewWidth / s;
    const double height = viewHeight / s;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(3);
    painter.save();
    painter.setFont(font);
    const QPen outline(rulerColour.darker(120), 0);
    const QPen text(QColor(50, 50, 50), 0);
    // The band along the line labels (numbers) and the band across (letters).
    const bool numbers = downwards ? crossHeader : lineHeader;
    const bool letters = downwards ? lineHeader : crossHeader;
    const double topThickness = origin->visibleRect.height();
    const double leftThickness = origin->visibleRect.width();
    const QRectF reach = reachOf(dirty, s);
    const auto bandRect = [&](bool alongRows) {
        return alongRows ? QRectF(0, 0, leftThickness, height) : QRectF(0, 0, width, topThickness);
    };
    // The bands in paint order, each (along the rows, labelled with letters).
    std::pair<bool, bool> bands[2];
    int bandCount = 0;
    if (downwards) {
        if (numbers) bands[bandCount++] = {true, false};
        if (letters) bands[bandCount++] = {false, true};
    } else {
        if (numbers) bands[bandCount++] = {false, false};
        if (letters) bands[bandCount++] = {true, true};
    }
    const auto cellOf = [&](bool alongRows, int i) {
        return alongRows ? cellAt(0, i) : cellAt(i, 0);
    };
    // The fills, then every outline and divider in one set of pixel runs, then the labels.
    if (letters && downwards) painter.fillRect(bandRect(false), rulerColour);
    for (int b = 0; b < bandCount; ++b) {
        const auto [alongRows, asLetters] = bands[b];
        // Going downwards, the letter band has been filled before the loop and is skipped here, so
        // the number band is the later one at the corner. In orientation 1 the loop fills both
        // bands.
        if (alongRows || !downwards || !asLetters) {
            painter.fillRect(bandRect(alongRows), rulerColour);
        }
    }
    painter.setPen(outline);
    {
        // The inner block ends the life of this object while the outline pen is still set, before
        // the painter changes to the label pen.
        AxisLines lines(painter);
        for (int b = 0; b < bandCount; ++b) {
            const bool alongRows = bands[b].first;
            lines.drawRect(bandRect(alongRows));
            const int count = alongRows ? matrixRows : matrixColumns;
            // Starts at 1 because the divider lies on a cell's near edge, and for the corner that
            // is the band's own outline. The dividers stop a pixel short at both ends, so they do
            // not run into the outline.
            for (int i = 1; i < count; ++i) {
                GMatrixCell* cell = cellOf(alongRows, i);
                if (!cell->visibleRect.intersects(reach)) continue;
                if (alongRows) {
                    lines.draw(QPointF(cell->cellRect.left() + px, cell->cellRect.top()),
                               QPointF(cell->cellRect.right() - px, cell->cellRect.top()));
                } else {
                    lines.draw(QPointF(cell->cellRect.left(), cell->cellRect.top() + px),
                               QPointF(cell->cellRect.left(), cell->cellRect.bottom() - px));
                }
            }
        }
    }
    painter.setPen(text);
    // The labels' lines are laid out once and kept with the cells' texts.
    GLineLayouts& kept = context->cache()->paintedLines();
    for (int b = 0; b < bandCount; ++b) {
        const auto [alongRows, asLetters] = bands[b];
        const int count = alongRows ? matrixRows : matrixColumns;
        for (int i = 0; i < count; ++i) {
            GMatrixCell* cell = cellOf(alongRows, i);
            const int index = alongRows ? cell->line : cell->column;
            // An index of 0 or less belongs to a position without a number or letter, such as the
            // corner, and gets no label.
            if (index <= 0 || !cell->visibleRect.intersects(reach)) continue;
            const QString label = asLetters ? columnLetters(index) : QString::number(index);
            painter.save();
            // The label is centred in the full cell but clipped to the part that shows, so a label
            // in a half scrolled column slides out of view instead of moving to the middle of the
            // rest.
            painter.setClipRect(cell->visibleRect);
            const QTextLayout* line = kept.find(painter, label);
            if (line != nullptr) {
                // Where drawText(cellRect, Qt::AlignCenter) draws it; the visible part lies
                // within the cell, so drawText's own clip to the cell adds nothing.
                GCellStyle::drawPlacedLine(
                    &painter,
                    GCellStyle::placeLine(GLineLayouts::Found{line, QRectF()}, cell->cellRect,
                                          Qt::AlignCenter, cell->cellRect));
            } else {
                painter.drawText(cell->cellRect, Qt::AlignCenter, label);
            }
            painter.restore();
        }
    }
    painter.restore();
}

void GGridView::paintFrames(QPainter& painter, const QRectF& dirty) {
    const QRectF reach = reachOf(dirty, context->unitScale());
    GCache* cache = context->cache();
    const G3::IEditor* editor = cache->currentEditor();
    const bool formMode = context->isFormMode();
    // The pass must be closed by finishPaint after the last frame: an editor whose frame was not
    // painted in between counts as out of view.
    cache->startPaint();
    for (auto& entry : frames) {
        // The open editor's frame is painted wherever it lies: its paint places the editor,
        // which the pass hides otherwise.
        if (entry.second->visible.intersects(reach) ||
            holdsEditor(*entry.second, editor, formMode)) {
            entry.second->paint(context, painter);
        }
    }
    cache->finishPaint();
}

// Paints from back to front: line background, fill, borders, then content. The background stays
// one pixel inside the visible part, which leaves the edge pixels to the borders.
void GCellFrame::paint(GridContext* grid, QPainter& painter) {
    if (cell == nullptr) return;
    GGridView& view = grid->gridView();
    const double px = 1.0 / grid->unitScale();
    painter.fillRect(visible.adjusted(px, px, -px, -px), view.lineBackground(line));
    const auto drawStyle = [&](GCellStyle& style) {
        // Most cells have neither: no clip to set and take back.
        if (!style.hasFill() && !style.hasBorders()) return;
        painter.save();
        painter.setClipRect(visible);
        style.drawFill(&painter, rect);
        // Replaces the clip instead of narrowing it, and is a unit wider on each side so that a
        // border lying on the edge is not cut. The fill before it must stay within the visible
        // part.
        painter.setClipRect(visible.adjusted(-1, -1, 1, 1));
        style.drawBorders(&painter, rect);
        painter.restore();
    };
    // Without a bind or a record the area cell draws its own content. The painter is moved to the
    // frame's full origin, not the visible one, so a partly scrolled cell keeps its content in
    // place.
    if (line == nullptr || bind == nullptr || line->object == nullptr) {
        drawStyle(cell->style);
        painter.save();
        painter.setClipRect(visible);
        painter.translate(rect.topLeft());
        cell->draw(grid->controller(), &painter, rect.size());
        painter.restore();
        return;
    }
    kiv::BTree& record = line->object->tree();
    // The bind belongs to the area and serves every line that shows it, so the record's style must
    // be resolved before the style is read and put back after painting. Otherwise the next line
    // would be painted with this record's style.
    if (record.isValid()) bind->resolveStyle(grid, record.id());
    drawStyle(*bind->style);
    GLineContext context;
    context.grid = grid->owner();
    context.frame = this;
    context.record = record;
    context.row = line->index;
    // The controller carries the line's table name while the bind paints. It is cleared at the
    // end, so a return added in between would have to clear it and restore the style too.
    if (line->object->area != nullptr) grid->controller()->tableKey = line->object->area->tableName;
    const int indent = record.isValid() ? record.indent() : 0;
    if (bind->kind == GArea::Bind::Data && grid->treeLevels() > 1 && bind->firstData &&
        record.isValid() && indent != 0) {
        QRectF indented = rect;
        indented.setLeft(rect.left() + indent * view.indentStep);
        bind->paint(context, &painter, indented, visible);
        if (record.count() > 0) {
            painter.save();
            painter.setClipRect(visible);
            drawExpansionMark(
                grid, painter,
                QRectF(indented.left() - 5, indented.top() + indented.height() / 2 - 2, 4, 4),
                record.isExpand());
            painter.restore();
        }
    } else {
        bind->paint(context, &painter, rect, visible);
    }
    bind->restoreStyle();
    grid->controller()->tableKey.clear();
}

// Chooses between bind and area cell by the same test as paint, so the values match what the frame
// shows. False means the frame has no cell; true does not promise that a value was added.
bool GCellFrame::tooltip(GridContext* grid, QList<QVariant>& values) {
    if (cell == nullptr) return false;
    if (line != nullptr && bind != nullptr && line->object != nullptr) {
        GLineContext context;
        context.grid = grid->owner();
        context.frame = this;
        context.record = line->object->tree();
        context.row = line->index;
        bind->tooltipValues(context, values);
    } else {
        cell->appendValue(grid->controller(), values);
    }
    return true;
}

bool GCellFrame::isTruncated(GridContext* grid) {
    if (cell == nullptr) return false;
    const float s = grid->unitScale();
    const int width = grid->gridView().viewWidth;
    // A frame whose left part is scrolled out, or whose right edge lies past the viewport, counts
    // as truncated whatever its text. The right edge is compared in pixels with a tolerance of
    // 0.01 percent, which is 0.1 pixel at a width of 1000.
    if (std::fabs(rect.left() - visible.left()) >= 0.01 ||
        rect.right() * s > width + width * 0.0001) {
        return true;
    }
    if (!grid->dbObject()->hasData() || line == nullptr || bind == nullptr ||
        line->object == nullptr) {
        return cell->textOverflows(grid->controller(), rect.size());
    }
    kiv::BTree& record = line->object->tree();
    // The text has to be measured in the style it is painted with, so the record's style and table
    // name are set first, as in paint.
    if (record.isValid()) bind->resolveStyle(grid, record.id());
    if (line->object->area != nullptr) grid->controller()->tableKey = line->object->area->tableName;
    GLineContext context;
    context.grid = grid->owner();
    context.frame = this;
    context.record = record;
    context.row = line->index;
    QRectF measured = rect;
    const int indent = record.isValid() ? record.indent() : -1;
    if (bind->kind == GArea::Bind::Data && grid->treeLevels() > 1 && bind->firstData &&
        record.isValid() && indent != -1) {
        measured.setLeft(rect.left() + (indent + 1) * grid->gridView().indentStep);
    }
    // The result is kept in a variable because the style and the table name must be put back
    // before returning.
    const bool elided = bind->isElided(context, measured, visible);
    bind->restoreStyle();
    grid->controller()->tableKey.clear();
    return elided;
}

bool GRowSelection::armToolTip(const QPoint& pos) {
    if (QToolTip::isVisible()) QToolTip::hideText();
    if (hoveredFrame.empty() || grid_->widget() == nullptr) return false;
    // The position is in widget coordinates; showToolTip converts it to the screen when the tip
    // appears. False means there is nothing to wait for.
    tooltipPosition = pos;
    return true;
}

QString GRowSelection::showToolTip() {
    QWidget* widget = grid_->widget();
    // The frame is looked up by key instead of being kept as a pointer, because the matrix may
    // have been rebuilt since the tip was armed. If it is gone, the text stays empty and a tip
    // still showing is hidden.
    const auto found = grid_->gridView().frames.find(hoveredFrame);
    GCellFrame* frame = found != grid_->gridView().frames.end() ? found->second.get() : nullptr;
    QString text;
    // With field tooltips on, each cell gets a tip and truncation is not measured at all; with
    // them off, only a truncated cell gets one. The text is filled only when there is a widget,
    // which is why the widget can be used without a test at the end.
    if (frame != nullptr && widget != nullptr &&
        (grid_->showsFieldTooltips() || frame->isTruncated(grid_))) {
        QList<QVariant> values;
        frame->tooltip(grid_, values);
        const GAreaPart* part = frame->bind != nullptr ? frame->bind->majorPart : nullptr;
        std::wstring field = part != nullptr ? part->key : std::wstring();
        std::wstring answer;
        bool answered = false;
        if (grid_->showsFieldTooltips() && !field.empty() && !values.isEmpty()) {
            std::string recordId;
            if (frame->line != nullptr && frame->line->object != nullptr) {
                const kiv::BTree& record = frame->line->object->tree();
                if (record.isValid()) recordId = record.id();
            }
            answered = grid_->fieldTooltip(&recordId, &field, &answer);
        }
        // The callback's text is handed on only when it reported an answer. Otherwise the null
        // pointer leaves the tip to be made from the cell's values.
        text =
            tooltipText(values, grid_->showsFieldTooltips(), field, answered ? &answer : nullptr);
    }
    if (text.isEmpty()) {
        if (QToolTip::isVisible()) QToolTip::hideText();
        return text;
    }
    QToolTip::showText(widget->mapToGlobal(tooltipPosition), text, widget);
    return text;
}
