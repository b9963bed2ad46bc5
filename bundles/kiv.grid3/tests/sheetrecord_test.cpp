// The sheet record: what an empty sheet writes, the cell and part records, the readers'
// ranges, and that a refused record leaves the sheet as it was.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/sheet/gsheet.h"
#include "kiv/data/record.h"

namespace {

using kiv::data::Record;

// Two cells, one merged with two parts and a styled part, a custom cell, a block, and
// settings away from the defaults.
void fillSampleSheet(GSheet& sheet) {
    bool changed = false;
    sheet.setPageSize(QSizeF(297, 210));
    sheet.setMargins(QSizeF(10, 12), QSizeF(14, 16), changed);
    sheet.setZoom(1.5);
    sheet.setDpi(96);
    sheet.setHead(false, true);
    sheet.setColumnSize(3, 40);
    sheet.horiAxis.locked = 1;
    sheet.antialias = true;
    auto merged = sheet.createCell(2, 3, 2, 2);
    GSheetBind::Part* title = sheet.addPart(merged->serial(), GSheetBindPart::Text, 0);
    title->data = L"标题";
    title->minWidth = 20;
    sheet.setCellFont(merged->serial(), L"Arial", 5, 0xff0000ff, true, false, false);
    GSheetBind::Part* field = sheet.addPart(merged->serial(), GSheetBindPart::Field, 4);
    field->id = "order";
    field->field = L"price";
    field->ownStyle().alignment = Qt::AlignRight;
    merged->bind.major = L"price";
    sheet.createCell(5, 1, 1, 1);
    Record extend("extend");
    extend.setValueByName("kind", 3);
    sheet.blocks().add(1, 1, 4, 4, "头", extend);
}

TEST(SheetRecord, AnEmptySheetWritesThirteenPropertiesAndTwoAxes) {
    grid3test::application();
    GSheet sheet;
    Record record("sheet");
    record.setValueByName("stale", 1);
    record.push("stale");
    sheet.write(record);
    EXPECT_EQ(record.propertyCount(), 13u);
    std::string type;
    EXPECT_TRUE(record.getValueByName(":type", type));
    EXPECT_EQ(type, "sheet");
    ASSERT_EQ(record.count(), 2u);
    EXPECT_EQ(record.at(0u).keyword(), "axis_hori");
    EXPECT_EQ(record.at(1u).keyword(), "axis_vert");
    double width = 0;
    float zoom = 0;
    int dpi = 0;
    EXPECT_TRUE(record.getValueByName("page_width", width));
    EXPECT_TRUE(record.getValueByName("zoom_scale", zoom));
    EXPECT_TRUE(record.getValueByName("dpi", dpi));
    EXPECT_EQ(width, 210);
    EXPECT_FLOAT_EQ(zoom, 0.6f);
    EXPECT_EQ(dpi, 72);
}

TEST(SheetRecord, AOnePositionCellWritesItsPositionOnlyAndADefaultPartTypeAndRender) {
    grid3test::application();
    GSheet sheet;
    auto cell = sheet.createCell(3, 4, 1, 1);
    Record written("cell");
    ASSERT_TRUE(sheet.writeCellRecord(cell->serial(), written));
    std::vector<std::string> names;
    written.propertyNameArray(names);
    for (const std::string& name : names) {
        EXPECT_TRUE(name == "gx" || name == "gy" || name.find("margin") != std::string::npos ||
                    name.find("marge") != std::string::npos)
            << name;
    }
    EXPECT_EQ(written.at("bind").isValid(), false);

    sheet.addPart(cell->serial(), GSheetBindPart::Text, 3);
    Record part("part");
    ASSERT_TRUE(cell->bind.writePart(0, part));
    names.clear();
    part.propertyNameArray(names);
    EXPECT_EQ(names.size(), 2u);
    int type = 0;
    std::wstring render;
    EXPECT_TRUE(part.getValueByName("type", type));
    EXPECT_TRUE(part.getValueByName("render", render));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(render, L"text");
    EXPECT_FALSE(cell->bind.writePart(1, part));
}

TEST(SheetRecord, WriteReadWriteGivesEqualRecords) {
    grid3test::application();
    GSheet original;
    fillSampleSheet(original);
    Record first("sheet");
    original.write(first);
    GSheet copy;
    ASSERT_TRUE(copy.read(first));
    Record second("sheet");
    copy.write(second);
    first.removeProperty(":datetime");
    second.removeProperty(":datetime");
    EXPECT_TRUE(Record::compare(first, second)) << [&] {
        std::string a, b;
        first.writeToString(a);
        second.writeToString(b);
        return a + "\n----\n" + b;
    }();
    EXPECT_EQ(copy.pageSize, QSizeF(297, 210));
    EXPECT_FLOAT_EQ(copy.zoom, 1.5f);
    EXPECT_EQ(copy.dpi, 96);
    EXPECT_FLOAT_EQ(copy.scale, 96 / 25.4f * 1.5f);
    bool headerRow = true, headerColumn = false;
    copy.head(headerRow, headerColumn);
    EXPECT_FALSE(headerRow);
    EXPECT_TRUE(headerColumn);
    EXPECT_EQ(copy.horiAxis.locked, 1);
    ASSERT_EQ(copy.cells().size(), 2u);
    GSheetCell* merged = copy.findCell(3, 4, 1, 1).get();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->gw, 2);
    ASSERT_EQ(merged->bind.partCount(), 2);
    EXPECT_EQ(merged->bind.part(0)->data, L"标题");
    EXPECT_TRUE(merged->bind.part(1)->hasOwnStyle());
    EXPECT_EQ(merged->bind.major, L"price");
    EXPECT_EQ(copy.blocks().count(), 1);
    EXPECT_EQ(copy.part(merged->bind.part(1)->serial()), merged->bind.part(1));
}

// Cells read with equal styles hold one style; a cell whose style changes afterwards gets its
// own, and the others keep theirs.
TEST(SheetRecord, CellsReadWithEqualStylesShareOneUntilOneChanges) {
    grid3test::application();
    GSheet original;
    for (int column = 1; column <= 4; ++column) original.createCell(column, 1, 1, 1);
    const std::uint64_t red = original.findCell(3, 1, 1, 1)->serial();
    ASSERT_TRUE(original.setCellFill(red, 0xff0000ff));
    Record record("sheet");
    original.write(record);
    GSheet copy;
    ASSERT_TRUE(copy.read(record));
    const auto styleAt = [&](int column) -> const GSharedCellStyle& {
        return copy.findCell(column, 1, 1, 1)->bind.style;
    };
    EXPECT_TRUE(styleAt(1).isSharedWith(styleAt(2)));
    EXPECT_TRUE(styleAt(1).isSharedWith(styleAt(4)));
    EXPECT_FALSE(styleAt(1).isSharedWith(styleAt(3)));
    EXPECT_TRUE(styleAt(3)->hasFill());
    EXPECT_FALSE(styleAt(1)->hasFill());

    ASSERT_TRUE(copy.setCellAlignment(copy.findCell(2, 1, 1, 1)->serial(), Qt::AlignRight));
    EXPECT_EQ(styleAt(2)->alignment, Qt::AlignRight);
    EXPECT_EQ(styleAt(1)->alignment, GCellStyle::kDefaultAlignment);
    EXPECT_EQ(styleAt(4)->alignment, GCellStyle::kDefaultAlignment);
    EXPECT_TRUE(styleAt(1).isSharedWith(styleAt(4)));
}

// Cells sharing a style take copies of the style records written for the first of them: the
// written cells are those each cell writes on its own, for runs of shared styles, a shared
// style met again after another, and equal styles that are not shared.
TEST(SheetRecord, CellsSharingAStyleWriteWhatEachWritesAlone) {
    grid3test::application();
    GSheet original;
    for (int column = 1; column <= 7; ++column) original.createCell(column, 1, 1, 1);
    const auto serialAt = [](const GSheet& sheet, int column) {
        return sheet.findCell(column, 1, 1, 1)->serial();
    };
    ASSERT_TRUE(original.setCellFill(serialAt(original, 3), 0xff0000ff));
    for (int column : {5, 6}) {
        ASSERT_TRUE(original.setCellFont(serialAt(original, column), L"Arial", 7, 0xff00ff00, true,
                                         false, true));
    }
    Record record("sheet");
    original.write(record);
    GSheet copy;
    ASSERT_TRUE(copy.read(record));
    ASSERT_TRUE(copy.setCellAlignment(serialAt(copy, 2), Qt::AlignRight));
    ASSERT_TRUE(
        copy.findCell(5, 1, 1, 1)->bind.style.isSharedWith(copy.findCell(6, 1, 1, 1)->bind.style));

    Record written("sheet");
    copy.write(written);
    Record alone("cells");
    for (const auto& entry : copy.cells()) entry.second->write(alone.push("cell"));
    const Record& cells = written.at("cells");
    ASSERT_EQ(cells.count(), 7u);
    EXPECT_TRUE(Record::compare(cells, alone)) << [&] {
        std::string a, b;
        cells.writeToString(a);
        alone.writeToString(b);
        return a + "\n----\n" + b;
    }();
}

struct RefusedRecordCase {
    const char* name;
    std::function<void(Record&)> spoil;
};

class SheetRecordRefused : public ::testing::TestWithParam<RefusedRecordCase> {};

TEST_P(SheetRecordRefused, LeavesTheShownSheetWhole) {
    grid3test::application();
    GSheet source;
    fillSampleSheet(source);
    Record record("sheet");
    source.write(record);
    GetParam().spoil(record);

    GSheet shown;
    auto kept = shown.createCell(7, 7, 1, 1);
    shown.addPart(kept->serial(), GSheetBindPart::Text, 3)->data = L"kept";
    shown.blocks().add(9, 9, 1, 1, "mine", Record::nil());
    Record before("sheet");
    shown.write(before);
    EXPECT_FALSE(shown.read(record));
    Record after("sheet");
    shown.write(after);
    before.removeProperty(":datetime");
    after.removeProperty(":datetime");
    EXPECT_TRUE(Record::compare(before, after));
    EXPECT_EQ(shown.cell(kept->serial()), kept.get());
    EXPECT_EQ(shown.part(kept->bind.part(0)->serial()), kept->bind.part(0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetRecordRefused,
    ::testing::Values(
        RefusedRecordCase{"CellWithoutGy",
                          [](Record& r) { r.at("cells").at(0u).removeProperty("gy"); }},
        RefusedRecordCase{"CellWithGxZero",
                          [](Record& r) { r.at("cells").at(0u).setValueByName("gx", 0); }},
        RefusedRecordCase{"HugeCell",
                          [](Record& r) {
                              Record& cell = r.at("cells").at(0u);
                              cell.setValueByName("gw", 100000);
                              cell.setValueByName("gh", 100000);
                          }},
        RefusedRecordCase{
            "CustomCellWithoutGx",
            [](Record& r) { r.push("custom_cells").push("cell").setValueByName("gy", 1); }},
        RefusedRecordCase{"BlockWithoutGh",
                          [](Record& r) { r.at("blocks").at(0u).removeProperty("gh"); }},
        RefusedRecordCase{"RepeatedBlockName",
                          [](Record& r) {
                              Record& block = r.at("blocks").push("头");
                              for (const char* key : {"gx", "gy", "gw", "gh"})
                                  block.setValueByName(key,
                                                       key[1] == 'x' || key[1] == 'y' ? 20 : 1);
                          }},
        RefusedRecordCase{"OverlappingBlocks",
                          [](Record& r) {
                              Record& block = r.at("blocks").push("other");
                              for (const char* key : {"gx", "gy", "gw", "gh"})
                                  block.setValueByName(key, 2);
                          }}),
    [](const ::testing::TestParamInfo<RefusedRecordCase>& info) { return info.param.name; });

TEST(SheetRecord, TheReaderKeepsZoomAndDpiOutsideTheirRanges) {
    grid3test::application();
    const struct {
        const char* name;
        double zoom;
        int dpi;
        float expectedZoom;
        int expectedDpi;
    } cases[] = {{"low zoom", 0.05, 72, 2.0f, 72},
                 {"high zoom", 12, 72, 2.0f, 72},
                 {"zoom at the bound", 0.1, 72, 2.0f, 72},
                 {"dpi 0", 1.0, 0, 1.0f, 150},
                 {"dpi at the bound", 1.0, 5999, 1.0f, 5999},
                 {"dpi past the bound", 1.0, 6000, 1.0f, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GSheet sheet;
        ASSERT_TRUE(sheet.setZoom(2));
        ASSERT_TRUE(sheet.setDpi(150));
        Record record("sheet");
        sheet.write(record);
        record.setValueByName("zoom_scale", c.zoom);
        record.setValueByName("dpi", c.dpi);
        ASSERT_TRUE(sheet.read(record));
        EXPECT_FLOAT_EQ(sheet.zoom, c.expectedZoom);
        EXPECT_EQ(sheet.dpi, c.expectedDpi);
        EXPECT_FLOAT_EQ(sheet.scale, c.expectedDpi / 25.4f * c.expectedZoom);
    }
    GSheet sheet;
    sheet.setZoom(3);
    Record withoutZoom("sheet");
    withoutZoom.setValueByName("dpi", 100);
    ASSERT_TRUE(sheet.read(withoutZoom));
    EXPECT_FLOAT_EQ(sheet.zoom, 3);
    EXPECT_EQ(sheet.pageSize, QSizeF(210, 297));
}

// Parts of the default render write one text between them: a change to it in one written
// record, in place or anew, leaves the others' and the next written as they were.
TEST(SheetRecord, ARenderTextChangedInOneWrittenRecordStaysThere) {
    grid3test::application();
    GSheet sheet;
    auto cell = sheet.createCell(1, 1, 1, 1);
    sheet.addPart(cell->serial(), GSheetBindPart::Text, 3);
    sheet.addPart(cell->serial(), GSheetBindPart::Text, 3)->render = L"image";
    Record first("part");
    Record second("part");
    ASSERT_TRUE(cell->bind.writePart(0, first));
    ASSERT_TRUE(cell->bind.writePart(0, second));
    *first("render").toWStringPtr() += L"2";
    second.setValueByName("render", std::wstring(L"check"));
    Record third("part");
    ASSERT_TRUE(cell->bind.writePart(0, third));
    Record other("part");
    ASSERT_TRUE(cell->bind.writePart(1, other));
    EXPECT_EQ(first("render").toWString(), L"text2");
    EXPECT_EQ(second("render").toWString(), L"check");
    EXPECT_EQ(third("render").toWString(), L"text");
    EXPECT_EQ(other("render").toWString(), L"image");
    EXPECT_EQ(cell->bind.part(0)->render, L"text");
}

TEST(SheetRecord, PartsReadAndWriteOnlyWhatDiffers) {
    grid3test::application();
    GSheet sheet;
    auto cell = sheet.createCell(1, 1, 1, 1);
    cell->bind.style.edit().marginLeft = 3;
    Record record("cell");
    record.setValueByName("gx", 1);
    record.setValueByName("gy", 1);
    Record& bind = record.push("bind");
    Record& plain = bind.push("part");
    plain.setValueByName("min_h", 8.0f);
    plain.setValueByName("size_policy", 3);
    bind.push("parts").setValueByName("type", 2);
    Record& styled = bind.push("part");
    styled.push("style").setValueByName("align", 1);
    ASSERT_TRUE(sheet.readCellRecord(cell->serial(), record));
    ASSERT_EQ(cell->bind.partCount(), 2) << "children other than part are skipped";
    Record written("part");
    cell->bind.writePart(0, written);
    EXPECT_EQ(written.propertyCount(), 2u) << "type and render";
    const GSheetBind::Part& second = *cell->bind.part(1);
    ASSERT_TRUE(second.hasOwnStyle());
    EXPECT_EQ(second.drawStyle().marginLeft, 0);

    Record noStyle("part");
    cell->bind.part(1)->read(noStyle);
    EXPECT_FALSE(second.hasOwnStyle());
}

}  // namespace
