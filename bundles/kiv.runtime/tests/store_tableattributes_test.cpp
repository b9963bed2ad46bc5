/*
 * Checks the attributes of a table, a set of named values with a meta definition of its own beside
 * that of the rows, and then setField, append, isInclude and two diagnostic log records. Most
 * tests start from makeTable, which registers both definitions and gives the table the objects a
 * and b. An attribute is reached through setAttribute and attribute, through the index
 * kAttributeRow, or through getValue and setValue without an index, and all of these must meet in
 * one value. Where notifications matter, a recording handler collects them as texts, and take()
 * hands them over and starts afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kiv/data/variant.h"
#include "kiv/runtime/logcomponent.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/tablemodule.h"
#include "log_testkit.h"
#include "store_tablekit.h"

using kiv::BTable;
using kiv::data::Variant;
using Calls = std::vector<std::string>;

namespace {

// Ids under which the two definitions are registered. The four fields of this one are what the
// count of 4 in the first test refers to.
const wchar_t* const kAttributes = L"attrtest.Attributes";
const wchar_t* const kRows = L"attrtest.Rows";

// Runs once per makeTable, so registering the same ids again in one process has to succeed. A
// failed ASSERT leaves just this helper, and the calling test goes on.
void registerMetas() {
    ASSERT_TRUE(kivtest::registerFields(kAttributes, {{L"count", L"int32"},
                                                      {L"title", L"wstring"},
                                                      {L"code", L"string"},
                                                      {L"rate", L"double"}}));
    ASSERT_TRUE(kivtest::registerFields(kRows, {{L"n", L"int32"}, {L"s", L"wstring"}}));
}

// A table of the row meta definition with attributes; objects a and b.
void makeTable(BTable& table) {
    // The two setters below take ids, and an id that cannot be loaded is refused, so the
    // registration comes first.
    registerMetas();
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.setMetaDefine(kRows));
    ASSERT_TRUE(table.setAttrMetaDefine(kAttributes));
    // The order of the ids fixes the indexes: a is object 0 and b is object 1.
    ASSERT_TRUE(table.createByIdArray({"a", "b"}));
}

}  // namespace

TEST(TableAttributesTest, AttributeDefinitionLoadsAndGoes) {
    BTable table;
    makeTable(table);
    EXPECT_EQ(table.attrMetaId(), kAttributes);
    EXPECT_EQ(table.attrMetaDefine().count(), 4);
    // An id that cannot be loaded removes the definition.
    EXPECT_FALSE(table.setAttrMetaDefine(L"attrtest.Missing"));
    EXPECT_FALSE(table.attrMetaDefine().isValid());
    EXPECT_TRUE(table.attrMetaId().empty());
    // With the definition gone the name count is unknown, so the write fails.
    EXPECT_FALSE(table.setAttribute(L"count", Variant(1)));
    // Loads the definition again so that the next call has one to remove. Unlike the missing id
    // above, that removal counts as success.
    ASSERT_TRUE(table.setAttrMetaDefine(kAttributes));
    EXPECT_TRUE(table.setAttrMetaDefine(L""));
    EXPECT_FALSE(table.attrMetaDefine().isValid());
    // A table on which create() was not called refuses the definition, even though the id is
    // registered.
    EXPECT_FALSE(BTable().setAttrMetaDefine(kAttributes));
}

TEST(TableAttributesTest, SetAttributeConvertsOrInvalidates) {
    BTable table;
    makeTable(table);
    // The double is cut to the int32 type of the attribute, not rounded: 7.9 becomes 7.
    ASSERT_TRUE(table.setAttribute(L"count", Variant(7.9)));
    EXPECT_EQ(table.attribute(L"count").type(), kiv::type::TYPE_INT32);
    EXPECT_EQ(table.attribute(L"count").toInt32(), 7);
    // Nil is accepted and empties the attribute: its type turns to unknown instead of staying
    // int32 with a zero.
    ASSERT_TRUE(table.setAttribute(L"count", Variant::nil()));
    EXPECT_EQ(table.attribute(L"count").type(), kiv::type::TYPE_UNKNOW);
    // A value that does not convert leaves the zero value.
    ASSERT_TRUE(table.setAttribute(L"rate", Variant(1.5)));
    // The 1.5 written just before makes the reset visible: after the failed write the attribute
    // reads 0.0, not the old value, and is still a double.
    EXPECT_FALSE(table.setAttribute(L"rate", Variant(kiv::data::Record("r"))));
    EXPECT_EQ(table.attribute(L"rate").type(), kiv::type::TYPE_DOUBLE);
    EXPECT_EQ(table.attribute(L"rate").toDouble(), 0.0);
    EXPECT_FALSE(table.setAttribute(L"none", Variant(1)));
    // Compares addresses: an unknown name gives a reference to the shared nil object, not to a
    // fresh empty value.
    EXPECT_EQ(&table.attribute(L"none"), &Variant::nil());
}

TEST(TableAttributesTest, AttributeRowAndNamesShareOneValue) {
    BTable table;
    makeTable(table);
    kivtest::RecordingTableHandler handler;
    table.setEventHandler(&handler);
    // Written through the row index and read back by name alone; the title below goes the opposite
    // way.
    ASSERT_TRUE(table.setValue(BTable::kAttributeRow, L"count", 42));
    int count = 0;
    ASSERT_TRUE(table.getValue(L"count", count));
    EXPECT_EQ(count, 42);
    ASSERT_TRUE(table.setValue(L"title", L"标题"));
    std::wstring title;
    ASSERT_TRUE(table.getValue(BTable::kAttributeRow, L"title", title));
    EXPECT_EQ(title, L"标题");
    // Filled beforehand to show that a failed read leaves the caller's variable as it was.
    std::string code = "kept";
    // An int attribute does not read into a text.
    EXPECT_FALSE(table.getValue(L"count", code));
    EXPECT_EQ(code, "kept");
    kiv::BField field;
    ASSERT_TRUE(table.getValue(BTable::kAttributeRow, L"count", field));
    EXPECT_EQ(field.toInt32(), 42);
    // The field reports status 1 like a written cell, but its object id is empty, as no object
    // stands behind the attribute row.
    EXPECT_EQ(field.editStatus(), 1);
    EXPECT_TRUE(field.objectId().empty());
    EXPECT_FALSE(table.getValue(BTable::kAttributeRow, L"none", field));
    // A field value at the attribute row becomes the attribute's value.
    ASSERT_TRUE(table.getValue(0, L"n", field));
    // This write to object b is the one that the handler must report further down. It also
    // supplies the 5 that the field carries into count, replacing 42.
    ASSERT_TRUE(table.setValue(1, L"n", 5));
    ASSERT_TRUE(table.getValue(1, L"n", field));
    ASSERT_TRUE(table.setValue(BTable::kAttributeRow, L"count", field));
    EXPECT_EQ(table.attribute(L"count").toInt32(), 5);
    // Attribute writes tell the handler nothing.
    EXPECT_EQ(handler.take(), (Calls{"logModifyObject b n", "onValueChanged b n"}));

    // Read-only has to stop each way of writing: by row index, by name alone and with a field. The
    // 5 from before must survive all three.
    table.setReadOnly(true);
    EXPECT_FALSE(table.setValue(BTable::kAttributeRow, L"count", 1));
    EXPECT_FALSE(table.setValue(L"count", 1));
    EXPECT_FALSE(table.setValue(BTable::kAttributeRow, L"count", field));
    EXPECT_EQ(table.attribute(L"count").toInt32(), 5);
    // Locals are destroyed in reverse order, so the handler goes before the table. Detaching it
    // keeps the table from holding a pointer to a dead object.
    table.setEventHandler(nullptr);
    EXPECT_FALSE(BTable().setValue(L"count", 1));
}

TEST(TableAttributesTest, CopyFromTakesAttributesWithTheirValues) {
    BTable source;
    makeTable(source);
    ASSERT_TRUE(source.setValue(L"count", 3));
    // Created without any definition, so what the target shows after the copy must come from the
    // source.
    BTable target;
    ASSERT_TRUE(target.create(kiv::BTABLE_BASE));
    kivtest::RecordingTableHandler handler;
    target.setEventHandler(&handler);
    ASSERT_TRUE(target.copyFrom(source));
    EXPECT_EQ(handler.take(), (Calls{"clearLog", "onReset 0"}));
    EXPECT_EQ(target.attrMetaId(), kAttributes);
    EXPECT_EQ(target.attribute(L"count").toInt32(), 3);
    // The copy is its own.
    ASSERT_TRUE(source.setValue(L"count", 4));
    // Changing the source to 4 after the copy must not reach the target, which still holds 3.
    EXPECT_EQ(target.attribute(L"count").toInt32(), 3);

    // Has no attribute definition. Copying from it must therefore take away the one the target got
    // from the first copy.
    BTable plain;
    ASSERT_TRUE(plain.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(target.copyFrom(plain));
    EXPECT_EQ(handler.take(), (Calls{"clearLog", "onReset 0", "onChanged 3"}));
    EXPECT_FALSE(target.attrMetaDefine().isValid());
    target.setEventHandler(nullptr);

    // Brings definition and values back into a target that has just lost both; count is 4 by now
    // in the source.
    ASSERT_TRUE(target.copyAttributeFrom(source));
    EXPECT_EQ(target.attribute(L"count").toInt32(), 4);
    ASSERT_TRUE(target.copyAttributeFrom(plain));
    EXPECT_FALSE(target.attrMetaDefine().isValid());
    EXPECT_FALSE(BTable().copyAttributeFrom(source));
}

TEST(TableAttributesTest, SetFieldAppendsTypedFieldsWithDefaults) {
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.createByIdArray({"a"}));
    // The field x does not exist yet, so there is nothing to write to.
    EXPECT_FALSE(table.setValue(0, L"x", 1));
    ASSERT_TRUE(table.setField(L"x", L"int32", Variant(9), L""));
    // The text cannot become a double. The field is added all the same, with 0.0 as its default.
    ASSERT_TRUE(table.setField(L"y", L"double", Variant(L"not a number"), L"UI"));
    ASSERT_TRUE(table.setField(L"z", L"wstring", Variant::nil(), L"data"));
    // An unknown type name adds no field, which is why the count below stays at 3.
    EXPECT_FALSE(table.setField(L"w", L"nosuchtype", Variant(1), L""));
    EXPECT_EQ(table.fieldCount(), 3);
    // Indexes follow the order of adding: x is 0, y is 1, z is 2.
    EXPECT_EQ(table.fieldDefine(L"y").index(), 1);
    // Never written: the default value.
    int x = 0;
    ASSERT_TRUE(table.getValue(0, L"x", x));
    EXPECT_EQ(x, 9);
    EXPECT_EQ(table.fieldDefine(L"y").defaultValue().toDouble(), 0.0);
    // The last argument of setField decides this: y was added with UI and is kept out of the log,
    // while x is logged.
    EXPECT_FALSE(table.fieldDefine(L"y").define().needWriteLog());
    EXPECT_TRUE(table.fieldDefine(L"x").define().needWriteLog());
    EXPECT_EQ(table.fieldDefine(L"z").defaultValue().type(), kiv::type::TYPE_UNKNOW);

    // The same name replaces the field and drops its values.
    ASSERT_TRUE(table.setValue(0, L"x", 5));
    // The replaced field moves to the end: x leaves index 0 and comes back as 2, behind y and z.
    // The 5 written before is gone, so the read gives the new default d.
    ASSERT_TRUE(table.setField(L"x", L"wstring", Variant(L"d"), L""));
    EXPECT_EQ(table.fieldCount(), 3);
    EXPECT_EQ(table.fieldDefine(L"x").index(), 2);
    std::wstring text;
    ASSERT_TRUE(table.getValue(0, L"x", text));
    EXPECT_EQ(text, L"d");
    EXPECT_FALSE(BTable().setField(L"x", L"int32", Variant(1), L""));
}

TEST(TableAttributesTest, AppendTableCopiesObjectsOfTheSameMetaDefinition) {
    BTable target;
    makeTable(target);
    ASSERT_TRUE(target.setValue(0, L"n", 1));
    BTable source;
    makeTable(source);
    // Replaces the objects a and b of the source, so that b is now index 0 and c is index 1.
    ASSERT_TRUE(source.createByIdArray({"b", "c"}));
    ASSERT_TRUE(source.setValue(0, L"n", 20));
    ASSERT_TRUE(source.setValue(1, L"s", L"三"));
    kivtest::RecordingTableHandler handler;
    target.setEventHandler(&handler);
    ASSERT_TRUE(target.append(source));
    std::vector<std::string> ids;
    target.getIdArray(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
    int n = 0;
    ASSERT_TRUE(target.getValue(1, L"n", n));
    // Objects are matched by id, not by index: b is row 0 in the source and row 1 in the target.
    EXPECT_EQ(n, 20);
    std::wstring s;
    ASSERT_TRUE(target.getValue(2, L"s", s));
    EXPECT_EQ(s, L"三");
    ASSERT_TRUE(target.getValue(0, L"n", n));
    EXPECT_EQ(n, 1);
    // "b" was there already: its values are changes, only "c" is new.
    const Calls calls = handler.take();
    // Stops the test here if fewer than two calls were recorded, since the next lines index into
    // the list.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "logModifyObject b n");
    EXPECT_EQ(calls[1], "onValueChanged b n");
    // The remaining calls are searched, not compared one by one, so their order stays open.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onObjectAppended b"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "logNewObject c"), 1);

    // A read-only table passes every object over; another meta definition is refused.
    target.setReadOnly(true);
    // Skipping everything still counts as success; the silent handler shows that nothing was
    // written.
    EXPECT_TRUE(target.append(source));
    EXPECT_TRUE(handler.take().empty());
    target.setReadOnly(false);
    BTable other;
    ASSERT_TRUE(other.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(other.createByIdArray({"q"}));
    EXPECT_FALSE(target.append(other));
    EXPECT_FALSE(target.append(BTable()));
    EXPECT_EQ(target.count(), 3);
    target.setEventHandler(nullptr);
}

TEST(TableAttributesTest, IsIncludeAsksTheRegisteredMetaDefinition) {
    BTable table;
    makeTable(table);
    // Both definitions are fetched from the manager under the ids that makeTable registered.
    const kiv::BMetaDefine& rows = kiv::getMetaManager().getMetaDefine(kRows);
    const kiv::BMetaDefine& attributes = kiv::getMetaManager().getMetaDefine(kAttributes);
    EXPECT_TRUE(table.isInclude(rows));
    // Shares the field name of neither.
    EXPECT_FALSE(table.isInclude(attributes));
    EXPECT_FALSE(BTable().isInclude(rows));
}

TEST(TableAttributesTest, DiagnosticsWriteTheirRecords) {
    // Connected before the two calls below, so that the records they add are caught.
    kivtest::LogListener listener(kiv::Log::instance());
    ASSERT_TRUE(listener.connectAll());
    BTable::debuginfo(L"ignored");
    kiv::logTableModuleQuit();
    std::vector<std::wstring> tree, quit;
    for (const auto& event : listener.events) {
        // Other kinds of log events are left out, so the sizes checked below count added records
        // alone.
        if (event.kind != "add") continue;
        if (event.channel == L"btree") tree.push_back(event.text);
        if (event.channel == L"table debug") {
            quit.push_back(event.text);
            EXPECT_EQ(event.level, 3.0f);
        }
    }
    ASSERT_EQ(tree.size(), 1u);
    // rfind with start position 0 can match at the very beginning only, so this is a test for a
    // prefix. What follows the prefix is left open.
    EXPECT_EQ(tree[0].rfind(L"[bundles/kiv.runtime/table , 490] BTreeImpl对象数量", 0), 0u);
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_EQ(quit[0].rfind(L"[bundles/kiv.runtime/table , ", 0), 0u);
    // The ending has 14 characters, hence the 14. The number between prefix and ending is not
    // fixed.
    EXPECT_EQ(quit[0].substr(quit[0].size() - 14), L"] Quit Runtime");
}
