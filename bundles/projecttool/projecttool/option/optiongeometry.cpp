#include "projecttool/option/optiongeometry.h"

#include <algorithm>

namespace kiv::projecttool {

namespace {

constexpr DialogSize kFirstShowingSize{800, 600};

}  // namespace

DialogGeometry placeOptionDialog(const std::optional<DialogSize>& scene, const DialogSize& screen,
                                 const std::optional<DialogGeometry>& last) {
    if (!scene && last) return *last;
    const DialogSize wanted = scene.value_or(kFirstShowingSize);
    DialogGeometry placed;
    placed.width = std::min(wanted.width, screen.width);
    placed.height = std::min(wanted.height, screen.height);
    placed.x = std::max(0, (screen.width - placed.width) / 2);
    placed.y = std::max(0, (screen.height - placed.height) / 2);
    return placed;
}

}  // namespace kiv::projecttool
