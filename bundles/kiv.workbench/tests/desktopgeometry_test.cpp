// The desktop's default geometry on screens of several sizes.

#include <gtest/gtest.h>

#include <vector>

#include "kiv.workbench/desktopgeometry.h"

namespace {

using kiv::workbench::defaultDesktopGeometry;
using kiv::workbench::WindowGeometry;

struct GeometryCase {
    const char* name;
    WindowGeometry screen;
    WindowGeometry expected;
};

// A vector can be compared with == and is printed number by number when a check fails.
std::vector<int> asList(const WindowGeometry& geometry) {
    return {geometry.left, geometry.top, geometry.width, geometry.height};
}

TEST(DesktopGeometry, TakesEightyPercentCentredButNotLessThan1024By768WhereTheScreenAllows) {
    // Worked through for the panel above: 80% of 1920 by 1050 is 1536 by 840; left is (1920 -
    // 1536) / 2 = 192 and top 30 + (1050 - 840) / 2 = 135. On the second screen 819.2 and 102.5
    // are cut to 819 and 102.
    const std::vector<GeometryCase> cases = {
        {"large screen: 80%", {0, 0, 1600, 1000}, {160, 100, 1280, 800}},
        {"panel above: centred in what is left", {0, 30, 1920, 1050}, {192, 135, 1536, 840}},
        {"second screen to the right", {1920, 0, 1280, 1024}, {2048, 102, 1024, 819}},
        {"small screen: the least size", {0, 0, 1100, 900}, {38, 66, 1024, 768}},
        {"smaller than the least size: the whole screen", {0, 0, 800, 600}, {0, 0, 800, 600}},
        {"no screen", {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const GeometryCase& each : cases) {
        EXPECT_EQ(asList(defaultDesktopGeometry(each.screen)), asList(each.expected)) << each.name;
    }
}

}  // namespace
