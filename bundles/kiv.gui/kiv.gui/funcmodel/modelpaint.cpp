// Painting the function model: grid, groups, parts with their ports and lists, the interface
// column, connectors and the lines that follow the pointer.

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QVector>
#include <climits>
#include <cmath>

#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv.gui/funcmodel/portkind.h"
#include "kiv.gui/platform/pixellines.h"

namespace ds {

using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::gui::platform::drawOutline;
using kiv::gui::platform::drawParallelLines;

namespace {

// Paints the function model in layers: background, groups, parts, the interface column with its
// features, the selected parts once more, connectors, and last the lines still being drawn.
// Model::paint sets the zoom, works out which model area is visible and lets groups, parts and
// connectors outside it go undrawn. Geometry is kept in grid units, multiplied by the style's unit
// to give model pixels, which the painter's transform scales to the device. Painting also updates
// state: it places the features, refreshes connector ends from the port anchors and keeps a copy
// of the background for later paints.
QPen dottedCopy(const QPen& pen) {
    QPen dotted(pen);
    dotted.setStyle(Qt::DotLine);
    return dotted;
}

QPen hoverPen() {
    QPen pen(QColor(255, 0, 0, 255));
    pen.setWidth(2);
    return pen;
}

// The opaque top left rectangle of an image whose opaque part is one filled rectangle at the
// top left and clear past it, without an alpha channel, so that drawing it copies the pixels;
// any other image as it is.
QImage withoutAlpha(const QImage& image) {
    // Reading pixels as QRgb needs a 32 bit format with alpha in the top byte, which the layer
    // built in paintBackground has.
    auto alphaAt = [&image](int x, int y) {
        return qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
    };
    int width = 0;
    while (width < image.width() && alphaAt(width, 0) == 255) ++width;
    int height = 0;
    while (height < image.height() && alphaAt(0, height) == 255) ++height;
    // The width is measured along the first row and the height along the first column, so either
    // is zero when the corner pixel is not opaque.
    if (width == 0 || height == 0) return image;
    // Only the strips past the rectangle's edges: the fill left no hole inside it.
    for (int y = 0; y < image.height(); ++y) {
        // Rows beside the rectangle are checked from its right edge on, rows below it from the
        // start. For a 5 by 4 image with a 4 by 3 rectangle, rows 0 to 2 check only x = 4 and row
        // 3 checks x = 0 to 4.
        for (int x = y < height ? width : 0; x < image.width(); ++x) {
            if (alphaAt(x, y) != 0) return image;
        }
    }
    // Cropping has to go with dropping the alpha channel, or the clear border would be copied as
    // solid pixels.
    return image.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
}

// The model pixels a paint can reach: the exposed widget pixels (all of the device when none
// are given) and the painter's clip, in logical pixels (a widget's size is logical, an image's
// or pixmap's is in device pixels), mapped by the world and window transforms only: the
// device pixel ratio scale lies below both. Null when the device's size says nothing about
// what is shown (pictures, printers).
QRect shownArea(const QPainter& painter, const QRect& exposed) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = painter.device();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || device == nullptr)
        return QRect();
    QSizeF size(device->width(), device->height());
    if (device->devType() != QInternal::Widget) {
        // A pixmap 800 pixels wide with a ratio of 2 is 400 logical pixels wide, the measure in
        // which the transforms below work.
        const double ratio = device->devicePixelRatioF();
        if (ratio > 0) size /= ratio;
    }
    QRectF pixels(QPointF(), size);
    if (!exposed.isEmpty()) pixels &= QRectF(exposed);
    QTransform logical = painter.worldTransform();
    if (painter.viewTransformEnabled()) {
        const QRect window = painter.window();
        const QRect viewport = painter.viewport();
        // An empty window would divide by zero; the null result makes the caller paint everything
        // instead.
        if (window.width() == 0 || window.height() == 0) return QRect();
        const double sx = double(viewport.width()) / window.width();
        const double sy = double(viewport.height()) / window.height();
        // The world transform leaves out the window to viewport step, so it is appended here. With
        // a window from 0 to 100 and a viewport at x = 10 that is 200 wide, sx is 2 and a point at
        // 5 lands on 2 * 5 + 10 = 20.
        logical *= QTransform(sx, 0, 0, sy, viewport.x() - window.x() * sx,
                              viewport.y() - window.y() * sy);
    }
    bool invertible = false;
    const QTransform toModel = logical.inverted(&invertible);
    if (!invertible) return QRect();
    QRect area = toModel.mapRect(pixels).toAlignedRect();
    // The clip's bounds are already in model pixels, so they are intersected only after the device
    // area has been mapped back. Both are rounded outwards to lose no partly covered pixel.
    if (painter.hasClipping()) area &= painter.clipBoundingRect().toAlignedRect();
    return area;
}

}  // namespace

// Gives the model pixels that paint can touch. Model::paint skips a part when this area misses the
// visible one, so anything drawn further out needs a wider margin here. With a unit of 10 at scale
// 0.5 the margin is 20 + 2 + 12 = 34; a scale of zero or less counts as 1.
QRect Part::paintedArea(double scale) const {
    const int unit = modelStyle().unit;
    // Port and self port symbols reach two units out with the hover pen; the shadow four
    // device pixels.
    const int margin = 2 * unit + 2 + int(std::ceil(6 / (scale > 0 ? scale : 1)));
    return QRect(unit * rect.x(), unit * rect.y(), unit * rect.width(), unit * rect.height())
        .adjusted(-margin, -margin, margin, margin);
}

void Part::paint(QPainter& painter) {
    const int unit = modelStyle().unit;
    const QRect r(unit * rect.x(), unit * rect.y(), unit * rect.width(), unit * rect.height());
    const double scale = painter.transform().m11();
    // One device pixel measured in model pixels, 0.5 at a zoom of 2, so that the shadow keeps its
    // thickness on screen at every zoom.
    const double p = scale != 0 ? 1.0 / scale : 1.0;
    const double left = r.left();
    const double top = r.top();
    const double right = left + unit * rect.width() - 1;
    const double bottom = r.bottom();
    painter.setPen(QColor(150, 150, 150, 80));
    if (p == 1) {
        // Unscaled, the shadow lies on whole pixels.
        const int x = r.left() + unit * rect.width() + 1;
        const int y = r.bottom() + 2;
        // These are the same places as in the scaled branch: for a part from 0 with a width of
        // 100, right is 99, and x is 101, which is right + 2.
        drawParallelLines(painter, QLine(x, r.top() + 1, x, y - 1), 2);
        drawParallelLines(painter, QLine(r.left() + 1, y, x, y), 2);
        if (isSelected()) {
            painter.setPen(QColor(150, 150, 150, 40));
            drawParallelLines(painter, QLine(x + 2, r.top() + 1, x + 2, y - 1));
            drawParallelLines(painter, QLine(r.left() + 1, y + 2, x, y + 2));
        }
    } else {
        painter.drawLine(QPointF(right + 2 * p, top + p), QPointF(right + 2 * p, bottom + p));
        painter.drawLine(QPointF(right + 3 * p, top + p), QPointF(right + 3 * p, bottom + p));
        painter.drawLine(QPointF(left + p, bottom + 2 * p), QPointF(right + 2 * p, bottom + 2 * p));
        painter.drawLine(QPointF(left + p, bottom + 3 * p), QPointF(right + 2 * p, bottom + 3 * p));
        // Selection widens the shadow by one fainter line on each of its two sides.
        if (isSelected()) {
            painter.setPen(QColor(150, 150, 150, 40));
            painter.drawLine(QPointF(right + 4 * p, top + p), QPointF(right + 4 * p, bottom + p));
            painter.drawLine(QPointF(left + p, bottom + 4 * p),
                             QPointF(right + 2 * p, bottom + 4 * p));
        }
    }
    painter.fillRect(r, brush);
    painter.setPen(pen);
    if (!caption.isEmpty()) {
        painter.setFont(modelStyle().partFont);
        const QRect header(r.left() + 1, r.top() + 1, unit * rect.width() - 1,
                           unit * headerRows + 3);
        painter.fillRect(header,
                         isSelected() ? QColor(255, 240, 100, 255) : QColor(255, 255, 200, 255));
        modelStyle().captionTexts.drawLines(
            painter, QRect(r.left() + 2, r.top(), unit * rect.width() - 4, unit * headerRows + 4),
            Qt::AlignLeft | Qt::AlignVCenter, caption);
        painter.setPen(dottedCopy(pen));
        const int lineY = r.top() + unit * headerRows + 3;
        painter.drawLine(r.left() + 3, lineY, unit * (rect.x() + rect.width()) - 4, lineY);
        // The thin grey layer goes over the finished header, caption included, so an external part
        // looks paler.
        if (isExternal) painter.fillRect(header, QColor(240, 240, 240, 20));
        painter.setPen(pen);
    }
    paintPortsAndLists(painter);
    // The outline is drawn after the ports and lists so that their fills and row lines do not
    // cover it.
    painter.setPen(isExternal ? dottedCopy(pen) : pen);
    drawOutline(painter, r);
}

void Part::paintPortsAndLists(QPainter& painter) {
    const ModelStyle& style = modelStyle();
    const int unit = style.unit;
    painter.setFont(style.portFont);
    for (size_t i = 0; i < leftPorts.size(); ++i) {
        // An invalid entry is skipped but still counts in the index, so the ports after it keep
        // their rows.
        if (leftPorts[i]->isValid()) paintPort(painter, leftPorts[i].record(), kLeftSide, int(i));
    }
    for (size_t i = 0; i < rightPorts.size(); ++i) {
        if (rightPorts[i]->isValid())
            paintPort(painter, rightPorts[i].record(), kRightSide, int(i));
    }
    if (hasSelfPort) {
        // The self port has no record of its own; it counts as hovered when the hovered record is
        // the part's.
        const bool hovered = (flags & kPortHovered) != 0 && hoveredPort->is(record);
        painter.setPen(hovered ? hoverPen() : pen);
        const QTransform outer = painter.transform();
        // The symbol sits on the top edge. The halving is done in whole units, so a part 7 units
        // wide has it at 3.
        painter.translate(unit * (rect.x() + rect.width() / 2), unit * rect.y());
        painter.rotate(180);
        painter.setBrush(QColor(255, 255, 200, 255));
        style.selfPortSymbol.draw(painter);
        // The brush and the transform are put back by hand, because the symbols and outlines that
        // follow expect no fill and model coordinates.
        painter.setBrush(Qt::NoBrush);
        painter.setTransform(outer);
    }
    QPen togglePen(pen);
    if ((flags & kToggleHovered) != 0) togglePen.setColor(QColor(255, 80, 80, 255));
    painter.setPen(togglePen);
    const QTransform outer = painter.transform();
    painter.translate(unit * (rect.x() + rect.width() - 1), unit * (rect.y() + 1));
    (expanded ? style.collapseToggleSymbol : style.expandToggleSymbol).draw(painter);
    painter.setTransform(outer);
    // A collapsed part ends after its ports and toggle, whatever its sections hold.
    if (!expanded) return;
    const int g = unit * rect.x();
    const int m = unit * rect.width();
    const int row = 2 * unit;
    const QPen dotted = dottedCopy(pen);
    int t = unit * (rect.y() + int(listTop));
    const bool portHovered = (flags & kPortHovered) != 0;
    // Draws one list row at t, with its separator line on top, and moves t down by a row. Rows
    // therefore land in call order, and a property and a service row share the same hover look and
    // the same star at the right edge.
    auto paintRow = [&](const Record& member, const QPen& linePen, const QPen& textPen,
                        bool marked) {
        if (portHovered && hoveredPort->is(member)) {
            painter.fillRect(QRect(g + 4, t, m - 6, row), style.hoveredRowBrush);
            painter.setPen(dotted);
            painter.drawLine(g + 2, t, g + m - 4, t);
            painter.setPen(style.hoveredRowTextPen);
            painter.drawText(QRectF(g + 6, t, m - 8, row), QString::fromStdString(member.keyword()),
                             style.listTextOption);
        } else {
            painter.setPen(linePen);
            painter.drawLine(g + 2, t, g + m - 4, t);
            painter.setPen(textPen);
            painter.drawText(QRectF(g + 4, t, m - 8, row), QString::fromStdString(member.keyword()),
                             style.listTextOption);
        }
        if (marked) {
            painter.setPen(textPen);
            painter.drawText(QRect(g + m - 16, t, 14, row), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("*"));
        }
        t += row;
    };
    if (propertySection->isValid()) {
        const int count = int(propertySection->count());
        painter.fillRect(QRect(g + 1, t + 1, m - 1, row * count), style.propertyListBrush);
        for (int i = 0; i < count; ++i) {
            const Record& member = propertySection->const_at(unsigned(i));
            // The star marks properties of an interface that have a binding, without asking
            // whether its target is still valid; the service rows below do check that.
            paintRow(member, dotted, dotted,
                     isInterface && propertyBindings.find(member) != nullptr);
        }
        painter.setPen(dotted);
        painter.drawLine(g, t, g + m, t);
        // The closing line is followed by a free row before the services. A valid but empty
        // property section takes up this row as well.
        t += row;
    }
    if (serviceSection->isValid()) {
        const int count = int(serviceSection->count());
        painter.fillRect(QRect(g + 1, t + 1, m - 1, row * count - 2), style.serviceListBrush);
        const QPen broken = dottedCopy(style.unboundServicePen);
        for (int i = 0; i < count; ++i) {
            const Record& member = serviceSection->const_at(unsigned(i));
            const Binding* binding = isInterface ? serviceBindings.find(member) : nullptr;
            // A binding whose part or member is gone gets its own pen. The row keeps its star, as
            // the binding itself still exists.
            const bool isBroken =
                binding != nullptr && (!binding->part->isValid() || !binding->member->isValid());
            paintRow(member, isBroken ? broken : dotted, isBroken ? broken : dotted,
                     binding != nullptr);
        }
    }
}

void Part::paintPort(QPainter& painter, const Record& port, int side, int index) {
    ModelStyle& style = modelStyle();
    const int unit = style.unit;
    // Port rows are two units high and the symbol sits in the middle of its row. With a unit of
    // 10, y = 4, two header rows and index 1 this is 10 * (4 + 2 + 2 + 1) = 90.
    const int centre = unit * (rect.y() + headerRows + 2 * index + 1);
    // Each name gets half the part less 8 pixels, so that left and right names in one row never
    // meet. At 200 pixels the limit is 92: the left name spans 4 to 96, the right one 104 to 196.
    const int limit = rect.width() * unit / 2 - 8;
    const bool hovered = (flags & kPortHovered) != 0 && hoveredPort->is(port);
    painter.setPen(hovered ? hoverPen() : pen);
    QString text = QString::fromStdString(port.keyword());
    if (style.portNameWidth(text) > limit)
        text = style.portMetrics->elidedText(text, Qt::ElideRight, limit);
    const QTransform outer = painter.transform();
    if (side == kLeftSide) {
        // The name is drawn before the painter is moved and turned, so it stays upright; only the
        // symbol is rotated, in opposite directions on the two sides.
        style.portNameTexts.draw(painter,
                                 QRect(unit * rect.x() + 4, centre - unit + 4, limit, 2 * unit - 6),
                                 Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.translate(unit * rect.x(), centre);
        painter.rotate(90);
    } else if (side == kRightSide) {
        style.portNameTexts.draw(
            painter,
            QRect(unit * (rect.x() + rect.width()) - rect.width() * unit / 2 + 4, centre - unit + 4,
                  limit, 2 * unit - 6),
            Qt::AlignRight | Qt::AlignVCenter, text);
        painter.translate(unit * (rect.x() + rect.width()), centre);
        painter.rotate(-90);
    } else {
        return;
    }
    switch (portKind(port)) {
        case kPlugPort:
            style.plugSymbol.draw(painter);
            break;
        case kPlugSlotPort: {
            // Set before the read, so a port whose record supplies no value is drawn as a
            // singleton. The response flag below starts as false in the same way.
            bool singleton = true;
            port.getValueByName("singleton", singleton);
            (singleton ? style.singletonPlugSlotSymbol : style.multiplePlugSlotSymbol)
                .draw(painter);
            break;
        }
        case kSignalPort: {
            bool response = false;
            port.getValueByName("response", response);
            if (response) {
                painter.setBrush(QColor(255, 0, 0, 50));
                style.signalSymbol.draw(painter);
                painter.setBrush(Qt::NoBrush);
            } else {
                style.signalSymbol.draw(painter);
            }
            break;
        }
        case kSignalSlotPort:
            style.signalSlotSymbol.draw(painter);
            break;
        case kNotifySlotPort:
            style.notifySlotSymbol.draw(painter);
            break;
        // Ports of other kinds show their name without a symbol.
        default:
            break;
    }
    painter.setTransform(outer);
}

void PartGroup::paint(QPainter& painter) {
    const ModelStyle& style = modelStyle();
    const int unit = style.unit;
    const QRect r(unit * rect.x(), unit * rect.y(), unit * rect.width(), unit * rect.height());
    painter.setPen(style.groupPen);
    painter.fillRect(r, QColor(120, 120, 120, 20));
    painter.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 1, unit * titleRows),
                     style.groupTitleBrush);
    // This relies on Model::paint having set no brush, since a filled rectangle would cover the
    // title bar just drawn. The outline runs one pixel past the rectangle's width, which is why
    // the title fill starts at 1 and is one narrower.
    painter.drawRect(r);
    painter.drawLine(r.left() + 1, r.top() + unit * titleRows, r.right(),
                     r.top() + unit * titleRows);
    painter.setPen(QColor(10, 10, 10, 150));
    painter.setFont(style.partFont);
    painter.drawText(QRect(r.left() + 4, r.top(), r.width() - 8, unit * titleRows),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
}

// Refreshes both ends from the anchors first, even if nothing is drawn afterwards, so the stored
// points follow moved parts. An end without a part or an anchor keeps its last point. The line and
// its sequence label are then tested against the visible area separately.
void Connector::paint(QPainter& painter, const QRect& shown) {
    const ModelStyle& style = modelStyle();
    if (a.part != nullptr) {
        if (const PortAnchor* anchor = a.part->anchorOf(a.port.record())) from = anchor->point;
    }
    if (b.part != nullptr) {
        if (const PortAnchor* anchor = b.part->anchorOf(b.port.record())) to = anchor->point;
    }
    QPen pen;
    // A delayed connector keeps its own pen when highlighted and only changes colour, so it can
    // still be told apart.
    if (runLater) {
        pen = style.runLaterConnectorPen;
        if (highlighted) pen.setColor(QColor(255, 0, 0, 255));
    } else if (highlighted) {
        pen = style.highlightConnectorPen;
    } else {
        pen = isInterface == 1 ? style.interfaceConnectorPen : style.connectorPen;
    }
    const double scale = painter.transform().m11();
    // Zoomed out, a pen could fall below one device pixel; width 0 is Qt's cosmetic pen, always
    // one pixel wide. A pen of 2 at scale 0.4 would be 0.8 and is switched.
    if (pen.widthF() * scale < 1) pen.setWidth(0);
    painter.setPen(pen);
    // A line reaches past its ends by half its width, at least a device pixel.
    const int reach = int(std::ceil(pen.widthF() + 2 / (scale > 0 ? scale : 1)));
    // The test uses the bounding rectangle, so a slanted line may be drawn without touching the
    // visible area, but none that touches it is left out.
    if (QRect(from, to).normalized().adjusted(-reach, -reach, reach, reach).intersects(shown))
        painter.drawLine(from, to);
    // Only positive sequence numbers get a label.
    if (sequence <= 0) return;
    const QString label = QString::number(sequence);
    const QRect bounds = style.labelMetrics->boundingRect(label);
    // The box is centred on the middle of the line, with 3 pixels spare at the sides and 1 above
    // and below. Text of 8 by 12 on a line from (0, 0) to (100, 40) gives a 14 by 14 box at (43,
    // 13).
    const QRect box(int((from.x() + to.x()) * 0.5 - bounds.width() / 2 - 3),
                    int((from.y() + to.y()) * 0.5 - bounds.height() / 2 - 1), bounds.width() + 6,
                    bounds.height() + 2);
    // The box sticks out beside a level or upright line, so it can be visible when the line is
    // not.
    if (!box.adjusted(-reach, -reach, reach, reach).intersects(shown)) return;
    painter.setFont(QFont());
    painter.setBrush(QColor(255, 255, 255, 255));
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, label);
    painter.setBrush(Qt::NoBrush);
}

void Model::paintGrid(QPainter& painter) const {
    const int unit = modelStyle().unit;
    // The canvas size is in zoomed pixels; dividing by the zoom gives the model pixels to cover.
    const double width = canvasSize.width() / zoom;
    const double height = canvasSize.height() / zoom;
    painter.fillRect(QRect(0, 0, int(width), int(height)), brush);
    // Dots less than 3 device pixels apart are left out: a unit of 10 at zoom 0.25 gives 2.5, and
    // only the plain fill remains.
    if (unit * zoom < 3) return;
    painter.setPen(QColor(190, 190, 190, 255));
    QVector<QPointF> dots;
    dots.reserve(int(width / unit + 1) * int(height / unit + 1));
    for (double x = 0; x < width; x += unit) {
        for (double y = 0; y < height; y += unit) dots.append(QPointF(x, y));
    }
    painter.drawPoints(dots.constData(), dots.size());
}

void Model::paintBackground(QPainter& painter) {
    // An opaque background covers what lies below, so a copy of it drawn once gives the same
    // pixels; a translucent brush, a scaled or a non-raster device draws it each time.
    const QPaintDevice* device = painter.device();
    const bool opaque = brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
    const QPaintEngine* engine = painter.paintEngine();
    if (!opaque || device == nullptr || device->devicePixelRatioF() != 1 || engine == nullptr ||
        engine->type() != QPaintEngine::Raster ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1) {
        gridLayer_ = QImage();
        paintGrid(painter);
        return;
    }
    // Drawn directly while it changes and above the size cap; kept from its second like paint.
    constexpr qint64 kMostKeptPixels = 4 * 1024 * 1024;
    const int unit = modelStyle().unit;
    const bool same = gridSize_ == canvasSize && gridZoom_ == zoom && gridUnit_ == unit &&
                      gridBrush_ == brush.color();
    // The first paint after a change records the new values and draws directly; the next one with
    // the same values builds the copy. While the zoom keeps changing, no image is made just to be
    // thrown away. The product is computed in 64 bits so that a huge canvas cannot overflow it.
    if (!same || qint64(canvasSize.width() + 1) * (canvasSize.height() + 1) > kMostKeptPixels) {
        gridLayer_ = QImage();
        gridSize_ = canvasSize;
        gridZoom_ = zoom;
        gridUnit_ = unit;
        gridBrush_ = brush.color();
        paintGrid(painter);
        return;
    }
    if (gridLayer_.isNull()) {
        QImage layer(canvasSize + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        // The layer has to start clear because the fill can stop short of the canvas edge. At 100
        // pixels and zoom 1.5 the width is cut to 66 model pixels, which fill 99; column 99 must
        // stay see-through as in direct drawing.
        layer.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the image's pixels are read.
            QPainter layerPainter(&layer);
            layerPainter.setTransform(QTransform::fromScale(zoom, zoom));
            paintGrid(layerPainter);
        }
        gridLayer_ = withoutAlpha(layer);
    }
    painter.save();
    // The copy already contains the zoom, so it is drawn without a transform, one image pixel to
    // one device pixel; restore brings the zoom back for the layers above.
    painter.resetTransform();
    painter.drawImage(0, 0, gridLayer_);
    painter.restore();
}

// Frees the background copy while the model is not shown. Clearing the size makes the next paint
// count as changed, so it draws directly and the one after it builds the copy again.
void Model::onHide() {
    gridLayer_ = QImage();
    gridSize_ = QSize();
}

void Model::paint(QPainter& painter, const QRect& exposed) {
    const int unit = modelStyle().unit;
    // This replaces whatever transform the caller had set, and it must come before shownArea,
    // which reads it.
    painter.setTransform(QTransform::fromScale(zoom, zoom));
    painter.setBrush(Qt::NoBrush);
    const double height = canvasSize.height() / zoom;
    const QRect shown = shownArea(painter, exposed);
    // A null area means that the visible part is unknown, not that it is empty, so everything is
    // painted.
    const bool culled = !shown.isNull();
    auto reaches = [&](const Part& part) {
        return !culled || part.paintedArea(zoom).intersects(shown);
    };
    paintBackground(painter);
    for (auto& entry_ : groups) {
        PartGroup& group = *entry_.second;
        const QRect r(unit * group.rect.x(), unit * group.rect.y(), unit * group.rect.width(),
                      unit * group.rect.height());
        // The outline's pen, at least a device pixel wide.
        const int margin = 2 + int(std::ceil(2 / zoom));
        if (!culled || r.adjusted(-margin, -margin, margin, margin).intersects(shown))
            group.paint(painter);
    }
    for (auto& entry_ : parts) {
        if (reaches(*entry_.second)) entry_.second->paint(painter);
    }
    // The column comes after the parts and covers those that reach under it; the selected parts
    // are painted again later so that they stay on top of it.
    const int columnWidth = unit * interfaceAreaSize.width();
    const QRect column(0, 0, columnWidth, int(height));
    QLinearGradient gradient(0, 0, columnWidth, 0);
    gradient.setColorAt(0, QColor(230, 230, 230, 255));
    gradient.setColorAt(1, QColor(250, 250, 250, 255));
    painter.fillRect(column, gradient);
    const double x = columnWidth;
    const QColor edges[] = {QColor(180, 180, 180, 255), QColor(200, 200, 200, 255),
                            QColor(230, 230, 230, 255)};
    for (int k = 0; k < 3; ++k) {
        painter.setPen(edges[k]);
        // Dividing by the zoom keeps the three edge lines one device pixel apart: at zoom 2 they
        // lie at x, x - 0.5 and x - 1.
        painter.drawLine(QPointF(x - k / zoom, 0), QPointF(x - k / zoom, height));
    }
    painter.setPen(QColor(150, 150, 150, 255));
    painter.setFont(modelStyle().headingFont);
    painter.drawText(QRectF(column), QStringLiteral(" Model Feature"), QTextOption());
    // Features are placed on each paint and keep only their own height, so a changed column width
    // or feature height takes effect here.
    moduleFeature.setGeometry(1, 6, interfaceAreaSize.width() - 4, moduleFeature.rect.height());
    moduleFeature.paint(painter);
    const int h = moduleFeature.rect.height();
    painter.setPen(QColor(150, 150, 150, 255));
    painter.setFont(modelStyle().headingFont);
    painter.drawText(QRectF(0, unit * (h + 7), columnWidth, 4 * unit),
                     QStringLiteral(" Interface Features"), QTextOption());
    int row = h + 10;
    for (Feature* feature : interfaceFeatures) {
        feature->setGeometry(1, row, interfaceAreaSize.width() - 4, feature->rect.height());
        feature->paint(painter);
        // One free unit separates the features: with heights 5 and 3 starting at row 22, the
        // second is at 28 and a third would be at 32.
        row += feature->rect.height() + 1;
    }
    for (Part* part : selection) {
        if (reaches(*part)) part->paint(painter);
    }
    // Stands in for an unknown visible area in the connectors' tests, because a null rectangle
    // intersects nothing and would hide them all.
    const QRect everywhere(QPoint(INT_MIN / 2, INT_MIN / 2), QPoint(INT_MAX / 2, INT_MAX / 2));
    // Connectors are painted from last to first, so the first in the list ends up on top. Each one
    // is called even when out of sight, as the call also refreshes its ends.
    for (auto it = connectors.rbegin(); it != connectors.rend(); ++it)
        (*it)->paint(painter, culled ? shown : everywhere);
    if (bindingMember->isValid()) {
        painter.setPen(modelStyle().bindingLinePen);
        painter.drawLine(bindingFrom, bindingTo);
    }
    if (pending.isStartSet()) {
        const PortAnchor* anchor = pending.a.part->anchorOf(pending.a.port.record());
        // The start is looked up again on each paint, so it follows its part. Nothing is drawn
        // until the pointer has left the anchor.
        if (anchor != nullptr && anchor->point != dragPoint) {
            painter.setPen(modelStyle().highlightConnectorPen);
            painter.drawLine(anchor->point, dragPoint);
        }
    }
}

}  // namespace ds
