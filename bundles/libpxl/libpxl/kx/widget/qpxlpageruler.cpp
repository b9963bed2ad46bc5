#include "kx/widget/qpxlpageruler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "kx/init.h"
#include "kx/view/uiview.h"
#include "kx/widget/qpxledit.h"
#include "kx/widget/qpxlview.h"

QPxlPageRuler::QPxlPageRuler(QWidget* parent, QPxlEdit* edit, Qt::Orientation orientation)
    : QWidget(parent), orientation_(orientation), rulerSize_(kx::adjustByDpi(18)), edit_(edit) {
    font_.setFamily(QStringLiteral("Arial"));
    font_.setPixelSize(kx::adjustByDpi(10));
    setMouseTracking(true);
}

void QPxlPageRuler::setCursorPosition(double position, bool shown) {
    cursorPosition_ = position;
    cursorShown_ = shown;
    update();
}

void QPxlPageRuler::updateGrid() {
    if (pixmap_.size() != size()) pixmap_ = QPixmap(size());
    if (pixmap_.width() < 2 || pixmap_.height() < 2) {
        update();
        return;
    }
    pixmap_.fill(QColor(255, 255, 255));
    if (!edit_ || !edit_->view()) {
        update();
        return;
    }
    const kx::View::Page& page = edit_->view()->kxview().page();
    if (page.gridSize * edit_->view()->kxview().ecs().scaleX() <= 0) return;
    QPainter painter(&pixmap_);
    drawScale(painter);
    painter.end();
    update();
}

void QPxlPageRuler::drawScale(QPainter& painter) {
    kx::View& view = edit_->view()->kxview();
    const kx::ECS& ecs = view.ecs();
    const kx::View::Page& page = view.page();
    const bool horizontal = orientation_ == Qt::Horizontal;

    const QPen minorPen(QColor(220, 220, 220));
    const QPen majorPen(QColor(200, 200, 200));
    const QPen labelPen(QColor(100, 100, 100));
    const QPen borderPen(QColor(180, 180, 180));
    const QBrush outsideBrush(QColor(0, 0, 0, 36), Qt::SolidPattern);

    const double major = page.gridSize * ecs.scaleX();
    const int subdivisions = page.gridSubdivisions;
    const double minor = subdivisions > 0 ? major / subdivisions : 0;

    const QMatrix& matrix = ecs.matrix();
    const QPointF origin = matrix.inverted().map(QPointF(0, 0));
    const QPointF off = view.offset();
    const QPointF nearEdge = matrix.map(-off);
    const QPointF farEdge =
        matrix.map(QPointF(page.size.width() - off.x(), page.size.height() - off.y()));

    const double step = page.gridSize;
    const double start = horizontal ? origin.x() : origin.y();
    const double scale = horizontal ? ecs.scaleX() : ecs.scaleY();
    const double length = horizontal ? width() : height();
    const double thickness = horizontal ? height() : width();

    // A tick across the thickness from `from` to the view-side edge.
    auto tick = [&](double at, double from) {
        if (horizontal)
            painter.drawLine(QPointF(at, from), QPointF(at, thickness));
        else
            painter.drawLine(QPointF(from, at), QPointF(thickness, at));
    };
    auto minorTicks = [&](double at) {
        painter.setPen(minorPen);
        for (int i = 1; i <= subdivisions; ++i) tick(at + i * minor, thickness / 2);
    };

    const double first = std::floor(start / step) * step;
    double label = first;
    double t = (first - start) * scale;
    const QFontMetricsF metrics(font_);
    painter.setFont(font_);
    for (; t < length; t += major) {
        minorTicks(t);
        if (t >= 0) {
            painter.setPen(majorPen);
            tick(t, 0);
        }
        const QString text = QString::number(static_cast<qlonglong>(label));
        painter.setPen(labelPen);
        if (horizontal) {
            painter.drawText(QPointF(t + 4, thickness / 2), text);
        } else {
            painter.save();
            painter.translate(thickness / 2, metrics.horizontalAdvance(text) + t + 4);
            painter.rotate(270);
            painter.drawText(QPointF(0, 0), text);
            painter.restore();
        }
        label += step;
    }
    minorTicks(t);

    painter.setPen(Qt::NoPen);
    painter.setBrush(outsideBrush);
    if (horizontal) {
        const double left = nearEdge.x();
        const double right = farEdge.x();
        if (left > 0) painter.drawRect(QRectF(0, 0, std::min(left, length), thickness));
        if (right > 0 && right < length)
            painter.drawRect(QRectF(right, 0, length - right, thickness));
    } else {
        const double top = nearEdge.y();
        const double bottom = farEdge.y();
        if (top > 0) painter.drawRect(QRectF(0, 0, thickness, std::min(top, length)));
        if (bottom < length) {
            const double from = std::max(bottom, 0.0);
            painter.drawRect(QRectF(0, from, thickness, length - from));
        }
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(borderPen);
    if (horizontal)
        painter.drawLine(QPointF(0, height() - 1), QPointF(width(), height() - 1));
    else
        painter.drawLine(QPointF(width() - 1, 0), QPointF(width() - 1, height()));
}

void QPxlPageRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (pixmap_.width() >= 2 && pixmap_.height() >= 2) painter.drawPixmap(0, 0, pixmap_);
    if (!edit_ || !edit_->view() || !cursorShown_) return;
    const bool horizontal = orientation_ == Qt::Horizontal;
    const kx::View& view = edit_->view()->kxview();
    const QPointF screen =
        view.worldToScreen(horizontal ? QPointF(cursorPosition_, 0) : QPointF(0, cursorPosition_));
    const double c = horizontal ? screen.x() : screen.y();
    const double length = horizontal ? width() : height();
    if (c < -5 || c > length + 5) return;
    QPolygonF marker;
    if (horizontal)
        marker << QPointF(c - 5, height() - 7) << QPointF(c + 5, height() - 7)
               << QPointF(c, height() - 1);
    else
        marker << QPointF(width() - 7, c - 5) << QPointF(width() - 7, c + 5)
               << QPointF(width() - 1, c);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(100, 100, 100));
    painter.drawPolygon(marker);
}

bool QPxlPageRuler::inGripZone(const QPoint& pos) const {
    if (orientation_ == Qt::Horizontal) return pos.y() > 0.7 * height();
    return pos.x() > 0.7 * width();
}

QPoint QPxlPageRuler::toViewPoint(const QPoint& pos) const {
    return edit_->view()->mapFromGlobal(mapToGlobal(pos));
}

void QPxlPageRuler::mousePressEvent(QMouseEvent* event) {
    if (!edit_ || !edit_->view() || !inGripZone(event->pos())) return;
    dragging_ = true;
    edit_->view()->kxview().beginDragRuler(orientation_, toViewPoint(event->pos()));
}

void QPxlPageRuler::mouseMoveEvent(QMouseEvent* event) {
    if (!edit_ || !edit_->view()) return;
    if (inGripZone(event->pos())) {
        const Qt::CursorShape shape =
            orientation_ == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor;
        if (event->buttons() == Qt::NoButton && cursor().shape() != shape) setCursor(shape);
        if (dragging_) edit_->view()->kxview().dragRuler(toViewPoint(event->pos()));
    } else if (cursor().shape() != Qt::ArrowCursor) {
        setCursor(Qt::ArrowCursor);
    }
}

void QPxlPageRuler::mouseReleaseEvent(QMouseEvent* event) {
    if (!edit_ || !edit_->view() || !dragging_) return;
    dragging_ = false;
    edit_->view()->kxview().endDragRuler(toViewPoint(event->pos()), true);
    // The view shows a dropped guide, or drops the rubber line of a refused one.
    edit_->view()->update();
    setCursor(Qt::ArrowCursor);
}
