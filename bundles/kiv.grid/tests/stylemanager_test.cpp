// Across bundles: the MVC bundle's style manager makes its style table from kiv.grid and fills
// it from a style definition by name, through the procedures of both bundles.

#include <string>

#include "gridtesting.h"
#include "kiv/data/record.h"

namespace {

using gridtest::GridTest;
using kiv::IComponent;
using kivtest::call;

// Follows a style definition from the manager of one bundle into the table of another. The manager
// hands out its table as a plug, loads two styles from one record, and the test then asks that
// same table for each style and reads its values, with procedure calls made by name throughout.
TEST_F(GridTest, TheMvcStyleManagerFillsAStyleTableOfTheViewGrid) {
    IComponent* manager = make("kiv.mvc.StyleManager");
    ASSERT_NE(manager, nullptr);
    IComponent* table = manager->getPlug("StyleTable");
    ASSERT_NE(table, nullptr);
    // Confirms that the plugged component offers findStyle before the test relies on it.
    ASSERT_TRUE(table->supportKpc("findStyle"));

    kiv::data::Record define;
    ASSERT_TRUE(define.loadFromString(
        R"(styles{ s{ string name="head"; font{ int32 size=18; string weight="Bold"; }
                      outline{ string alignment="right|bottom"; } }
                   s{ string name="plain"; } })"));
    EXPECT_EQ(call(manager, "loadStyles", define), kiv::RESULT_OK);

    struct Case {
        std::string name;
        int size;
        int weight;
        int alignment;
    };
    // "head" takes all three values from its definition, with 0x42 being right (0x2) plus bottom
    // (0x40). "plain" gives only a name, so it shows the values of a new style.
    const Case cases[] = {{"head", 18, 75, 0x42}, {"plain", 10, 63, 0x81}};
    for (const Case& c : cases) {
        std::string name = c.name;
        IComponent* style = nullptr;
        // Stops the test on failure, because the style pointer is used right after.
        ASSERT_EQ(call(table, "findStyle", name, style), kiv::RESULT_OK) << c.name;
        int size = 0, weight = 0, alignment = 0;
        call(style, "getPointSize", size);
        call(style, "getWeight", weight);
        call(style, "getAlignment", alignment);
        EXPECT_EQ(size, c.size) << c.name;
        EXPECT_EQ(weight, c.weight) << c.name;
        EXPECT_EQ(alignment, c.alignment) << c.name;
    }
}

}  // namespace
