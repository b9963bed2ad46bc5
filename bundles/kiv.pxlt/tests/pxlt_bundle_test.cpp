// The bundle as the runtime sees it: its description read back against the declaration, the
// three tables, each class's group of procedure entries, and the names other bundles call.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "pxlttesting.h"

namespace {

using pxlttest::declaration;
using pxlttest::procedureOf;

// Checks the bundle's declaration as plain data, without making any of its components. The tests
// check the tables' sizes, the absence of published services, and the positions found in both
// directions: from an owner and procedure name through procedureOf, and from a stub address
// through procedureOfStub. A position is the entry's index in the stub table, so an entry put in
// or taken out moves the numbers of those behind it, and the expected tables here have to move
// with them. The helper entriesOf gives the count of filled slots for the tests that need the
// table without its end mark.
std::size_t entriesOf(const std::vector<kiv::KpcCallback>& table) {
    // Counting stops at the first null or at the table's end, so a table without an end mark gives
    // its full size, and one with a null in the middle gives just the part before it.
    std::size_t count = 0;
    while (count < table.size() && table[count] != nullptr) ++count;
    return count;
}

TEST(PxltBundle, TablesHoldSeventeenFactoriesNoServiceAndThreeHundredFiftyThreeProcedures) {
    const kiv::kit::BundleDeclaration& d = declaration();
    // Fatal, so an unsealed declaration is reported once here and not again by each count below.
    ASSERT_TRUE(d.sealed());
    // Seventeen factories and the closing null checked on the next line make eighteen slots.
    EXPECT_EQ(d.factoryTable.size(), 18u);
    EXPECT_EQ(d.factoryTable.back(), nullptr);
    // A table without services still has one slot, as the factory and stub tables have one slot
    // more than their entries.
    EXPECT_EQ(d.serviceTable.size(), 1u);
    EXPECT_EQ(entriesOf(d.stubTable), 353u);
    // Together with the count above this places the end mark: 353 filled slots in a table of 354
    // mean that the first null is the last slot.
    EXPECT_EQ(d.stubTable.size(), 354u);
}

// Nothing is published for remote calls, so the bundle ships no server description.
TEST(PxltBundle, PublishesNoServices) {
    EXPECT_TRUE(declaration().published.empty());
    std::ifstream description(std::string(KIV_BUNDLE_ROOT) + "kiv.pxlt/bundle.xml");
    // A description that failed to open would read as empty text, and the search below would then
    // pass without having looked at anything.
    ASSERT_TRUE(description.good());
    const std::string text((std::istreambuf_iterator<char>(description)),
                           std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("kiv.pxlt.file.server"), std::string::npos);
    // Here a stream that is not good is the wanted result: the file must not open.
    EXPECT_FALSE(
        std::ifstream(std::string(KIV_BUNDLE_ROOT) + "kiv.pxlt/resource/server.xml").good());
}

// Each class's group: its first and last entry, which its interface (or the shared widget
// interfaces) reaches first.
TEST(PxltBundle, EveryClassGroupStandsAtItsIndexes) {
    // A null last name marks a group of which just the first entry is checked; its lastIndex is
    // then a filler that is not read.
    struct Group {
        const char* owner;
        const char* first;
        int firstIndex;
        const char* last;
        int lastIndex;
    };
    // From index 79 on the groups join without a gap: 79 to 80, 81 to 99, 100 to 115, and so on up
    // to 352, the last of the 353 entries.
    const Group groups[] = {
        {"kiv.pxlt.IPropertyView", "getTitle", 0, "onEditorDestroy", 14},
        {"kiv.gui.IWidget", "getId", 15, nullptr, 0},
        {"kiv.gui.IFocusWidget", "focusNotify", 79, "focusNotifyAlt", 80},
        {"kiv.pxlt.IDataEditor", "setStyleUrl", 81, "onWidgetNotify", 99},
        {"kiv.pxlt.IExploreView", "getTitle", 100, "reserved115", 115},
        {"kiv.pxlt.IPXLEditor", "getTitle", 116, "onEditorEvent", 138},
        {"kiv.pxlt.IPXLFile", "getFileUrl", 139, "gotoAction", 178},
        {"kiv.pxlt.IPxlView", "setStyleUrl", 179, "onWidgetNotify", 197},
        {"kiv.pxlt.IUndoRedoView", "getTitle", 198, "reserved210", 210},
        {"kiv.pxlt.IImageView", "setStyleUrl", 211, "onWidgetNotify", 229},
        {"kiv.pxlt.IScintillaEditWidget", "setSection", 230, "commitSection", 231},
        {"kiv.pxlt.IPxlUtil", "getPxlAppType", 232, "readProjectRoot", 242},
        {"kiv.pxlt.IScriptTreeView", "getTitle", 243, "onEntitySelect", 257},
        {"kiv.workbench.IApplication", "getIconId", 258, "onEditorClosed", 286},
        {"kiv.pxlt.IApplication", "getDeployConfig", 287, "onPrepareDeployEnd", 297},
        {"kiv.pxlt.IImageUtil", "getThumbnail", 298, nullptr, 0},
        {"kiv.pxlt.IObjectTreeView", "getTitle", 299, "onEntitySelect", 313},
        {"kiv.pxlt.IPXLEditWidget", "loadFile", 314, "setScriptSections", 318},
        {"kiv.pxlt.IPropertyView1", "getTitle", 319, "onEditorDestroy", 333},
        {"kiv.pxlt.IPXLFolder", "getWorkingLocation", 334, "onLibraryEvent", 352},
    };
    for (const Group& group : groups) {
        const kiv::kit::ProcedureEntry* first = procedureOf(group.owner, group.first);
        // Fatal because the next line reads through the pointer; a name that does not resolve ends
        // the test at that group.
        ASSERT_NE(first, nullptr) << group.owner << " " << group.first;
        EXPECT_EQ(first->position, group.firstIndex) << group.owner << " " << group.first;
        if (group.last == nullptr) continue;
        const kiv::kit::ProcedureEntry* last = procedureOf(group.owner, group.last);
        ASSERT_NE(last, nullptr) << group.owner << " " << group.last;
        EXPECT_EQ(last->position, group.lastIndex) << group.owner << " " << group.last;
    }
}

// Every entry of the table is one declared procedure whose key names its parameters.
TEST(PxltBundle, EveryEntryIsADeclaredProcedureWithItsKinds) {
    const kiv::kit::BundleDeclaration& d = declaration();
    for (std::size_t i = 0; i < entriesOf(d.stubTable); ++i) {
        // The way back from the stub's address to its entry. If two slots held the same address,
        // the one entry found could not match both indexes, so the position check also shows that
        // the stubs are distinct.
        const kiv::kit::ProcedureEntry* entry =
            d.procedureOfStub(reinterpret_cast<const void*>(d.stubTable[i]));
        ASSERT_NE(entry, nullptr) << "entry " << i;
        EXPECT_EQ(entry->position, static_cast<int>(i)) << entry->owner << " " << entry->name;
        // Zero passes, as for a procedure without parameters; a negative arity fails.
        EXPECT_GE(entry->signature.arity, 0) << entry->owner << " " << entry->name;
    }
}

// The names the workbench, the screen-project designer and the launchers call by name.
TEST(PxltBundle, NamesOtherCodeCallsResolve) {
    struct Called {
        const char* owner;
        const char* name;
        int index;
    };
    // Most of these lie inside a group, where the check of its first and last entry cannot see two
    // procedures that changed places.
    const Called called[] = {
        {"kiv.pxlt.IPXLEditor", "setDocumentUrl", 119},
        {"kiv.pxlt.IPXLEditor", "createEditor", 129},
        {"kiv.pxlt.IPXLEditor", "getChanged", 121},
        {"kiv.pxlt.IPXLEditor", "getCloseable", 122},
        {"kiv.pxlt.IPXLEditor", "getTooltip", 123},
        {"kiv.pxlt.IPXLEditor", "getDocumentUrl", 118},
        {"kiv.pxlt.IPXLEditor", "getTitle", 116},
        {"kiv.pxlt.IPXLEditor", "save", 134},
        {"kiv.pxlt.IPXLEditor", "saveAs", 135},
        {"kiv.pxlt.IPropertyView", "createView", 5},
        {"kiv.pxlt.IPropertyView", "getDockArea", 1},
        {"kiv.pxlt.IPropertyView", "show", 6},
        {"kiv.pxlt.IExploreView", "createView", 111},
        {"kiv.pxlt.IExploreView", "show", 112},
        {"kiv.pxlt.IExploreView", "getDockArea", 102},
        {"kiv.pxlt.IObjectTreeView", "createView", 304},
        {"kiv.pxlt.IScriptTreeView", "getTitle", 243},
        {"kiv.pxlt.IPxlView", "createEditor", 187},
        {"kiv.pxlt.IPxlView", "setDocumentUrl", 183},
        {"kiv.workbench.IApplication", "getGuid", 259},
        {"kiv.pxlt.IApplication", "onActionExec", 295},
        {"kiv.pxlt.IApplication", "onEditorChanged", 296},
        {"kiv.pxlt.IApplication", "onPrepareDeployEnd", 297},
        {"kiv.pxlt.IPxlUtil", "getPxlAppType", 232},
        {"kiv.pxlt.IPxlUtil", "setPxlAppType", 233},
        {"kiv.pxlt.IPxlUtil", "readProjectRoot", 242},
        {"kiv.pxlt.IPxlUtil", "writeProjectRoot", 241},
        {"kiv.pxlt.IPxlUtil", "readLibraryPaths", 240},
    };
    for (const Called& c : called) {
        const kiv::kit::ProcedureEntry* entry = procedureOf(c.owner, c.name);
        ASSERT_NE(entry, nullptr) << c.owner << " " << c.name;
        EXPECT_EQ(entry->position, c.index) << c.owner << " " << c.name;
    }
}

}  // namespace
