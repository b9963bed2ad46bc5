#pragma once
// What a grid view tells a grid of where it is shown: the scroll position and the viewport
// size. In process only.

namespace kiv {
class IComponent;
}

namespace kiv::grid {

struct GridCanvas {
    IComponent* view = nullptr;
    int scrollX = 0;
    int scrollY = 0;
    int width = 0;
    int height = 0;
};

}  // namespace kiv::grid
