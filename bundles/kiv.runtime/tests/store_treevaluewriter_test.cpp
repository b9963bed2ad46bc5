#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreevaluewriter.h"
#include "kiv/store/btreeview.h"
#include "store_treekit.h"

using kiv::BField;
using kiv::BTree;
using kiv::BTreeValueWriter;
using kiv::BTreeView;
using kiv::data::Variant;
using kivtest::RecordingViewHandler;

namespace {

// The kind of the field's value, whether it is set, and its text.
std::tuple<int, bool, std::wstring> valueOf(const BTree& node, const wchar_t* field) {
    BField value;
    if (!node.getValue(field, value)) return {-1, false, L"<no field>"};
    return {static_cast<int>(value.type()), value.isValueValid(), value.toWString()};
}

// Through the writer a node ends as BTree::setValue through the column leaves one, from any
// value held before, and answers the same.
TEST(TreeValueWriterTest, WritesAsTheColumnSetterDoes) {
    const std::vector<std::pair<const wchar_t*, Variant>> values = {
        {L"n", Variant(7)},
        {L"n", Variant(std::string("abc"))},
        {L"s", Variant(std::string("short"))},
        {L"s", Variant(std::string("a narrow text longer than a short string's room"))},
        {L"s", Variant(std::wstring(L"宽文本"))},
        {L"s", Variant(12)},
        {L"w", Variant(std::string("narrow"))},
        {L"s", Variant::nil()},
    };
    const std::vector<Variant> before = {Variant(), Variant(std::string("held before")),
                                         Variant(std::wstring(L"宽")), Variant(3)};
    BTreeView plain;
    RecordingViewHandler handler;
    BTreeView view(&handler);
    BTreeValueWriter writer(view);
    for (const auto& c : values) {
        for (const Variant& held : before) {
            BTree& bySetter = plain.root().addFreeNode(kivtest::itemMeta());
            BTree& byWriter = view.root().addFreeNode(kivtest::itemMeta());
            bySetter.setValue(c.first, held);
            byWriter.setValue(c.first, held);
            const kiv::FieldHandle column = byWriter.fieldHandle(c.first);
            ASSERT_TRUE(column.isResolved());
            const std::wstring shown = c.first + std::wstring(L" <- ") + c.second.toWString();
            EXPECT_EQ(bySetter.setValue(column, c.second), writer.write(byWriter, column, c.second))
                << shown;
            EXPECT_EQ(valueOf(bySetter, c.first), valueOf(byWriter, c.first)) << shown;
            if (c.second.type() != kiv::type::TYPE_STR) continue;
            // A narrow text handed over as text lands as the variant holding it does.
            BTree& byText = view.root().addFreeNode(kivtest::itemMeta());
            byText.setValue(c.first, held);
            EXPECT_EQ(bySetter.setValue(column, c.second),
                      writer.write(byText, column, c.second.toString()))
                << shown;
            EXPECT_EQ(valueOf(bySetter, c.first), valueOf(byText, c.first)) << shown;
        }
    }
}

// Every field written is reported at the view's next update, as the setters' writes are.
TEST(TreeValueWriterTest, TheViewHearsTheFieldsWritten) {
    RecordingViewHandler handler;
    BTreeView view(&handler);
    BTree& node = view.root().addFreeNode(kivtest::itemMeta(), "a");
    view.update(false);
    handler.calls.clear();
    BTreeValueWriter writer(view);
    ASSERT_TRUE(writer.write(node, node.fieldHandle(L"n"), Variant(1)));
    ASSERT_TRUE(writer.write(node, node.fieldHandle(L"s"), std::string("x")));
    view.update(false);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_EQ(handler.calls[0].fields, (std::set<std::wstring>{L"n", L"s"}));
    // A write after the update is reported again.
    ASSERT_TRUE(writer.write(node, node.fieldHandle(L"s"), std::string("y")));
    view.update(false);
    ASSERT_EQ(handler.calls.size(), 2u);
    EXPECT_EQ(handler.calls[1].fields, (std::set<std::wstring>{L"s"}));
}

// A handle of another definition, an unresolved one and a table node are refused, the node
// untouched and nothing reported.
TEST(TreeValueWriterTest, RefusesAColumnNotOfTheNode) {
    RecordingViewHandler handler;
    BTreeView view(&handler);
    BTree& item = view.root().addFreeNode(kivtest::itemMeta(), "item");
    BTree& other = view.root().addFreeNode(kivtest::otherMeta(), "other");
    kiv::BTable table;
    kivtest::fillTable(table, {"1"});
    BTree& row = view.root().addNodeByTableObject(table, "1");
    ASSERT_TRUE(other.setValue(L"n", 2.5));
    view.update(false);
    handler.calls.clear();
    const kiv::FieldHandle itemColumn = item.fieldHandle(L"n");
    BTreeValueWriter writer(view);
    EXPECT_FALSE(writer.write(other, itemColumn, Variant(1)));
    EXPECT_FALSE(writer.write(other, itemColumn, std::string("1")));
    EXPECT_FALSE(writer.write(item, kiv::FieldHandle(), Variant(1)));
    EXPECT_FALSE(writer.write(item, kiv::FieldHandle(), std::string("1")));
    EXPECT_FALSE(writer.write(row, itemColumn, Variant(1)));
    double kept = 0;
    ASSERT_TRUE(other.getValue(L"n", kept));
    EXPECT_EQ(kept, 2.5);
    view.update(false);
    EXPECT_TRUE(handler.calls.empty());
}

}  // namespace
