/*
 * Works out where a picture goes in a widget and paints it there. The paint routine asks for the
 * target rectangle first and draws only when it is not empty, so the size checks guard both the
 * scaling divisions and the drawing. Nothing is kept between calls.
 */
#include "kiv.gui/display/imagedrawing.h"

#include <QBrush>
#include <QImage>
#include <QPainter>

namespace kiv::gui::imagedrawing {

namespace {

// Uses the smaller of the two scales, so the picture fills one direction and is centred in the
// other. A 50x50 picture in a 200x100 widget has the scales 4 and 2; with 2 it becomes 100x100 at
// left 50. Both picture sides must be above 0. Sizes are cut to whole pixels, so a 1000x10 picture
// in a 10x10 widget gets height 0 and is not painted.
QRect fitted(const QSize& widget, const QSize& picture) {
    const double sx = static_cast<double>(widget.width()) / picture.width();
    const double sy = static_cast<double>(widget.height()) / picture.height();
    if (sx > sy) {
        const int left = static_cast<int>((widget.width() - picture.width() * sy) * 0.5);
        return QRect(left, 0, static_cast<int>(picture.width() * sy),
                     static_cast<int>(picture.height() * sy));
    }
    const int top = static_cast<int>((widget.height() - picture.height() * sx) * 0.5);
    return QRect(0, top, static_cast<int>(picture.width() * sx),
                 static_cast<int>(picture.height() * sx));
}

}  // namespace

QRect target(int mode, const QSize& widget, const QSize& picture) {
    if (widget.width() <= 0 || widget.height() <= 0 || picture.width() <= 0 ||
        picture.height() <= 0) {
        return QRect();
    }
    switch (mode) {
        case kStretch:
        case kTile:
            return QRect(QPoint(0, 0), widget);
        case kFit:
            return fitted(widget, picture);
        default:
            // Both sides must fit for the unscaled case: 100x100 in 300x200 lands at (100, 50),
            // while 400x100 is scaled down.
            if (widget.width() >= picture.width() && widget.height() >= picture.height()) {
                return QRect(QPoint((widget.width() - picture.width()) / 2,
                                    (widget.height() - picture.height()) / 2),
                             picture);
            }
            return fitted(widget, picture);
    }
}

void paint(QPainter& painter, int mode, bool antialias, const QSize& widget,
           const QImage& picture) {
    const QRect area = target(mode, widget, picture.size());
    if (picture.isNull() || area.isEmpty()) return;
    // Set in both cases, so that false also clears a hint the painter already had.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, antialias);
    if (mode == kTile) {
        // A brush repeats the picture at its own size, where drawImage() would scale it to the
        // area.
        painter.fillRect(area, QBrush(picture));
    } else {
        painter.drawImage(area, picture);
    }
}

}  // namespace kiv::gui::imagedrawing
