#pragma once
// Where the options dialog shows: its content's scene size clamped to the screen and centred,
// the origin never off the screen's top left; without a scene the last showing's place, or
// 800 x 600 on a first showing.

#include <optional>

namespace kiv::projecttool {

struct DialogSize {
    int width = 0;
    int height = 0;
};

struct DialogGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

DialogGeometry placeOptionDialog(const std::optional<DialogSize>& scene, const DialogSize& screen,
                                 const std::optional<DialogGeometry>& last);

}  // namespace kiv::projecttool
