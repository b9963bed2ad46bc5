#pragma once
// What a widget container paints: a background colour over a background image, and, when it
// is used as a button, a hover fill with a white veil and a frame while the mouse is inside.

#include <QColor>
#include <QImage>
#include <string>

class QPainter;
class QSize;

namespace kiv::gui {

struct ContainerLook {
    QColor background{0, 0, 0, 0};
    std::wstring imageUrl;  // the image is drawn only while this is not empty
    QImage image;
    QColor hoverColor{100, 100, 205, 255};
    QColor borderColor{0, 0, 0, 255};
    int borderWidth = 0;
    bool asButton = false;
    bool mouseInside = false;

    // Paints into the rectangle one pixel smaller than the widget in each direction.
    void paint(QPainter& painter, const QSize& size) const;
};

}  // namespace kiv::gui
