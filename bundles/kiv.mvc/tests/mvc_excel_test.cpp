// The spreadsheet component on workbooks written by another program (openpyxl): every sheet
// with its cells by position, numbers with type 2 and texts with type 1; files it cannot read
// leave the record empty and answer the failure.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "kiv.mvc/imodel.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "kivtest/pythonscript.h"
#include "kivtest/tempdir.h"
#include "mvctesting.h"

namespace {

using kiv::data::Record;

// Gives every test a fresh spreadsheet component and a temporary directory of its own, so that a
// workbook left open or a file written by one test cannot reach another.
class MvcExcel : public mvctest::MvcTest {
protected:
    // The base SetUp runs first because make belongs to it. A failed ASSERT here makes the test
    // framework skip the test body, so the tests can use excel without checking it.
    void SetUp() override {
        MvcTest::SetUp();
        excel = make("kiv.mvc.Excel");
        ASSERT_NE(kiv::mvc::IExcel::cast(excel), nullptr);
    }
    // Calls the operation by its name with the full wide path of a file in the temporary
    // directory. Taking the name as a parameter lets the tests run readWorkbook and readSheet
    // through the same checks.
    kiv::RESULT read(const char* operation, const std::string& name, Record& out) {
        std::wstring source = dir.wfile(name);
        return kivtest::call(excel, operation, source, out);
    }

    kivtest::TempDir dir;
    kiv::IComponent* excel = nullptr;
};

// Reads one key and reports a missing or unconvertible one by name. ASSERT cannot be used in a
// function that returns a value, so the test goes on with a zero or empty Value. A later
// comparison with 0 may then pass, but the failure is already recorded.
template <class Value>
Value excelKey(const Record& record, const char* key) {
    Value value{};
    EXPECT_TRUE(record.getValueByName(key, value)) << key;
    return value;
}

// The tests below meet 0 for an empty cell, 1 for text, 2 for a number, 3 for a truth value and 4
// for a date.
int excelCellType(const Record& cell) {
    return excelKey<int>(cell, "cellType");
}

TEST_F(MvcExcel, ReadsEverySheetWithItsCellsByPosition) {
    kivtest::python(
        "import openpyxl, datetime, sys\n"
        "book = openpyxl.Workbook()\n"
        "types = book.active\n"
        "types.title = '元元模型定义'\n"
        "types['A1'] = '名称'\n"
        "types['A2'] = '文本'\n"
        "types['C2'] = 'wstring'\n"
        "types['F2'] = 7.9\n"
        "form = book.create_sheet('订单')\n"
        "form['E1'] = ' order '\n"
        "form['G1'] = 't_order'\n"
        "form['B3'] = True\n"
        "form['C3'] = datetime.datetime(2024, 3, 5)\n"
        "form['A5'] = '合并'\n"
        "form.merge_cells('A5:C6')\n"
        "book.save('" +
        dir.file("book.xlsx") + "')\n");
    Record out("workbook");
    ASSERT_EQ(read("readWorkbook", "book.xlsx", out), kiv::RESULT_OK);
    ASSERT_EQ(out.count(), 2u);

    const Record& types = out.const_at(0);
    EXPECT_EQ(excelKey<std::wstring>(types, "sheetName"), L"元元模型定义");
    // rowEnd lies one past the last row index: rows 0 and 1 give 2, which is also the number of
    // row records.
    EXPECT_EQ(excelKey<int>(types, "rowEnd"), 2);
    EXPECT_EQ(excelKey<int>(types, "rowStart"), 0);
    EXPECT_EQ(excelKey<int>(types, "colStart"), 0);
    ASSERT_EQ(types.count(), 2u);
    const Record& typeRow = types.const_at(1);
    EXPECT_EQ(typeRow.keyword(), "row");
    // Spreadsheet row 2 has cells in columns A, C and F. F has index 5, so the row is filled up to
    // six cells and the index of a cell record equals its column.
    ASSERT_EQ(typeRow.count(), 6u);
    EXPECT_EQ(excelCellType(typeRow.const_at(0)), 1);
    EXPECT_EQ(excelKey<std::wstring>(typeRow.const_at(0), "value"), L"文本");
    EXPECT_EQ(excelCellType(typeRow.const_at(1)), 0);
    // An empty cell, here B2, has no value key at all; it does not carry an empty text.
    EXPECT_FALSE(typeRow.const_at(1).getValueByName("value").isValid());
    EXPECT_EQ(excelCellType(typeRow.const_at(5)), 2);
    EXPECT_EQ(excelKey<double>(typeRow.const_at(5), "value"), 7.9);

    // Row 0 has cells only in columns 4 and 6: the columns before them are there, empty.
    const Record& form = out.const_at(1);
    EXPECT_EQ(excelKey<std::wstring>(form, "sheetName"), L"订单");
    // The merged block A5:C6 reaches into spreadsheet row 6, yet the sheet ends after row index 4:
    // its second row adds no row record.
    EXPECT_EQ(excelKey<int>(form, "rowEnd"), 5);
    ASSERT_EQ(form.count(), 5u);
    const Record& head = form.const_at(0);
    ASSERT_EQ(head.count(), 7u);
    EXPECT_EQ(head.const_at(4).keyword(), "col");
    EXPECT_EQ(excelKey<int>(head.const_at(4), "colIndex"), 4);
    // The blanks around the text must survive the read.
    EXPECT_EQ(excelKey<std::wstring>(head.const_at(4), "value"), L" order ");
    EXPECT_EQ(excelKey<std::wstring>(head.const_at(6), "value"), L"t_order");
    // Spreadsheet row 2 has no cells but still gets a record, without children. Were it dropped,
    // row 3 would no longer be found at index 2.
    EXPECT_EQ(form.const_at(1).count(), 0u);
    const Record& third = form.const_at(2);
    ASSERT_EQ(third.count(), 3u);
    EXPECT_EQ(excelCellType(third.const_at(1)), 3);
    EXPECT_TRUE(excelKey<bool>(third.const_at(1), "value"));
    EXPECT_EQ(excelCellType(third.const_at(2)), 4);
    // A date cell is checked by its parts, since it comes as year, month and day keys.
    EXPECT_EQ(excelKey<int>(third.const_at(2), "year"), 2024);
    EXPECT_EQ(excelKey<int>(third.const_at(2), "month"), 3);
    EXPECT_EQ(excelKey<int>(third.const_at(2), "day"), 5);
    const Record& merged = form.const_at(4).const_at(0);
    // The top left cell of a merged block carries its size: A to C is a width of 3, rows 5 to 6 a
    // height of 2.
    EXPECT_EQ(excelKey<int>(merged, "width"), 3);
    EXPECT_EQ(excelKey<int>(merged, "height"), 2);

    // The other read gives the same record; nothing stays open.
    Record again("workbook");
    ASSERT_EQ(read("readSheet", "book.xlsx", again), kiv::RESULT_OK);
    EXPECT_TRUE(Record::compare(again, out));
    // Closing answers OK after two reads; the test below expects the same after reads that all
    // failed.
    EXPECT_EQ(kivtest::call(excel, "closeWorkbook"), kiv::RESULT_OK);
}

TEST_F(MvcExcel, AFileItCannotReadLeavesTheRecordEmpty) {
    std::ofstream(dir.file("data.csv")) << "a,b\n";
    // The ofstream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it. The name and the first two letters look like a workbook, so the
    // failure has to come from opening the contents.
    std::ofstream(dir.file("broken.xlsx")) << "PK not a zip";
    // A file that does not exist has a result of its own, while one that exists but cannot be read
    // as a workbook answers RESULT_NONE.
    const struct {
        const char* file;
        kiv::RESULT result;
    } cases[] = {
        {"missing.xlsx", static_cast<kiv::RESULT>(37)},
        {"data.csv", kiv::RESULT_NONE},
        {"broken.xlsx", kiv::RESULT_NONE},
    };
    for (const auto& c : cases) {
        for (const char* operation : {"readWorkbook", "readSheet"}) {
            // The record starts with a property and a child, so that a read that cleared it can be
            // told from one that never touched it. It is parsed anew for every operation, as the
            // previous read has emptied it.
            std::unique_ptr<Record> out =
                mvctest::parsedRecord("r{ string kept=\"x\"; c{ int32 n=1; } }");
            EXPECT_EQ(read(operation, c.file, *out), c.result) << c.file << " " << operation;
            EXPECT_EQ(out->count(), 0u) << c.file << " " << operation;
            EXPECT_FALSE(out->getValueByName("kept").isValueValid()) << c.file;
        }
    }
    EXPECT_EQ(kivtest::call(excel, "closeWorkbook"), kiv::RESULT_OK);
}

}  // namespace
