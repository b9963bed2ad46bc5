#include <gtest/gtest.h>

#include <QPointF>

#include "kx/base/lineintersection.h"

namespace {

struct Case {
    QPointF p1, p2, p3, p4;
    int mode;
    bool hit;
    QPointF out;
};

}  // namespace

TEST(IntersectLines, ModesDecideWhichPartsMustMeet) {
    const QPointF a(0, 0);
    const QPointF b(2, 0);
    const Case cases[] = {
        // Crossing segments meet in every mode.
        {a, b, {1, -1}, {1, 1}, 0, true, {1, 0}},
        {a, b, {1, -1}, {1, 1}, 1, true, {1, 0}},
        {a, b, {1, -1}, {1, 1}, 2, true, {1, 0}},
        // Past the end of p1-p2: only the infinite lines meet.
        {a, b, {3, -1}, {3, 1}, 0, true, {3, 0}},
        {a, b, {3, -1}, {3, 1}, 1, false, {3, 0}},
        {a, b, {3, -1}, {3, 1}, 2, false, {3, 0}},
        // On p1-p2 but past the end of p3-p4.
        {a, b, {1, 1}, {1, 2}, 1, true, {1, 0}},
        {a, b, {1, 1}, {1, 2}, 11, true, {1, 0}},
        {a, b, {1, 1}, {1, 2}, 2, false, {1, 0}},
        // Touching at an end point within the tolerance.
        {a, b, {2, -1}, {2, 1}, 2, true, {2, 0}},
    };
    for (const Case& c : cases) {
        QPointF out(-99, -99);
        EXPECT_EQ(kx::intersectLines(c.p1, c.p2, c.p3, c.p4, c.mode, out), c.hit)
            << c.p3.x() << "," << c.p3.y() << " mode " << c.mode;
        EXPECT_NEAR(out.x(), c.out.x(), 1e-9);
        EXPECT_NEAR(out.y(), c.out.y(), 1e-9);
    }
}

TEST(IntersectLines, CollinearOverlapSucceedsOnlyInModesTenAndEleven) {
    for (int mode : {0, 1, 2, 10, 11}) {
        QPointF out(-1, -1);
        const bool hit = kx::intersectLines({0, 0}, {2, 0}, {1, 0}, {3, 0}, mode, out);
        EXPECT_EQ(hit, mode == 10 || mode == 11) << mode;
        if (hit) {
            EXPECT_EQ(out, QPointF(2, 0));
        }
    }
    QPointF out;
    // Parallel but apart, and collinear without overlap.
    EXPECT_FALSE(kx::intersectLines({0, 0}, {2, 0}, {0, 1}, {2, 1}, 10, out));
    EXPECT_FALSE(kx::intersectLines({0, 0}, {2, 0}, {3, 0}, {4, 0}, 10, out));
}
