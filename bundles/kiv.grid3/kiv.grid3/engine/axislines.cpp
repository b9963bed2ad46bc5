#include "kiv.grid3/engine/axislines.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <cmath>

namespace {

// A dotted zero-width pen sets one pixel in three, from the line's first pixel on. A run along
// x is filled from a row of many periods: the tiled fill then copies long spans.
constexpr int kAcrossPeriods = 32;

QBrush dots(const QColor& colour, bool across) {
    const int periods = across ? kAcrossPeriods : 1;
    QImage image(across ? 3 * periods : 1, across ? 1 : 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int i = 0; i < periods; ++i) image.setPixel(3 * i, 0, colour.rgba());
    return QBrush(image);
}

}  // namespace

AxisLines::AxisLines(QPainter& painter)
    : painter_(painter),
      transform_(painter.transform()),
      device_(painter.deviceTransform()),
      brushOrigin_(painter.brushOrigin()) {
    const QPen& pen = painter.pen();
    const QPaintEngine* engine = painter.paintEngine();
    const bool solid = pen.style() == Qt::SolidLine;
    dotted_ = pen.style() == Qt::DotLine;
    runs_ =
        engine != nullptr && engine->type() == QPaintEngine::Raster && pen.isCosmetic() &&
        (solid || dotted_) && pen.dashOffset() == 0 && pen.brush().style() == Qt::SolidPattern &&
        pen.color().alpha() == 255 &&
        (painter.renderHints() & (QPainter::Antialiasing | QPainter::Qt4CompatiblePainting)) == 0 &&
        painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
        painter.opacity() == 1.0 && device_.type() <= QTransform::TxScale;
    if (!runs_) return;
    // Runs are filled in device pixels: what is left of the device transform without the
    // painter's own (a child widget's place in its window) must be whole pixels.
    painter_.setTransform(QTransform());
    const QTransform left = painter_.deviceTransform();
    runs_ = left.type() <= QTransform::TxTranslate && left.dx() == std::floor(left.dx()) &&
            left.dy() == std::floor(left.dy());
    if (!runs_) {
        painter_.setTransform(transform_);
        return;
    }
    offset_ = QPoint(int(left.dx()), int(left.dy()));
    across_ = dotted_ ? dots(pen.color(), true) : QBrush(pen.color());
    down_ = dotted_ ? dots(pen.color(), false) : QBrush(pen.color());
}

AxisLines::~AxisLines() {
    if (!runs_) return;
    painter_.setTransform(transform_);
    painter_.setBrushOrigin(brushOrigin_);
}

void AxisLines::draw(const QPointF& from, const QPointF& to) {
    QRect run;
    bool across = false;
    if (!runs_ || !runOf(from, to, run, across)) {
        // A slanted, reversed or empty line, or one left of or above the device: the stroker's.
        drawByPainter([&] { painter_.drawLine(from, to); });
        return;
    }
    if (dotted_) painter_.setBrushOrigin(run.topLeft());
    painter_.fillRect(run, across ? across_ : down_);
}

void AxisLines::drawRect(const QRectF& rect) {
    // A solid outline is its four sides; a dotted one runs its dots on round the corners.
    QRect sides[4];
    bool across = false;
    if (!runs_ || dotted_ || painter_.brush().style() != Qt::NoBrush ||
        !runOf(rect.topLeft(), rect.topRight(), sides[0], across) ||
        !runOf(rect.bottomLeft(), rect.bottomRight(), sides[1], across) ||
        !runOf(rect.topLeft(), rect.bottomLeft(), sides[2], across) ||
        !runOf(rect.topRight(), rect.bottomRight(), sides[3], across)) {
        drawByPainter([&] { painter_.drawRect(rect); });
        return;
    }
    for (const QRect& side : sides) painter_.fillRect(side, across_);
}

bool AxisLines::runOf(const QPointF& from, const QPointF& to, QRect& run, bool& across) const {
    // The stroker's own steps: the ends in device pixels as 26.6 fixed point, a pixel for each
    // whole pixel from the first end's to the second's, in the row of the other coordinate.
    const QPointF a = device_.map(from);
    const QPointF b = device_.map(to);
    across = a.y() == b.y();
    const int start = int((across ? a.x() : a.y()) * 64.);
    const int end = int((across ? b.x() : b.y()) * 64.);
    const int row = int((across ? a.y() : a.x()) * 64.);
    if ((!across && a.x() != b.x()) || start < 0 || row < 0 || end <= start) return false;
    const int first = start >> 6;
    const int count = (end >> 6) - first + 1;
    run = (across ? QRect(first, row >> 6, count, 1) : QRect(row >> 6, first, 1, count))
              .translated(-offset_);
    return true;
}

void AxisLines::drawByPainter(const std::function<void()>& draw) {
    if (runs_) painter_.setTransform(transform_);
    draw();
    if (runs_) painter_.setTransform(QTransform());
}
