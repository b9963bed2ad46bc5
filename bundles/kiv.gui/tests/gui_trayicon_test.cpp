// The tray icon without a tray host (the offscreen platform offers none): its menu, the run of
// the event loop that the exit entry ends, its properties by name and the thread its module
// operation is refused on.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <string>
#include <thread>
#include <vector>

#include "guitestsupport.h"
#include "kiv/component/action.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::Made;
using guitest::Values;
using kiv::Order;
using kiv::data::Record;

QSystemTrayIcon* trayOf(kiv::IComponent* tray) {
    return reinterpret_cast<QSystemTrayIcon*>(static_cast<uintptr_t>(tray->owner()));
}

QStringList menuTexts(kiv::IComponent* tray) {
    QStringList texts;
    QMenu* menu = trayOf(tray)->contextMenu();
    if (menu == nullptr) return texts;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text().trimmed());
    }
    return texts;
}

// The slot of the test spy that takes "kiv.common.signal.action.run" (key "$M").
std::string actionRunSlot() {
    std::size_t index = 0;
    while (index < kiv::gui::kSignalCount &&
           std::string(kiv::gui::kSignalCatalogue[index].id) != kiv::gui::kActionRunSignal.id) {
        ++index;
    }
    return "heard" + std::to_string(index);
}

// The top-level widgets that appeared since `before`.
QWidgetList newWindows(const QWidgetList& before) {
    QWidgetList added;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget)) added << widget;
    }
    return added;
}

class GuiTrayIcon : public ::testing::Test {
protected:
    kiv::IComponent* application_ = guitest::application();
    Made tray_{"kiv.gui.TrayIcon"};
};

TEST_F(GuiTrayIcon, WithoutADefinitionTheMenuIsTheExitEntryAlone) {
    ASSERT_NE(tray_.get(), nullptr);
    ASSERT_NE(trayOf(tray_.get()), nullptr);
    EXPECT_EQ(menuTexts(tray_.get()), QStringList{QString::fromUtf8("退出系统")});
    // A component that is no UI definition is not taken.
    Made other("kiv.guitest.Probe");
    EXPECT_FALSE(tray_->installPlugToSlot("uidefine", other.get()));
    std::vector<kiv::IComponent*> plugged;
    EXPECT_TRUE(tray_->getPlugs("UIDEFINE", plugged));
    EXPECT_EQ(plugged, std::vector<kiv::IComponent*>{nullptr});
    EXPECT_EQ(menuTexts(tray_.get()), QStringList{QString::fromUtf8("退出系统")});
}

TEST_F(GuiTrayIcon, APluggedDefinitionsVisibleEntriesComeBeforeTheExitEntry) {
    Made ui("kiv.gui.UiDefine");
    kiv::IComponent* resource = ui->getPlug("resource");
    std::string name;
    kiv::IComponent* menu = nullptr;
    ASSERT_EQ(call(resource, "createMenuDefine", {&name, &menu}), 3);
    kiv::Action open;
    open.create("app_open", L"打开", nullptr, "");
    kiv::Action hidden;
    hidden.create("app_hidden", L"隐藏", nullptr, "");
    hidden.setVisible(false);
    for (kiv::Action* action : {&open, &hidden}) {
        kiv::Action* handle = action;
        call(ui.get(), "addAction", {&handle});
        std::string path, id = action->id();
        call(menu, "appendAction", {&path, &id});
    }
    ASSERT_TRUE(tray_->installPlugToSlot("uidefine", ui.get()));
    EXPECT_EQ(menuTexts(tray_.get()),
              (QStringList{QString::fromUtf8("打开"), "-", QString::fromUtf8("退出系统")}));
    tray_->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(menuTexts(tray_.get()), QStringList{QString::fromUtf8("退出系统")});
}

// A menu entry of the plugged definition runs its action: the owner's "$M" procedure, here the
// spy's slot of "kiv.common.signal.action.run", gets the action handle once per choice.
TEST_F(GuiTrayIcon, AMenuEntryRunsItsActionWithTheActionHandle) {
    Made spy("kiv.guitest.Spy");
    Made ui("kiv.gui.UiDefine");
    kiv::IComponent* resource = ui->getPlug("resource");
    std::string name;
    kiv::IComponent* menu = nullptr;
    ASSERT_EQ(call(resource, "createMenuDefine", {&name, &menu}), 3);
    kiv::Action open;
    open.create("app_open", L"打开", spy.get(), actionRunSlot());
    kiv::Action* handle = &open;
    call(ui.get(), "addAction", {&handle});
    std::string path, id = open.id();
    call(menu, "appendAction", {&path, &id});
    ASSERT_TRUE(tray_->installPlugToSlot("uidefine", ui.get()));
    QMenu* shown = trayOf(tray_.get())->contextMenu();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->actions().first()->text().trimmed(), QString::fromUtf8("打开"));
    shown->actions().first()->trigger();
    shown->actions().first()->trigger();
    EXPECT_EQ(guitest::records(spy.get()),
              (std::vector<std::wstring>(2, L"kiv.common.signal.action.run action")));
    tray_->uninstallPlugFromSlot("", nullptr);
}

// With a module loaded a double click shows the module's view; every other activation leaves it
// hidden. Without a module the tray offers no action handle, so nothing is sent.
TEST_F(GuiTrayIcon, ADoubleClickShowsTheModulesViewAndWithoutAModuleSendsNothing) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(guitest::listen(tray_.get(), spy.get(), {kiv::gui::kActionRunSignal}));
    QSystemTrayIcon* icon = trayOf(tray_.get());
    Made counter("kiv.guitest.ViewModule");
    int before = 0;
    call(counter.get(), "liveCount", {&before});
    const QWidgetList windowsBefore = QApplication::topLevelWidgets();
    std::wstring url = L"kiv.guitest.ViewModule";
    ASSERT_EQ(call(tray_.get(), "setModule", {&url}), 3);
    int loaded = 0;
    call(counter.get(), "liveCount", {&loaded});
    EXPECT_EQ(loaded, before + 1);  // kept for the double click
    QWidget* view = nullptr;
    for (QWidget* window : newWindows(windowsBefore)) {
        if (window->inherits("kiv::gui::UiDesign")) view = window;
    }
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::MiddleClick,
                        QSystemTrayIcon::Context, QSystemTrayIcon::Unknown}) {
        Q_EMIT icon->activated(reason);
        EXPECT_FALSE(view->isVisible()) << reason;
    }
    Q_EMIT icon->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(view->isVisible());

    std::wstring none;
    ASSERT_EQ(call(tray_.get(), "setModule", {&none}), 3);
    int after = -1;
    call(counter.get(), "liveCount", {&after});
    EXPECT_EQ(after, before);
    Q_EMIT icon->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(guitest::records(spy.get()).empty());
}

TEST_F(GuiTrayIcon, ExecRunsTheLoopUntilTheExitEntryAndNotAgainAfterwards) {
    QMenu* menu = trayOf(tray_.get())->contextMenu();
    ASSERT_NE(menu, nullptr);
    bool visibleWhileRunning = false;
    QTimer::singleShot(0, [&] {
        visibleWhileRunning = trayOf(tray_.get())->isVisible();
        menu->actions().first()->trigger();
    });
    bool showOnly = false;
    EXPECT_EQ(call(tray_.get(), "exec", {&showOnly}), 3);
    EXPECT_TRUE(visibleWhileRunning);
    EXPECT_FALSE(trayOf(tray_.get())->isVisible());
    // The closed flag stays: a second run shows and hides the icon and returns at once.
    EXPECT_EQ(call(tray_.get(), "exec", {&showOnly}), 3);
    EXPECT_FALSE(trayOf(tray_.get())->isVisible());
}

TEST_F(GuiTrayIcon, CloseEndsTheRunLikeTheExitEntry) {
    QTimer::singleShot(0, [this] { call(tray_.get(), "close"); });
    bool showOnly = false;
    EXPECT_EQ(call(tray_.get(), "exec", {&showOnly}), 3);
    showOnly = true;
    EXPECT_EQ(call(tray_.get(), "exec", {&showOnly}), 3);
    EXPECT_TRUE(trayOf(tray_.get())->isVisible());
}

QStringList trayWarnings;

void keepWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
    trayWarnings << message;
}

TEST_F(GuiTrayIcon, ShowingWithoutAnIconIdDrawsTheDefaultIconWithoutAWarning) {
    QSystemTrayIcon* icon = trayOf(tray_.get());
    EXPECT_FALSE(icon->icon().isNull());
    trayWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    bool showOnly = true;
    const int shown = call(tray_.get(), "exec", {&showOnly});
    const int hidden =
        tray_->setProperty("Visiable", Values("_visiable", false).record, Order::nil());
    const int shownAgain =
        tray_->setProperty("Visiable", Values("_visiable", true).record, Order::nil());
    qInstallMessageHandler(previous);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(hidden, 3);
    EXPECT_EQ(shownAgain, 3);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(trayWarnings.filter(QStringLiteral("No Icon set")).isEmpty())
        << trayWarnings.join('\n').toStdString();
}

TEST_F(GuiTrayIcon, PropertiesAreKeptAndReadBack) {
    struct Case {
        const char* name;
        Values value;
    };
    Record kept;
    kept.setValueByName("answer", 42);
    const Case cases[] = {
        {"Id", Values("_id", std::string("tray"))},
        {"label", Values("_label", std::wstring(L"运行"))},
        {"IconId", Values("_iconId", std::string("kiv.gui/resource/退出.png"))},
        {"ToolTip", Values("_tooltip", std::wstring(L"提示"))},
        {"Enabled", Values("_enabled", false)},
        {"Visiable", Values("_visiable", true)},
        {"Record", Values("_record", kept)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(tray_->setProperty(test.name, test.value.record, Order::nil()), 3);
        Record out;
        ASSERT_EQ(tray_->getProperty(test.name, out, Order::nil()), 3);
        EXPECT_TRUE(Record::compare(out, test.value.record));
    }
    EXPECT_EQ(trayOf(tray_.get())->toolTip(), QString::fromUtf8("提示"));
    Record handle;
    ASSERT_EQ(tray_->getProperty("ActionHandle", handle, Order::nil()), 3);
    EXPECT_EQ(handle.getValueByName("_handle").toUInt64(), 0u);
    EXPECT_EQ(tray_->setProperty("ActionHandle", handle, Order::nil()), 17);
    EXPECT_EQ(tray_->setProperty("Geometry", handle, Order::nil()), 17);
    EXPECT_EQ(tray_->setProperty("Label", Record(), Order::nil()), 0);
}

TEST_F(GuiTrayIcon, AModuleWithoutAViewIsReleasedAndModulesAreRunOnTheGuiThreadOnly) {
    std::wstring url = L"kiv.guitest.DialogModule";
    kiv::RESULT elsewhere = kiv::RESULT_OK;
    std::thread worker([&] { elsewhere = call(tray_.get(), "setModule", {&url}); });
    worker.join();
    EXPECT_EQ(elsewhere, kiv::RESULT_NONE);
    std::wstring kept;
    call(tray_.get(), "getModule", {&kept});
    EXPECT_EQ(kept, L"");

    Made counter("kiv.guitest.DialogModule");
    int before = 0;
    call(counter.get(), "liveCount", {&before});
    EXPECT_EQ(call(tray_.get(), "setModule", {&url}), 3);
    call(tray_.get(), "getModule", {&kept});
    EXPECT_EQ(kept, url);
    int after = -1;
    call(counter.get(), "liveCount", {&after});
    EXPECT_EQ(after, before);  // its scene is no UI view: released at once
}

}  // namespace
