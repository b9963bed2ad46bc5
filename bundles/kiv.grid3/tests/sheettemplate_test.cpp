// Importing a record template into a sheet: column sizes, sections stacked one empty row apart
// as blocks, the part types of field prefixes, multi-part bindings and skipped bindings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/sheet/gsheet.h"

namespace {

using kiv::data::Record;

Record& addBinding(Record& section, int x, int y, int width = 0, int height = 0) {
    Record& binding = section.push("binding");
    Record& position = binding.push("position");
    position.push("x").setValueByName("value", x);
    position.push("y").setValueByName("value", y);
    if (width > 0) position.push("width").setValueByName("value", width);
    if (height > 0) position.push("height").setValueByName("value", height);
    return binding;
}

// A section whose bindings end at the row count: a text over `rows` rows in column 1 and a
// bound field in column 2.
void fillSection(Record& section, const wchar_t* name, int rows) {
    section.setValueByName("meta", std::wstring(name));
    addBinding(section, 0, 0, 1, rows).setValueByName("text", std::wstring(L"标签"));
    Record& field = addBinding(section, 1, 0);
    field.setValueByName("field", std::wstring(L"#price"));
    field.setValueByName("render", std::wstring(L"TEXT"));
}

struct TemplateFixture {
    TemplateFixture() {
        define.setValueByName("size", std::string("30,40,x"));
        fillSection(define.push("header"), L"头", 2);
        Record& repeats = define.push("repeat");
        fillSection(repeats.push("section"), L"明细", 3);
        fillSection(repeats.push("section"), L"合计", 3);
    }
    Record define{"template"};
};

TEST(SheetTemplate, SectionsStackOneEmptyRowApartAsBlocks) {
    grid3test::application();
    TemplateFixture fixture;
    GSheet sheet;
    sheet.createCell(9, 9, 1, 1);
    ASSERT_TRUE(sheet.importTemplate(fixture.define));
    EXPECT_FLOAT_EQ(sheet.horiAxis.size(1), 30);
    EXPECT_FLOAT_EQ(sheet.horiAxis.size(2), 40);
    EXPECT_FLOAT_EQ(sheet.horiAxis.size(3), sheet.horiAxis.defaultSize);
    const struct {
        const char* name;
        int gy, gh;
        const char* type;
    } expected[] = {{"头", 1, 2, "header"}, {"明细", 4, 3, "repeat"}, {"合计", 8, 3, "repeat"}};
    ASSERT_EQ(sheet.blocks().count(), 3);
    for (const auto& e : expected) {
        const GSheetBlock* block = sheet.blocks().find(e.name);
        ASSERT_NE(block, nullptr) << e.name;
        EXPECT_EQ(block->gx, 1);
        EXPECT_EQ(block->gw, 2);
        EXPECT_EQ(block->gy, e.gy) << e.name;
        EXPECT_EQ(block->gh, e.gh) << e.name;
        std::string type;
        block->extend.getValueByName("type", type);
        EXPECT_EQ(type, e.type);
    }
    EXPECT_EQ(sheet.cells().size(), 6u);
    EXPECT_EQ(sheet.findCell(9, 9, 1, 1), nullptr) << "the import clears first";
    GSheetCell* field = sheet.findCell(2, 4, 1, 1).get();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->bind.partCount(), 1);
    EXPECT_EQ(field->bind.part(0)->type, GSheetBindPart::Field);
    EXPECT_EQ(field->bind.part(0)->field, L"price");
    EXPECT_EQ(field->bind.part(0)->render, L"text");
    EXPECT_EQ(field->bind.major, L"price");
    EXPECT_TRUE(sheet.designMode);
    bool letters = false, numbers = true;
    sheet.head(letters, numbers);
    EXPECT_TRUE(letters);
    EXPECT_FALSE(numbers);
}

TEST(SheetTemplate, AReferringSectionKeepsItsEmptyRow) {
    grid3test::application();
    TemplateFixture fixture;
    Record& repeats = fixture.define.at("repeat");
    repeats.at(0u).setValueByName("templateid", std::string("other"));
    GSheet sheet;
    sheet.importTemplate(fixture.define);
    EXPECT_EQ(sheet.blocks().find("明细"), nullptr);
    ASSERT_NE(sheet.blocks().find("合计"), nullptr);
    EXPECT_EQ(sheet.blocks().find("合计")->gy, 5) << "header 2 rows, 2 empty rows";
}

TEST(SheetTemplate, BindingsGiveTheirParts) {
    grid3test::application();
    Record define("template");
    Record& header = define.push("header");
    Record& unknown = addBinding(header, -1, 0);
    unknown.setValueByName("field", std::wstring(L"%name"));
    unknown.setValueByName("render", std::wstring(L"text"));
    Record& noRender = addBinding(header, 3, 0);
    noRender.setValueByName("field", std::wstring(L"#skipped"));
    addBinding(header, 4, 0).setValueByName("other", 1);
    Record noPosition("binding");
    noPosition.setValueByName("text", std::wstring(L"lost"));
    header.push(noPosition);
    Record& multi = addBinding(header, 1, 1);
    multi.setValueByName("field", std::wstring(L"#qty"));
    for (const wchar_t* partField : {L"#qty", L"#qty", L"#ab"}) {
        Record& part = multi.push("part");
        part.setValueByName("field", std::wstring(partField));
        part.setValueByName("render", std::wstring(L"text"));
    }
    multi.push("part").setValueByName("field", std::wstring(L"#a"));
    multi.at("part", 3).setValueByName("text", std::wstring(L"two letters fall through"));
    Record& named = multi.push("part");
    named.setValueByName("text", std::wstring(L"月报"));
    named.setValueByName("id", std::string("title"));
    Record& sized = addBinding(header, 2, 0);
    sized.setValueByName("field", std::wstring(L"*mark"));
    sized.setValueByName("render", std::wstring(L"text"));
    sized.setValueByName("width", 20.0f);
    sized.setValueByName("height", 6.0f);

    GSheet sheet;
    sheet.importTemplate(define);
    GSheetCell* first = sheet.findCell(1, 1, 1, 1).get();
    ASSERT_NE(first, nullptr) << "x -1 lands in column 1";
    EXPECT_EQ(first->bind.part(0)->type, 0);
    EXPECT_EQ(first->bind.part(0)->field, L"name");
    EXPECT_EQ(sheet.findCell(4, 1, 1, 1), nullptr) << "a single field part needs a render";
    EXPECT_EQ(sheet.findCell(5, 1, 1, 1), nullptr) << "nothing to show";

    GSheetCell* cell = sheet.findCell(2, 2, 1, 1).get();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->bind.partCount(), 4);
    EXPECT_EQ(cell->bind.part(0)->field, L"qty");
    EXPECT_EQ(cell->bind.part(1)->field, L"ab");
    EXPECT_EQ(cell->bind.part(2)->data, L"two letters fall through");
    EXPECT_EQ(cell->bind.part(3)->id, "title");
    EXPECT_EQ(sheet.dictionary().at("title"), L"月报");

    GSheetCell* mark = sheet.findCell(3, 1, 1, 1).get();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->bind.part(0)->type, GSheetBindPart::Mark);
    EXPECT_EQ(mark->bind.part(0)->sizePolicy, GSheetBindPart::Fixed) << "both sizes given";
    EXPECT_FLOAT_EQ(mark->bind.part(0)->minWidth, 20);
}

}  // namespace
