// The workspace utility as the runtime makes it: its three plug slots with the GUI bundle's
// text edit and progress bar, and the worker's items reaching them through the run-later queue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jasktesting.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;

// The utility is a singleton that outlives each test, while the two widgets belong to the fixture.
// Its slots therefore have to be emptied before the widgets are released.
class WorkspaceUtilPlugs : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before any widget is made, so this precedes the GUI
        // components.
        jasktest::qtApplication();
        jasktest::useBundles();
        util = kiv::createComponent(std::string("kiv.jask.WorkspaceUtil"), nullptr);
        text.reset(kiv::createComponent(std::string("kiv.gui.TextEdit"), nullptr));
        bar.reset(kiv::createComponent(std::string("kiv.gui.ProgressBar"), nullptr));
        // A failed assertion in SetUp skips the test body but not TearDown, which is why TearDown
        // checks util for null.
        ASSERT_NE(util, nullptr);
        ASSERT_NE(text.get(), nullptr);
        ASSERT_NE(bar.get(), nullptr);
    }
    void TearDown() override {
        // An empty slot name with no plug empties all slots. Without it the next test would find
        // pointers to released widgets in the singleton.
        if (util != nullptr) util->uninstallPlugFromSlot(std::string(), nullptr);
    }

    std::wstring shownText() {
        Record values;
        kiv::Order order;
        text->getProperty("Text", values, order);
        std::wstring shown;
        values.getValueByName("_text", shown);
        return shown;
    }
    int barValue() {
        Record values;
        kiv::Order order;
        bar->getProperty("Value", values, order);
        // Starts at -1 so that a failed read is not mistaken for a bar standing at 0.
        int value = -1;
        values.getValueByName("_val", value);
        return value;
    }

    IComponent* util = nullptr;  // the singleton stays with its bundle
    jasktest::Owned text;
    jasktest::Owned bar;
};

TEST_F(WorkspaceUtilPlugs, SlotsAreFoundWithoutCaseAndFilledByExactName) {
    std::vector<IComponent*> found;
    EXPECT_TRUE(util->getPlugs("logtext", found));
    // A slot that exists but is empty yields one null entry, while an unknown slot name makes
    // getPlugs return false.
    EXPECT_EQ(found, std::vector<IComponent*>{nullptr});
    EXPECT_FALSE(util->getPlugs("Other", found));
    EXPECT_FALSE(util->installPlugToSlot("LogText", bar.get()));
    // getPlugs accepted this lower-case spelling, but installing requires the exact name even for
    // a suitable plug.
    EXPECT_FALSE(util->installPlugToSlot("logtext", text.get()));
    EXPECT_FALSE(util->installPlugToSlot("LogText", nullptr));
    EXPECT_TRUE(util->installPlugToSlot("LogText", text.get()));
    EXPECT_TRUE(util->installPlugToSlot("ProgressBar", bar.get()));
    EXPECT_EQ(util->getPlug("LogText"), text.get());
    EXPECT_EQ(util->getPlug("logText"), nullptr);

    util->uninstallPlugFromSlot("LogText", bar.get());
    EXPECT_EQ(util->getPlug("LogText"), text.get()) << "a progress bar does not empty the log slot";
    // With no slot name the plug itself decides: the bar leaves its own slot and the text edit
    // stays where it is.
    util->uninstallPlugFromSlot(std::string(), bar.get());
    EXPECT_EQ(util->getPlug("ProgressBar"), nullptr);
    EXPECT_EQ(util->getPlug("LogText"), text.get());
    util->uninstallPlugFromSlot(std::string(), nullptr);
    EXPECT_EQ(util->getPlug("LogText"), nullptr);
}

TEST_F(WorkspaceUtilPlugs, LinesAndPercentagesReachThePluggedWidgets) {
    ASSERT_TRUE(util->installPlugToSlot("LogText", text.get()));
    ASSERT_TRUE(util->installPlugToSlot("ProgressBar", bar.get()));
    std::wstring root = L"   ";
    std::wstring message;
    // A blank root is refused before any configuration is changed, so the log line can be provoked
    // without a temporary tree.
    EXPECT_EQ(kiv::callProcedure(util, "setWorkspaceRoot", root, message), kiv::RESULT_NONE);
    EXPECT_NE(shownText().find(L"错误，根目录为空"), std::wstring::npos);
    EXPECT_EQ(barValue(), 0);

    kivtest::RunLaterHost host;
    // The record's keyword selects the target: "msg" goes to the log text and "process" to the
    // progress bar.
    Record line("msg");
    line.setValueByName("value", std::wstring(L"拷贝/x"), true);
    Record percent("process");
    percent.setValueByName("value", 40, true);
    const kiv::data::Variant lineItem(line);
    const kiv::data::Variant percentItem(percent);
    ASSERT_TRUE(add_runlater(util, &lineItem));
    ASSERT_TRUE(add_runlater(util, &percentItem));
    // The items are only queued until this call, which delivers them on the current thread.
    kiv_runlater_run();
    EXPECT_NE(shownText().find(L"拷贝/x"), std::wstring::npos);
    EXPECT_EQ(barValue(), 40);
}

TEST_F(WorkspaceUtilPlugs, TheModuleSlotHoldsOnlyAModuleAndARefreshReachesIt) {
    // Released when the test body ends, before TearDown runs, so the slot has to be empty by then.
    // The last removal below sees to that.
    jasktest::Owned module(
        kiv::createComponent(std::string("kiv.jasktest.WorkspaceModule"), nullptr));
    ASSERT_NE(module.get(), nullptr);
    // This slot answers true even for a plug it does not take, whereas LogText answers false. Only
    // getPlug shows what is really held.
    EXPECT_TRUE(util->installPlugToSlot("WorkspaceModule", text.get()));
    EXPECT_EQ(util->getPlug("WorkspaceModule"), nullptr);
    EXPECT_TRUE(util->installPlugToSlot("WorkspaceModule", module.get()));
    EXPECT_EQ(util->getPlug("WorkspaceModule"), module.get());

    kivtest::RunLaterHost host;
    const kiv::data::Variant refresh(100);
    ASSERT_TRUE(add_runlater(util, &refresh));
    kiv_runlater_run();
    int refreshes = 0;
    ASSERT_EQ(kiv::callProcedure(module.get(), "refreshes", refreshes), kiv::RESULT_OK);
    EXPECT_EQ(refreshes, 1);

    // The text edit was never in this slot, yet the module is removed. The log slot, by contrast,
    // keeps its plug when another one is named.
    util->uninstallPlugFromSlot(std::string(), text.get());
    EXPECT_EQ(util->getPlug("WorkspaceModule"), nullptr) << "a nameless removal always empties it";
}

}  // namespace
