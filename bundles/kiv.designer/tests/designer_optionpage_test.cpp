// The option page with one path: its plugs and slots by name, the path shown from and kept in
// the option record "kiv.designer.option".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designermanagertesting.h"
#include "designertoolstesting.h"
#include "kiv/component/order.h"
#include "kiv/runtime/config.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;

class OptionPageTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        designertest::qtApplication();
        designertest::useBundles();
        kiv::data::Record option;
        option.setValueByName("path", std::wstring(L"/work/design"));
        // "path" is the value the page edits; "ksln" is there as a neighbour in the same record
        // that a save of the page has to carry through unchanged.
        option.setValueByName("ksln", std::wstring(L"/work/ksln"));
        kiv::writeConfig("kiv.designer.option", option);
    }
    void SetUp() override {
        BundleComponentTest::SetUp();
        // Widget components make their Qt widgets under the GUI application.
        ASSERT_NE(kiv::createComponent(std::string("kiv.gui.Application"), nullptr), nullptr);
        page = make("kiv.designer.OptionPageInner");
        lineEdit = make("kiv.gui.LineEdit");
        ASSERT_NE(page, nullptr);
        ASSERT_NE(lineEdit, nullptr);
    }
    std::wstring shown() { return designertest::shownText(lineEdit); }

    // Both are set in SetUp after the application component exists; its assertions end the setup
    // when either cannot be made, so the tests use them without checking again.
    IComponent* page = nullptr;
    IComponent* lineEdit = nullptr;
};

TEST_F(OptionPageTest, OffersItsChoiceActionAndTakesOnlyALineEditAsItsPath) {
    IComponent* action = page->getPlug("choiceAction");
    ASSERT_NE(action, nullptr);
    // Plug names are matched with their case: the same name with a capital C finds nothing.
    EXPECT_EQ(page->getPlug("ChoiceAction"), nullptr);
    std::wstring label;
    kiv::callProcedure(action, "getLabel", label);
    EXPECT_EQ(label, L"选择...");

    // Asking for the slot's plugs works even with the name in lower case, and an empty slot
    // answers with one null entry, not with an empty list.
    std::vector<IComponent*> plugged;
    EXPECT_TRUE(page->getPlugs("pathlineeditor", plugged));
    EXPECT_EQ(plugged, std::vector<IComponent*>{nullptr});
    // Two separate refusals: here the slot's name is right and the component is not a line edit;
    // on the next line the component is right but the name's case differs.
    EXPECT_FALSE(page->installPlugToSlot("pathLineEditor", action));
    EXPECT_FALSE(page->installPlugToSlot("PathLineEditor", lineEdit));
    EXPECT_TRUE(page->installPlugToSlot("pathLineEditor", lineEdit));
    plugged.clear();
    EXPECT_TRUE(page->getPlugs("pathLineEditor", plugged));
    EXPECT_EQ(plugged, std::vector<IComponent*>{lineEdit});
    // A stale uninstall of another component keeps the line edit.
    page->uninstallPlugFromSlot("", action);
    plugged.clear();
    page->getPlugs("pathLineEditor", plugged);
    EXPECT_EQ(plugged, std::vector<IComponent*>{lineEdit});
}

TEST_F(OptionPageTest, ShowsAndKeepsThePathOfTheOptionRecord) {
    // The line edit has to be plugged before loading, since it is where the page shows the path.
    ASSERT_TRUE(page->installPlugToSlot("pathLineEditor", lineEdit));
    ASSERT_EQ(kiv::callProcedure(page, "loadOption"), RESULT_OK);
    EXPECT_EQ(shown(), L"/work/design");
    std::wstring edited = L"/work/other";
    kiv::callProcedure(lineEdit, "setText", edited);
    ASSERT_EQ(kiv::callProcedure(page, "saveOption"), RESULT_OK);
    // Reads the configuration itself and not the page, so the check covers what was really stored:
    // the edited path next to the untouched "ksln".
    kiv::data::Record option;
    ASSERT_TRUE(kiv::readConfig("kiv.designer.option", option));
    std::wstring path;
    std::wstring solutions;
    option.getValueByName("path", path);
    option.getValueByName("ksln", solutions);
    EXPECT_EQ(path, L"/work/other");
    EXPECT_EQ(solutions, L"/work/ksln");
}

}  // namespace
