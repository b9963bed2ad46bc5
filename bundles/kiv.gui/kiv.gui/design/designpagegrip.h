#pragma once
// The grip with which the designed page is resized: an L-shaped hook around the page's
// bottom-right corner, and the font of the size label drawn beside it.

#include <QFont>
#include <QPolygon>
#include <QSize>

class QWidget;

namespace kiv::gui {

struct DesignPageGrip {
    static constexpr int kArmLength = 16;
    static constexpr int kThickness = 5;

    DesignPageGrip(QWidget* layer, const QSize& pageSize);

    // The corner polygon for the page size, closed (the first point repeated).
    static QPolygon cornerFor(const QSize& pageSize, int armLength, int thickness);

    QSize pageSize;
    QWidget* layer;  // not owned
    QPolygon corner;
    QFont font;
    int armLength = kArmLength;
    int thickness = kThickness;
};

}  // namespace kiv::gui
