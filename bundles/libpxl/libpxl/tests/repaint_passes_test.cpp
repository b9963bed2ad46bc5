/*
 * Tests kx::repaintPasses, which turns a list of rectangles or a QRegion into the rectangles that
 * are repainted. The checks look at how many passes come back, whether they cover the requested
 * area, and whether they overlap. regionOf builds unions so that coverage becomes a region
 * subtraction, and overlapNone compares the passes pair by pair.
 */
#include <gtest/gtest.h>

#include <QRegion>
#include <vector>

#include "kx/model/repaintareas.h"

namespace {

// Empty rectangles add nothing to a QRegion, so they demand no coverage when the result is
// compared with the passes.
QRegion regionOf(const std::vector<QRect>& rects) {
    QRegion region;
    for (const QRect& rect : rects) region += rect;
    return region;
}

// Sharing an edge is not an intersection: (0, 0, 50, 20) and (50, 0, 50, 20) count as separate.
bool overlapNone(const std::vector<QRect>& rects) {
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (rects[i].intersects(rects[j])) return false;
    return true;
}

}  // namespace

TEST(RepaintPassesTest, MergesOnlyWhereOnePassIsCheaper) {
    struct Case {
        const char* what;
        std::vector<QRect> areas;
        size_t passes;
    };
    // Expected counts weigh extra pixels against extra passes. The strip and far box cover 16,900
    // pixels but their bounds cover 660,000, so they stay apart; three near 20 by 20 boxes share
    // one 60 by 60 pass. In the chain, the last area overlaps both distant boxes by five columns
    // and pulls them together.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"empty areas", {QRect(), QRect(5, 5, 0, 10)}, 0},
        {"one", {QRect(10, 10, 30, 30)}, 1},
        {"overlapping", {QRect(10, 10, 40, 40), QRect(30, 30, 40, 40)}, 1},
        {"side by side", {QRect(0, 0, 50, 20), QRect(50, 0, 50, 20)}, 1},
        {"near small ones", {QRect(0, 0, 20, 20), QRect(40, 0, 20, 20), QRect(0, 40, 20, 20)}, 1},
        {"far apart", {QRect(0, 0, 40, 40), QRect(900, 600, 40, 40)}, 2},
        {"a long strip and a far box", {QRect(0, 0, 1200, 12), QRect(600, 500, 50, 50)}, 2},
        {"a chain joins", {QRect(0, 0, 40, 40), QRect(700, 0, 40, 40), QRect(35, 0, 670, 40)}, 1},
        // Painting the crossing twice would blend a transparent view's pixels twice.
        {"a crossing", {QRect(0, 300, 1200, 10), QRect(600, 0, 10, 700)}, 1},
    };
    for (const Case& c : cases) {
        const std::vector<QRect> passes = kx::repaintPasses(c.areas);
        EXPECT_EQ(passes.size(), c.passes) << c.what;
        // Only uncovered input counts as an error here; passes may paint more than was asked.
        EXPECT_TRUE((regionOf(c.areas) - regionOf(passes)).isEmpty()) << c.what;
        EXPECT_TRUE(overlapNone(passes)) << c.what;
    }
}

TEST(RepaintPassesTest, ManyFarApartAreasAreBoundedInPasses) {
    std::vector<QRect> diagonal;  // no two gain from one pass
    for (int i = 0; i < 12; ++i) diagonal.emplace_back(i * 150, i * 150, 20, 20);
    std::vector<QRect> lattice;  // more than are merged one by one
    for (int i = 0; i < 300; ++i) lattice.emplace_back((i % 20) * 150, (i / 20) * 170, 20, 20);
    std::vector<QRect> tall;
    for (int i = 0; i < 200; ++i) tall.emplace_back((i % 3) * 300, i * 90, 10, 10);
    for (const std::vector<QRect>* areas : {&diagonal, &lattice, &tall}) {
        const std::vector<QRect> passes = kx::repaintPasses(*areas);
        EXPECT_LE(passes.size(), static_cast<size_t>(kx::kMostRepaintPasses)) << areas->size();
        // Rules out the easy way to meet the limit, which is one pass over the bounding box.
        EXPECT_GT(passes.size(), 1u) << areas->size();
        EXPECT_TRUE((regionOf(*areas) - regionOf(passes)).isEmpty()) << areas->size();
        EXPECT_TRUE(overlapNone(passes)) << areas->size();
    }
}

TEST(RepaintPassesTest, ManyAreasInTwoFarClustersRepaintInTwoPasses) {
    std::vector<QRect> areas;
    for (int i = 0; i < 100; ++i) {
        // Each cluster is 9 * 12 + 10 = 118 pixels wide and high, so a pass that bridged both
        // clusters would break the 130 limit below.
        areas.emplace_back((i % 10) * 12, (i / 10) * 12, 10, 10);
        areas.emplace_back(3000 + (i % 10) * 12, 2000 + (i / 10) * 12, 10, 10);
    }
    const std::vector<QRect> passes = kx::repaintPasses(areas);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_TRUE((regionOf(areas) - regionOf(passes)).isEmpty());
    EXPECT_LE(regionOf(passes).boundingRect().width(), 3130);
    EXPECT_TRUE(overlapNone(passes));
    for (const QRect& pass : passes) EXPECT_LE(pass.width(), 130);
}

TEST(RepaintPassesTest, ARegionGivesItsBoundsOrItsPasses) {
    EXPECT_EQ(kx::repaintPasses(QRegion(QRect(5, 6, 70, 80))),
              std::vector<QRect>{QRect(5, 6, 70, 80)});
    // Two boxes side by side in the same rows come back as the region's bands merge.
    QRegion two(QRect(0, 0, 40, 40));
    // The boxes share columns 30 to 39 and rows 20 to 39. QRegion stores this as three bands, yet
    // a single pass is expected.
    two += QRect(30, 20, 40, 40);
    EXPECT_EQ(kx::repaintPasses(two).size(), 1u);
    QRegion apart(QRect(0, 0, 40, 40));
    apart += QRect(700, 20, 40, 40);
    const std::vector<QRect> passes = kx::repaintPasses(apart);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_TRUE((apart - regionOf(passes)).isEmpty());
}
