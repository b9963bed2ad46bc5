// The log view "日志" on the GUI bundle's log widget, offscreen: its properties, its focus unit
// made by createView, its application slot, and a record logged after it opened shown in it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTextEdit>

#include "kiv.workbench/ilogview.h"
#include "kiv.workbench/logviewimpl.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kivtest/plugcases.h"
#include "workbenchtesting.h"

namespace {

using kiv::RESULT_OK;
using kiv::workbench::ILogView;
using workbenchtesting::WorkbenchTest;

// Gives each test a new log view whose createView has not been called, so a test that needs the
// log widget calls it first.
class LogViewTest : public WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        // The view's widget is a Qt widget, so the GUI application has to exist before the view is
        // made.
        ASSERT_NE(kiv::createComponent(std::string("kiv.gui.Application"), nullptr), nullptr);
        view = ILogView::cast(make<kiv::IComponent>("kiv.workbench.LogView"));
        ASSERT_NE(view, nullptr);
    }

    // The text of the log widget's page of a channel, empty when it has none.
    QString pageText(const QString& channel) {
        auto* impl = dynamic_cast<kiv::workbench::LogViewImpl*>(view);
        // owner() gives the Qt widget as a number, which is turned back into the pointer here.
        QWidget* widget =
            reinterpret_cast<QWidget*>(static_cast<uintptr_t>(impl->logWidget()->owner()));
        auto* tabs = qobject_cast<QTabWidget*>(widget);
        if (tabs == nullptr) return QString();
        for (int i = 0; i < tabs->count(); ++i) {
            // Pages are found by their tab text, which is the channel's name; a page that is no
            // text editor is passed over.
            if (tabs->tabText(i) != channel) continue;
            if (auto* page = qobject_cast<QTextEdit*>(tabs->widget(i))) return page->toPlainText();
        }
        return QString();
    }

    ILogView* view = nullptr;
};

TEST_F(LogViewTest, PropertiesKeepOnlyTheDockArea) {
    kiv::data::Record set("p");
    set.setValueByName("_title", std::wstring(L"别的"));
    set.setValueByName("_dockArea", 2);
    set.setValueByName("_closeable", false);
    // Title is accepted with RESULT_OK and yet not taken over, as the title read back below shows.
    // The lower-case "dockarea" in the next line reaches the property too, so case does not matter
    // in these names.
    EXPECT_EQ(view->setProperty("Title", set, kiv::Order()), RESULT_OK);
    EXPECT_EQ(view->setProperty("dockarea", set, kiv::Order()), RESULT_OK);
    EXPECT_EQ(view->setProperty("Closeable", set, kiv::Order()), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(view->setProperty("Moveable", set, kiv::Order()), kiv::RESULT_NONE);

    // Read back into a fresh record, so that values left from setting cannot pass for the view's
    // answers.
    kiv::data::Record got("p");
    kiv::Order order;
    for (const char* name : {"Title", "DockArea", "Moveable", "IconId", "Closeable"}) {
        EXPECT_EQ(view->getProperty(name, got, order), RESULT_OK) << name;
    }
    EXPECT_EQ(got.getValueByName("_title").toWString(), L"日志");
    EXPECT_EQ(got.getValueByName("_dockArea").toInt32(), 2);
    EXPECT_TRUE(got.getValueByName("_moveable").toBool());
    EXPECT_EQ(got.getValueByName("_iconId").toString(), "");
    // Still true, although the record used for setting carried false.
    EXPECT_TRUE(got.getValueByName("_closeable").toBool());
    int area = 0;
    view->dockArea(area);
    EXPECT_EQ(area, 2);
}

TEST_F(LogViewTest, CreateViewMakesTheFocusUnitOfTheLogWidget) {
    // Before createView there is no focus unit; the "uiDefine" plug is empty as well.
    EXPECT_EQ(view->focusUnit(), nullptr);
    EXPECT_EQ(view->getPlug("uiDefine"), nullptr);
    ASSERT_EQ(view->createView(), RESULT_OK);
    auto* unit = kiv::gui::IFocusUnit::cast(view->getPlug("focusUnit"));
    ASSERT_NE(unit, nullptr);
    // The unit wraps the log widget itself, and its parent is the view.
    EXPECT_EQ(unit->widget(), dynamic_cast<kiv::workbench::LogViewImpl*>(view)->logWidget());
    EXPECT_EQ(view->focusUnit()->parent(), view);
}

TEST_F(LogViewTest, OnlyAnApplicationIsPluggedAndAnythingElseEmptiesTheSlot) {
    auto* application = make<workbenchtest::TestApplication>("kiv.workbenchtest.Application");
    EXPECT_TRUE(view->setApplication(application));
    EXPECT_EQ(view->getPlug("application"), application);
    // setApplication answers true for a plain component but leaves the slot empty, whereas
    // installing one by slot name, as in the table below, is refused and keeps the application
    // held.
    EXPECT_TRUE(view->setApplication(make<kiv::IComponent>("kiv.workbenchtest.Plain")));
    EXPECT_EQ(view->application(), nullptr);
    EXPECT_TRUE(view->installPlugToSlot("Application", application));
    // The slot does not keep a released application: it empties without being told.
    release(application);
    EXPECT_EQ(view->application(), nullptr);
}

// What a table row puts into the slot or hands to the step; makeGiven turns it into a component.
enum class Given { kNone, kApplication, kPlain };

TEST_F(LogViewTest, TheApplicationSlotTakesAndGivesUpOnlyWhatItsNameAndKindReach) {
    using kivtest::PlugAfter;
    using kivtest::PlugStep;
    using Case = kivtest::PlugCase<Given>;
    // A row names the slot and what it holds at first, then the step with its slot name and
    // component, the expected answer and what the slot holds afterwards. Every removal expects
    // false, even one that empties the slot, so its effect shows only in the last column.
    const Case cases[] = {
        {"another application replaces it", "", "Application", Given::kApplication,
         PlugStep::kInstall, "Application", Given::kApplication, true, PlugAfter::kGiven},
        {"a plain component is refused", "", "Application", Given::kApplication, PlugStep::kInstall,
         "Application", Given::kPlain, false, PlugAfter::kHeld},
        {"names are exact", "", "Application", Given::kApplication, PlugStep::kInstall,
         "application", Given::kApplication, false, PlugAfter::kHeld},
        {"a named removal of a plain component keeps it", "", "Application", Given::kApplication,
         PlugStep::kRemove, "Application", Given::kPlain, false, PlugAfter::kHeld},
        {"a removal naming no slot with a plain component keeps it", "", "Application",
         Given::kApplication, PlugStep::kRemove, "", Given::kPlain, false, PlugAfter::kHeld},
        {"a removal naming no slot with another application empties it", "", "Application",
         Given::kApplication, PlugStep::kRemove, "", Given::kApplication, false, PlugAfter::kEmpty},
        {"a named removal without component empties it", "", "Application", Given::kApplication,
         PlugStep::kRemove, "Application", Given::kNone, false, PlugAfter::kEmpty},
    };
    // Makes a new component on each call, so "another application" is truly a different object
    // from the one held.
    const auto makeGiven = [this](Given given) -> kiv::IComponent* {
        switch (given) {
            case Given::kApplication:
                return make<kiv::IComponent>("kiv.workbenchtest.Application");
            case Given::kPlain:
                return make<kiv::IComponent>("kiv.workbenchtest.Plain");
            case Given::kNone:
                break;
        }
        return nullptr;
    };
    for (const Case& c : cases) {
        kivtest::runPlugCase(c, view, makeGiven);
        // All rows share one view; this keeps the application left by one row out of the next.
        view->uninstallPlugFromSlot("", nullptr);
    }
}

TEST_F(LogViewTest, AnswersTheProceduresTheDesktopCallsOnViewsByName) {
    // Calls by name take an array of pointers whose first entry carries the number of arguments;
    // pointers to the arguments follow, and results are written through them.
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    EXPECT_EQ(view->kpc("createView", none), RESULT_OK);
    std::wstring title;
    void* titleArgs[] = {kiv::ProcArgs::countSlot(1), &title};
    EXPECT_EQ(view->kpc("getTitle", titleArgs), RESULT_OK);
    EXPECT_EQ(title, L"日志");
    int area = 0;
    void* areaArgs[] = {kiv::ProcArgs::countSlot(1), &area};
    EXPECT_EQ(view->kpc("getDockArea", areaArgs), RESULT_OK);
    // 9 is the dock area of a view on which none has been set; the variable starts at 0, so the
    // call must have written it.
    EXPECT_EQ(area, 9);
    bool unused = false;
    void* showArgs[] = {kiv::ProcArgs::countSlot(1), &unused};
    EXPECT_EQ(view->kpc("show", showArgs), RESULT_OK);
}

TEST_F(LogViewTest, ShowsARecordLoggedAfterItOpened) {
    ASSERT_EQ(view->createView(), RESULT_OK);
    ASSERT_EQ(view->show(true), RESULT_OK);
    kiv::logWriteRecord(L"工作台测试", L"打开之后的记录", 1);
    QElapsedTimer waited;
    waited.start();
    // Ends as soon as the text appears, and after five seconds at the latest, so a lost record
    // fails the check below instead of hanging the test.
    while (!pageText("工作台测试").contains("打开之后的记录") && waited.elapsed() < 5000) {
        // Nobody else runs an event loop here, so each round handles Qt's events for up to 50 ms
        // and then the calls queued for later.
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        kiv_runlater_run();
    }
    EXPECT_TRUE(pageText("工作台测试").contains("打开之后的记录"));
}

}  // namespace
