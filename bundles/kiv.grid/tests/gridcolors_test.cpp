// The colours a grid keeps: tints capped at alpha 50, opaque grid lines, row colours switched
// by their alpha.

#include <gtest/gtest.h>

#include "kiv.grid/engine/gridcolors.h"

using kiv::grid::GridColors;

namespace {

// The top byte is the alpha, and 50 is 0x32. So 0xFF drops to 0x32, 0x20 (32) stays, and 0x33 (51)
// is the first value to be capped. Grid lines get alpha 0xFF whatever was given, and red, green
// and blue never change.
TEST(GridColors, TintsKeepAtMostAlphaFiftyAndGridLinesAreOpaque) {
    struct Case {
        unsigned int given;
        unsigned int tint;
        unsigned int line;
    } cases[] = {
        {0xFF0000FFu, 0x320000FFu, 0xFF0000FFu},
        {0x200000FFu, 0x200000FFu, 0xFF0000FFu},
        {0x00123456u, 0x00123456u, 0xFF123456u},
        {0x33ABCDEFu, 0x32ABCDEFu, 0xFFABCDEFu},
    };
    for (const Case& c : cases) {
        GridColors colors;
        colors.setHighlight(c.given);
        colors.setSelected(c.given);
        colors.setGridLine(c.given);
        EXPECT_EQ(colors.highlight(), c.tint) << std::hex << c.given;
        EXPECT_EQ(colors.selected(), c.tint) << std::hex << c.given;
        EXPECT_EQ(colors.gridLine(), c.line) << std::hex << c.given;
    }
}

// The odd colour is blue with alpha 0 and counts as off, so its colour bits alone do not switch it
// on; the even one has alpha 0x10, which is 16.
TEST(GridColors, AlternateColoursAreOnlyOnWithAlpha) {
    GridColors colors;
    EXPECT_FALSE(colors.alternateOddOn());
    colors.setAlternateColors(0x000000FFu, 0x10FF0000u, false);
    EXPECT_FALSE(colors.alternateOddOn());
    EXPECT_TRUE(colors.alternateEvenOn());
    EXPECT_EQ(colors.alternateEven().alpha(), 16);
    EXPECT_FALSE(colors.alternatePerRow());
}

}  // namespace
