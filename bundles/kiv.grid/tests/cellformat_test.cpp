// A template field makes its formator from its cell type when it is set (with the type's
// settings) and hands it to the field's renders that have none; setting the field again
// makes a new one.

#include <gtest/gtest.h>

#include <string>

#include "kiv.grid/engine/recordtemplate.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/itextrender.h"
#include "kiv/data/variant.h"
#include "viewtesting.h"

using kiv::RESULT_OK;

namespace {

class CellFormat : public gridtest::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        build([&](kiv::data::Record& definition) {
            kiv::IComponent* factory = dataModel->dbFactory();
            ASSERT_EQ(gridtest::callWith(factory, "registerFormator", std::wstring(L"pre"),
                                         std::string("kiv.gridtest.Formator")),
                      RESULT_OK);
            kiv::data::Record settings;
            settings.setValueByName("prefix", std::wstring(L"n="));
            ASSERT_EQ(dataModel->addCellType("num", "string", L"text", L"pre", settings, L"", L"",
                                             kiv::data::Record()),
                      RESULT_OK);
            ASSERT_EQ(viewModel->recordTemplate("t", t), RESULT_OK);
            setNumberField();
            fillDefinition(definition, 2, 300, 200, "kiv.grid.FixedLayout");
        });
        ASSERT_NE(grid(), nullptr);
        grid()->relayout();
        row = grid()->rowAxis().topRow(0);
        ASSERT_NE(row, nullptr);
    }
    void setNumberField() {
        ASSERT_EQ(gridtest::callWith(t, "setField", std::string("count"), 1, 0, 1, 1,
                                     std::string("num"), std::string(""), 0),
                  RESULT_OK);
        ASSERT_EQ(gridtest::callWith(t, "update"), RESULT_OK);
    }
    kiv::grid::TemplateField& field(const char* name) { return *row->rowTemplate->field(name); }
    // The field's render for the first row, given the value 7.
    std::wstring shown(const char* name) {
        auto* render = kiv::grid::IRender::cast(core().renderFor(field(name), *row));
        auto* text = kiv::grid::ITextRender::cast(render);
        if (text == nullptr) return L"(no render)";
        render->setValue("value", kiv::data::Variant(7));
        std::wstring out;
        text->text(out);
        return out;
    }

    kiv::IComponent* t = nullptr;
    kiv::grid::RowItem* row = nullptr;
};

TEST_F(CellFormat, AFieldFormatsItsRendersWithTheFormatorOfItsCellType) {
    EXPECT_TRUE(field("name").formator == nullptr);  // its cell type names no formator
    ASSERT_TRUE(field("count").formator != nullptr);
    auto* render = kiv::grid::IRender::cast(core().renderFor(field("count"), *row));
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->formator(), field("count").formator.get());
    EXPECT_EQ(shown("count"), L"n=7");
}

TEST_F(CellFormat, SettingTheFieldAgainMakesANewFormatorForItsRenders) {
    EXPECT_EQ(shown("count"), L"n=7");
    setNumberField();  // the first formator is released
    EXPECT_EQ(shown("count"), L"n=7");
    auto* render = kiv::grid::IRender::cast(core().renderFor(field("count"), *row));
    EXPECT_EQ(render->formator(), field("count").formator.get());
}

}  // namespace
