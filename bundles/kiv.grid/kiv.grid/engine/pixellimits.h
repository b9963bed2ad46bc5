#pragma once
// The range every size and minimum of the grid engine is held to, so that negating or summing
// them stays defined.

#include <algorithm>

namespace kiv::grid {

constexpr int kMaxPixels = 1000000;

inline int clampPixels(int value) {
    return std::clamp(value, -kMaxPixels, kMaxPixels);
}

}  // namespace kiv::grid
