/*
 * Builds the hook polygon once, in the constructor, from the page size and the constants; a later
 * change of pageSize leaves corner as it was.
 */
#include "kiv.gui/design/designpagegrip.h"

#include <QString>

namespace kiv::gui {

DesignPageGrip::DesignPageGrip(QWidget* layer, const QSize& pageSize)
    : pageSize(pageSize),
      layer(layer),
      corner(cornerFor(pageSize, kArmLength, kThickness)),
      font(QString(), 10) {}

QPolygon DesignPageGrip::cornerFor(const QSize& pageSize, int armLength, int thickness) {
    const int w = pageSize.width();
    const int h = pageSize.height();
    QPolygon hook;
    // A 100 x 80 page gives (100,64), (105,64), (105,85), (84,85), (84,80), (100,80), (100,64).
    hook << QPoint(w, h - armLength) << QPoint(w + thickness, h - armLength)
         << QPoint(w + thickness, h + thickness) << QPoint(w - armLength, h + thickness)
         << QPoint(w - armLength, h) << QPoint(w, h) << QPoint(w, h - armLength);
    return hook;
}

}  // namespace kiv::gui
