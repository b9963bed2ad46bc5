/*
 * Checks how format definitions for table fields are loaded, picked by table key and turned into
 * text. The fixture writes definition files into a temporary folder that an alias makes reachable
 * as a resource, and fills two small tables whose fields are formatted. Each test loads a file
 * before it formats, and a later load replaces the formats of the one before. The last test goes
 * through a cache host, which remembers the table key between calls.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "cachehost.h"
#include "grid3testing.h"
#include "kiv.grid3/data/fieldformat.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/tablemetametadefine.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::data::Record;

// One table entry of a definition file: its keyword and its field patterns.
struct Entry {
    // An empty keyword stands for the default entry. An entry without fields still counts as the
    // table's own.
    const char* table;
    std::initializer_list<std::pair<const char*, const wchar_t*>> fields;
};

// A second table type, with a Chinese id: "no" int32.
const std::wstring& otherMeta() {
    // The static runs the definition once per process, however many tests ask for the id.
    static const std::wstring id = grid3test::defineOneFieldMeta(L"表格.乙", L"no", L"int32");
    return id;
}

class FieldFormatTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        kiv::appendResourceAlias(L"g3fmt", kiv::toWString(folder.path()));
        ASSERT_TRUE(items.create(kiv::BTABLE_BASE));
        ASSERT_TRUE(items.setMetaDefine(grid3test::itemMeta()));
        ASSERT_TRUE(items.createByIdArray({"r1"}));
        // The "name" of r1 is left without a value; the test of unset values relies on that.
        items.setValue(0, L"no", 5);
        items.setValue(0, L"price", 2.5);
        items.setValue(0, L"grade", std::wstring(L"2"));
        ASSERT_TRUE(others.create(kiv::BTABLE_BASE));
        ASSERT_TRUE(others.setMetaDefine(otherMeta()));
        ASSERT_TRUE(others.createByIdArray({"o1"}));
        others.setValue(0, L"no", 7);
    }

    // Writes the entries as a definition file; its resource name.
    std::wstring writeFile(const std::string& name, std::initializer_list<Entry> entries) {
        Record root("formats");
        for (const Entry& entry : entries) {
            // push() adds a new entry even if the keyword is already there, which lets a test
            // write two entries with the same key.
            Record& table = root.push(entry.table);
            for (const auto& field : entry.fields) {
                table.setValueByName(field.first, std::wstring(field.second));
            }
        }
        // EXPECT_TRUE is used because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(root.writeToRecordFile(folder.wfile(name)));
        return L":g3fmt/" + kiv::toWString(name);
    }

    kiv::BField itemField(const wchar_t* name) {
        kiv::BField field;
        EXPECT_TRUE(items.getValue(0, name, field));
        return field;
    }

    std::wstring formatted(const FieldFormat& formats, const std::string& table,
                           const kiv::BField& field) {
        // The start text would show up in a comparison if format() left its output untouched.
        std::wstring text = L"unchanged";
        formats.format(table, field, text);
        return text;
    }

    kivtest::TempDir folder;
    kiv::BTable items;
    kiv::BTable others;
    const std::string itemKey = "grid3test.item";
};

TEST_F(FieldFormatTest, TheDefaultEntryServesTablesWithoutTheirOwn) {
    FieldFormat formats;
    ASSERT_TRUE(formats.load(
        writeFile("a.rec", {{"grid3test.nothing", {}}, {"", {{"no", L"默认{1:%d}"}}}})));
    EXPECT_EQ(formatted(formats, itemKey, itemField(L"no")), L"默认5");
    // The same field gives another text under another key: the key passed in picks the entry. The
    // empty entry of this table shuts out the default one, so the result is "5" and not "默认5".
    EXPECT_EQ(formatted(formats, "grid3test.nothing", itemField(L"no")), L"5");
}

TEST_F(FieldFormatTest, ATableEntryWithoutTheFieldTakesTheTypesText) {
    FieldFormat formats;
    ASSERT_TRUE(formats.load(writeFile(
        "b.rec", {{"", {{"no", L"D{1:%d}"}}}, {"grid3test.item", {{"price", L"P{1:%.1f}"}}}})));
    // The default entry does have a pattern for "no", but it does not fill gaps in a table's own
    // entry: the result is "5", not "D5".
    EXPECT_EQ(formatted(formats, itemKey, itemField(L"no")), L"5");
    EXPECT_EQ(formatted(formats, itemKey, itemField(L"price")), L"P2.5");
}

TEST_F(FieldFormatTest, TheFirstEntryOfAKeyWins) {
    FieldFormat formats;
    ASSERT_TRUE(formats.load(
        writeFile("c.rec", {{"grid3test.item", {{"no", L"A{1:%d}"}}},
                            {"grid3test.item", {{"no", L"B{1:%d}"}, {"price", L"B"}}}})));
    EXPECT_EQ(formatted(formats, itemKey, itemField(L"no")), L"A5");
    // Entries with one key are not merged. The price pattern stands only in the second entry, so
    // the plain 2.5 comes out.
    EXPECT_EQ(formatted(formats, itemKey, itemField(L"price")), L"2.5");
}

TEST_F(FieldFormatTest, EnumerationsAndUnsetValuesBypassTheDefinitions) {
    FieldFormat formats;
    ASSERT_TRUE(
        formats.load(writeFile("d.rec", {{"", {{"grade", L"G{1:%d}"}, {"name", L"N{1:%ls}"}}}})));
    // The stored "2" is shown by its label "B"; the "G" pattern is not applied.
    EXPECT_EQ(formatted(formats, itemKey, itemField(L"grade")), L"B");
    const kiv::BField unset = itemField(L"name");
    ASSERT_FALSE(unset.isValueValid());
    std::wstring own;
    // The expected text is asked from the field's type, so the test does not fix what an unset
    // value looks like.
    unset.metameta().toString(unset, own);
    EXPECT_EQ(formatted(formats, itemKey, unset), own);
}

TEST_F(FieldFormatTest, MissingOrForeignFilesAreLoggedOnceAnEmptyPathNever) {
    FieldFormat formats;
    ASSERT_TRUE(formats.load(writeFile("e.rec", {{"", {{"no", L"X{1:%d}"}}}})));
    int before = grid3test::logCount(L"format");
    EXPECT_FALSE(formats.load(L":g3fmt/none.rec"));
    // The path is kept even though the load failed.
    EXPECT_EQ(formats.path(), L":g3fmt/none.rec");
    EXPECT_EQ(formats.tableCount(), 0u);  // the first file's formats are gone
    auto texts = grid3test::logTextsSince(L"format", before);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"] 找不到格式定义文件::g3fmt/none.rec"), std::wstring::npos);

    // A real file outside the aliases, and one reached by climbing out of one.
    for (const std::wstring& path : {folder.wfile("e.rec"), std::wstring(L":g3fmt/../e.rec")}) {
        // The count is taken again for each path, so each refusal must log exactly one text of its
        // own.
        before = grid3test::logCount(L"format");
        EXPECT_FALSE(formats.load(path));
        EXPECT_EQ(grid3test::logTextsSince(L"format", before).size(), 1u);
    }

    // An empty path also fails to load and clears the path, but it logs nothing.
    before = grid3test::logCount(L"format");
    EXPECT_FALSE(formats.load(L""));
    EXPECT_TRUE(formats.path().empty());
    EXPECT_TRUE(grid3test::logTextsSince(L"format", before).empty());
}

TEST_F(FieldFormatTest, TheTableKeyStaysWithTheFirstTableFormatted) {
    grid3test::CacheHost host;
    ASSERT_TRUE(host.fieldFormats.load(
        writeFile("f.rec", {{"表格.乙", {{"no", L"乙{1:%d}"}}}, {"", {{"no", L"默认{1:%d}"}}}})));
    kiv::BField other;
    ASSERT_TRUE(others.getValue(0, L"no", other));
    std::wstring text;
    ASSERT_TRUE(host.fieldText(other, text));
    EXPECT_EQ(text, L"乙7");  // a Chinese table key matches
    EXPECT_EQ(host.tableKey, "表格.乙");
    kiv::BField item = itemField(L"no");
    ASSERT_TRUE(host.fieldText(item, text));
    // The key was set by the first call and is not taken again, so the item's 5 runs through the
    // pattern of the other table.
    EXPECT_EQ(text, L"乙5");  // still the first table's entry
    // With an empty key the next call takes it from its own field. The item table has no entry in
    // this file, so the default pattern applies.
    host.tableKey.clear();
    ASSERT_TRUE(host.fieldText(item, text));
    EXPECT_EQ(text, L"默认5");
    EXPECT_EQ(host.formatAsks, 0);
}

}  // namespace
