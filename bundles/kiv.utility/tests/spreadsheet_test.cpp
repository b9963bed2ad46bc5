// The spreadsheet component with real files: export and import round trips, our files read
// by openpyxl, fixtures made by openpyxl and xlwt, and the import caps.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QString>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "kiv/base/datetime.h"
#include "kivtest/pythonscript.h"
#include "kivtest/tempdir.h"
#include "utility_testsupport.h"

namespace {

namespace fs = std::filesystem;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kivtest::call;
using kivtest::python;

// Counts child records, not the sheet's own indices. The two agree only when each position has a
// record; in a sparse import the fourth line may have rowIndex 999. For a tree made by columns,
// line picks the column and cell the record within it.
Record& cellOf(Record& book, unsigned sheet, unsigned line, unsigned cell) {
    return book.at(sheet).at(line).at(cell);
}

// A missing key fails the test but does not stop it, and the caller goes on with a zero or empty
// value. The key in the message tells which lookup failed.
template <class Value>
Value valueOf(const Record& record, const char* key) {
    Value value{};
    EXPECT_TRUE(record.getValueByName(key, value)) << key;
    return value;
}

// Looking up an absent key yields a value of type TYPE_UNKNOW, which tells it apart from a key
// holding zero or an empty string.
bool has(const Record& record, const char* key) {
    return record.getValueByName(key).type() != kiv::type::TYPE_UNKNOW;
}

class Spreadsheets : public utilitytest::UtilityBundleTest {
protected:
    void SetUp() override {
        UtilityBundleTest::SetUp();
        // The component is made anew for each test, since gtest builds a fresh fixture object
        // every time. The same holds for temp, so file names may repeat between tests.
        excel = make("kiv.utility.ExcelUtil");
        ASSERT_NE(excel, nullptr);
    }
    // The procedure name selects whether the tree is built by rows or by columns. With asText,
    // values come back as display strings; without it they keep their types.
    kiv::RESULT importFile(const std::string& name, bool asText, Record& out,
                           const char* procedure = "importByRows") {
        std::wstring path = temp.wfile(name);
        return call(excel, procedure, path, asText, out);
    }
    kiv::RESULT exportFile(const std::string& name, Record& data,
                           const char* procedure = "exportByRows") {
        // The path gets a named variable because it is passed on as a procedure argument, as are
        // the flag and the tree.
        std::wstring path = temp.wfile(name);
        return call(excel, procedure, path, data);
    }
    std::string file(const std::string& name) const { return temp.file(name); }

    kivtest::TempDir temp;
    kiv::IComponent* excel = nullptr;
};

// One sheet: row 0 with a text, a number, a bool and a date; a 2 x 3 merge at row 1; a styled
// cell with a custom format; a 1x1 merge; a cell without its index.
void fillSampleBook(Record& book) {
    Record& sheet = book.push("workSheet");
    sheet.setValueByName("sheetName", std::wstring(L"数据"), true);
    Record& row0 = sheet.push("row");
    // The setters return the record itself, which is what allows the chained calls in this
    // function.
    row0.setValueByName("rowIndex", 0, true).setValueByName("rowHeight", 30, true);
    row0.push("col")
        .setValueByName("colIndex", 0, true)
        .setValueByName("value", std::wstring(L"名称"), true);
    row0.push("col").setValueByName("colIndex", 1, true).setValueByName("value", 2.5, true);
    row0.push("col").setValueByName("colIndex", 2, true).setValueByName("value", true, true);
    row0.push("col")
        .setValueByName("colIndex", 3, true)
        .setValueByName("value", kiv::DateTime(2024, 3, 5, 10, 7, 9, 0), true);
    row0.push("col").setValueByName("value", std::wstring(L"no index"), true);
    Record& row1 = sheet.push("row");
    row1.setValueByName("rowIndex", 1, true);
    Record& merged = row1.push("col");
    // The merge covers columns 0 to 2 of rows 1 and 2, that is A2:C3. It makes the sheet three
    // rows high although only two row records are given.
    merged.setValueByName("colIndex", 0, true)
        .setValueByName("value", std::wstring(L"合并"), true)
        .setValueByName("width", 3, true)
        .setValueByName("height", 2, true)
        .setValueByName("fontBold", true, true)
        .setValueByName("fontColor", 10, true)  // red
        .setValueByName("alignV", 1, true)      // centre
        .setValueByName("border", 1, true)      // thin
        .setValueByName("borderColor", 12, true)
        .setValueByName("borderD", 1, true)  // down
        .setValueByName("fillPattern", 1, true)
        .setValueByName("patternForegroundColor", 13, true);
    Record& custom = row1.push("col");
    // Column 4 is the rightmost index in the sample, so this cell, E2, fixes the expected column
    // count of five. Its width and height of 1 must not produce a merged range.
    custom.setValueByName("colIndex", 4, true)
        .setValueByName("value", 1234.5, true)
        .setValueByName("customNumFormat", std::wstring(L"0.00\"元\""), true)
        .setValueByName("width", 1, true)
        .setValueByName("height", 1, true);
}

TEST_F(Spreadsheets, AnExportImportsBackWithMergesTypesAndDates) {
    Record data("book");
    fillSampleBook(data);
    // The umask applies to the whole process, so it is set to a known value just for this export.
    // With 022, a file created with mode 0666 ends up as 0644, the four bits expected below.
    const mode_t mask = umask(022);
    ASSERT_EQ(exportFile("a.xlsx", data), RESULT_OK);
    umask(mask);
    EXPECT_EQ(fs::status(file("a.xlsx")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    Record out("out");
    ASSERT_EQ(importFile("a.xlsx", false, out), RESULT_OK);
    ASSERT_EQ(out.count(), 1u);
    const Record& sheet = out.at(0u);
    EXPECT_EQ(valueOf<std::wstring>(sheet, "sheetName"), L"数据");
    // Rows 0 to 2 and columns 0 to 4: the second row of the merge counts although it had no record
    // of its own in the exported tree.
    EXPECT_EQ(valueOf<int>(sheet, "rowCount"), 3);
    EXPECT_EQ(valueOf<int>(sheet, "colCount"), 5);
    EXPECT_EQ(valueOf<std::wstring>(cellOf(out, 0, 0, 0), "value"), L"名称");
    EXPECT_EQ(out.at(0u).at(0u).at(1u).getValueByName("value").toDouble(), 2.5);
    // cellType tells how to read a cell. The checks in this file show 1 for a number, 3 for a
    // bool, 4 for a date, 5 for a cell with only a style, 6 for an error and 0 for an empty cell.
    EXPECT_EQ(valueOf<int>(cellOf(out, 0, 0, 2), "cellType"), 3);
    EXPECT_TRUE(valueOf<bool>(cellOf(out, 0, 0, 2), "value"));
    const Record& date = cellOf(out, 0, 0, 3);
    EXPECT_EQ(valueOf<int>(date, "cellType"), 4);
    EXPECT_EQ(valueOf<int>(date, "year"), 2024);
    EXPECT_EQ(valueOf<int>(date, "day"), 5);
    // Without asText a date brings its calendar parts but no time of day, even though 10:07:09 was
    // exported. The text import further down does carry the seconds.
    EXPECT_FALSE(has(date, "hour"));
    const Record& topLeft = cellOf(out, 0, 1, 0);
    EXPECT_EQ(valueOf<int>(topLeft, "width"), 3);
    EXPECT_EQ(valueOf<int>(topLeft, "height"), 2);
    // Only the top left cell carries the size of the merge. The cells it covers still get records,
    // each with a width and height of 1.
    EXPECT_EQ(valueOf<int>(cellOf(out, 0, 2, 2), "width"), 1);
    EXPECT_EQ(valueOf<int>(cellOf(out, 0, 1, 1), "height"), 1);
    EXPECT_EQ(valueOf<int>(cellOf(out, 0, 1, 4), "cellType"), 1);

    Record text("out");
    ASSERT_EQ(importFile("a.xlsx", true, text), RESULT_OK);
    EXPECT_EQ(valueOf<std::wstring>(cellOf(text, 0, 0, 1), "value"), L"2.5");
    EXPECT_EQ(valueOf<std::wstring>(cellOf(text, 0, 0, 2), "value"), L"是");
    // Month, day, hour, minute and second are padded with a blank to two places, hence the gaps
    // before 3, 5, 7 and 9 but none before 10.
    EXPECT_EQ(valueOf<std::wstring>(cellOf(text, 0, 0, 3), "value"), L"2024年 3月 5日 10: 7: 9");
    EXPECT_EQ(valueOf<int>(cellOf(text, 0, 0, 3), "sec"), 9);
    // The text is the bare number; the custom format with its 元 suffix is not applied.
    EXPECT_EQ(valueOf<std::wstring>(cellOf(text, 0, 1, 4), "value"), L"1234.5");
}

// Sends the sample through both layouts: out by rows, in by columns, out by columns, in by rows.
// If width and height or the two indices were swapped in just one direction, the 3 x 2 merge would
// come back turned.
TEST_F(Spreadsheets, TheImportedTreeExportsAgainByColumns) {
    Record data("book");
    fillSampleBook(data);
    ASSERT_EQ(exportFile("a.xlsx", data), RESULT_OK);
    Record columns("out");
    ASSERT_EQ(importFile("a.xlsx", false, columns, "importByColumns"), RESULT_OK);
    // In a tree made by columns the level below the sheet holds "col" records, which
    // exportByColumns expects to find there.
    EXPECT_EQ(columns.at(0u).at(0u).keyword(), "col");
    ASSERT_EQ(exportFile("b.xlsx", columns, "exportByColumns"), RESULT_OK);
    Record again("out");
    ASSERT_EQ(importFile("b.xlsx", false, again), RESULT_OK);
    EXPECT_EQ(valueOf<int>(cellOf(again, 0, 1, 0), "width"), 3);
    EXPECT_EQ(valueOf<int>(cellOf(again, 0, 1, 0), "height"), 2);
    EXPECT_EQ(valueOf<std::wstring>(cellOf(again, 0, 1, 0), "value"), L"合并");
    // The value written at row 0, column 1 must be back in that place after the two changes of
    // layout.
    EXPECT_EQ(again.at(0u).at(0u).at(1u).getValueByName("value").toDouble(), 2.5);
    // Imported without asText, a date carries only its parts and no value to write back.
    EXPECT_EQ(valueOf<int>(cellOf(again, 0, 0, 3), "cellType"), 0);
}

// Checks the export with an independent reader, since a mistake made alike in our writer and our
// reader would cancel out in a round trip.
TEST_F(Spreadsheets, OpenpyxlReadsOurValuesMergesAndStyles) {
    Record data("book");
    fillSampleBook(data);
    ASSERT_EQ(exportFile("a.xlsx", data), RESULT_OK);
    const std::string report = python(
        "import openpyxl\n"
        "wb = openpyxl.load_workbook('" +
        file("a.xlsx") +
        "')\n"
        "ws = wb['数据']\n"
        "c = ws['A2']\n"
        "print(ws['A1'].value, ws['B1'].value, ws['C1'].value, ws['D1'].value)\n"
        "print(sorted(str(r) for r in ws.merged_cells.ranges))\n"
        "print(c.font.b, c.font.color.rgb, c.alignment.vertical, c.border.left.style,\n"
        "      c.border.left.color.rgb, c.border.diagonalDown, c.border.diagonalUp,\n"
        "      c.fill.fill_type, c.fill.fgColor.rgb)\n"
        "print(ws['E2'].number_format, ws['D1'].number_format, ws.row_dimensions[1].height)\n");
    // Shows the palette indices as colours: font 10 is red FF0000, border 12 is blue 0000FF and
    // pattern 13 is yellow FFFF00. borderD 1 sets only the downward diagonal, and the 1x1 merge at
    // E2 is missing from the ranges. openpyxl counts rows from 1, so row_dimensions[1] is rowIndex
    // 0.
    EXPECT_EQ(report,
              "名称 2.5 True 2024-03-05 10:07:09\n"
              "['A2:C3']\n"
              "True FFFF0000 center thin FF0000FF True False solid FFFFFF00\n"
              "0.00\"元\" yyyy/mm/dd hh:mm:ss 30.0\n");
}

TEST_F(Spreadsheets, OpenpyxlFixturesImportWithEveryCellType) {
    // openpyxl cannot write everything wanted here, so the script copies the archive and patches
    // two parts. A2 becomes an inline string split into two runs, and number format 14, which
    // openpyxl uses for 'mm-dd-yy', becomes 31. At the end the unpatched workbook is saved again
    // with the 1904 epoch.
    python(
        "import openpyxl, datetime, zipfile\n"
        "wb = openpyxl.Workbook()\n"
        "ws = wb.active\n"
        "ws.title = 'S'\n"
        "ws['A1'] = '共享'\n"
        "ws['B1'] = '#N/A'\n"
        "ws['C1'].font = openpyxl.styles.Font(bold=True)\n"
        "ws['D1'] = datetime.datetime(2024, 3, 5)\n"
        "ws['D1'].number_format = 'yyyy\"年\"m\"月\"d\"日\"'\n"
        "ws['E1'] = datetime.datetime(2024, 3, 5)\n"
        "ws['E1'].number_format = '[Red]0.00'\n"
        "ws['F1'] = 3.0\n"
        "ws['G1'] = 1e10\n"
        "ws['H1'] = 0.1234567\n"
        "ws['I1'] = 1e-9\n"
        "ws['J1'] = -2.5e10 + 0.5\n"
        "ws['K1'] = datetime.datetime(2024, 3, 5)\n"
        "ws['K1'].number_format = 'mm-dd-yy'\n"
        "ws['A2'] = 'inline'\n"
        "wb.save('" +
        file("f.xlsx") +
        "')\n"
        "src = zipfile.ZipFile('" +
        file("f.xlsx") +
        "')\n"
        "dst = zipfile.ZipFile('" +
        file("Data.XLSX") +
        "', 'w', zipfile.ZIP_DEFLATED)\n"
        "for item in src.infolist():\n"
        "    data = src.read(item.filename)\n"
        "    if item.filename == 'xl/worksheets/sheet1.xml':\n"
        "        text = data.decode()\n"
        "        start = text.index('<c r=\"A2\"')\n"
        "        end = text.index('</c>', start) + 4\n"
        "        text = text[:start] + '<c r=\"A2\" "
        "t=\"inlineStr\"><is><r><t>内</t></r><r><t>联</t></r></is></c>' + text[end:]\n"
        "        data = text.encode()\n"
        "    if item.filename == 'xl/styles.xml':\n"
        "        data = data.replace(b'numFmtId=\"14\"', b'numFmtId=\"31\"')\n"
        "    dst.writestr(item, data)\n"
        "dst.close()\n"
        "wb.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904\n"
        "wb.save('" +
        file("mac.xlsx") + "')\n");
    Record out("out");
    // The upper-case extension is part of the test: the file type has to be recognised regardless
    // of case.
    ASSERT_EQ(importFile("Data.XLSX", false, out), RESULT_OK);
    EXPECT_EQ(valueOf<std::wstring>(cellOf(out, 0, 0, 0), "value"), L"共享");
    EXPECT_FALSE(has(cellOf(out, 0, 0, 1), "cellType"));  // an error, without asText
    // C1 has a bold font but no content, so it is reported as a styled blank and has no value key.
    EXPECT_EQ(valueOf<int>(cellOf(out, 0, 0, 2), "cellType"), 5);
    EXPECT_FALSE(has(cellOf(out, 0, 0, 2), "value"));
    EXPECT_EQ(valueOf<int>(cellOf(out, 0, 0, 3), "cellType"), 4);
    // D1 mixes date letters with quoted text in its format and must still be seen as a date.
    EXPECT_EQ(valueOf<int>(cellOf(out, 0, 0, 3), "month"), 3);
    // E1 was written from a datetime, but its format is [Red]0.00. The d in Red must not count as
    // a day letter, so the serial number stays a number.
    EXPECT_EQ(valueOf<int>(cellOf(out, 0, 0, 4), "cellType"), 1);  // brackets hold no date
    // The two runs of the patched inline string, 内 and 联, must be joined into one value.
    EXPECT_EQ(valueOf<std::wstring>(cellOf(out, 0, 1, 0), "value"), L"内联");
    EXPECT_EQ(valueOf<int>(cellOf(out, 0, 0, 10), "cellType"), 4);  // CJK built-in 31
    Record text("out");
    ASSERT_EQ(importFile("Data.XLSX", true, text), RESULT_OK);
    // The same #N/A cell that had no cellType without asText is reported as type 6 with it.
    EXPECT_EQ(valueOf<int>(cellOf(text, 0, 0, 1), "cellType"), 6);
    EXPECT_EQ(valueOf<std::wstring>(cellOf(text, 0, 0, 2), "value"), L"");
    // Numbers are written without an exponent, with at most six decimals and no trailing zeros. So
    // 0.1234567 rounds to 0.123457, 1e-9 shrinks to 0, and 1e10 is spelled out in full.
    const std::pair<unsigned, std::wstring> numbers[] = {
        {5, L"3"}, {6, L"10000000000"}, {7, L"0.123457"}, {8, L"0"}, {9, L"-24999999999.5"}};
    for (const auto& [col, expected] : numbers) {
        EXPECT_EQ(valueOf<std::wstring>(cellOf(text, 0, 0, col), "value"), expected) << col;
    }

    // Serial numbers in a 1904 workbook are 1462 lower for the same day. Read against the usual
    // epoch, 5 March 2024 would come out as 4 March 2020.
    Record mac("out");
    ASSERT_EQ(importFile("mac.xlsx", false, mac), RESULT_OK);
    EXPECT_EQ(valueOf<int>(cellOf(mac, 0, 0, 3), "year"), 2024);
    EXPECT_EQ(valueOf<int>(cellOf(mac, 0, 0, 3), "day"), 5);
}

TEST_F(Spreadsheets, CellsOfOneStyleShareAFormatAndEachKeepsItsOwnLook) {
    Record data("book");
    Record& row = data.push("workSheet").push("row");
    row.setValueByName("rowIndex", 0, true);
    // The explicit Record& return type is needed. A plain lambda would return a copy, and the
    // values chained on afterwards would miss the record in the row.
    const auto cell = [&row](int col) -> Record& {
        return row.push("col").setValueByName("colIndex", col, true);
    };
    cell(0).setValueByName("value", 1, true).setValueByName("fontBold", true, true);
    // Bold like its neighbours, but a date, so it needs a number format of its own. If it shared
    // theirs, either the dates would lose their format or the numbers would gain one.
    cell(1)
        .setValueByName("value", kiv::Date(2024, 3, 5), true)
        .setValueByName("fontBold", true, true);
    // The same look as cell 0, with a different one in between: going back to an earlier style
    // must not pick up the date format of cell 1.
    cell(2).setValueByName("value", 2, true).setValueByName("fontBold", true, true);
    cell(3)
        .setValueByName("value", 3, true)
        .setValueByName("fontBold", true, true)
        .setValueByName("fontColor", 10, true);
    // A plain cell straight after a bold red one shows that no style leaks into the next cell.
    cell(4).setValueByName("value", 4, true);
    cell(5)
        .setValueByName("value", 5, true)
        .setValueByName("fontName", std::wstring(L"Noto Sans CJK SC"), true);
    // Cells 5 and 6 differ in nothing but the font name, so the name has to take part in telling
    // styles apart.
    cell(6)
        .setValueByName("value", 6, true)
        .setValueByName("fontName", std::wstring(L"DejaVu Sans"), true);
    // A date without bold, the counterpart of cell 1: the date format alone must not bring the
    // bold font along.
    cell(7).setValueByName("value", kiv::Date(2024, 3, 6), true);
    ASSERT_EQ(exportFile("s.xlsx", data), RESULT_OK);
    // The script prints a colour only if it is given as RGB. Theme colours and absent ones both
    // show as None, so only cell 3 names one.
    EXPECT_EQ(python("import openpyxl\n"
                     "ws = openpyxl.load_workbook('" +
                     file("s.xlsx") +
                     "').active\n"
                     "for c in ws[1]:\n"
                     "    color = c.font.color\n"
                     "    print(c.font.b, color.rgb if color is not None and color.type == 'rgb'\n"
                     "          else None,\n"
                     "          c.font.name, c.number_format)\n"),
              "True None Calibri General\n"
              "True None Calibri yyyy/mm/dd\n"
              "True None Calibri General\n"
              "True FFFF0000 Calibri General\n"
              "False None Calibri General\n"
              "False None Noto Sans CJK SC General\n"
              "False None DejaVu Sans General\n"
              "False None Calibri yyyy/mm/dd\n");
}

// A spreadsheet stores a time of day as part of a day, so 18:00 becomes 0.75. openpyxl turns it
// back into a time because of the hh:mm:ss format.
TEST_F(Spreadsheets, ATimeWithoutADateIsTheFractionOfADay) {
    Record data("book");
    Record& row = data.push("workSheet").push("row");
    row.setValueByName("rowIndex", 0, true);
    row.push("col")
        .setValueByName("colIndex", 0, true)
        .setValueByName("value", kiv::Time(18, 0, 0, 0), true);
    ASSERT_EQ(exportFile("t.xlsx", data), RESULT_OK);
    EXPECT_EQ(python("import openpyxl\n"
                     "c = openpyxl.load_workbook('" +
                     file("t.xlsx") +
                     "').active['A1']\n"
                     "print(c.value, c.number_format)\n"),
              "18:00:00 hh:mm:ss\n");
}

TEST_F(Spreadsheets, CapsAndCorruptArchivesGiveZeroAndAnEmptyTree) {
    // The first book holds just two cells but spans the largest possible sheet, 1,048,576 rows by
    // 16,384 columns. The second gets a shared string part of 40 MiB of blanks, which deflates to
    // a small fraction of that, so the size of the file on disk gives no warning.
    python(
        "import openpyxl, zipfile\n"
        "wb = openpyxl.Workbook()\n"
        "wb.active['A1'] = 1\n"
        "wb.active['XFD1048576'] = 2\n"
        "wb.save('" +
        file("far.xlsx") +
        "')\n"
        "wb = openpyxl.Workbook()\n"
        "wb.active['A1'] = 1\n"
        "wb.save('" +
        file("bomb.xlsx") +
        "')\n"
        "z = zipfile.ZipFile('" +
        file("bomb.xlsx") +
        "', 'a', zipfile.ZIP_DEFLATED)\n"
        "z.writestr('xl/sharedStrings.xml', b'<sst>' + b' ' * (40 * 1024 * 1024) + b'</sst>')\n"
        "z.close()\n");
    // The text starts with the signature of a zip entry, so a check of the first four bytes alone
    // would accept it. The blank after \x04 also ends the hex escape.
    std::ofstream(file("corrupt.xlsx"), std::ios::binary) << "PK\x03\x04 this is no archive";
    for (const char* name : {"far.xlsx", "bomb.xlsx", "corrupt.xlsx"}) {
        Record out("out");
        // The leftover child shows that a failed import empties the caller's tree and does not
        // leave old data that might pass for a result.
        out.push("stale");
        EXPECT_EQ(importFile(name, false, out), RESULT_NONE) << name;
        EXPECT_EQ(out.count(), 0u) << name;
    }
    Record out("out");
    // A file that does not exist has a result of its own, distinct from the RESULT_NONE given for
    // files that are there but cannot be imported.
    EXPECT_EQ(importFile("none.xlsx", false, out), static_cast<kiv::RESULT>(37));
    std::ofstream(file("data.csv")) << "a";
    EXPECT_EQ(importFile("data.csv", false, out), RESULT_NONE);
}

TEST_F(Spreadsheets, XlsFixturesReadWithReducedFidelity) {
    python(
        "import xlwt, datetime\n"
        "wb = xlwt.Workbook(encoding='utf-8')\n"
        "ws = wb.add_sheet('旧表')\n"
        "ws.write(0, 0, '文字')\n"
        "ws.write(0, 1, 42)\n"
        "ws.write(1, 0, datetime.datetime(2024, 3, 5, 10, 7, 9),\n"
        "         xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss'))\n"
        "wb.save('" +
        file("old.xls") + "')\n");
    Record out("out");
    ASSERT_EQ(importFile("old.xls", true, out), RESULT_OK);
    // The non-ASCII sheet name and text check that strings from the older format are converted to
    // wide characters correctly.
    EXPECT_EQ(valueOf<std::wstring>(out.at(0u), "sheetName"), L"旧表");
    EXPECT_EQ(valueOf<std::wstring>(cellOf(out, 0, 0, 0), "value"), L"文字");
    EXPECT_EQ(valueOf<std::wstring>(cellOf(out, 0, 0, 1), "value"), L"42");
    EXPECT_EQ(valueOf<std::wstring>(cellOf(out, 0, 1, 0), "value"), L"2024年 3月 5日 10: 7: 9");
    // Nothing was written at row 1, column 1, but it lies inside the 2 x 2 extent of the sheet, so
    // it has a record marked as empty.
    EXPECT_EQ(valueOf<int>(cellOf(out, 0, 1, 1), "cellType"), 0);
}

// Shared strings that fill several CONTINUE records, some breaking inside a string and
// changing width there, pass the stream check and read back whole.
TEST_F(Spreadsheets, AnXlsWhoseSharedStringsSpanSeveralRecordsReadsBack) {
    // Column 0 repeats a text with CJK characters up to 40 times and adds as many as six x, so
    // lengths vary from row to row; column 1 is pure ASCII. Python applies % and * from left to
    // right, so the formatted text is what gets repeated nine times, not the number.
    python(
        "import xlwt\n"
        "wb = xlwt.Workbook(encoding='utf-8')\n"
        "ws = wb.add_sheet('S')\n"
        "for r in range(600):\n"
        "    ws.write(r, 0, ('水位%d' % r) * (1 + r % 40) + 'x' * (r % 7))\n"
        "    ws.write(r, 1, 'a%05d' % r * 9)\n"
        "wb.save('" +
        file("strings.xls") + "')\n");
    Record out("out");
    ASSERT_EQ(importFile("strings.xls", true, out), RESULT_OK);
    // The rows cover the turning points: 0 and 40 have one repetition, 39 and 599 have the full
    // 40, and 599 is also the last row. Row 257 has 18 repetitions and five x.
    for (int r : {0, 1, 39, 40, 257, 599}) {
        std::wstring first;
        for (int i = 0; i < 1 + r % 40; ++i) first += L"水位" + std::to_wstring(r);
        first += std::wstring(static_cast<std::size_t>(r % 7), L'x');
        // One letter, five digits and the terminator take seven of the eight places.
        wchar_t second[8];
        std::swprintf(second, 8, L"a%05d", r);
        std::wstring repeated;
        for (int i = 0; i < 9; ++i) repeated += second;
        EXPECT_EQ(valueOf<std::wstring>(cellOf(out, 0, r, 0), "value"), first) << r;
        EXPECT_EQ(valueOf<std::wstring>(cellOf(out, 0, r, 1), "value"), repeated) << r;
    }
}

// One case of the grid test. The limits are tried at their edges: 4097 x 16 is 65,552 positions,
// which 4097 cells fill at exactly one in 16, so each position gets a record; with 4096 cells the
// same area falls just short and only the cells are kept. 9901 x 101 is 1,000,001, one more than
// the import accepts.
struct GridShape {
    const char* name;
    const char* cells;  // Python: the (row, column) pairs of the sheet, 1-based
    const char* merge;  // a merged range, or empty
    kiv::RESULT result;
    unsigned lines;    // by rows
    unsigned records;  // cell records under them
};

// Two cells 999 rows and columns apart made a grid of a million records; a sheet is visited
// whole up to 65,536 positions, or while it holds a cell for every 16 of them.
const GridShape kGridShapes[] = {
    {"A1 and ALL1000: a million positions", "[(1, 1), (1000, 1000)]", "", RESULT_OK, 2, 2},
    {"A1, ALL1000 and a merge", "[(1, 1), (1000, 1000)]", "B2:C3", RESULT_OK, 3, 3},
    {"65,536 positions", "[(1, 1), (256, 256)]", "", RESULT_OK, 256, 65536},
    {"65,792 positions", "[(1, 1), (256, 257)]", "", RESULT_OK, 2, 2},
    {"16 positions a cell", "[(r, 1) for r in range(1, 4097)] + [(4097, 16)]", "", RESULT_OK, 4097,
     65552},
    {"16.004 positions a cell", "[(r, 1) for r in range(3, 4097)] + [(1, 2), (4097, 16)]", "",
     RESULT_OK, 4096, 4096},
    {"a million and one positions", "[(1, 1), (9901, 101)]", "", RESULT_NONE, 0, 0},
};

// Numbers, references and shared-string indices as other writers spell them (blanks, signs,
// exponents, lower case, leading zeros) read as the lenient text conversions read them.
TEST_F(Spreadsheets, CellTextsSpelledUnusuallyReadAsNumbersAndPositions) {
    // The package is written by hand because spreadsheet libraries would normalise these
    // spellings. It contains only the workbook, its relations, the shared strings and one sheet,
    // so it also shows that the import manages without a styles part although D1 refers to style
    // 0.
    python(
        "import zipfile\n"
        "z = zipfile.ZipFile('" +
        file("spelled.xlsx") +
        "', 'w')\n"
        "z.writestr('xl/workbook.xml', '<workbook xmlns:r=\"r\"><sheets>"
        "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>')\n"
        "z.writestr('xl/_rels/workbook.xml.rels', '<Relationships>"
        "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>')\n"
        "z.writestr('xl/sharedStrings.xml', '<sst><si><t>zero</t></si><si><t>one</t></si>"
        "</sst>')\n"
        "z.writestr('xl/worksheets/sheet1.xml', '<worksheet><sheetData><row r=\"1\">"
        "<c r=\"A1\"><v> 2.5 </v></c><c r=\"b1\"><v>+3</v></c><c r=\"C01\"><v>1E+2</v></c>"
        "<c r=\"D1\" s=\"0\"><v>-0.25</v></c><c r=\"E1\"><v>1.5e3</v></c>"
        "<c r=\"F1\" t=\"s\"><v>01</v></c><c r=\"G1\" t=\"s\"><v> 1</v></c>"
        "<c r=\"H1\"><v>.5</v></c><c r=\"I1\"><v>1e999</v></c><c r=\"J1\"><v>x</v></c>"
        "</row></sheetData></worksheet>')\n"
        "z.close()\n");
    Record out("out");
    ASSERT_EQ(importFile("spelled.xlsx", false, out), RESULT_OK);
    const Record& row = out.at(0u).at(0u);
    // Ten cells from A1 to J1; the unreadable and the overflowing one have to be present as well.
    ASSERT_EQ(row.count(), 10u);
    // A non-null text marks a cell that refers to a shared string. There " 1" and "01" both mean
    // index 1, which is "one". Otherwise the number is compared.
    const struct {
        double number;
        const wchar_t* text;
    } expected[] = {
        {2.5, nullptr},   {3, nullptr},    {100, nullptr},
        {-0.25, nullptr}, {1500, nullptr}, {0, L"one"},
        {0, L"one"},      {0.5, nullptr},  {std::numeric_limits<double>::infinity(), nullptr},
        {0, nullptr}};
    for (unsigned c = 0; c < row.count(); ++c) {
        const Record& cell = row.const_at(c);
        // The references b1 and C01 must lead to columns 1 and 2 despite the lower case and the
        // leading zero.
        EXPECT_EQ(valueOf<int>(cell, "colIndex"), static_cast<int>(c));
        if (expected[c].text != nullptr) {
            EXPECT_EQ(valueOf<std::wstring>(cell, "value"), expected[c].text) << c;
        } else {
            // 1e999 is too large for a double and becomes infinity, while the x in J1, which is no
            // number at all, reads as 0.
            EXPECT_EQ(cell.getValueByName("value").toDouble(), expected[c].number) << c;
        }
    }
}

TEST_F(Spreadsheets, ASheetFarLargerThanItsCellsImportsOnlyItsCells) {
    // All books are made by a single Python run, since starting the interpreter once per shape
    // would slow the test.
    std::string script = "import openpyxl, os\nos.chdir('" + temp.path() + "')\n";
    for (std::size_t i = 0; i < std::size(kGridShapes); ++i) {
        const GridShape& shape = kGridShapes[i];
        script += "wb = openpyxl.Workbook()\nfor r, c in " + std::string(shape.cells) + ":\n";
        // The value is built from row and column, so no two cells of a sheet hold the same number.
        script += "    wb.active.cell(row=r, column=c, value=r * 100000 + c)\n";
        if (*shape.merge != '\0') {
            script += "wb.active.merge_cells('" + std::string(shape.merge) + "')\n";
        }
        script += "wb.save('g" + std::to_string(i) + ".xlsx')\n";
    }
    python(script);
    for (std::size_t i = 0; i < std::size(kGridShapes); ++i) {
        const GridShape& shape = kGridShapes[i];
        Record out("out");
        // The index in the file name ties each book to its entry in kGridShapes, so both loops
        // must go through the table in the same order.
        ASSERT_EQ(importFile("g" + std::to_string(i) + ".xlsx", false, out), shape.result)
            << shape.name;
        if (shape.result != RESULT_OK) {
            // A refused sheet must not leave a partly filled tree behind.
            EXPECT_EQ(out.count(), 0u) << shape.name;
            continue;
        }
        const Record& sheet = out.at(0u);
        EXPECT_EQ(sheet.count(), shape.lines) << shape.name;
        // The number of lines alone would not reveal lines padded with empty cells, so the records
        // are added up over all of them. For A1, ALL1000 and the merge B2:C3 the sum is three:
        // both cells and the top left cell of the merge.
        unsigned records = 0;
        for (unsigned l = 0; l < sheet.count(); ++l) records += sheet.const_at(l).count();
        EXPECT_EQ(records, shape.records) << shape.name;
    }
}

// A sparse sheet keeps its indices, values and merges, and reads back by columns as well.
TEST_F(Spreadsheets, ASparseSheetKeepsItsIndicesValuesAndMerges) {
    // ALL is the 1000th column, so the sheet spans exactly a million positions with a handful of
    // cells. It is accepted, but read cell by cell instead of position by position.
    python("import openpyxl, os\nos.chdir('" + temp.path() + "')\n" +
           "wb = openpyxl.Workbook()\n"
           "wb.active['A1'] = 1\n"
           "wb.active['ALL1000'] = 2\n"
           "wb.active['D7'] = 'x'\n"
           "wb.active.merge_cells('B2:C3')\n"
           "wb.save('far.xlsx')\n");
    Record rows("out");
    ASSERT_EQ(importFile("far.xlsx", false, rows), RESULT_OK);
    const Record& sheet = rows.at(0u);
    // The counts describe the extent of the sheet, not the records below it, of which there are
    // only four.
    EXPECT_EQ(valueOf<int>(sheet, "rowCount"), 1000);
    EXPECT_EQ(valueOf<int>(sheet, "colEnd"), 1000);
    // The four lines are rows 0, 1, 6 and 999. Row 1 is there only because the merge starts in it,
    // as B2 itself holds no value; row 2, which the merge merely covers, gets no line.
    ASSERT_EQ(sheet.count(), 4u);
    EXPECT_EQ(valueOf<int>(sheet.at(1u), "rowIndex"), 1);
    EXPECT_EQ(valueOf<int>(cellOf(rows, 0, 1, 0), "colIndex"), 1);
    EXPECT_EQ(valueOf<int>(cellOf(rows, 0, 1, 0), "width"), 2);
    EXPECT_EQ(valueOf<int>(cellOf(rows, 0, 1, 0), "height"), 2);
    EXPECT_EQ(valueOf<std::wstring>(cellOf(rows, 0, 2, 0), "value"), L"x");
    EXPECT_EQ(valueOf<int>(sheet.at(3u), "rowIndex"), 999);
    EXPECT_EQ(valueOf<int>(cellOf(rows, 0, 3, 0), "colIndex"), 999);
    EXPECT_EQ(cellOf(rows, 0, 3, 0).getValueByName("value").toDouble(), 2.0);

    Record columns("out");
    ASSERT_EQ(importFile("far.xlsx", false, columns, "importByColumns"), RESULT_OK);
    // By columns the four lines are A, B, D and ALL, so the third one is column index 3 and its
    // single cell is at row index 6.
    ASSERT_EQ(columns.at(0u).count(), 4u);
    EXPECT_EQ(valueOf<int>(columns.at(0u).at(2u), "colIndex"), 3);
    EXPECT_EQ(valueOf<int>(cellOf(columns, 0, 2, 0), "rowIndex"), 6);
    // The sparse tree must be placed by its stored indices when exported. Going by the order of
    // the records would push D7 and ALL1000 into the top left corner.
    ASSERT_EQ(exportFile("again.xlsx", columns, "exportByColumns"), RESULT_OK);
    EXPECT_EQ(python("import openpyxl, os\nos.chdir('" + temp.path() + "')\n" +
                     "ws = openpyxl.load_workbook('again.xlsx').active\n"
                     "print(ws['A1'].value, ws['D7'].value, ws['ALL1000'].value,\n"
                     "      [str(r) for r in ws.merged_cells.ranges])\n"),
              "1 x 2 ['B2:C3']\n");
}

// The fuzzed workbook: one directory entry's name length raised past its 64-byte field made
// FreeXL read far past a stack buffer. It is refused before FreeXL sees it.
TEST_F(Spreadsheets, AnXlsWithAnOverlongDirectoryNameIsRefused) {
    // The integer at offset 48 of the header is the first directory sector. The header itself
    // takes up one sector of 512 bytes, hence the plus one. Directory entries are 128 bytes long,
    // the second is the Workbook stream, and the length of its name is kept at offset 64 of the
    // entry. The assertion in the script makes sure that the right entry is patched.
    python("import xlwt, struct, os\nos.chdir('" + temp.path() + "')\n" +
           "wb = xlwt.Workbook(encoding='utf-8')\n"
           "wb.add_sheet('S').write(0, 0, 'x')\n"
           "wb.save('sound.xls')\n"
           "data = bytearray(open('sound.xls', 'rb').read())\n"
           "entries = (struct.unpack_from('<I', data, 48)[0] + 1) * 512\n"
           "assert data[entries + 128:entries + 144].decode('utf-16le') == 'Workbook'\n"
           "struct.pack_into('<H', data, entries + 128 + 64, 0xFFFF)\n"
           "open('long.xls', 'wb').write(data)\n");
    Record out("out");
    // The unpatched file must import, which shows that the refusal below comes from the changed
    // length and not from the rest of the workbook.
    ASSERT_EQ(importFile("sound.xls", false, out), RESULT_OK);
    EXPECT_EQ(out.count(), 1u);
    EXPECT_EQ(importFile("long.xls", false, out), RESULT_NONE);
    // The tree still held the sheet of the successful import, so a count of zero means that the
    // refusal cleared it.
    EXPECT_EQ(out.count(), 0u);
}

// A sheet's DIMENSIONS record announces how many cells FreeXL makes room for when it selects
// the sheet; more than the cap is refused before FreeXL reads the file, so a 6 kB workbook
// cannot make it allocate 16 million cells. The cap holds at exactly a million.
TEST_F(Spreadsheets, AnXlsWhoseSheetAnnouncesMoreThanAMillionCellsIsRefused) {
    // The script looks for the record's type and its length of 14, insists on a single match, and
    // writes behind that four-byte header. The fields are first row, row end, first column and
    // column end, with the ends exclusive. So 4000 x 250 is exactly a million, 4001 x 250 is 250
    // too many, and 65536 x 256 is the whole sheet.
    python("import xlwt, struct, os\nos.chdir('" + temp.path() + "')\n" +
           "wb = xlwt.Workbook(encoding='utf-8')\n"
           "wb.add_sheet('S').write(0, 0, 'x')\n"
           "wb.save('sound.xls')\n"
           "data = bytearray(open('sound.xls', 'rb').read())\n"
           "at = data.find(b'\\x00\\x02\\x0e\\x00')\n"
           "assert at > 0 and data.find(b'\\x00\\x02\\x0e\\x00', at + 1) < 0\n"
           "for name, rows, cols in (('million', 4000, 250), ('over', 4001, 250),\n"
           "                         ('whole', 65536, 256)):\n"
           "    struct.pack_into('<IIHH', data, at + 4, 0, rows, 0, cols)\n"
           "    open(name + '.xls', 'wb').write(data)\n");
    struct Case {
        const char* file;
        int result;
    };
    for (const Case& c : {Case{"million.xls", RESULT_OK}, Case{"over.xls", RESULT_NONE},
                          Case{"whole.xls", RESULT_NONE}}) {
        Record out("out");
        EXPECT_EQ(importFile(c.file, false, out), c.result) << c.file;
        // An accepted book yields its one sheet, however many cells it announced; a refused one
        // yields none.
        EXPECT_EQ(out.count(), c.result == RESULT_OK ? 1u : 0u) << c.file;
    }
}

TEST_F(Spreadsheets, AFailedExportLeavesNoFile) {
    Record data("book");
    fillSampleBook(data);
    // The parent directory does not exist, and the export must fail without creating it.
    EXPECT_EQ(exportFile("missing/a.xlsx", data), RESULT_NONE);
    EXPECT_FALSE(fs::exists(file("missing")));
    Record twice("book");
    twice.push("workSheet").setValueByName("sheetName", std::wstring(L"a"), true);
    // Excel compares sheet names without regard to case, so A cannot stand beside a. The export
    // still succeeds, but only two of the three sheets reach the file: a, and one under the
    // default name Sheet2.
    twice.push("workSheet").setValueByName("sheetName", std::wstring(L"A"), true);
    twice.push("workSheet");
    ASSERT_EQ(exportFile("names.xlsx", twice), RESULT_OK);
    EXPECT_EQ(python("import openpyxl\n"
                     "print(openpyxl.load_workbook('" +
                     file("names.xlsx") + "').sheetnames)\n"),
              "['a', 'Sheet2']\n");
    // The only entry left is names.xlsx, so neither the failed export nor the successful one
    // leaves a temporary file in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), {}), 1);
}

}  // namespace
