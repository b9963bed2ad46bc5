#pragma once
// What a grid view gives a grid to paint into directly: its back buffer with the scroll
// position and the viewport size. In process only.

class QImage;

namespace kiv {
class IComponent;
}

namespace kiv::grid {

struct GridCanvas {
    IComponent* view = nullptr;
    QImage* image = nullptr;  // null while the view has no buffer
    int scrollX = 0;
    int scrollY = 0;
    int width = 0;
    int height = 0;
};

}  // namespace kiv::grid
