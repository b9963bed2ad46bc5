// The style table: the default style, styles made once by name, removal, clearing, and the
// change count that tells holders to find their styles again.

#include <string>

#include "gridtesting.h"
#include "kiv.grid/istyletable.h"

namespace {

using gridtest::GridTest;
using kiv::IComponent;
using kivtest::call;

// Exercises the style table through procedures called by name, with IStyleTable used for direct
// access to the default style. The table keeps named styles beside a default style that the empty
// name finds, and this default survives clearing. Removing a style or clearing the table advances
// a change count. Style components can also be released by a caller, after which the table has to
// make new ones on request.
TEST_F(GridTest, TheEmptyNameFindsTheDefaultStyleAlsoThroughThePlug) {
    IComponent* table = make("kiv.grid.StyleTable");
    auto* styles = kiv::grid::IStyleTable::cast(table);
    ASSERT_NE(styles, nullptr);
    IComponent* found = nullptr;
    std::string empty;
    EXPECT_EQ(call(table, "findStyle", empty, found), kiv::RESULT_OK);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, styles->defaultStyle());
    EXPECT_EQ(found, table->getPlug("defaultStyle"));
    // The plug name has to match in full; one missing letter gives null, not the default style.
    EXPECT_EQ(table->getPlug("defaultStyl"), nullptr);
    // A style made under the empty name is not the one the empty name finds.
    IComponent* named = nullptr;
    EXPECT_EQ(call(table, "createStyle", empty, named), kiv::RESULT_OK);
    EXPECT_NE(named, found);
    IComponent* again = nullptr;
    call(table, "findStyle", empty, again);
    EXPECT_EQ(again, found);
}

// Creating a name that exists hands back the same component. Removal works once: the next
// findStyle and the second removeStyle both answer RESULT_NONE, and the output pointer stays null.
TEST_F(GridTest, AStyleIsMadeOncePerNameAndGoneAfterRemoval) {
    IComponent* table = make("kiv.grid.StyleTable");
    std::string name = "head";
    IComponent* first = nullptr;
    IComponent* second = nullptr;
    EXPECT_EQ(call(table, "createStyle", name, first), kiv::RESULT_OK);
    EXPECT_EQ(call(table, "createStyle", name, second), kiv::RESULT_OK);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    IComponent* found = nullptr;
    EXPECT_EQ(call(table, "findStyle", name, found), kiv::RESULT_OK);
    EXPECT_EQ(found, first);

    EXPECT_EQ(call(table, "removeStyle", name), kiv::RESULT_OK);
    IComponent* after = nullptr;
    EXPECT_EQ(call(table, "findStyle", name, after), kiv::RESULT_NONE);
    EXPECT_EQ(after, nullptr);
    EXPECT_EQ(call(table, "removeStyle", name), kiv::RESULT_NONE);
}

// The steps depend on their order. Removing "a" leaves "b" for the first clear, and the second
// clear then meets a table without named styles and still advances the count. A removal that finds
// nothing does not.
TEST_F(GridTest, RemovalAndClearingAdvanceTheChangeCount) {
    IComponent* table = make("kiv.grid.StyleTable");
    struct Step {
        const char* what;
        const char* procedure;  // removeStyle with "a" or "missing", or clear
        std::string name;
        kiv::RESULT result;
        bool advances;
    };
    const Step steps[] = {
        {"remove a", "removeStyle", "a", kiv::RESULT_OK, true},
        {"remove missing", "removeStyle", "missing", kiv::RESULT_NONE, false},
        {"clear", "clear", "", kiv::RESULT_OK, true},
        {"clear empty", "clear", "", kiv::RESULT_OK, true},
    };
    for (std::string name : {"a", "b"}) {
        IComponent* style = nullptr;
        call(table, "createStyle", name, style);
    }
    // Read after both styles are made, so whatever creation does to the count plays no part in the
    // steps.
    unsigned int before = 0;
    call(table, "changeCount", before);
    for (const Step& s : steps) {
        std::string name = s.name;
        const kiv::RESULT result = std::string(s.procedure) == "clear"
                                       ? call(table, "clear")
                                       : call(table, "removeStyle", name);
        EXPECT_EQ(result, s.result) << s.what;
        unsigned int count = 0;
        call(table, "changeCount", count);
        EXPECT_EQ(count, before + (s.advances ? 1 : 0)) << s.what;
        // Each step is measured against the count left by the one before, so an advance of more
        // than 1 would also fail.
        before = count;
    }
    std::string b = "b";
    IComponent* gone = nullptr;
    EXPECT_EQ(call(table, "findStyle", b, gone), kiv::RESULT_NONE);
    std::string empty;
    IComponent* fallback = nullptr;
    EXPECT_EQ(call(table, "findStyle", empty, fallback), kiv::RESULT_OK);
    EXPECT_NE(fallback, nullptr);  // the default style stays
}

// A caller (a script) may release a style component it was given: the table neither uses the
// dead component nor keeps answering with it.
TEST_F(GridTest, AStyleReleasedFromOutsideIsMadeAnew) {
    IComponent* table = make("kiv.grid.StyleTable");
    auto* styles = kiv::grid::IStyleTable::cast(table);
    ASSERT_NE(styles, nullptr);
    std::string name = "head";
    IComponent* style = nullptr;
    ASSERT_EQ(call(table, "createStyle", name, style), kiv::RESULT_OK);
    // From here on the pointer is dangling. The test does not compare it with the new component,
    // since the allocator may hand out the same address again.
    style->release();
    IComponent* found = nullptr;
    EXPECT_EQ(call(table, "findStyle", name, found), kiv::RESULT_NONE);
    EXPECT_EQ(found, nullptr);
    IComponent* again = nullptr;
    ASSERT_EQ(call(table, "createStyle", name, again), kiv::RESULT_OK);
    int size = 0;
    EXPECT_EQ(call(again, "getPointSize", size), kiv::RESULT_OK);
    // 10 is the size of a new style. The released style was never changed, so this shows that the
    // new component works, not whether old values are kept.
    EXPECT_EQ(size, 10);

    // The default style can be released too. The next defaultStyle call must supply a live one,
    // and the empty name must find that same component.
    styles->defaultStyle()->release();
    IComponent* fallback = styles->defaultStyle();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(call(fallback, "getPointSize", size), kiv::RESULT_OK);
    std::string empty;
    IComponent* byName = nullptr;
    EXPECT_EQ(call(table, "findStyle", empty, byName), kiv::RESULT_OK);
    EXPECT_EQ(byName, fallback);
    // Clearing comes last, so it runs on a table whose earlier components were released from
    // outside.
    EXPECT_EQ(call(table, "clear"), kiv::RESULT_OK);
}

}  // namespace
