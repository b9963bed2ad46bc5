/*
 * Computes Bézier control points that join the segments through the knots smoothly, by solving one
 * linear system per coordinate for the first points and deriving the second points from them.
 */
#include "kx/base/spline.h"

namespace kx {

namespace {

// Solves the spline's tridiagonal system (1 on the off-diagonals) for one coordinate.
std::vector<double> solveFirstControlPoints(const std::vector<double>& rhs) {
    const size_t n = rhs.size();
    std::vector<double> x(n);
    std::vector<double> t(n);
    double b = 2.0;
    x[0] = rhs[0] / b;
    for (size_t i = 1; i < n; ++i) {
        t[i] = 1.0 / b;
        b = (i < n - 1 ? 4.0 : 3.5) - t[i];
        x[i] = (rhs[i] - x[i - 1]) / b;
    }
    // Back substitution from the end. For knots 0, 1, 2 on one axis rhs is 2, 5; the forward pass
    // gives 1, 4/3, and this step turns the 1 into 1 - 0.5 * 4/3 = 1/3.
    for (size_t i = 1; i < n; ++i) x[n - i - 1] -= t[n - i] * x[n - i];
    return x;
}

}  // namespace

bool calculateControlPoints(const std::vector<QPointF>& knots, std::vector<QPointF>& first,
                            std::vector<QPointF>& second) {
    if (knots.size() < 2) return false;
    const size_t n = knots.size() - 1;
    first.resize(n);
    second.resize(n);
    // With one segment the first and last equations would both claim rhs[0], so the points go at
    // one and two thirds of the line.
    if (n == 1) {
        first[0] = (2 * knots[0] + knots[1]) / 3;
        second[0] = 2 * first[0] - knots[0];
        return true;
    }
    std::vector<double> rhs(n);
    std::vector<std::vector<double>> solved;
    for (int axis = 0; axis < 2; ++axis) {
        const auto at = [&knots, axis](size_t i) {
            return axis == 0 ? knots[i].x() : knots[i].y();
        };
        rhs[0] = at(0) + 2 * at(1);
        for (size_t i = 1; i + 1 < n; ++i) rhs[i] = 4 * at(i) + 2 * at(i + 1);
        rhs[n - 1] = (8 * at(n - 1) + at(n)) / 2.0;
        solved.push_back(solveFirstControlPoints(rhs));
    }
    for (size_t i = 0; i < n; ++i) {
        first[i] = QPointF(solved[0][i], solved[1][i]);
        if (i < n - 1) {
            // Mirrors the next segment's first point in knot i + 1, which keeps the tangent
            // continuous there.
            second[i] = 2 * knots[i + 1] - QPointF(solved[0][i + 1], solved[1][i + 1]);
        } else {
            second[i] = (knots[n] + first[i]) / 2;
        }
    }
    return true;
}

}  // namespace kx
