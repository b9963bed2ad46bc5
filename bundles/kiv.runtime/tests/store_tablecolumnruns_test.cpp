// A column of a table's binary form whose cells of the field's own kind are read in runs,
// broken by unset cells, cells of another kind and texts that are decoded at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/store/btable.h"
#include "store_tablekit.h"
#include "tableform_testkit.h"

using kiv::BTable;
using kiv::ByteArray;
using kivtest::appendInt;
using kivtest::appendText;
using kivtest::arrayOf;
using kivtest::Bytes;
using kivtest::formOf;

namespace {

// One cell of a column as a form holds it.
struct StoredCell {
    enum Kind { UNSET, NUMBER, SHORT_NUMBER, TEXT } kind;
    int number = 0;
    std::string text;
};

constexpr unsigned char kInt16 = 3;
constexpr unsigned char kInt32 = 5;

// A column's name and cells as a form holds them, each cell of the kind it fits.
void appendColumn(Bytes& form, const char* name, const std::vector<StoredCell>& cells) {
    appendText(form, name);
    for (const StoredCell& cell : cells) {
        switch (cell.kind) {
            case StoredCell::UNSET:
                form.push_back(0);
                break;
            case StoredCell::NUMBER:
                form.push_back(1);
                form.push_back(kInt32);
                appendInt(form, static_cast<uint32_t>(cell.number));
                break;
            case StoredCell::SHORT_NUMBER:
                form.push_back(1);
                form.push_back(kInt16);
                form.push_back(static_cast<unsigned char>(cell.number & 0xFF));
                form.push_back(static_cast<unsigned char>((cell.number >> 8) & 0xFF));
                break;
            case StoredCell::TEXT:
                form.push_back(1);
                form.push_back(static_cast<unsigned char>(kiv::type::TYPE_WSTR));
                appendText(form, cell.text);
                break;
        }
    }
}

// A form of one object per cell, the column "n" (int32) then "t" (wstring).
Bytes formOfCells(const std::vector<StoredCell>& numbers, const std::vector<StoredCell>& texts) {
    Bytes form;
    kivtest::appendObjectsHeader(form, numbers.size());
    appendInt(form, 2);
    appendColumn(form, "n", numbers);
    appendColumn(form, "t", texts);
    return form;
}

// Each row's number in the field `numbers` and text in `texts` (a null text: an empty one).
void expectRows(const BTable& table, const wchar_t* numbers, const int* expectedNumbers,
                const wchar_t* texts, const wchar_t* const* expectedTexts, int rows) {
    for (int row = 0; row < rows; ++row) {
        int number = -100;
        EXPECT_TRUE(table.getValue(row, numbers, number)) << row;
        EXPECT_EQ(number, expectedNumbers[row]) << row;
        std::wstring text = L"?";
        EXPECT_TRUE(table.getValue(row, texts, text)) << row;
        EXPECT_EQ(text, expectedTexts[row] != nullptr ? expectedTexts[row] : L"") << row;
    }
}

TEST(TableColumnRunsTest, CellsAroundTheBreaksOfARunReadAndWriteAsStored) {
    const StoredCell unset{StoredCell::UNSET};
    const std::vector<StoredCell> numbers = {{StoredCell::NUMBER, 1},
                                             {StoredCell::NUMBER, -2},
                                             unset,
                                             {StoredCell::SHORT_NUMBER, 300},
                                             {StoredCell::NUMBER, 4},
                                             {StoredCell::SHORT_NUMBER, -1},
                                             unset,
                                             {StoredCell::NUMBER, 7}};
    const std::vector<StoredCell> texts = {{StoredCell::TEXT, 0, "检修"},
                                           unset,
                                           {StoredCell::TEXT, 0, ""},
                                           {StoredCell::TEXT, 0,
                                            "a\xFF"
                                            "b"},
                                           {StoredCell::TEXT, 0, "泵站"},
                                           {StoredCell::TEXT, 0, std::string("x\0y", 3)},
                                           {StoredCell::TEXT, 0, "EQ-7"},
                                           unset};
    const int expectedNumbers[] = {1, -2, 0, 300, 4, -1, 0, 7};
    const wchar_t* const expectedTexts[] = {L"检修", nullptr, L"",     L"a\uFFFDb",
                                            L"泵站", L"x",    L"EQ-7", nullptr};

    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(kivtest::addStoreField(table, L"n", "int32"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"t", "wstring"));
    const Bytes stored = formOfCells(numbers, texts);
    ByteArray in = arrayOf(stored);
    ASSERT_TRUE(table.read(in, false));
    EXPECT_EQ(in.getPosition(), in.getLength());
    ASSERT_EQ(table.count(), 8);

    // Written again before any cell is read: the numbers of another kind as the field's, the
    // decoded texts as their texts, every other cell as it was stored.
    std::vector<StoredCell> writtenNumbers = numbers;
    writtenNumbers[3].kind = writtenNumbers[5].kind = StoredCell::NUMBER;
    std::vector<StoredCell> writtenTexts = texts;
    writtenTexts[3].text =
        "a\xEF\xBF\xBD"
        "b";
    writtenTexts[5].text = "x";
    EXPECT_EQ(formOf(table), formOfCells(writtenNumbers, writtenTexts));

    // Read (an unset cell as its field's empty value), then written again as before.
    expectRows(table, L"n", expectedNumbers, L"t", expectedTexts, 8);
    EXPECT_EQ(formOf(table), formOfCells(writtenNumbers, writtenTexts));
}

// A form listing its columns in another order than the table's fields, without one of them,
// with runs broken at the first and at the last row: every cell reads as stored, the field
// the form lacks as unset cells.
TEST(TableColumnRunsTest, ColumnsInAnotherOrderAndAFieldTheFormLacks) {
    const StoredCell unset{StoredCell::UNSET};
    const std::vector<StoredCell> numbers = {
        {StoredCell::NUMBER, 5}, unset, {StoredCell::NUMBER, 6}, {StoredCell::SHORT_NUMBER, -3}};
    const std::vector<StoredCell> texts = {{StoredCell::TEXT, 0, ""},
                                           {StoredCell::TEXT, 0, "阀门"},
                                           unset,
                                           {StoredCell::TEXT, 0, "EQ-1"}};
    Bytes stored;
    kivtest::appendObjectsHeader(stored, 4);
    appendInt(stored, 2);
    appendColumn(stored, "t", texts);
    appendColumn(stored, "n", numbers);

    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(kivtest::addStoreField(table, L"n", "int32"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"t", "wstring"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"x", "int32"));
    ByteArray in = arrayOf(stored);
    ASSERT_TRUE(table.read(in, true));
    ASSERT_EQ(table.count(), 4);

    // Written in the table's order: the short number as the field's kind, "x" all unset.
    std::vector<StoredCell> writtenNumbers = numbers;
    writtenNumbers[3].kind = StoredCell::NUMBER;
    Bytes written;
    kivtest::appendObjectsHeader(written, 4);
    appendInt(written, 3);
    appendColumn(written, "n", writtenNumbers);
    appendColumn(written, "t", texts);
    appendColumn(written, "x", std::vector<StoredCell>(4, unset));
    EXPECT_EQ(formOf(table), written);

    const int expectedNumbers[] = {5, 0, 6, -3};
    const wchar_t* const expectedTexts[] = {L"", L"阀门", L"", L"EQ-1"};
    expectRows(table, L"n", expectedNumbers, L"t", expectedTexts, 4);
    const int unlisted[] = {0, 0, 0, 0};
    expectRows(table, L"x", unlisted, L"t", expectedTexts, 4);
}

// Each cut of a column's run is refused and leaves the table as it was.
TEST(TableColumnRunsTest, AFormCutInsideARunIsRefused) {
    const std::vector<StoredCell> numbers(3, StoredCell{StoredCell::NUMBER, 9});
    const std::vector<StoredCell> texts(3, StoredCell{StoredCell::TEXT, 0, "阀门"});
    const Bytes stored = formOfCells(numbers, texts);
    BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(kivtest::addStoreField(table, L"n", "int32"));
    ASSERT_TRUE(kivtest::addStoreField(table, L"t", "wstring"));
    ASSERT_TRUE(table.resize(1));
    ASSERT_TRUE(table.setValue(0, L"n", 5));
    const Bytes before = formOf(table);
    // From the first cell of "n" on: the last text's terminator may be left off.
    const size_t textCell = 2 + 4 + std::string("阀门").size() + 1;
    const size_t firstCell = stored.size() - 3 * textCell - 6 - 3 * 6;
    for (size_t cut = firstCell; cut + 1 < stored.size(); ++cut) {
        ByteArray in = arrayOf(Bytes(stored.begin(), stored.begin() + cut));
        EXPECT_FALSE(table.read(in, false)) << cut;
        EXPECT_EQ(formOf(table), before) << cut;
    }
}

// Columns of each fixed width read their runs and write them back as stored, a bool's byte as 0
// or 1; a cut inside a run's last value is refused.
TEST(TableColumnRunsTest, FixedWidthColumnsOfEachWidthReadAndWriteAsStored) {
    struct Case {
        const char* type;
        kiv::type::DATA_TYPE kind;
        std::vector<Bytes> values;  // one per set cell, as stored
        std::vector<Bytes> written;
    };
    const Bytes doubleBytes = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};  // 1.5
    const std::vector<Case> cases = {
        {"bool", kiv::type::TYPE_BOOL, {{1}, {0}, {2}}, {{1}, {0}, {1}}},
        {"int16", kiv::type::TYPE_INT16, {{0x34, 0x12}, {0xFF, 0xFF}, {0, 0x80}}, {}},
        {"int64", kiv::type::TYPE_INT64, {Bytes(8, 0xAB), Bytes(8, 0), Bytes(8, 0x7F)}, {}},
        {"double", kiv::type::TYPE_DOUBLE, {doubleBytes, Bytes(8, 0), doubleBytes}, {}},
    };
    for (const Case& c : cases) {
        // Cells: set, unset, set, set.
        const auto formWith = [&c](const std::vector<Bytes>& values) {
            Bytes form;
            kivtest::appendObjectsHeader(form, 4);
            appendInt(form, 1);
            appendText(form, "v");
            for (size_t i = 0, next = 0; i < 4; ++i) {
                if (i == 1) {
                    form.push_back(0);
                    continue;
                }
                form.push_back(1);
                form.push_back(static_cast<unsigned char>(c.kind));
                form.insert(form.end(), values[next].begin(), values[next].end());
                ++next;
            }
            return form;
        };
        const Bytes stored = formWith(c.values);
        BTable table;
        ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
        ASSERT_TRUE(kivtest::addStoreField(table, L"v", c.type));
        ByteArray in = arrayOf(stored);
        ASSERT_TRUE(table.read(in, false)) << c.type;
        EXPECT_EQ(in.getPosition(), in.getLength()) << c.type;
        ASSERT_EQ(table.count(), 4) << c.type;
        EXPECT_EQ(formOf(table), formWith(c.written.empty() ? c.values : c.written)) << c.type;
        for (size_t cut = stored.size() - c.values.back().size(); cut < stored.size(); ++cut) {
            BTable cutTable;
            ASSERT_TRUE(cutTable.create(kiv::BTABLE_BASE));
            ASSERT_TRUE(kivtest::addStoreField(cutTable, L"v", c.type));
            ByteArray part = arrayOf(Bytes(stored.begin(), stored.begin() + cut));
            EXPECT_FALSE(cutTable.read(part, false)) << c.type << " " << cut;
        }
    }
    BTable flags;
    ASSERT_TRUE(flags.create(kiv::BTABLE_BASE));
    ASSERT_TRUE(kivtest::addStoreField(flags, L"v", "bool"));
    Bytes form;
    kivtest::appendObjectsHeader(form, 1);
    appendInt(form, 1);
    appendText(form, "v");
    form.insert(form.end(), {1, static_cast<unsigned char>(kiv::type::TYPE_BOOL), 0x40});
    ByteArray in = arrayOf(form);
    ASSERT_TRUE(flags.read(in, false));
    bool flag = false;
    EXPECT_TRUE(flags.getValue(0, L"v", flag));
    EXPECT_TRUE(flag);
}

}  // namespace
