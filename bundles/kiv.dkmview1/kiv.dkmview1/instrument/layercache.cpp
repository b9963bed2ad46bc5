/*
 * Decides whether a cached layer may be blitted, and gives a painter on the layer the widget's
 * pen, background and font.
 */
#include "kiv.dkmview1/instrument/layercache.h"

#include <QTransform>
#include <QWidget>
#include <cmath>

namespace kiv::dkmview1 {

bool blitsPixelForPixel(const QPainter& painter) {
    const QTransform transform = painter.deviceTransform();
    const qreal ratio = painter.device()->devicePixelRatioF();
    // deviceTransform includes the pixel ratio, so an unscaled painter on a screen of ratio 2
    // shows a factor of 2 here.
    if (transform.type() > QTransform::TxScale || transform.m11() != ratio ||
        transform.m22() != ratio)
        return false;
    return std::floor(transform.dx()) == transform.dx() &&
           std::floor(transform.dy()) == transform.dy();
}

void startLikeWidget(QPainter& painter, const QWidget& widget) {
    painter.setPen(widget.palette().color(widget.foregroundRole()));
    painter.setBackground(widget.palette().brush(widget.backgroundRole()));
    painter.setFont(widget.font());
}

}  // namespace kiv::dkmview1
