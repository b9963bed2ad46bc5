#include "kiv.gui/platform/pixellines.h"

#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace kiv::gui::platform {

namespace {

// Whether the pen's pixels are those of filled rectangles in the painter's own coordinates.
bool fillsAsStroked(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
    // Where pixels are narrower, a translucent fill blends apart from a stroke.
    const QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->depth() != 32) return false;
    const QPen& pen = painter.pen();
    // A pen thinner than a pixel is drawn fainter by its width.
    if (pen.style() != Qt::SolidLine || (pen.widthF() != 0 && pen.widthF() != 1) ||
        pen.brush().style() != Qt::SolidPattern)
        return false;
    if (painter.brush().style() != Qt::NoBrush || painter.testRenderHint(QPainter::Antialiasing) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1)
        return false;
    // A translation by whole pixels moves a filled rectangle as it moves a line.
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

}  // namespace

void drawParallelLines(QPainter& painter, const QLine& line, int count) {
    if (count <= 0) return;
    const bool vertical = line.x1() == line.x2();
    const bool horizontal = line.y1() == line.y2();
    // A flat cap leaves the last pixel out.
    if ((!vertical && !horizontal) || painter.pen().capStyle() != Qt::SquareCap ||
        !fillsAsStroked(painter)) {
        for (int i = 0; i < count; ++i)
            painter.drawLine(QLineF(vertical ? line.translated(i, 0) : line.translated(0, i)));
        return;
    }
    const QRect cells = QRect(line.p1(), line.p2()).normalized();
    painter.fillRect(
        vertical ? cells.adjusted(0, 0, count - 1, 0) : cells.adjusted(0, 0, 0, count - 1),
        painter.pen().color());
}

void drawOutline(QPainter& painter, const QRect& r) {
    // The stroker treats an outline cut by the left or right edge of the surface it draws on (a
    // widget's backing image, in the device transform's pixels), or one pixel thin, apart; one
    // cut by the top or bottom edge only it draws as the rows that are left.
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    const QRect columns = painter.deviceTransform().mapRect(r.adjusted(0, 0, 1, 1));
    const bool inside = device != nullptr && !painter.hasClipping() && columns.left() >= 0 &&
                        columns.right() < device->width();
    if (!inside || r.width() < 2 || r.height() < 2 || !fillsAsStroked(painter)) {
        painter.drawRect(r);
        return;
    }
    const QColor color = painter.pen().color();
    // Edges one pixel past the right and bottom, each pixel once.
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    painter.fillRect(QRect(QPoint(r.left(), r.top()), QPoint(right, r.top())), color);
    painter.fillRect(QRect(QPoint(r.left(), bottom), QPoint(right, bottom)), color);
    painter.fillRect(QRect(QPoint(r.left(), r.top() + 1), QPoint(r.left(), bottom - 1)), color);
    painter.fillRect(QRect(QPoint(right, r.top() + 1), QPoint(right, bottom - 1)), color);
}

}  // namespace kiv::gui::platform
