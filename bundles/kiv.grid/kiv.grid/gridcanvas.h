#pragma once
// What a grid view gives a grid that changed: the scroll position and the viewport size, with
// either an image to paint into directly or the widget whose rectangles are updated instead (it
// paints them at its next paint event). In process only.

class QImage;
class QWidget;

namespace kiv {
class IComponent;
}

namespace kiv::grid {

struct GridCanvas {
    IComponent* view = nullptr;
    QImage* image = nullptr;     // null for a view that paints in its paint events
    QWidget* surface = nullptr;  // that view's widget
    int scrollX = 0;
    int scrollY = 0;
    int width = 0;
    int height = 0;
};

}  // namespace kiv::grid
