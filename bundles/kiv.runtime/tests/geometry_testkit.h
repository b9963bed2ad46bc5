#pragma once
// Test support for geometry: points compared within a tolerance.

#include <gtest/gtest.h>

#include "kiv/geometry/point.h"

namespace kivtest {

constexpr double NEAR = 1e-9;

inline void expectPointNear(const kiv::geo::Point& actual, double x, double y,
                            double tolerance = NEAR) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

}  // namespace kivtest
