/*
 * Draws the line and path helper figures in two passes, a translucent white solid stroke first and
 * the figure's own pen on top. The pens are cosmetic, so their width stays the same in pixels at
 * any zoom. transform rewrites the stored geometry, so successive calls add up.
 */
#include "kx/entity/gripdrawable.h"

#include <QPainter>

namespace kx {

namespace {

QPen cosmetic(QPen pen) {
    pen.setCosmetic(true);
    return pen;
}

// The light solid copy drawn under a figure so that dark or dashed lines stay visible.
QPen haloPen(const QPen& pen) {
    QPen halo(pen);
    halo.setColor(QColor(255, 255, 255, 128));
    halo.setStyle(Qt::SolidLine);
    return halo;
}

}  // namespace

GripLine::GripLine(const QPointF& p1, const QPointF& p2, const QPen& pen)
    : p1_(p1), p2_(p2), pen_(cosmetic(pen)) {}

void GripLine::draw(View&, QPainter& painter) {
    painter.setPen(haloPen(pen_));
    painter.drawLine(p1_, p2_);
    painter.setPen(pen_);
    painter.drawLine(p1_, p2_);
}

void GripLine::transform(const QMatrix& matrix) {
    p1_ = matrix.map(p1_);
    p2_ = matrix.map(p2_);
}

GripPath::GripPath(const QPainterPath& path, const QPen& pen) : path_(path), pen_(cosmetic(pen)) {}

void GripPath::draw(View&, QPainter& painter) {
    // The painter may still hold a brush from earlier drawing, which drawPath would fill the
    // figure with.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(haloPen(pen_));
    painter.drawPath(path_);
    painter.setPen(pen_);
    painter.drawPath(path_);
}

void GripPath::transform(const QMatrix& matrix) {
    path_ = matrix.map(path_);
}

}  // namespace kx
