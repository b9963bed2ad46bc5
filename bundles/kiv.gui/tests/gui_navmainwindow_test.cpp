// The navigation main window: pop-up placement, module requests (toggle, the pop-up hidden by
// an outside click, embedded modules, the cache), the close veto, geometry in the settings
// store, the status bar's colours, the bar module and the signals it sends, and its log lines.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/navigation/inavigation.h"
#include "kiv.gui/navigation/inavigationmainwindow.h"
#include "kiv.gui/navigation/navpopupplacement.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/binder.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/feature.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"

namespace {

using guitest::call;
using guitest::Made;
using guitest::waitUntil;
namespace gui = kiv::gui;

const std::wstring kModuleA = L"kiv.guitest.NavModuleA";
const std::wstring kModuleB = L"kiv.guitest.NavModuleB";

TEST(NavigationPopupPlacement, BelowAnItemAboveItOrSqueezedAndKeptOnTheScreen) {
    const QRect screen(0, 0, 800, 600);
    struct Case {
        const char* name;
        int gap;
        QRect screen;
        QRect anchor;
        QSize size;
        QRect expected;
    };
    // The gap counts from the item's last row: with the item in rows 100 to 129, gap 1 gives 130
    // and gap 7 gives 136. A size that would pass the right edge is shifted: 700 + 200 is over
    // 800, so x becomes 600. On the second screen the limit is 1600 and x becomes 1400.
    const Case cases[] = {
        {"below", 1, screen, {100, 100, 80, 30}, {200, 120}, {100, 130, 200, 120}},
        {"tool window gap", 7, screen, {100, 100, 80, 30}, {200, 120}, {100, 136, 200, 120}},
        {"no height is 300, above", 1, screen, {100, 500, 80, 30}, {200, 0}, {100, 198, 200, 300}},
        {"no width is the anchor's", 1, screen, {100, 100, 80, 30}, {0, 120}, {100, 130, 80, 120}},
        {"squeezed below", 1, screen, {100, 250, 80, 30}, {200, 400}, {100, 280, 200, 320}},
        // Ends one margin above the item.
        {"squeezed above", 1, screen, {100, 400, 80, 30}, {200, 450}, {100, 1, 200, 398}},
        {"moved left", 1, screen, {700, 100, 80, 30}, {200, 120}, {600, 130, 200, 120}},
        {"second screen",
         1,
         {800, 0, 800, 600},
         {1500, 100, 80, 30},
         {200, 120},
         {1400, 130, 200, 120}},
    };
    // When the height fits on neither side, the rows go to the roomier one. An item at 250 leaves
    // 320 rows below against 250 above and is squeezed below; one at 400 leaves 170 below and is
    // squeezed above, into rows 1 to 398.
    for (const Case& test : cases) {
        EXPECT_EQ(gui::placeBelow(test.gap, 1, test.screen, test.anchor, test.size), test.expected)
            << test.name;
    }
}

// Beside a column bar's item; the anchor of a left bar's item starts at the item's right edge.
TEST(NavigationPopupPlacement, BesideAnItemOnEitherSideOrNarrowed) {
    const QRect screen(0, 0, 800, 600);
    struct Case {
        const char* name;
        bool right;
        QRect anchor;
        QSize size;
        QRect expected;
    };
    // The item spans its width to the left of a right-hand anchor. With no room right of 700, the
    // pop-up ends where the item starts: 700 - 50 - 200 = 450. When narrowed it starts at 60 + 50
    // - 1 = 109 and is 799 - 109 = 690 wide, since QRect's right() is one less than x plus width.
    // The cut height is found likewise: 599 - 100 = 499.
    const Case cases[] = {
        {"right of", true, {60, 100, 50, 30}, {200, 120}, {59, 100, 200, 120}},
        {"no size: item's width, 300", true, {60, 100, 50, 30}, {0, 0}, {59, 100, 50, 300}},
        {"no room right", true, {700, 100, 50, 30}, {200, 120}, {450, 100, 200, 120}},
        {"ends at the item's bottom", true, {60, 550, 50, 30}, {200, 120}, {59, 459, 200, 120}},
        {"narrowed right", true, {60, 100, 50, 30}, {900, 120}, {109, 100, 690, 120}},
        {"left of", false, {600, 100, 50, 30}, {200, 120}, {400, 100, 200, 120}},
        {"no room left", false, {100, 100, 50, 30}, {200, 120}, {149, 100, 200, 120}},
        {"narrowed from the left edge", false, {500, 100, 50, 30}, {600, 120}, {0, 100, 500, 120}},
        {"cut to the screen", false, {600, 100, 50, 30}, {200, 700}, {400, 100, 200, 499}},
    };
    for (const Case& test : cases) {
        const QRect placed = test.right ? gui::placeRightOf(screen, test.anchor, test.size)
                                        : gui::placeLeftOf(screen, test.anchor, test.size);
        EXPECT_EQ(placed, test.expected) << test.name;
    }
}

// The modules' journal since the last call.
std::vector<std::string> moduleCalls() {
    // A new journal component is made for each reading, so the entries live outside it. Reading
    // empties them, which is why some tests call this and ignore the result: it drops what came
    // before.
    Made journal("kiv.guitest.NavJournal");
    std::vector<std::string> calls;
    call(journal.get(), "calls", {&calls});
    return calls;
}

// The live widget of a test module ("A", "B", ...), or null.
QWidget* moduleWidget(const char* name) {
    for (QWidget* widget : QApplication::allWidgets()) {
        // The name alone is not enough: a widget that has lost its component counts as gone, even
        // if Qt has yet to delete it.
        if (widget->objectName() == QLatin1String(name) && gui::componentOfWidget(widget)) {
            return widget;
        }
    }
    return nullptr;
}

// In these tests 0 means nothing of this source is shown, 1 an embedded module and 2 an open
// pop-up. The start value -1 remains if the call writes nothing. The source must offer
// INavigationWidget, as the cast is used unchecked.
int statusOf(const Made& source) {
    int status = -1;
    gui::INavigationWidget::cast(source.get())->navigationStatus(status);
    return status;
}

class GuiNavMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window(), nullptr);
        // Sends the settings files to the temporary folder and keeps the tests off the user's own.
        // It has to come before a QSettings object is made, since Qt applies a new path only to
        // objects created later.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
        ui()->show();
        for (Made* source : {&button_, &other_}) {
            QWidget* widget = guitest::qtWidget(source->get());
            ASSERT_NE(widget, nullptr);
            // Fixed places and a height of 30 let the tests work out where a pop-up must open: at
            // the source's own point (0, 30).
            widget->setGeometry(source == &button_ ? 100 : 300, 100, 80, 30);
            widget->show();
        }
        // Drops entries an earlier test may have left, so the exact comparisons below start from
        // an empty journal.
        moduleCalls();
    }
    void TearDown() override {
        // The window goes first because it may still hold modules; their widgets are deleted in a
        // later turn of the event loop, hence the wait. The last reading then clears the releases
        // from the journal.
        window_.release();
        waitUntil([] { return moduleWidget("A") == nullptr && moduleWidget("B") == nullptr; });
        moduleCalls();
    }

    gui::INavigationMainWindow* window() { return gui::INavigationMainWindow::cast(window_.get()); }
    QMainWindow* ui() { return qobject_cast<QMainWindow*>(guitest::qtWidget(window_.get())); }
    QWidget* central() { return ui()->centralWidget(); }

    // An OK answer means only that the request was taken. The module is made and shown in a later
    // turn, so the tests wait for the source's status. A failed ASSERT leaves this helper, not the
    // test that called it.
    void request(const Made& source, const std::wstring& id, int embed, int cache, int kind = 1) {
        ASSERT_EQ(window()->requestModule(source.get(), id, embed, cache, kind), kiv::RESULT_OK);
    }
    // Runs the event loop until the run-later items queued so far have run.
    void settle() {
        // Counted before the marker is queued, because the spy keeps the markers of earlier calls;
        // the wait is for one more than were there.
        const int seen = guitest::countRecords(spy_.get(), L"runlater");
        const kiv::data::Variant marker(7);
        add_runlater(spy_.get(), &marker);
        ASSERT_TRUE(
            waitUntil([&] { return guitest::countRecords(spy_.get(), L"runlater") > seen; }));
    }

    // The order of these members counts twice. The application comes before the first widget, and
    // the settings folder outlives the window, since members are destroyed in reverse.
    kiv::IComponent* application_ = guitest::application();
    QTemporaryDir settings_;
    Made spy_{"kiv.guitest.Spy"};
    Made window_{"kiv.gui.NavigationMainWindow"};
    Made button_{"kiv.gui.NavigationButton"};
    Made other_{"kiv.gui.NavigationButton"};
};

TEST_F(GuiNavMainWindow, APopupOpensBelowItsSourceAndASecondRequestClosesIt) {
    request(button_, kModuleA, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 2; }));
    // The order is part of the contract: the module is activated, then run, and only then asked
    // for its widget.
    EXPECT_EQ(moduleCalls(),
              (std::vector<std::string>{"activeModule A", "runModule A", "MainWindow A"}));
    QWidget* popup = moduleWidget("A");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->isWindow());
    // The button is 30 high, so its local point (0, 30) is the first row below it.
    EXPECT_EQ(popup->geometry().topLeft(),
              guitest::qtWidget(button_.get())->mapToGlobal(QPoint(0, 30)));
    EXPECT_EQ(popup->size(), QSize(200, 120));

    request(button_, kModuleA, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 0; }));
    // Waited for apart from the status, because the widget's deletion can come later than the
    // change to 0.
    EXPECT_TRUE(waitUntil([] { return moduleWidget("A") == nullptr; }));
    EXPECT_EQ(moduleCalls(), (std::vector<std::string>{"release A"}));
}

TEST_F(GuiNavMainWindow, ACachedModuleIsKeptHiddenAndShownAgainWithoutSetUp) {
    request(button_, kModuleA, 0, 1);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 2; }));
    moduleCalls();
    // The second request toggles the pop-up off as before, but with the cache flag the module is
    // hidden instead of released.
    request(button_, kModuleA, 0, 1);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 0; }));
    ASSERT_NE(moduleWidget("A"), nullptr);
    EXPECT_FALSE(moduleWidget("A")->isVisible());
    request(button_, kModuleA, 0, 1);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 2; }));
    EXPECT_TRUE(moduleWidget("A")->isVisible());
    EXPECT_EQ(moduleCalls(), std::vector<std::string>{});  // no set-up, no release

    // Shown and cached: released once with the window.
    window_.release();
    // The module was both on show and in the cache. A release from each place would give two
    // entries here.
    EXPECT_EQ(moduleCalls(), (std::vector<std::string>{"release A"}));
}

TEST_F(GuiNavMainWindow, APopupHiddenByAClickIsNotReopenedByThatClickButLaterIs) {
    request(button_, kModuleA, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 2; }));
    moduleCalls();
    // The outside click hides the pop-up; the same click asks for it again at once.
    moduleWidget("A")->hide();
    // No wait here: hiding the pop-up resets the source and releases the module within the hide
    // itself.
    EXPECT_EQ(statusOf(button_), 0);
    EXPECT_EQ(moduleCalls(), (std::vector<std::string>{"release A"}));
    request(button_, kModuleA, 0, 0);
    // The turn in which the pop-up would open has to pass first; without this the empty journal
    // would prove nothing.
    settle();
    EXPECT_EQ(moduleCalls(), std::vector<std::string>{});
    EXPECT_EQ(statusOf(button_), 0);

    // Past the 50 ms the request opens it again.
    const kiv::data::Variant marker(8);
    // The marker 8 differs from the 7 that settle uses, so the wait cannot end on one of its
    // records. 60 ms leaves a little room over the limit.
    add_timer_runlater(60, spy_.get(), &marker);
    ASSERT_TRUE(waitUntil([&] { return guitest::countRecords(spy_.get(), L"runlater 8") == 1; }));
    request(button_, kModuleA, 0, 0);
    EXPECT_TRUE(waitUntil([&] { return statusOf(button_) == 2; }));
}

TEST_F(GuiNavMainWindow, EmbeddedModulesReplaceAndToggleAndPopupsLeaveThemInPlace) {
    request(button_, kModuleA, 1, 1);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 1; }));
    QWidget* embedded = moduleWidget("A");
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->parentWidget(), central());
    // The central layout has three fixed slots: the bar in 0, the embedded module in 1 and the
    // window's content in 2.
    EXPECT_EQ(central()->layout()->indexOf(embedded), 1);
    EXPECT_EQ(central()->layout()->count(), 3);

    // A pop-up leaves the embedded module in place.
    request(other_, L"kiv.guitest.NavBar", 0, 0);
    // The bar module serves here as an ordinary pop-up. Its source gets status 2 while the
    // embedded module's source keeps 1.
    ASSERT_TRUE(waitUntil([&] { return statusOf(other_) == 2; }));
    EXPECT_TRUE(embedded->isVisible());
    EXPECT_EQ(statusOf(button_), 1);

    // Another embedded module replaces it (kept: it was cached), the pop-up goes.
    request(other_, kModuleB, 1, 0);
    ASSERT_TRUE(waitUntil([&] { return statusOf(other_) == 1; }));
    EXPECT_EQ(statusOf(button_), 0);
    // Module A was requested with the cache flag, so being replaced hides its widget and does not
    // delete it.
    EXPECT_FALSE(embedded->isVisible());
    ASSERT_NE(moduleWidget("B"), nullptr);
    EXPECT_EQ(central()->layout()->indexOf(moduleWidget("B")), 1);
    moduleCalls();

    // Asked again: toggled off and dropped; slot 1 holds a spacer again.
    request(other_, kModuleB, 1, 0);
    ASSERT_TRUE(waitUntil([&] { return statusOf(other_) == 0; }));
    EXPECT_EQ(moduleCalls(), (std::vector<std::string>{"release B"}));
    // The spacer keeps the count at three. Without it the content would slide from slot 2 to 1,
    // and the next module would go in at the wrong place.
    ASSERT_EQ(central()->layout()->count(), 3);
    EXPECT_NE(central()->layout()->itemAt(1)->spacerItem(), nullptr);
}

TEST_F(GuiNavMainWindow, CloseModuleClosesTheEmbeddedModuleInALaterTurn) {
    request(button_, kModuleA, 1, 0);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 1; }));
    // closeModule takes the module as a feature, so it is looked up on the component behind the
    // widget.
    const kiv::Feature module("kiv.common.feature.Module",
                              gui::componentOfWidget(moduleWidget("A")));
    ASSERT_TRUE(module.isValid());
    EXPECT_EQ(window()->closeModule(module), kiv::RESULT_OK);
    // Still 1 straight after the call: closing is queued, and a module that asks for its own end
    // is not taken down while its call is running.
    EXPECT_EQ(statusOf(button_), 1);
    EXPECT_TRUE(waitUntil([&] { return statusOf(button_) == 0; }));
    EXPECT_TRUE(waitUntil([] { return moduleWidget("A") == nullptr; }));
}

TEST_F(GuiNavMainWindow, TheCloseHandlerDecidesWhetherTheWindowCloses) {
    request(button_, kModuleA, 1, 0);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 1; }));
    moduleCalls();
    Made handler("kiv.guitest.CloseHandler");
    // 0 from the handler refuses the close; RESULT_OK, given further down, lets it happen.
    int refuse = 0;
    call(handler.get(), "setCloseAnswer", {&refuse});
    ASSERT_TRUE(window()->setWidgetEventHandler(handler.get()));
    std::vector<kiv::IComponent*> plugged;
    ASSERT_TRUE(window_->getPlugs("widgeteventhandler", plugged));
    EXPECT_EQ(plugged, std::vector<kiv::IComponent*>{handler.get()});

    // The answer is OK although the handler refuses, so it tells nothing about whether the window
    // closed. The window stays visible and its module is not released.
    EXPECT_EQ(window()->close(), kiv::RESULT_OK);
    EXPECT_TRUE(ui()->isVisible());
    EXPECT_EQ(moduleCalls(), std::vector<std::string>{});

    int allow = kiv::RESULT_OK;
    call(handler.get(), "setCloseAnswer", {&allow});
    EXPECT_EQ(window()->close(), kiv::RESULT_OK);
    EXPECT_FALSE(ui()->isVisible());
    // An allowed close releases the embedded module before close returns, so there is no wait.
    EXPECT_EQ(moduleCalls(), (std::vector<std::string>{"release A"}));
    int requests = 0;
    call(handler.get(), "closeRequests", {&requests});
    // One question for the refused close and one for the allowed one.
    EXPECT_EQ(requests, 2);

    // Without a handler the window closes.
    ui()->show();
    window_->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(window()->close(), kiv::RESULT_OK);
    EXPECT_FALSE(ui()->isVisible());
}

TEST_F(GuiNavMainWindow, GeometryAndStateAreKeptInTheSettingsStore) {
    // Nothing has been stored yet, which is RESULT_NONE and not a failure.
    EXPECT_EQ(window()->restoreGeometry("kiv", "nav"), kiv::RESULT_NONE);
    ui()->setGeometry(40, 50, 500, 400);
    // Read back instead of reusing the numbers above, since the platform may adjust a window's
    // geometry. For the same reason only the size is compared after the restore.
    const QRect saved = ui()->geometry();
    EXPECT_EQ(window()->saveGeometry("kiv", "nav"), kiv::RESULT_OK);
    ui()->setGeometry(10, 10, 300, 200);
    EXPECT_EQ(window()->restoreGeometry("kiv", "nav"), kiv::RESULT_OK);
    EXPECT_EQ(ui()->geometry().size(), saved.size());

    EXPECT_EQ(window()->restoreState("kiv", "nav", "main", "docks"), kiv::RESULT_NONE);
    EXPECT_EQ(window()->saveState("kiv", "nav", "main", "docks"), kiv::RESULT_OK);
    // A second QSettings object reads the store by itself and pins the key names: the state goes
    // under the given group and key, the geometry under a fixed "windowposition". Renaming either
    // would lose what users have saved.
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, "kiv", "nav");
    EXPECT_TRUE(settings.contains("main/docks"));
    EXPECT_TRUE(settings.contains("windowposition"));
    EXPECT_EQ(window()->restoreState("kiv", "nav", "main", "docks"), kiv::RESULT_OK);
}

TEST_F(GuiNavMainWindow, TheStatusBarTakesTheDefaultNavigationColours) {
    Made styles("kiv.gui.NavigationStyleManage");
    kiv::data::RecordRef style;
    ASSERT_EQ(gui::INavigationStyleManage::cast(styles.get())->style("", style), kiv::RESULT_OK);
    // The record is the manager's shared default and not a copy: the status bar picks up the
    // colours written here. That is why they are put back further down. With red in the low byte,
    // 0x00FF0000 becomes #0000ff.
    style->setValueByName("background", 0x00FF0000u);  // blue only
    style->setValueByName("text", 0x000000FFu);        // red only

    EXPECT_EQ(window()->setSupportStatusBar(true), kiv::RESULT_OK);
    QStatusBar* bar = ui()->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    // Switching on twice keeps the same bar; a new one would lose what the first one shows.
    EXPECT_EQ(window()->setSupportStatusBar(true), kiv::RESULT_OK);
    EXPECT_EQ(ui()->findChild<QStatusBar*>(), bar);
    EXPECT_TRUE(bar->styleSheet().contains("background:#0000ff"))
        << bar->styleSheet().toStdString();
    EXPECT_TRUE(bar->styleSheet().contains("color:#ff0000"));
    EXPECT_TRUE(bar->styleSheet().contains("QStatusBar::item{border:0px}"));
    // Puts the shared default colours back for whoever reads the style next.
    style->setValueByName("background", 0xFF3C3C3Cu);
    style->setValueByName("text", 0xFFDCDCDCu);

    EXPECT_EQ(window()->setSupportStatusBar(false), kiv::RESULT_OK);
    // Starts as true, so the false below must have been written by the call.
    bool shown = true;
    EXPECT_EQ(window()->supportStatusBar(shown), kiv::RESULT_OK);
    EXPECT_FALSE(shown);
    EXPECT_EQ(window()->setSupportStatusBar(false), kiv::RESULT_OK);

    // A message switches the bar on by itself, although it was switched off just before.
    EXPECT_EQ(window()->showStatusMessage(L"ready"), kiv::RESULT_OK);
    EXPECT_EQ(window()->supportStatusBar(shown), kiv::RESULT_OK);
    EXPECT_TRUE(shown);
    // The bar that was switched off is deleted in a later turn, so for a while two can be found.
    // With both there, the lookup below might pick the old one.
    ASSERT_TRUE(waitUntil([&] { return ui()->findChildren<QStatusBar*>().size() == 1; }));
    // The label adds two blanks after the message.
    EXPECT_EQ(ui()->findChild<QStatusBar*>()->findChild<QLabel*>()->text(), "ready  ");
}

TEST_F(GuiNavMainWindow, TheBarModuleAndThePopupAreAnnouncedWhenAskedByName) {
    ASSERT_TRUE(guitest::listen(window_.get(), spy_.get(),
                                {gui::kNavigationShowBarSignal, gui::kNavigationPopupSignal}));
    EXPECT_EQ(guitest::setOne(window_.get(), "NavigationModule", "_module",
                              kiv::data::Variant(std::wstring(L"kiv.guitest.NavBar"))),
              kiv::RESULT_OK);
    // Unlike a requested module, the bar is set up within the call, so the journal is complete
    // without a wait.
    EXPECT_EQ(moduleCalls(),
              (std::vector<std::string>{"activeModule Bar", "runModule Bar", "MainWindow Bar"}));
    EXPECT_EQ(central()->layout()->indexOf(moduleWidget("Bar")), 0);
    // The same id again changes nothing.
    EXPECT_EQ(window()->setNavigationModule(L"kiv.guitest.NavBar"), kiv::RESULT_OK);
    EXPECT_EQ(moduleCalls(), std::vector<std::string>{});

    kiv::IComponent* source = button_.get();
    std::wstring id = kModuleA;
    int embed = 0;
    int cache = 0;
    int kind = 1;
    // Arguments go by address in the order of requestModule's parameters, so they have to be
    // variables of the exact types.
    EXPECT_EQ(call(window_.get(), "requestModule", {&source, &id, &embed, &cache, &kind}),
              kiv::RESULT_OK);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 2; }));
    // The text given is the start of the signal names to pick out. An entry holds the signal, the
    // sending component and the module's id, twice.
    EXPECT_EQ(guitest::heard(spy_.get(), L"kiv.gui.signal.navigation"),
              (std::vector<std::wstring>{
                  L"navigation.showbar kiv.gui.NavigationMainWindow kiv.guitest.NavBar "
                  L"kiv.guitest.NavBar",
                  L"navigation.popup kiv.gui.NavigationMainWindow kiv.guitest.NavModuleA "
                  L"kiv.guitest.NavModuleA"}));

    // A bar that cannot be made leaves a spacer in slot 0 and clears the id.
    EXPECT_EQ(window()->setNavigationModule(L"kiv.guitest.NoSuchBar"), kiv::RESULT_OK);
    // The "?" shows that the call really writes an empty id and does not just leave the variable
    // alone.
    std::wstring shown = L"?";
    EXPECT_EQ(window()->navigationModule(shown), kiv::RESULT_OK);
    EXPECT_EQ(shown, L"");
    ASSERT_EQ(central()->layout()->count(), 3);
    EXPECT_NE(central()->layout()->itemAt(0)->spacerItem(), nullptr);
    // The old bar's widget goes in a later turn, after the spacer has taken its slot.
    EXPECT_TRUE(waitUntil([] { return moduleWidget("Bar") == nullptr; }));
}

TEST_F(GuiNavMainWindow, ModulesThatCannotBeShownAreLoggedAndReleased) {
    ASSERT_TRUE(kiv::logConnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, spy_.get(), "onLogRecord"));
    request(button_, L"kiv.guitest.NoSuchModule", 0, 0);
    request(button_, L"kiv.guitest.NavNotAModule", 0, 0);
    settle();
    // Asking again after the failed turn gives a second log line and a second release: a failure
    // is not remembered.
    request(button_, L"kiv.guitest.NavNotAModule", 0, 0);
    settle();
    kiv::logDisconnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, spy_.get(), "onLogRecord");
    std::vector<std::wstring> logged;
    for (const std::wstring& record : guitest::records(spy_.get())) {
        const std::wstring prefix = L"log 导航|[bundles/kiv.gui/kiv.gui/UiNavMainWindow , ";
        // The prefix keeps only the records written by the window. Its location part ends at "] ",
        // and the 2 skips those characters, leaving the message.
        if (record.rfind(prefix, 0) == 0) logged.push_back(record.substr(record.find(L"] ") + 2));
    }
    // The first request was replaced by the second before its turn.
    EXPECT_EQ(logged, (std::vector<std::wstring>{L"错误的module: kiv.guitest.NavNotAModule",
                                                 L"错误的module: kiv.guitest.NavNotAModule"}));
    // The component that is not a module does get made, so it has to be released after each
    // failure. The unknown id leaves no entry.
    EXPECT_EQ(moduleCalls(), (std::vector<std::string>{"release Plain", "release Plain"}));
    EXPECT_EQ(statusOf(button_), 0);
}

TEST_F(GuiNavMainWindow, AnOpenPopupDoesNotMakeTheWindowPaintAgainAndAgain) {
    request(button_, kModuleA, 0, 0, 2);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 2; }));
    // The filter counts paint events and returns false, so the window still handles them as usual.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    // Lets the paints caused by opening the pop-up finish before counting starts.
    guitest::spin(50);
    ui()->installEventFilter(&counter);
    guitest::spin(200);
    ui()->removeEventFilter(&counter);
    // One late paint is allowed. A pop-up that was placed again on each paint, and so caused the
    // next, would run up many in 200 ms.
    EXPECT_LE(counter.paints, 1);
}

}  // namespace

namespace {

TEST_F(GuiNavMainWindow, OnlyAnAddedTaskSwitchesTheStatusBarOn) {
    std::string task = "copy";
    bool shown = true;
    // These five reach the window by name and are answered with OK, yet the bar stays off after
    // each of them.
    for (const char* slot :
         {"onTaskRemoved", "onTaskChanged", "onTaskStopped", "onTaskPaused", "onTaskResumed"}) {
        EXPECT_EQ(call(window_.get(), slot, {&task}), kiv::RESULT_OK) << slot;
        EXPECT_EQ(window()->supportStatusBar(shown), kiv::RESULT_OK);
        EXPECT_FALSE(shown) << slot;
    }
    EXPECT_EQ(call(window_.get(), "onTaskAdded", {&task}), kiv::RESULT_OK);
    EXPECT_EQ(window()->supportStatusBar(shown), kiv::RESULT_OK);
    EXPECT_TRUE(shown);
}

}  // namespace

namespace {

// The window's move re-places a pop-up at its source.
TEST_F(GuiNavMainWindow, APopupFollowsItsSourceWhenTheWindowMoves) {
    QWidget* source = guitest::qtWidget(button_.get());
    request(button_, kModuleA, 0, 0, 1);
    ASSERT_TRUE(waitUntil([&] { return statusOf(button_) == 2; }));
    QWidget* popup = moduleWidget("A");
    ASSERT_NE(popup, nullptr);
    // The source moves first, so the pop-up ends at the right place only if the window's move
    // reads the source's position afresh.
    source->move(150, 120);
    ui()->move(ui()->pos() + QPoint(5, 5));
    // Worked out after both moves, because either can change the global position.
    const QPoint expected = source->mapToGlobal(QPoint(0, 30));
    EXPECT_TRUE(waitUntil([&] { return popup->pos() == expected; }));
}

}  // namespace

namespace {

TEST_F(GuiNavMainWindow, OfTwoRequestsBeforeTheTurnOnlyTheLastIsShown) {
    // The window keeps one waiting request. The second overwrites this one, so module A is never
    // even made.
    request(button_, kModuleA, 0, 0);
    request(other_, kModuleB, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return statusOf(other_) == 2; }));
    // Gives a leftover first request the chance to run; without it the journal might be read too
    // early to show it.
    settle();
    EXPECT_EQ(moduleCalls(),
              (std::vector<std::string>{"activeModule B", "runModule B", "MainWindow B"}));
    EXPECT_EQ(statusOf(button_), 0);
}

TEST_F(GuiNavMainWindow, TheCentralWidgetIsHeldWeakly) {
    Made content("kiv.gui.Widget");
    // Null is turned down with RESULT_NONE and does not clear the content.
    EXPECT_EQ(window()->setCentralWidget(nullptr), kiv::RESULT_NONE);
    EXPECT_EQ(window()->setCentralWidget(content.get()), kiv::RESULT_OK);
    EXPECT_EQ(central()->layout()->indexOf(guitest::qtWidget(content.get())), 2);
    kiv::IComponent* shown = nullptr;
    EXPECT_EQ(window()->centralWidget(shown), kiv::RESULT_OK);
    EXPECT_EQ(shown, content.get());
    content.release();
    EXPECT_EQ(window()->centralWidget(shown), kiv::RESULT_OK);
    // The window holds no ownership: once the content is gone the answer is null, not a pointer to
    // a dead component, and the call still succeeds.
    EXPECT_EQ(shown, nullptr);
}

}  // namespace
