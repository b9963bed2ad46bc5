// The grid interfaces' rows as the bundle declares them: their places in the procedure table,
// the record keys and kinds of the grid properties, and the names the record view's callers use.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/lockcount.h"
#include "kiv/kit/declaration.h"

namespace {

using grid3test::declarationOf;
using kiv::kit::BundleDeclaration;
using kiv::kit::InterfaceEntry;

const InterfaceEntry* interfaceOf(const BundleDeclaration& d, const std::string& id) {
    for (const InterfaceEntry& entry : d.interfaces) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// Every position an interface's rows take, in declaration order.
std::vector<int> positionsOf(const InterfaceEntry& entry) {
    std::vector<int> positions;
    for (const kiv::kit::PropertyEntry& p : entry.properties) {
        positions.push_back(p.get.position);
        positions.push_back(p.set.position);
    }
    for (const kiv::kit::ProcedureEntry& p : entry.procedures) positions.push_back(p.position);
    return positions;
}

class GridRowsTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        grid3test::Grid3Test::SetUp();
        make("kiv.grid3.DBLabel");
        declaration = declarationOf("kiv.grid3");
        ASSERT_NE(declaration, nullptr);
    }
    const BundleDeclaration* declaration = nullptr;
};

TEST_F(GridRowsTest, EachGridInterfaceHoldsContiguousPlaces) {
    struct Range {
        const char* id;
        size_t count;
        bool follows;  // right after the range before (the first: after the image widget's)
    };
    // The record view's names for its callers share its positions where they share a stub;
    // the class procedures come with the classes (the record view's between its interface and
    // the sheet's).
    const Range ranges[] = {{"kiv.gui.IFocusWidget", 2, true},   {"kiv.grid3.IGridBase", 124, true},
                            {"kiv.grid3.IRecordView", 15, true}, {"kiv.grid3.ISheet", 121, false},
                            {"kiv.grid3.IGrid", 5, false},       {"kiv.grid3.IPrint", 92, false}};
    const InterfaceEntry* image = interfaceOf(*declaration, "kiv.grid3.IDBImageWidget");
    ASSERT_NE(image, nullptr);
    int next = positionsOf(*image).back() + 1;
    for (const Range& range : ranges) {
        const InterfaceEntry* entry = interfaceOf(*declaration, range.id);
        ASSERT_NE(entry, nullptr) << range.id;
        std::vector<int> positions = positionsOf(*entry);
        std::vector<int> distinct;
        for (int position : positions) {
            if (std::find(distinct.begin(), distinct.end(), position) == distinct.end())
                distinct.push_back(position);
        }
        ASSERT_EQ(distinct.size(), range.count) << range.id;
        const int first = range.follows ? next : distinct.front();
        EXPECT_GT(first, 0) << range.id;
        for (size_t i = 0; i < distinct.size(); ++i) {
            EXPECT_EQ(distinct[i], first + static_cast<int>(i)) << range.id << " " << i;
        }
        next = distinct.back() + 1;
    }
}

const kiv::kit::PropertyEntry* propertyOf(const InterfaceEntry& entry, const std::string& name) {
    for (const kiv::kit::PropertyEntry& p : entry.properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

TEST_F(GridRowsTest, PropertiesCarryTheirRecordKeysInTheirKinds) {
    struct Row {
        const char* interfaceId;
        const char* property;
        std::vector<std::string> keys;
        const char* setKey;
        const char* getKey;
    };
    const char* grid = "kiv.grid3.IGridBase";
    const char* sheet = "kiv.grid3.ISheet";
    const char* print = "kiv.grid3.IPrint";
    const Row rows[] = {
        {grid, "ClickEdit", {"_clickedit"}, "!7", ")7"},
        {grid, "Head", {"_horizontal", "_vertical"}, "!7 !7", ")7 )7"},
        {grid, "RepeatCellSize", {"_size"}, "!r", ")r"},
        {grid, "HoriLock", {"_count"}, "!1", ")1"},
        {grid, "VertLock", {"_count"}, "!1", ")1"},
        {grid, "GridLine", {"_horiVisiable", "_vertVisiable"}, "!7 !7", ")7 )7"},
        {grid, "HighlightColor", {"_color"}, "!1", ")1"},
        {grid, "GridColor", {"_color", "_style"}, "#B !l", ")B )l"},
        {grid, "BorderStyle", {"_style", "_color"}, "!l !1", ")l )1"},
        {grid, "BindDefine", {"_bindDefine"}, "#x", ")x"},
        {grid, "FolderStyle", {"_style", "_color"}, "!l #B", ")l )B"},
        {grid, "FormatDefine", {"_url"}, "#C", ")C"},
        {grid, "HeadCellCount", {"_count"}, "!l", ")l"},
        {grid, "SupportSaveStatus", {"_support"}, "!7", ")7"},
        {"kiv.grid3.IGrid", "AutoHeader", {"_autoheader"}, "!7", ")7"},
        {"kiv.grid3.IRecordView", "ImportLevel", {"_level"}, "!l", ")l"},
        {sheet, "HoriLock", {"_count"}, "!1", ")1"},
        {sheet, "Scale", {"_scale"}, "!r", ")r"},
        {sheet, "Margin", {"_left", "_top", "_right", "_bottom"}, "!r !r !r !r", ")r )r )r )r"},
        {sheet, "EditMode", {"_mode"}, "!l", ")l"},
        {sheet, "ScrollBar", {"_hori", "_vert"}, "!7 !7", ")7 )7"},
        {print, "HoriLock", {"_count"}, "!1", ")1"},
        {print, "Format", {"_format"}, "#B", ")B"},
        {print, "DefaultCellSize", {"_width", "_height"}, "!r !r", ")r )r"},
    };
    const std::pair<const char*, size_t> counts[] = {{grid, 39}, {sheet, 23}, {print, 16}};
    for (const auto& [id, count] : counts) {
        const InterfaceEntry* entry = interfaceOf(*declaration, id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(entry->properties.size(), count) << id;
    }
    for (const Row& row : rows) {
        const InterfaceEntry* entry = interfaceOf(*declaration, row.interfaceId);
        ASSERT_NE(entry, nullptr) << row.interfaceId;
        const kiv::kit::PropertyEntry* found = propertyOf(*entry, row.property);
        ASSERT_NE(found, nullptr) << row.interfaceId << " " << row.property;
        EXPECT_EQ(found->recordKeys, row.keys) << row.property;
        EXPECT_EQ(found->set.key, row.setKey) << row.property;
        EXPECT_EQ(found->get.key, row.getKey) << row.property;
    }
    // A name only the other class knows is not among an interface's properties.
    EXPECT_EQ(propertyOf(*interfaceOf(*declaration, "kiv.grid3.IRecordView"), "AutoHeader"),
              nullptr);
    EXPECT_EQ(propertyOf(*interfaceOf(*declaration, grid), "ImportLevel"), nullptr);
    EXPECT_EQ(propertyOf(*interfaceOf(*declaration, sheet), "Format"), nullptr);
}

TEST_F(GridRowsTest, TheRecordViewAnswersTheNamesItsCallersUse) {
    struct Name {
        const char* interfaceId;
        const char* name;
        const char* key;
    };
    const Name names[] = {
        {"kiv.grid3.IRecordView", "setRecord", "#x !7"},
        {"kiv.grid3.IRecordView", "treeView", ")y"},
        {"kiv.grid3.IRecordView", "getTree", ")y"},
        {"kiv.grid3.IRecordView", "setCurrentPath", "#B !7"},
        {"kiv.grid3.IRecordView", "showPath", "#B"},
        {"kiv.grid3.IGridBase", "collapseToLevel", "!l"},
        {"kiv.grid3.IGridBase", "refresh", ""},
        {"kiv.grid3.IGridBase", "setCursor", "#B !7"},
    };
    for (const Name& n : names) {
        const InterfaceEntry* entry = interfaceOf(*declaration, n.interfaceId);
        ASSERT_NE(entry, nullptr) << n.interfaceId;
        const kiv::kit::ProcedureEntry* found = nullptr;
        for (const kiv::kit::ProcedureEntry& p : entry->procedures) {
            if (p.name == n.name) found = &p;
        }
        ASSERT_NE(found, nullptr) << n.name;
        EXPECT_EQ(found->key, n.key) << n.name;
        EXPECT_GE(found->position, 0) << n.name;
    }
    // The tree's three names are one entry of the table.
    const InterfaceEntry* view = interfaceOf(*declaration, "kiv.grid3.IRecordView");
    std::vector<int> tree;
    for (const kiv::kit::ProcedureEntry& p : view->procedures) {
        if (p.name == "tree" || p.name == "treeView" || p.name == "getTree")
            tree.push_back(p.position);
    }
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0], tree[1]);
    EXPECT_EQ(tree[1], tree[2]);
}

// A lock count's operation: records what reached it.
struct LockTarget {
    kiv::RESULT count(int& out) {
        out = stored;
        return answer;
    }
    kiv::RESULT setCount(int value) {
        stored = value;
        ++calls;
        return kiv::RESULT_OK;
    }
    int stored = 0;
    int calls = 0;
    kiv::RESULT answer = kiv::RESULT_OK;
};

TEST(LockCountTest, CountsAboveInt32MaxNeverReachTheOperation) {
    struct Case {
        unsigned int count;
        kiv::RESULT result;
        int calls;
    };
    const Case cases[] = {{0u, kiv::RESULT_OK, 1},
                          {7u, kiv::RESULT_OK, 1},
                          {2147483647u, kiv::RESULT_OK, 1},
                          {2147483648u, kiv::RESULT_NONE, 0},
                          {4294967295u, kiv::RESULT_NONE, 0}};
    for (const Case& c : cases) {
        LockTarget target;
        target.stored = 3;
        EXPECT_EQ(kiv::grid3::writeLockCount(target, &LockTarget::setCount, c.count), c.result)
            << c.count;
        EXPECT_EQ(target.calls, c.calls) << c.count;
        EXPECT_EQ(target.stored, c.calls != 0 ? static_cast<int>(c.count) : 3) << c.count;
    }
}

TEST(LockCountTest, ReadingWritesOnlyWhatTheOperationAnswered) {
    LockTarget target;
    target.stored = 12;
    unsigned int count = 99;
    EXPECT_EQ(kiv::grid3::readLockCount(target, &LockTarget::count, count), kiv::RESULT_OK);
    EXPECT_EQ(count, 12u);
    target.stored = -4;  // a negative count never reads back as a huge one
    EXPECT_EQ(kiv::grid3::readLockCount(target, &LockTarget::count, count), kiv::RESULT_OK);
    EXPECT_EQ(count, 0u);
    target.answer = kiv::RESULT_NONE;
    count = 99;
    EXPECT_EQ(kiv::grid3::readLockCount(target, &LockTarget::count, count), kiv::RESULT_NONE);
    EXPECT_EQ(count, 99u);
}

}  // namespace
