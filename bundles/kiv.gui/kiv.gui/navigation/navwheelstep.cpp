#include "kiv.gui/navigation/navwheelstep.h"

#include <algorithm>

namespace kiv::gui {

namespace {

constexpr int kWheelStep = 100;

}  // namespace

int navWheelStep(int delta, int edge, int content, int view) {
    if (delta > 0) {
        if (edge >= 0) return edge;
        return edge + std::min(-edge, kWheelStep);
    }
    if (view >= content + edge) return edge;
    return edge - std::min(content + edge - view, kWheelStep);
}

}  // namespace kiv::gui
