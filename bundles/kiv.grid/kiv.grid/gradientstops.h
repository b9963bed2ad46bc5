#pragma once
// The stops of a linear gradient as a style's gradient operations exchange them.

#include <vector>

#include "kiv/kit/nativekind.h"

namespace kiv::grid {

struct GradientStop {
    float position = 0;
    unsigned int color = 0;  // 0xAABBGGRR
};

struct GradientStops {
    std::vector<GradientStop> stops;
};

}  // namespace kiv::grid

template <>
struct kiv::kit::StructName<kiv::grid::GradientStops> {
    static constexpr const char* value = "kiv.grid.GradientStops";
};
