#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/store/btable.h"
#include "store_tablekit.h"

using kiv::BTable;
using kiv::ByteArray;
using Bytes = std::vector<unsigned char>;
using Calls = std::vector<std::string>;

namespace {

const wchar_t* const kAttr = L"datatest.Attr";
const wchar_t* const kRows = L"datatest.Rows";

void registerMetas() {
    ASSERT_TRUE(kivtest::registerValueType(L"datatest_table", "table"));
    ASSERT_TRUE(kivtest::registerFields(kAttr, {{L"count", L"int32"}, {L"title", L"wstring"}}));
    ASSERT_TRUE(kivtest::registerFields(
        kRows, {{L"n", L"int32"}, {L"s", L"string"}, {L"t", L"datatest_table"}}));
}

Bytes bytesOf(const ByteArray& b) {
    return Bytes(b.getBuffer(), b.getBuffer() + b.getLength());
}

ByteArray arrayOf(const Bytes& bytes) {
    ByteArray b;
    b.create(bytes.data(), static_cast<unsigned>(bytes.size()));
    return b;
}

Bytes formOf(const BTable& table) {
    ByteArray out;
    EXPECT_TRUE(table.write(out));
    return bytesOf(out);
}

void appendInt(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void appendText(Bytes& out, const std::string& text) {
    appendInt(out, static_cast<uint32_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void appendBytes(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// An empty table of the rows and attribute definitions, without objects.
void makeEmpty(BTable& table) {
    registerMetas();
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(table.setMetaDefine(kRows));
    ASSERT_TRUE(table.setAttrMetaDefine(kAttr));
}

// Name and title not ASCII, a text with a NUL inside, a nested table in b's cell t.
void makeTable(BTable& table) {
    makeEmpty(table);
    table.setName(L"表");
    ASSERT_TRUE(table.setValue(L"count", 5));
    ASSERT_TRUE(table.setValue(L"title", L"ä"));
    ASSERT_TRUE(table.createByIdArray({"a", "b"}));
    ASSERT_TRUE(table.setObjectInformation(1, 0xA0B0C0D0));
    ASSERT_TRUE(table.setValue(0, L"n", 7));
    ASSERT_TRUE(table.setValue(0, L"s", std::string("x\0y", 3)));
    BTable inner;
    ASSERT_TRUE(inner.create(kiv::BTABLE_BASE));
    inner.setName(L"in");
    ASSERT_TRUE(table.setValue(1, L"t", inner));
}

Bytes golden() {
    Bytes out;
    appendInt(out, 20160616);
    appendText(out, "表");
    appendText(out, "datatest.Attr");
    appendInt(out, 2);
    appendText(out, "count");
    appendBytes(out, {1, 5, 5, 0, 0, 0});
    appendText(out, "title");
    appendBytes(out, {1, 12});
    appendText(out, "ä");
    appendText(out, "datatest.Rows");
    appendInt(out, 2);
    appendText(out, "a");
    appendInt(out, 0);
    appendText(out, "b");
    appendInt(out, 0xA0B0C0D0);
    appendInt(out, 3);
    appendText(out, "n");
    appendBytes(out, {1, 5, 7, 0, 0, 0, 0});
    appendText(out, "s");
    // The text ends at its first NUL.
    appendBytes(out, {1, 11});
    appendText(out, "x");
    out.push_back(0);
    appendText(out, "t");
    appendBytes(out, {0, 1, 18});
    appendInt(out, 20160616);
    appendText(out, "in");
    appendText(out, "");
    appendText(out, "");
    appendInt(out, 0);
    appendInt(out, 0);
    return out;
}

}  // namespace

TEST(TableDataTest, GoldenFormWithAttributesObjectsAndANestedTable) {
    BTable table;
    makeTable(table);
    EXPECT_EQ(formOf(table), golden());

    ByteArray in = arrayOf(golden());
    BTable back;
    ASSERT_TRUE(back.read(in, false));
    EXPECT_EQ(in.getPosition(), in.getLength());
    EXPECT_EQ(back.name(), L"表");
    EXPECT_EQ(back.attrMetaId(), kAttr);
    EXPECT_EQ(back.attribute(L"count").toInt32(), 5);
    std::wstring title;
    ASSERT_TRUE(back.getValue(L"title", title));
    EXPECT_EQ(title, L"ä");
    BTable nested;
    ASSERT_TRUE(back.getValue(1, L"t", nested));
    EXPECT_EQ(nested.name(), L"in");
    EXPECT_EQ(formOf(back), golden());
}

TEST(TableDataTest, ReadKeepsTheAttributesWhenTheFormHasNone) {
    BTable table;
    makeTable(table);
    BTable plain;
    ASSERT_TRUE(plain.create(kiv::BTABLE_BASE));
    ByteArray in = arrayOf(formOf(plain));
    ASSERT_TRUE(table.read(in, true));
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.attribute(L"count").toInt32(), 5);
}

TEST(TableDataTest, AttributeValuesOfAnotherKindAreDropped) {
    Bytes form;
    appendInt(form, 20160616);
    appendText(form, "");
    appendText(form, "datatest.Attr");
    appendInt(form, 2);
    appendText(form, "count");
    appendBytes(form, {1, 9, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F});  // a double
    appendText(form, "title");
    form.push_back(0);  // no value
    appendText(form, "");
    appendInt(form, 0);
    appendInt(form, 0);
    BTable table;
    makeEmpty(table);
    ByteArray in = arrayOf(form);
    ASSERT_TRUE(table.read(in, false));
    EXPECT_EQ(table.attribute(L"count").type(), kiv::type::TYPE_UNKNOW);

    // An attribute the definition lacks is refused.
    Bytes unknown = form;
    unknown[unknown.size() - 40] = 'C';  // "count" becomes "Count"
    ByteArray bad = arrayOf(unknown);
    BTable other;
    makeEmpty(other);
    EXPECT_FALSE(other.read(bad, true));
}

TEST(TableDataTest, ReadDataReloadsATableOfTheSameDefinition) {
    BTable source;
    makeTable(source);
    BTable table;
    makeEmpty(table);
    table.setName(L"mine");
    ASSERT_TRUE(table.createByIdArray({"old"}));
    kivtest::RecordingTableHandler handler;
    table.setEventHandler(&handler);
    ByteArray in = arrayOf(golden());
    ASSERT_TRUE(table.readData(in, false));
    EXPECT_EQ(handler.take(), (Calls{"clearLog", "onReset 0", "onChanged 1"}));
    EXPECT_EQ(table.name(), L"mine");
    EXPECT_EQ(table.objectIndex("old"), -1);
    EXPECT_EQ(table.objectIndex("b"), 1);
    EXPECT_EQ(table.attribute(L"count").toInt32(), 5);

    // Another record meta id: refused, the table stays.
    BTable foreign;
    ASSERT_TRUE(foreign.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(foreign.createByIdArray({"f"}));
    ByteArray other = arrayOf(formOf(foreign));
    const Bytes before = formOf(table);
    EXPECT_FALSE(table.readData(other, true));
    EXPECT_EQ(formOf(table), before);
    EXPECT_TRUE(handler.take().empty());
    table.setEventHandler(nullptr);

    // Without an attribute definition the first pass skips; the form's definition is loaded.
    BTable bare;
    registerMetas();
    ASSERT_TRUE(bare.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(bare.setMetaDefine(kRows));
    ByteArray again = arrayOf(golden());
    ASSERT_TRUE(bare.readData(again, false));
    EXPECT_EQ(bare.attrMetaId(), kAttr);
    EXPECT_EQ(bare.count(), 2);
}

// A reload needs every stored attribute in the table's present attribute definition as well as
// in the form's; a full read only in the form's.
TEST(TableDataTest, ReloadsRefuseAttributesTheTableDoesNotHave) {
    registerMetas();
    ASSERT_TRUE(kivtest::registerFields(L"datatest.CountOnly", {{L"count", L"int32"}}));
    for (int mode = 0; mode < 3; ++mode) {
        BTable table;
        ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
        ASSERT_TRUE(table.setMetaDefine(kRows));
        ASSERT_TRUE(table.setAttrMetaDefine(L"datatest.CountOnly"));
        ASSERT_TRUE(table.setValue(L"count", 9));
        ASSERT_TRUE(table.createByIdArray({"kept"}));
        const Bytes before = formOf(table);
        ByteArray in = arrayOf(golden());
        if (mode == 0) {
            ASSERT_TRUE(table.read(in, false));
            EXPECT_EQ(table.attrMetaId(), kAttr);
            EXPECT_EQ(table.attribute(L"count").toInt32(), 5);
            continue;
        }
        EXPECT_FALSE(mode == 1 ? table.readData(in, false) : table.appendData(in, false)) << mode;
        EXPECT_EQ(formOf(table), before) << mode;
    }
}

TEST(TableDataTest, AppendDataAddsObjectsUnderNewIdsAndKeepsTheOldOnes) {
    BTable table;
    makeEmpty(table);
    ASSERT_TRUE(table.createByIdArray({"p", "q", "r"}));
    ASSERT_TRUE(table.setValue(2, L"n", 30));
    ASSERT_TRUE(table.setObjectInformation(2, 9));
    kivtest::RecordingTableHandler handler;
    table.setEventHandler(&handler);
    ByteArray in = arrayOf(golden());
    ASSERT_TRUE(table.appendData(in, false));
    ASSERT_EQ(table.count(), 5);
    EXPECT_EQ(table.objectId(0), "p");
    EXPECT_EQ(table.objectId(2), "r");
    int n = 0;
    ASSERT_TRUE(table.getValue(2, L"n", n));
    EXPECT_EQ(n, 30);
    unsigned information = 0;
    ASSERT_TRUE(table.getObjectInformation(2, information));
    EXPECT_EQ(information, 9u);
    ASSERT_TRUE(table.getObjectInformation(4, information));
    EXPECT_EQ(information, 0xA0B0C0D0u);
    ASSERT_TRUE(table.getValue(3, L"n", n));
    EXPECT_EQ(n, 7);
    EXPECT_NE(table.objectId(3), "a");
    EXPECT_NE(table.objectId(4), "b");
    EXPECT_EQ(handler.take(), (Calls{"logNewObject " + table.objectId(3),
                                     "logNewObject " + table.objectId(4), "onChanged 2"}));
    // The same form again: stored ids never clash, the table grows.
    ByteArray twice = arrayOf(golden());
    ASSERT_TRUE(table.appendData(twice, false));
    EXPECT_EQ(table.count(), 7);
    table.setEventHandler(nullptr);
    EXPECT_FALSE(BTable().appendData(in, false));
}

TEST(TableDataTest, TruncationAtEveryOffsetFailsAndKeepsTheTable) {
    const Bytes form = golden();
    BTable table;
    makeEmpty(table);
    table.setName(L"keep");
    ASSERT_TRUE(table.createByIdArray({"k"}));
    ASSERT_TRUE(table.setValue(0, L"n", 1));
    ASSERT_TRUE(table.setValue(L"count", 2));
    const Bytes before = formOf(table);
    for (size_t cut = 0; cut < form.size(); ++cut) {
        const Bytes part(form.begin(), form.begin() + cut);
        ByteArray forRead = arrayOf(part);
        EXPECT_FALSE(table.read(forRead, true)) << cut;
        ByteArray forReload = arrayOf(part);
        EXPECT_FALSE(table.readData(forReload, true)) << cut;
        ByteArray forAppend = arrayOf(part);
        EXPECT_FALSE(table.appendData(forAppend, true)) << cut;
    }
    EXPECT_EQ(formOf(table), before);
}
