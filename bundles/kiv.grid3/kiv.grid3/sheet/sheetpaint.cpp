/*
 * Lays out the visible rows and columns, keeps the scroll bars in step and paints the sheet on
 * screen or on a print device. relayout fits both axes to the viewport, and painting then works
 * from the resulting segments. paint goes in layers, from background and grid lines over headers
 * and cells to the selection, so later layers cover earlier ones. Cells keep their layouts between
 * paints until they leave the screen. renderToDevice uses the same path by switching the sheet to
 * page mode for one paint and putting its state back.
 */
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "kiv.grid3/sheet/gsheet.h"
#include "kiv.grid3/value/columnletters.h"

namespace {

// The item of the header in the layout, else null.
const GAxisSegment* headerItem(const GAxisView& view) {
    // Only the first segment is examined, so a layout has to place its header in front.
    return !view.segments.empty() && view.segments.front().kind == GAxisSegment::Header
               ? &view.segments.front()
               : nullptr;
}

}  // namespace

void GSheet::relayout() {
    // The generation is raised even when the viewport is empty and nothing gets laid out.
    ++layoutGeneration_;
    if (viewportSize_.width() < 1 || viewportSize_.height() < 1) return;
    const float vw = viewportSize_.width() / scale;
    const float vh = viewportSize_.height() / scale;
    if (pageMode) {
        // The area between the margins is cut to what the viewport shows. A page 800 wide with
        // margins of 50 leaves 700, but a viewport of 1000 pixels at scale 2 shows 500, so
        // viewLength is 500.
        horiLayout_.viewLength = std::min(
            float(pageSize.width() - marginLeftTop.width() - marginRightBottom.width()), vw);
        vertLayout_.viewLength = std::min(
            float(pageSize.height() - marginLeftTop.height() - marginRightBottom.height()), vh);
    } else {
        horiLayout_.viewLength = vw;
        vertLayout_.viewLength = vh;
    }
    horiAxis.layout(horiLayout_);
    vertAxis.layout(vertLayout_);
    // Starts at 0, 0 because paint moves the origin past the margins before this rectangle is
    // used.
    pageRect_ = QRectF(0, 0, horiLayout_.viewLength, vertLayout_.viewLength);
    repaint();
}

void GSheet::resizeViewport(int width, int height) {
    viewportSize_ = QSize(width, height);
    // The layouts come first, as the bars are worked out from their fixedEnd.
    relayout();
    updateScrollBars();
}

// Works in widget pixels, while the scroll offsets are kept in sheet units; hence the multiplying
// and dividing by scale. An axis is laid out again only if its offset really changes.
void GSheet::updateScrollBars() {
    // Past this test scrollArea_ can be null only in page mode, which the unguarded calls at the
    // end rely on.
    if (scrollArea_ == nullptr && !pageMode) return;
    if (pageMode) {
        if (scrollArea_ != nullptr) {
            scrollArea_->placeHorizontal(false, QRect(), 0, 0, 0);
            scrollArea_->placeVertical(false, QRect(), 0, 0, 0);
        }
        // Page mode does not scroll, so an offset left from before is zeroed.
        if (horiLayout_.scrollOffset != 0) {
            horiLayout_.scrollOffset = 0;
            horiAxis.layout(horiLayout_);
        }
        if (vertLayout_.scrollOffset != 0) {
            vertLayout_.scrollOffset = 0;
            vertAxis.layout(vertLayout_);
        }
        return;
    }
    constexpr int bar = 16;
    const int contentW = int((scrollSpace * horiAxis.defaultSize + usedSize.width()) * scale);
    const int contentH = int((scrollSpace * vertAxis.defaultSize + usedSize.height()) * scale);
    const int offsetW = int(scale * horiLayout_.scrollOffset);
    const int offsetH = int(scale * vertLayout_.scrollOffset);
    // fixedEnd is taken off because usedSize starts after the locked rows and columns.
    int availW = viewportSize_.width() - int(horiLayout_.fixedEnd * scale);
    int availH = viewportSize_.height() - int(vertLayout_.fixedEnd * scale);
    // One bar can make the other necessary. With 500 pixels free and content 490 wide, the width
    // fits, but if the height does not, the vertical bar leaves 484 and a horizontal bar is needed
    // too.
    if (contentW <= availW && contentH > availH) availW -= bar;
    const bool barH = availW < contentW;
    if (contentH <= availH && contentW > availW) availH -= bar;
    const bool barV = availH < contentH;
    const int visibleW = contentH > availH ? availW - bar : availW;
    const int visibleH = contentW > availW ? availH - bar : availH;
    // Pulls the offset back when the view would reach past the end of the content. With content of
    // 1000 pixels, 600 visible and scale 2, an offset of 250 units is 500 pixels; 1000 is below
    // 1100, so it becomes 400 / 2 = 200.
    if (contentW <= visibleW + offsetW) {
        const float offset = std::max(0, contentW - visibleW) / scale;
        if (offset != horiLayout_.scrollOffset) {
            horiLayout_.scrollOffset = offset;
            horiAxis.layout(horiLayout_);
        }
    }
    if (contentH <= visibleH + offsetH) {
        const float offset = std::max(0, contentH - visibleH) / scale;
        if (offset != vertLayout_.scrollOffset) {
            vertLayout_.scrollOffset = offset;
            vertAxis.layout(vertLayout_);
        }
    }
    const int width = viewportSize_.width();
    const int height = viewportSize_.height();
    // Where both bars show, each stops 16 pixels short and leaves the corner free.
    scrollArea_->placeHorizontal(barH, QRect(0, height - bar, barV ? width - bar : width, bar),
                                 offsetW, visibleW, contentW - visibleW + 2);
    scrollArea_->placeVertical(barV, QRect(width - bar, 0, bar, barH ? height - bar : height),
                               offsetH, visibleH, contentH - visibleH + 2);
}

// Lays out just the scrolled axis; an unchanged offset costs neither a layout nor a repaint.
void GSheet::scrollTo(bool horizontal, int pixels) {
    GAxisView& layout = horizontal ? horiLayout_ : vertLayout_;
    const float offset = pixels / scale;
    if (offset == layout.scrollOffset) return;
    layout.scrollOffset = offset;
    (horizontal ? horiAxis : vertAxis).layout(layout);
    repaint();
}

// Finds the last used column and row: a cell with gx 3 and gw 2 reaches column 4. Blocks count
// too, customCells_ do not, and an empty sheet gives 0 by 0.
void GSheet::updateUsedExtent() {
    int width = 0;
    int height = 0;
    for (const auto& entry : cells_) {
        width = std::max(width, entry.second->gx + entry.second->gw - 1);
        height = std::max(height, entry.second->gy + entry.second->gh - 1);
    }
    for (const GSheetBlock* block : blocks_.blocks()) {
        width = std::max(width, block->gx + block->gw - 1);
        height = std::max(height, block->gy + block->gh - 1);
    }
    usedExtent = QSize(width, height);
    updateUsedSize();
}

void GSheet::updateUsedSize() {
    // Locked rows and columns are left out, since only the rest scrolls.
    usedSize = QSizeF(horiAxis.extent(horiAxis.locked + 1, usedExtent.width()),
                      vertAxis.extent(vertAxis.locked + 1, usedExtent.height()));
    updateScrollBars();
}

// Places the cell by the current axis layouts, so the result is out of date after the next
// relayout or scroll. rect spans the cell from its start, while clipRect begins at the clip values
// and is widened by the border lines, which would otherwise be cut off. bind.style has to be set.
bool GSheet::layoutCell(GSheetCell& cell) const {
    GSheetBind& bind = cell.bind;
    float rowClip = 0, rowEnd = 0, rowStart = 0;
    float columnClip = 0, columnEnd = 0, columnStart = 0;
    if (!vertAxis.range(vertLayout_, cell.gy, cell.gy + cell.gh - 1, rowClip, rowEnd, rowStart) ||
        !horiAxis.range(horiLayout_, cell.gx, cell.gx + cell.gw - 1, columnClip, columnEnd,
                        columnStart)) {
        // The old rectangles stay in the bind here, so visible has to be tested before they are
        // used.
        bind.visible = false;
        return false;
    }
    const GCellStyle& style = *bind.style;
    bind.rect = QRectF(QPointF(columnStart, rowStart), QPointF(columnEnd, rowEnd));
    bind.clipRect =
        QRectF(QPointF(columnClip - style.leftLine.width, rowClip - style.topLine.width),
               QPointF(columnEnd + style.rightLine.width, rowEnd + style.bottomLine.width));
    bind.visible = bind.rect.width() > 0 && bind.rect.height() > 0 && bind.clipRect.width() > 0 &&
                   bind.clipRect.height() > 0;
    return bind.visible;
}

void GSheet::setClip(QPainter* painter, const QRectF& rect) const {
    painter->setClipRect(clipBounds(rect));
}

// update only asks Qt for a later paint event, so several calls may end in a single paint. Without
// a widget nothing happens.
void GSheet::repaint() {
    if (widget_ != nullptr) widget_->update();
}

void GSheet::paint(QPainter* painter) {
    // Leaves before startPaint, so that each startPaint is matched by the finishPaint at the end.
    if (viewportSize_.width() < 1 || viewportSize_.height() < 1) return;
    cache_.startPaint();
    paintDevice_ = painter->device();
    // 96 dpi gives 1 and 192 dpi gives 0.5, which cancels the device's resolution in the point
    // sizes multiplied by it. The lower bound of 1 prevents a division by zero.
    deviceScale = 96.0f / std::max(1, paintDevice_->logicalDpiX());
    painter->setRenderHint(QPainter::Antialiasing, antialias);
    painter->setRenderHint(QPainter::TextAntialiasing, antialias);
    painter->setTransform(QTransform::fromScale(scale, scale));
    if (pageMode) {
        const QRectF page(0, 0, pageSize.width(), pageSize.height());
        painter->fillRect(page, background);
        if (!printing) {
            // A pen of width 0 is cosmetic: one device pixel at every scale.
            painter->setPen(QPen(QColor(100, 100, 100, 160), 0, Qt::DashLine));
            painter->drawRect(page);
        }
        painter->translate(marginLeftTop.width(), marginLeftTop.height());
    } else {
        painter->fillRect(QRectF(0, 0, horiLayout_.viewLength, vertLayout_.viewLength), background);
    }
    paintGridLines(painter);
    paintHeaders(painter);
    paintCells(painter);
    if (pageMode && !printing) {
        painter->setPen(QPen(QColor(100, 100, 100, 128), 0, Qt::DashLine));
        painter->drawRect(pageRect_);
    }
    // Relies on paintCells having just laid out the selection, so it cannot move in front of that
    // call.
    if (editMode != 0 && selection_ != nullptr && selection_->bind.visible) {
        const float d = 3 / scale;
        // The clip grows by the pen's width, as half of the pen falls outside the rectangle.
        setClip(painter, selection_->bind.clipRect.adjusted(-d, -d, d, d));
        painter->setPen(QPen(QColor(0, 160, 0), d));
        painter->fillRect(selection_->bind.rect, QColor(0, 255, 0, 20));
        painter->drawRect(selection_->bind.rect);
        painter->setClipping(false);
    }
    if (pageMode) painter->translate(-marginLeftTop.width(), -marginLeftTop.height());
    paintDevice_ = nullptr;
    cache_.finishPaint();
}

void GSheet::paintGridLines(QPainter* painter) {
    painter->setPen(QPen(gridColor, 0, Qt::DotLine));
    if (pageMode) {
        setClip(painter, pageRect_);
    } else if (!painter->hasClipping()) {
        // A clip around the whole device clips nothing, but under a rectangular clip the painter
        // puts the dots of a line straight into a 32-bit image instead of one span at a time.
        // In the painter's own coordinates: a widget's painter maps further into its window's
        // backing store (its place there, the screen's scale), which the clip must not follow.
        // Made generous, as a clip past the device costs nothing.
        const QPaintDevice* device = painter->device();
        const qreal ratio = std::max<qreal>(1, device->devicePixelRatioF());
        const QRectF around(-2, -2, device->width() * ratio + 4, device->height() * ratio + 4);
        // At scale 2 and ratio 1, a device 800 pixels wide gives a clip from -1 to 401.
        painter->setClipRect(painter->worldTransform().inverted().mapRect(around));
    }
    const float columnExtent = horiLayout_.viewLength;
    const float rowExtent = vertLayout_.viewLength;
    if (vertGridLine && !vertLayout_.segments.empty()) {
        // Lines begin where the header ends, so they do not run through it.
        const GAxisSegment* header = headerItem(vertLayout_);
        const float y0 = header != nullptr ? header->end : 0;
        for (const GAxisSegment& item : horiLayout_.segments) {
            if (item.index > 0)
                painter->drawLine(QPointF(item.end, y0), QPointF(item.end, rowExtent));
        }
    }
    if (horiGridLine && !horiLayout_.segments.empty()) {
        const GAxisSegment* header = headerItem(horiLayout_);
        const float x0 = header != nullptr ? header->end : 0;
        for (const GAxisSegment& item : vertLayout_.segments) {
            if (item.index > 0) {
                painter->drawLine(QPointF(x0, item.end), QPointF(columnExtent, item.end));
            }
        }
    }
    // Clipping is left off; later steps set the clips they need.
    painter->setClipping(false);
}

void GSheet::paintHeaders(QPainter* painter) {
    if (horiLayout_.segments.empty() || vertLayout_.segments.empty()) return;
    QFont font(QStringLiteral("Arial"));
    // Multiplied by deviceScale so that labels take the same space in sheet units whatever the
    // device's dpi.
    font.setPointSizeF(deviceScale * 3.5);
    painter->setFont(font);
    const QPen separator(headerColor.darker(120), 0);
    const QPen text(QColor(50, 50, 50), 0);
    const float columnExtent = horiLayout_.viewLength;
    const float rowExtent = vertLayout_.viewLength;
    const GAxisSegment* headerColumn = showsHeader(horiAxis) ? headerItem(horiLayout_) : nullptr;
    const GAxisSegment* headerRow = showsHeader(vertAxis) ? headerItem(vertLayout_) : nullptr;
    painter->setClipRect(pageRect_);
    // Both backgrounds are filled before any line is drawn. Filling the header row later would
    // wipe out the header column's lines in the corner they share.
    if (headerColumn != nullptr) {
        painter->fillRect(QRectF(0, 0, headerColumn->end, rowExtent), headerColor);
    }
    if (headerRow != nullptr) {
        painter->fillRect(QRectF(0, 0, columnExtent, headerRow->end), headerColor);
    }
    painter->setClipping(false);
    if (headerColumn != nullptr) {
        const float x0 = headerColumn->start;
        const float x1 = headerColumn->end;
        painter->setPen(separator);
        painter->drawRect(QRectF(0, 0, x1, rowExtent));
        painter->setClipRect(pageRect_);
        for (const GAxisSegment& item : vertLayout_.segments) {
            painter->drawLine(QPointF(x0, item.end), QPointF(x1, item.end));
        }
        painter->setPen(text);
        for (const GAxisSegment& item : vertLayout_.segments) {
            // The header's own segment has index 0 and gets no label.
            if (item.index <= 0) continue;
            // The label is centred in the whole row, not in the part in view. A row of size 20
            // seen from 30 to 42 has its text rectangle from 22 to 42, so the text is centred at
            // 32 and clipped above 30.
            drawHeaderText(painter, QRectF(x0, item.start, x1 - x0, item.end - item.start),
                           QRectF(x0, item.end - item.size, x1 - x0, item.size),
                           QString::number(item.index));
        }
        painter->setClipping(false);
    }
    if (headerRow != nullptr) {
        const float y0 = headerRow->start;
        const float y1 = headerRow->end;
        painter->setPen(separator);
        painter->drawRect(QRectF(0, 0, columnExtent, y1));
        painter->setClipRect(pageRect_);
        for (const GAxisSegment& item : horiLayout_.segments) {
            painter->drawLine(QPointF(item.end, y0), QPointF(item.end, y1));
        }
        painter->setPen(text);
        for (const GAxisSegment& item : horiLayout_.segments) {
            if (item.index <= 0) continue;
            drawHeaderText(painter, QRectF(item.start, y0, item.end - item.start, y1 - y0),
                           QRectF(item.end - item.size, y0, item.size, y1 - y0),
                           columnLetters(item.index));
        }
        painter->setClipping(false);
    }
}

// Tries the kept layout of the label first and draws it unclipped when it lies within bounds. Only
// a label that sticks out needs a clip and a fresh drawText. Printing looks in its own store of
// lines, so it does not mix with what the screen keeps.
void GSheet::drawHeaderText(QPainter* painter, const QRectF& clip, const QRectF& rect,
                            const QString& text) {
    const QRectF bounds = pageRect_.intersected(clip).intersected(rect);
    const GLineLayouts::Found found =
        (printing ? printedLines_ : cache_.paintedLines()).findWithInk(*painter, text);
    GPlacedLine line = GCellStyle::placeLine(found, rect, Qt::AlignCenter, bounds);
    // On screen the clip leaves alone only the pixels of ink a pixel inside it.
    if (!printing && line.layout != nullptr) {
        line.inside = GCellStyle::inkWithin(*painter, found.ink.translated(line.origin), bounds);
    }
    if (line.inside) {
        GCellStyle::drawPlacedLine(painter, line);
        return;
    }
    setClip(painter, clip);
    painter->drawText(rect, Qt::AlignCenter, text);
    // The kept lines after it draw unclipped.
    painter->setClipping(false);
}

// Goes over the same list in passes: all fills, then all texts, then all borders. Drawing cell by
// cell would let one cell's fill cover its neighbour's text or border. Returns whether any cell
// was shown.
bool GSheet::paintCells(QPainter* painter) {
    if (horiLayout_.segments.empty() || vertLayout_.segments.empty()) return false;
    // The selection is a separate object that the loop over the handles does not reach, so it is
    // placed here for paint.
    if (selection_ != nullptr) layoutCell(*selection_);
    // The cells of the laid-out rows and columns, each once, in handle order.
    std::vector<GSheetCell*> shown;
    {
        // Asks for one span from the first to the last index. With locked columns 1 and 2 and
        // columns 10 to 15 scrolled in, the span is 1 to 15, and layoutCell decides which of its
        // cells show.
        int firstColumn = 0, lastColumn = -1, firstRow = 0, lastRow = -1;
        for (const GAxisSegment& item : horiLayout_.segments) {
            if (item.index < 1) continue;
            firstColumn = lastColumn < 0 ? item.index : std::min(firstColumn, item.index);
            lastColumn = std::max(lastColumn, item.index);
        }
        for (const GAxisSegment& item : vertLayout_.segments) {
            if (item.index < 1) continue;
            firstRow = lastRow < 0 ? item.index : std::min(firstRow, item.index);
            lastRow = std::max(lastRow, item.index);
        }
        std::vector<std::uint64_t> handles;
        if (lastColumn >= 1 && lastRow >= 1) {
            cellsIn(firstColumn, firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1,
                    handles);
        }
        for (std::uint64_t handle : handles) {
            GSheetCell* found = cell(handle);
            if (layoutCell(*found)) shown.push_back(found);
        }
    }
    const float pixel = 1 / scale;
    // A clip only for what draws: on a printer every clip is written out.
    for (GSheetCell* cell : shown) {
        GSheetBind& bind = cell->bind;
        const bool merged = cell->gw > 1 || cell->gh > 1;
        if (!bind.style->hasFill() && !merged) continue;
        setClip(painter, bind.clipRect);
        // A merged cell without a fill is painted over with the background to hide the grid lines
        // that cross it. One pixel is left free on each side to spare the lines around it.
        if (!bind.style->drawFill(painter, bind.rect) && merged) {
            painter->fillRect(bind.clipRect.adjusted(pixel, pixel, -pixel, -pixel), background);
        }
        painter->setClipping(false);
    }
    // One state saved for all texts: a printer writes the state out at every restore.
    painter->save();
    // Nothing is restored between the cells, so a cell's paint must not count on a fresh painter
    // state.
    for (GSheetCell* cell : shown) cell->bind.paint(*this, painter);
    painter->restore();
    for (GSheetCell* cell : shown) {
        if (!cell->bind.style->hasBorders()) continue;
        setClip(painter, cell->bind.clipRect);
        cell->bind.style->drawBorders(painter, cell->bind.rect);
    }
    painter->setClipping(false);
    // Blocks come after the cells and therefore lie on top of them.
    blocks_.paint(painter);
    dropLayoutsOffScreen(shown);
    return !shown.empty();
}

// paintedIn holds the number of the last screen paint that showed the cell. If one paint shows
// cells 1, 2, 3 and the next 2, 3, 4, cell 1 keeps the older number and loses its layouts.
void GSheet::dropLayoutsOffScreen(const std::vector<GSheetCell*>& shown) {
    if (printing) {
        // A printed page leaves the screen's layouts alone and keeps none of its own.
        for (GSheetCell* cell : shown) {
            // Cells shown by the last screen paint keep their layouts. A count of 0 means there
            // was no such paint, so none qualifies.
            if (paintCount_ == 0 || cell->bind.paintedIn != paintCount_) cell->bind.dropLayouts();
        }
        return;
    }
    ++paintCount_;
    for (GSheetCell* cell : shown) cell->bind.paintedIn = paintCount_;
    // The same cells as the paint before: none left the screen.
    const bool same = paintedCells_.size() == shown.size() &&
                      std::equal(shown.begin(), shown.end(), paintedCells_.begin(),
                                 [](const GSheetCell* cell, std::uint64_t handle) {
                                     return cell->serial() == handle;
                                 });
    // Both lists are in handle order, so equal sets compare as equal and paintedCells_ is already
    // right.
    if (same) return;
    // Handles are kept instead of pointers because a cell may have been removed since that paint;
    // the lookup is therefore tested for null.
    for (std::uint64_t handle : paintedCells_) {
        GSheetCell* found = cell(handle);
        if (found != nullptr && found->bind.paintedIn != paintCount_) found->bind.dropLayouts();
    }
    paintedCells_.clear();
    for (GSheetCell* cell : shown) paintedCells_.push_back(cell->serial());
}

// Prints with the live sheet, so what is changed for the print is saved here and restored by hand.
// A further setting changed for printing needs its own saved copy.
void GSheet::renderToDevice(QPainter* painter, int width, int height, int deviceDpi) {
    QWidget* savedWidget = widget_;
    const int savedDpi = dpi;
    const float savedZoom = zoom;
    const QSize savedViewport = viewportSize_;
    const bool savedPageMode = pageMode;
    const float savedOffsets[] = {horiLayout_.scrollOffset, vertLayout_.scrollOffset};
    pageMode = true;
    printing = true;
    // Without widget_, the repaint inside relayout asks the screen for nothing.
    widget_ = nullptr;
    if (isDpi(deviceDpi)) dpi = deviceDpi;
    zoom = 1;
    // Has to follow the new dpi and zoom and precede relayout, which divides by scale.
    updateScale();
    viewportSize_ = QSize(width, height);
    relayout();
    // In page mode this zeroes the scroll offsets, so the print starts at the beginning of the
    // sheet; that is why they were saved.
    updateScrollBars();
    paint(painter);
    widget_ = savedWidget;
    dpi = savedDpi;
    zoom = savedZoom;
    updateScale();
    viewportSize_ = savedViewport;
    pageMode = savedPageMode;
    horiLayout_.scrollOffset = savedOffsets[0];
    vertLayout_.scrollOffset = savedOffsets[1];
    // widget_ is set again by now, so this also requests a repaint on screen, and the call after
    // it brings back the scroll bars.
    relayout();
    updateScrollBars();
    printing = false;
}
