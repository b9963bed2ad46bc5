// The meta tool: a workbook record turned into a meta definition (golden files, which
// kiv::writeXML writes alike from the definition read back), the errors that end a conversion, the
// numbers read from cells, and "generate" through the component with a spreadsheet double, with the
// MVC bundle's reader on a workbook openpyxl wrote, and with a target that cannot be written.

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "designertoolstesting.h"
#include "kiv.designer/tools/metaconversion.h"
#include "kiv/data/recordxml.h"
#include "kivtest/pythonscript.h"
#include "kivtest/tempdir.h"
#include "metaworkbook.h"

namespace {

using designertest::Cell;
using designertest::fieldTypes;
using designertest::form;
using designertest::relations;
using designertest::Sheet;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::designer::convertWorkbook;
using kiv::designer::MetaManifest;

std::string fileBytes(const std::string& path) {
    // Binary mode keeps line ends as they are on disk, which the byte comparison with the record
    // writer depends on. A file that cannot be opened gives an empty text.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text with its line ends as line feeds.
std::string withoutReturns(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Every carriage return is dropped, so "a\r\nb" becomes "a\nb" and a golden file compares
        // equal whichever line ends it is stored with.
        if (c != '\r') out.push_back(c);
    }
    return out;
}

std::string readText(const std::string& path) {
    return withoutReturns(fileBytes(path));
}

// The fixed code makes the output repeatable. The golden file holds the same 0123-GUID, which the
// last test puts in place of the generated one.
const MetaManifest kManifest{L"演示厂商", "0123-GUID"};

// A field type row gives the name, a second text, the value type, the bounds and, for strings, the
// length. A form field names its type in the seventh column. The relations sheet stands last
// because a relation needs its form to have been read already. Its fourth row has a kind not used
// elsewhere and its fifth no source form; neither may end the conversion.
std::vector<Sheet> demoSheets() {
    return {
        fieldTypes({{L"文本", L"", L"wstring", L"", L"", 32.0},
                    {L"整数", L"", L"int32", L"1", L"100"},
                    {L"金额", L"", L"double", L"0", L"1.5"},
                    {L"标签", L"集合", L"string", L"", L"", 16.0}}),
        form(L"订单", L" order ", L"t_order",
             {{L"code", L"编号", L"", L"", L"订单编号", L"code", L"文本", L""},
              {L"amount", L"金额", L"合计", L"元", L"总金额", L"amount", L"金额", L"decimal"}}),
        form(L"明细", L"item", L"t_item", {{L"qty", L"数量", L"", L"", L"", L"qty", L"整数"}}),
        relations(L"demo", {{L"订单", L"明细", L"主子关系", L"", L"明细表", L"订单的明细"},
                            {L"明细", L"订单", L"引用关系", L"order_id", L"所属订单", L"订单"},
                            {L"明细", L"订单", L"值引用关系", L"", L"订单值", L"值"},
                            {L"明细", L"订单", L"其他关系", L"", L"不写", L""},
                            {L"", L"订单", L"主子关系", L"", L"空源", L""}}),
    };
}

std::string fixture(const std::string& name) {
    // The golden files are read from the source tree, whose root is the macro KIV_SOURCE_DIR, so
    // the tests do not depend on the working directory.
    return readText(std::string(KIV_SOURCE_DIR) + "/bundles/kiv.designer/tests/fixtures/" + name);
}

// The meta definition of the sheets as the document and as the record read back from it, or the
// conversion's error.
struct Converted {
    bool ok = false;
    std::wstring error;
    std::string xml;
    // Filled by a successful conversion only. After an error it is an empty record rather than
    // null, so it can be dereferenced in either case.
    std::unique_ptr<Record> definition{new Record};
};

Converted convert(const std::vector<Sheet>& sheets) {
    // workbookOf hands over a record the caller has to delete, hence the unique_ptr.
    std::unique_ptr<Record> workbook(designertest::workbookOf(sheets));
    Converted out;
    out.ok = convertWorkbook(*workbook, kManifest, out.xml, out.error);
    if (out.ok) {
        // The text is saved and parsed again, so the tests look at what a reader of the file would
        // get and also learn whether the document is well formed. The folder lives just for this
        // block, which suffices as the record is read within it.
        kivtest::TempDir dir;
        EXPECT_EQ(kiv::saveXMLText(out.xml, dir.wfile("meta.xml")), RESULT_OK);
        EXPECT_EQ(kiv::readXML(dir.wfile("meta.xml"), false, false, *out.definition), RESULT_OK);
    }
    return out;
}

// The record writer writes the definition read back from the document as the same bytes.
void expectRecordWriterAgrees(const Converted& result, const char* what) {
    kivtest::TempDir dir;
    ASSERT_EQ(kiv::writeXML(*result.definition, dir.wfile("again.xml")), RESULT_OK) << what;
    // Carriage returns are not removed here, unlike in the golden comparison: the writer has to
    // agree with the conversion in its line ends too.
    EXPECT_EQ(fileBytes(dir.file("again.xml")), result.xml) << what;
}

TEST(MetaConversion, WritesTheGoldenDefinitionOfTheDemoWorkbook) {
    const Converted result = convert(demoSheets());
    ASSERT_TRUE(result.ok) << kiv::toString(result.error);
    EXPECT_EQ(withoutReturns(result.xml), fixture("demo.metadefine.xml"));
    expectRecordWriterAgrees(result, "demo");
}

// Escaped texts, numbers where texts go, missing cells, forms without fields or with references
// only, sheets before the field types and after the relations, no sheets at all.
std::vector<Sheet> cellSheets() {
    // The first form stands before the field types and still uses 文本, so types have to be found
    // wherever their sheet is. Forms named in a relation do not have that freedom and stand before
    // it. The numbers are odd on purpose: " 2.5x" has a tail, 99999999999 exceeds an int, and 12.7
    // is a length with a fraction.
    return {
        form(L"前置", L"pre", L"t_pre", {{L"p", L"前", L"", L"", L"", L"p", L"文本"}}),
        fieldTypes({{L"文本", L"", L"wstring", L"", L"", 32.0},
                    {L"小数", L"集合", L"float", L" 2.5x", L"-1e3"},
                    {L"整数", L"", L"int32", 7.0, L"99999999999"},
                    {L"串", L"其他", L"string", L"", L"", 12.7},
                    {L"", L"", L"", L"", L""},
                    {L"布尔", L"", L"bool", L"1", L"0"}}),
        form(L"订<单>", L" a&b ", L"t\"1'",
             {{L"x\"q", L"标'签", 5.0, L"单&位", L"提示&", L"col<", L"文本", L""},
              {Cell::missing(), Cell::missing(), Cell::missing(), Cell::missing(), Cell::missing(),
               Cell::missing(), L"小数", L"存储"},
              {12.5, L"", L"", L"", L"", 3.0, L"整数", 1.0}}),
        form(L"空", L"e", Cell::missing(), {}),
        relations(L"演示&", {{L"订<单>", L"空", L"主子关系", L"", L"子", L"提示"},
                             {L"空", L"订<单>", L"引用关系", 3.0, L"引", L""},
                             {L"订<单>", L"空", L"值引用关系", L"", L"值", L"v\"'"},
                             {L"前置", L"空", L"值引用关系", L"", 4.0, 5.0}}),
        form(L"无", L"none", L"t_none", {}),
        form(L"后置", L"post", L"t_post", {{L"q", L"后", L"", L"", L"", L"q", L"串"}}),
    };
}

TEST(MetaConversion, WritesTheGoldenDefinitionOfEveryKindOfCell) {
    // A workbook without sheets is no error: it converts to a definition of its own, which has a
    // golden file as well.
    const struct {
        const char* what;
        std::vector<Sheet> sheets;
        const char* golden;
    } cases[] = {
        {"every kind of cell", cellSheets(), "cells.metadefine.xml"},
        {"no sheets", {}, "empty.metadefine.xml"},
    };
    for (const auto& c : cases) {
        const Converted result = convert(c.sheets);
        ASSERT_TRUE(result.ok) << c.what << ": " << kiv::toString(result.error);
        EXPECT_EQ(withoutReturns(result.xml), fixture(c.golden)) << c.what;
        expectRecordWriterAgrees(result, c.what);
    }
}

// Children of a sheet that are no rows and children of a row that are no cells are passed over:
// the document is the one of the same workbook without them.
TEST(MetaConversion, OtherChildrenOfSheetsAndRowsAreSkipped) {
    const Converted plain = convert(demoSheets());
    ASSERT_TRUE(plain.ok) << kiv::toString(plain.error);
    std::unique_ptr<Record> workbook(designertest::workbookOf(demoSheets()));
    for (unsigned int s = 0; s < workbook->count(); ++s) {
        Record& sheet = workbook->at(s);
        for (unsigned int r = 0; r < sheet.count(); ++r) {
            Record& row = sheet.at(r);
            // The note goes in front of the first cell. If it were counted as a cell, every column
            // of the row would be read one place too far on.
            row.insert(0, "note").setValueByName("value", std::wstring(L"x"));
            // The second note lands among the cells. With eight cells the row has nine children by
            // now, and 9 / 2 puts it at index 4.
            row.insert(static_cast<int>(row.count()) / 2, "note");
        }
        // Done after the loop over the rows, so that loop sees real rows only. Each insert counts
        // the notes before it: rows A, B become note, A, note, note, B. The col child keeps a note
        // from being passed over merely for being empty.
        for (int at : {0, 2, 3}) sheet.insert(at, "note").push("col");
    }
    std::string xml;
    std::wstring error;
    ASSERT_TRUE(convertWorkbook(*workbook, kManifest, xml, error)) << kiv::toString(error);
    // Compared to the byte: not even a gap or a changed position may remain from the notes.
    EXPECT_EQ(xml, plain.xml);
}

// A form whose row count goes past its last row reads the rows beyond as empty fields.
TEST(MetaConversion, RowsPastTheLastOneAreEmptyFields) {
    std::unique_ptr<Record> workbook(designertest::workbookOf(demoSheets()));
    Record& order = workbook->at(1);
    // Guards the index above: should the order of the demo sheets change, the test stops here
    // instead of altering another sheet.
    ASSERT_EQ(order.getValueByName("sheetName").toWString(), L"订单");
    // The count is two higher than the sheet has rows. The first row beyond the end is taken as a
    // field with an empty name and no type, which is why the error text below has blanks in both
    // places.
    order.setValueByName("rowEnd", static_cast<int32_t>(order.count() + 2));
    std::string xml;
    std::wstring error;
    EXPECT_FALSE(convertWorkbook(*workbook, kManifest, xml, error));
    EXPECT_EQ(error, L"元模型订单中字段定义 元元模型  为空,请检查!");
}

struct ErrorCase {
    // what names the case in a failure, sheets is the whole workbook, and error is the exact text,
    // including the line feed that some messages end with.
    const char* what;
    std::vector<Sheet> sheets;
    const wchar_t* error;
};

TEST(MetaConversion, TheFirstErrorEndsTheConversionWithItsText) {
    // A field that is correct together with the types below, so that each case using it contains
    // no mistake but the one it is named after.
    const std::vector<std::vector<Cell>> oneField = {
        {L"code", L"编号", L"", L"", L"", L"code", L"文本"}};
    const Sheet types = fieldTypes({{L"文本", L"", L"wstring", L"", L"", 32.0}});
    // Some cases rest on how cells are read. A length has to be a number cell, so the text "32" is
    // refused. Form keys are trimmed, so " k " and "k" clash. A form without a key cell takes over
    // the key of the sheet before it, k, and then clashes with that sheet. In the last case the
    // form does exist, but only after the relation that needs it.
    const ErrorCase cases[] = {
        {"duplicate field type",
         {fieldTypes({{L"文本", L"", L"wstring", L"", L"", 8.0}, {L"文本", L"", L"", L"", L""}})},
         L"元元模型定义中,文本出现重名\n"},
        {"missing value type",
         {fieldTypes({{L"整数", L"", L"", L"1", L""}})},
         L"元元模型定义中,整数缺少值类型定义\n"},
        {"length that is no number",
         {fieldTypes({{L"文本", L"", L"wstring", L"", L"", L"32"}})},
         L"元元模型中,文本 字符串长度缺少或数据错误\n"},
        {"missing length",
         {fieldTypes({{L"文本", L"", L"string"}})},
         L"元元模型中,文本 字符串长度缺少或数据错误\n"},
        {"unknown field type",
         {types, form(L"订单", L"k", L"t", {{L"code", L"编号", L"", L"", L"", L"code", L"未知"}})},
         L"元模型订单中字段定义 code元元模型 未知 未定义,请检查!"},
        {"empty field type",
         {types, form(L"订单", L"k", L"t", {{L"code", L"编号", L"", L"", L"", L"code", L""}})},
         L"元模型订单中字段定义 code元元模型  为空,请检查!"},
        {"key clash through blanks",
         {types, form(L"A", L" k ", L"t", oneField), form(L"B", L"k", L"t", oneField)},
         L"表单B中'k'出现重名\n"},
        {"key reused from the previous sheet",
         {types, form(L"A", L"k", L"t", oneField), form(L"B", Cell::missing(), L"u", oneField)},
         L"表单B中'k'出现重名\n"},
        {"duplicate form",
         {types, form(L"A", L"k", L"t", oneField), form(L"A", L"j", L"t", oneField)},
         L"A出现重复\n"},
        {"relation before its form",
         {types, relations(L"demo", {{L"订单", L"明细", L"主子关系", L"", L"明细", L""}}),
          form(L"订单", L"k", L"t", oneField)},
         L"缺少订单表单定义"},
    };
    for (const ErrorCase& c : cases) {
        const Converted result = convert(c.sheets);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.error, c.error) << c.what;
        // No partial document may be handed out with an error, even when sheets before the faulty
        // one were converted.
        EXPECT_TRUE(result.xml.empty()) << c.what;
    }
}

TEST(MetaConversion, ReadsTheNumberAtTheStartOfACell) {
    // Leading blanks and one sign are accepted, then digits up to the first other character.
    // Without a digit in that place the result is 0, as for "abc" and "--3".
    EXPECT_EQ(kiv::designer::leadingInteger(L"12abc"), 12);
    EXPECT_EQ(kiv::designer::leadingInteger(L" -7x"), -7);
    EXPECT_EQ(kiv::designer::leadingInteger(L"+5"), 5);
    EXPECT_EQ(kiv::designer::leadingInteger(L"abc"), 0);
    EXPECT_EQ(kiv::designer::leadingInteger(L"--3"), 0);
    // A number too large for an int is held at the limit and does not wrap round.
    EXPECT_EQ(kiv::designer::leadingInteger(L"99999999999"), INT_MAX);
    EXPECT_EQ(kiv::designer::leadingDouble(L"1.5"), 1.5);
    // The exponent belongs to the number: -2.25e1 is -22.5, and the z ends it. The expected values
    // have exact binary forms, so comparing with EXPECT_EQ is sound.
    EXPECT_EQ(kiv::designer::leadingDouble(L" -2.25e1z"), -22.5);
    EXPECT_EQ(kiv::designer::leadingDouble(L"abc"), 0.0);
}

TEST(MetaConversion, BoundsAndLengthsFollowTheValueType) {
    // One row for each treatment of the value type: whole bounds, fractional bounds, a length
    // without bounds, and neither. A maximum below the minimum, 12 against -7, is not rejected.
    const Converted result = convert({fieldTypes({{L"i", L"", L"int32", L"12abc", L" -7x"},
                                                  {L"f", L"", L"float", L"abc", L"1.5"},
                                                  {L"s", L"", L"wstring", L"1", L"2", 7.9},
                                                  {L"b", L"", L"bool", L"3", L"4"}})});
    ASSERT_TRUE(result.ok) << kiv::toString(result.error);
    const Record& types = result.definition->const_at("metametas");
    ASSERT_EQ(types.count(), 4u);
    int min = 0;
    int max = 0;
    types.const_at(0).getValueByName("min", min);
    types.const_at(0).getValueByName("max", max);
    EXPECT_EQ(min, 12);
    EXPECT_EQ(max, -7);
    // Begins at -1 so that the 0.0 read from "abc" can be told from a bound that was not written
    // at all.
    double fmin = -1;
    double fmax = 0;
    types.const_at(1).getValueByName("min", fmin);
    types.const_at(1).getValueByName("max", fmax);
    EXPECT_EQ(fmin, 0.0);
    EXPECT_EQ(fmax, 1.5);
    int length = 0;
    types.const_at(2).getValueByName("length", length);
    // The fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(length, 7);
    kiv::data::Variant none;
    // The bounds of the string and the bool row are filled in the workbook, yet they must be
    // absent from the definition rather than written as 0.
    EXPECT_FALSE(types.const_at(2).getValueByName("min", none));
    EXPECT_FALSE(types.const_at(3).getValueByName("min", none));
    EXPECT_FALSE(types.const_at(3).getValueByName("max", none));
}

TEST(MetaConversion, WithoutRelationSheetIdsBeginWithTheDot) {
    const Converted result = convert(
        {form(L"订单", L"k", L"t", {{L"code", L"编号", L"", L"", L"", L"code", L"文本"}}),
         fieldTypes({{L"文本", L"", L"wstring", L"", L"", 8.0}}), form(L"空", L"j", L"u", {})});
    ASSERT_TRUE(result.ok) << kiv::toString(result.error);
    kiv::data::Variant bundle;
    // The bundle's name comes with the relations sheet. Without one the attribute is left out, not
    // written empty, and the ids below lack that first part.
    EXPECT_FALSE(result.definition->const_at("manifest")
                     .const_at("bundle")
                     .getValueByName("bundle", bundle));
    const Record& metas = result.definition->const_at("metas");
    ASSERT_EQ(metas.count(), 2u);
    std::wstring id;
    metas.const_at(0).const_at("field").getValueByName("metameta", id);
    // The part before the dot would be the bundle's name; what follows it is built as usual from
    // the name of the field type.
    EXPECT_EQ(id, L".feature.metameta.文本");
    // A form sheet without field rows has its name and table only.
    std::wstring table;
    metas.const_at(1).getValueByName("tablename", table);
    EXPECT_EQ(table, L"u");
    EXPECT_EQ(metas.const_at(1).count(), 0u);
}

class MetaToolTest : public designertest::ToolsTest {
protected:
    // The tool takes the class that reads workbooks from its configuration. A test that does not
    // call this gets the reader of the MVC bundle. The vendor is a designer option and ends up in
    // the manifest.
    void useSpreadsheetDouble() {
        Record classes;
        classes.setValueByName("excelClass", std::string("kiv.designertooltest.Excel"));
        kiv::writeConfig("kiv.designer.MetaTool", classes);
        Record option;
        option.setValueByName("vendor", std::wstring(L"演示厂商"));
        kiv::writeConfig("kiv.designer.option", option);
    }
    // The workbook is stored as a record file, a form the double can read and the MVC bundle's
    // reader cannot; one of the tests below relies on the latter.
    std::wstring writeWorkbook() {
        std::unique_ptr<Record> workbook(designertest::workbookOf(demoSheets()));
        const std::wstring path = dir.wfile("workbook.rec");
        EXPECT_TRUE(workbook->writeToRecordFile(path));
        return path;
    }
    kiv::RESULT generate(const std::wstring& source, const std::wstring& output, bool& ok,
                         std::wstring& message) {
        // Each call makes a new tool, after the test has written its configuration. The paths are
        // copied because the procedure is given variables, not constants. ok and message are
        // passed through, so what a test puts in beforehand is seen by the tool.
        kiv::IComponent* tool = make("kiv.designer.MetaTool");
        std::wstring s = source;
        std::wstring o = output;
        return kiv::callProcedure(tool, "generate", s, o, ok, message);
    }

    kivtest::TempDir dir;
};

TEST_F(MetaToolTest, GeneratesTheDefinitionOfAWorkbookByName) {
    useSpreadsheetDouble();
    const std::wstring source = writeWorkbook();
    const std::wstring output = dir.wfile("demo.xml");
    bool ok = false;
    // A text already in the message shows whether the tool appends to it or replaces it. On
    // success it appends, after a line feed.
    std::wstring message = L"前";
    ASSERT_EQ(generate(source, output, ok, message), RESULT_OK);
    EXPECT_TRUE(ok);
    EXPECT_EQ(message, L"前\n元模型:" + output + L"生成成功!");
    Record written;
    ASSERT_EQ(kiv::readXML(output, false, false, written), RESULT_OK);
    EXPECT_EQ(written.keyword(), "metadefine");
    std::wstring vendor;
    std::wstring code;
    written.const_at("manifest").const_at("bundle").getValueByName("vendor", vendor);
    written.const_at("manifest").const_at("bundle").getValueByName("dynamiccode", code);
    EXPECT_EQ(vendor, L"演示厂商");
    // 36 characters are a GUID of 32 hexadecimal digits and four hyphens, without braces.
    EXPECT_EQ(code.size(), 36u);
    EXPECT_EQ(written.const_at("metas").count(), 2u);
}

TEST_F(MetaToolTest, AFailedConversionReplacesTheMessageAndWritesNothing) {
    useSpreadsheetDouble();
    std::unique_ptr<Record> workbook(
        designertest::workbookOf({fieldTypes({{L"整数", L"", L"", L"", L""}})}));
    const std::wstring source = dir.wfile("bad.rec");
    ASSERT_TRUE(workbook->writeToRecordFile(source));
    // Starts as true, so the false expected below must have been set by the tool.
    bool ok = true;
    std::wstring message = L"前";
    // RESULT_OK says that the procedure ran; whether a definition came out of it is told by ok
    // alone.
    ASSERT_EQ(generate(source, dir.wfile("bad.xml"), ok, message), RESULT_OK);
    EXPECT_FALSE(ok);
    // A conversion error takes the place of the earlier text, so 前 is gone, unlike with the
    // messages about reading and writing.
    EXPECT_EQ(message, L"元元模型定义中,整数缺少值类型定义\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("bad.xml")));
}

TEST_F(MetaToolTest, ATargetThatCannotBeWrittenFailsAndLeavesNoFile) {
    useSpreadsheetDouble();
    const std::wstring source = writeWorkbook();
    // plain is an ordinary file, so a path that uses it as a folder cannot be created, whatever
    // rights the test runs with.
    std::ofstream(dir.file("plain")) << "x";
    const std::wstring output = dir.wfile("plain/demo.xml");
    bool ok = true;
    std::wstring message;
    ASSERT_EQ(generate(source, output, ok, message), RESULT_OK);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, L"\n元模型:" + output + L"生成失败!");
    // The folder must hold something, or the loop below would pass without having looked at a
    // single entry.
    EXPECT_EQ(
        std::filesystem::directory_iterator(dir.path()) == std::filesystem::directory_iterator(),
        false);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_NE(entry.path().extension(), ".xml") << entry.path();
    }
}

TEST_F(MetaToolTest, AReaderThatCannotReadTheWorkbookNamesIt) {
    useSpreadsheetDouble();
    bool ok = true;
    std::wstring message = L"前";
    // The file is never created. The message has to name the source path and is appended to the
    // earlier text.
    const std::wstring source = dir.wfile("missing.xls");
    ASSERT_EQ(generate(source, dir.wfile("out.xml"), ok, message), RESULT_OK);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, L"前\n模型定义" + source + L"名称错误,请检查!");
}

TEST_F(MetaToolTest, AFileTheMvcBundlesReaderCannotReadGivesTheNamingError) {
    const std::wstring source = writeWorkbook();
    bool ok = true;
    std::wstring message;
    ASSERT_EQ(generate(source, dir.wfile("out.xml"), ok, message), RESULT_OK);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, L"\n模型定义" + source + L"名称错误,请检查!");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.xml")));
}

// A Python text literal of the text.
std::string pythonText(const std::wstring& text) {
    std::string out = "'";
    for (const wchar_t c : text) {
        // Printable ASCII goes through unchanged, except for the quote and the backslash, which
        // would end or alter the literal. Anything else becomes \U with eight hexadecimal digits,
        // 订 for instance \U00008ba2, so the script is pure ASCII whatever the sheets contain.
        if (c >= 0x20 && c < 0x7f && c != L'\'' && c != L'\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\U%08x", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + "'";
}

// Writes the sheets as a workbook with openpyxl: texts as strings, numbers as numbers, missing
// and empty cells left out.
void writeWithOpenpyxl(const std::vector<Sheet>& sheets, const std::string& path) {
    // A new openpyxl workbook already has one sheet. It is removed, or it would come before the
    // sheets of the test.
    std::string script = "import openpyxl\nbook = openpyxl.Workbook()\nbook.remove(book.active)\n";
    for (const Sheet& sheet : sheets) {
        script += "sheet = book.create_sheet(" + pythonText(sheet.name) + ")\n";
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const Cell& cell = sheet.rows[r][c];
                // Leaving the cell out means that an empty text and a missing cell look the same
                // to the reader of this workbook.
                if (!cell.present || (!cell.isNumber && cell.text.empty())) continue;
                char number[64];
                // 17 significant digits are enough to give back any double unchanged. openpyxl
                // counts rows and columns from 1, hence the added ones below.
                std::snprintf(number, sizeof number, "%.17g", cell.number);
                script += "sheet.cell(row=" + std::to_string(r + 1) +
                          ", column=" + std::to_string(c + 1) + ", value=" +
                          (cell.isNumber ? std::string(number) : pythonText(cell.text)) + ")\n";
            }
        }
    }
    script += "book.save(" + pythonText(kiv::toWString(path)) + ")\n";
    kivtest::python(script);
}

TEST_F(MetaToolTest, GeneratesTheGoldenDefinitionOfAWorkbookAnotherProgramWrote) {
    Record option;
    option.setValueByName("vendor", std::wstring(L"演示厂商"));
    // No excelClass is configured here, so the MVC bundle's reader has to read the real .xlsx
    // file.
    kiv::writeConfig("kiv.designer.option", option);
    writeWithOpenpyxl(demoSheets(), dir.file("demo.xlsx"));
    const std::wstring output = dir.wfile("demo.xml");
    bool ok = false;
    std::wstring message;
    ASSERT_EQ(generate(dir.wfile("demo.xlsx"), output, ok, message), RESULT_OK);
    ASSERT_TRUE(ok) << kiv::toString(message);
    EXPECT_EQ(message, L"\n元模型:" + output + L"生成成功!");
    // The dynamic code is a new GUID each time.
    const std::string written =
        std::regex_replace(readText(dir.file("demo.xml")),
                           std::regex("dynamiccode..kiv_string=\"[-0-9a-fA-F{}]{36,38}\""),
                           "dynamiccode..kiv_string=\"0123-GUID\"");
    // The same golden file as for the direct conversion: reading through a real spreadsheet must
    // change nothing in the definition. The pattern above allows 36 to 38 characters, a GUID
    // without or with braces.
    EXPECT_EQ(written, fixture("demo.metadefine.xml"));
}

}  // namespace
