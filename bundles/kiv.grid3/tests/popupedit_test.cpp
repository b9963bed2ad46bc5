// The pop-up editor protocol on the data-bound line edit, with the test bundle's pop-up double:
// where the window goes, when a pop-up opens, what it is told, the keys it receives, the value
// it hands back and its closing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/editor/popupplacement.h"
#include "kiv.grid3/idblineedit.h"
#include "kiv.grid3/widget/uidblineedit.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/procargs.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::IComponent;
using kiv::grid3::IDBLineEdit;
using kiv::grid3::UiDbLineEdit;

// Checks the placement and module id rules as plain functions, then drives a DBLineEdit component
// with real mouse and key events. SetUp gives the editor's pop-up bridge a creator that returns
// the PopupDouble, whose journal records what the bridge calls on it, and a fixed screen for
// placing the window. What the pop-up signals back is queued: a test emits, calls
// kiv_runlater_run() to deliver it, and lets Qt process events before the closed pop-up is gone.
// Tests that need a record's key or value call bindItems before they open the pop-up.
TEST(PopupPlacement, BelowAboveShrunkAndAtTheRightEdge) {
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        const char* what;
        QRect anchor;
        QSize popup;
        QRect screen;
        QRect placed;
    };
    // Worked through with a margin of 8: below gives 500 + 24 + 8 = 532. At 900 the pop-up would
    // end at 1132, past 1080, so it goes above. A height of 1000 fits on neither side, so the side
    // with more room is taken and the height cut, to 1080 - 8 - 532 = 540 below. At the right edge
    // x becomes 1920 - 8 - 300 = 1612. A pop-up without a size gets the anchor's width and a
    // height of 300.
    const Case cases[] = {
        {"below", {100, 500, 200, 24}, {300, 200}, screen, {100, 532, 300, 200}},
        {"above", {100, 900, 200, 24}, {300, 200}, screen, {100, 691, 300, 200}},
        {"above, 10 pixels from the bottom",
         {100, 1046, 200, 24},
         {300, 300},
         screen,
         {100, 737, 300, 300}},
        {"shrunk below", {100, 500, 200, 24}, {300, 1000}, screen, {100, 532, 300, 540}},
        {"shrunk above", {100, 700, 200, 24}, {300, 1000}, screen, {100, 8, 300, 691}},
        {"right edge", {1800, 500, 100, 24}, {300, 200}, screen, {1612, 532, 300, 200}},
        {"no size yet", {100, 500, 200, 24}, {0, 0}, screen, {100, 532, 200, 300}},
        {"second screen",
         {3700, 100, 100, 24},
         {300, 200},
         {1920, 0, 1920, 1080},
         {3532, 132, 300, 200}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(G3::placePopup(c.anchor, c.popup, c.screen), c.placed) << c.what;
    }
}

TEST(PopupModuleId, OnlyModulePathsAreTaken) {
    EXPECT_TRUE(G3::PopupEditBridge::isModuleId(L":lib/pick"));
    EXPECT_TRUE(G3::PopupEditBridge::isModuleId(L"forms/pick.jm"));
    // A dotted class id is no module path, so an editor set to one opens nothing even though the
    // component exists.
    EXPECT_FALSE(G3::PopupEditBridge::isModuleId(L"kiv.grid3test.PopupDouble"));
    EXPECT_FALSE(G3::PopupEditBridge::isModuleId(L""));
    EXPECT_FALSE(G3::PopupEditBridge::isModuleId(L"jm"));
}

class PopupEditTest : public grid3test::Grid3Test {
protected:
    // Two tests call this again in their loops after releaseAll, so everything a case depends on
    // is set here, including the count of created pop-ups.
    void SetUp() override {
        Grid3Test::SetUp();
        created = 0;
        edit = makeAs<IDBLineEdit>("kiv.grid3.DBLineEdit", component);
        ASSERT_NE(edit, nullptr);
        ui()->popupBridge().setCreator([this](const std::string& id) {
            ++created;
            lastId = id;
            // Holds the newest pop-up only, so popupJournal and answer refer to the one opened
            // last.
            popup = kiv::createComponent(std::string("kiv.grid3test.PopupDouble"), nullptr);
            // Set before the bridge gets the pop-up, so the wish to be modal is already there when
            // the bridge opens it.
            if (popup != nullptr && modalPopups) grid3test::call(popup, "setModal", true);
            return popup;
        });
        // A fixed screen keeps the placement independent of the display the tests run on.
        ui()->popupBridge().setScreenAt([](const QPoint&) { return QRect(0, 0, 1920, 1080); });
        // The first part names the value asked of the pop-up, the second the module that is
        // opened; answer(L"id", ...) in the tests supplies that value.
        edit->setPopupSetting(L"id", L":test/pick.jm");
    }
    void TearDown() override {
        releaseAll();
        // Lets deferred deletions run before the next test starts.
        QCoreApplication::processEvents();
    }
    void bindItems() { dbView = plugItems(component); }
    UiDbLineEdit* ui() {
        // The widget was made by the bundle's own copy of the class: cast by layout.
        return static_cast<UiDbLineEdit*>(
            reinterpret_cast<QWidget*>(static_cast<uintptr_t>(component->owner())));
    }
    void click() { QTest::mouseClick(ui(), Qt::LeftButton); }
    std::vector<std::string> popupJournal() { return grid3test::entriesOf(popup); }
    std::vector<std::string> commits() { return grid3test::callsOf(dbView, "commitEdit"); }
    // Prepares what the double gives when the editor asks for the value of this name; it has to be
    // set before the pop-up emits its signal.
    void answer(const std::wstring& name, const std::wstring& value) {
        grid3test::answerWith(popup, name, value);
    }

    // component and edit are one object seen through two interfaces; releaseAll lets go of it, and
    // SetUp fills both again.
    IComponent* component = nullptr;
    IDBLineEdit* edit = nullptr;
    IComponent* dbView = nullptr;
    IComponent* popup = nullptr;
    kivtest::RunLaterHost runLater;
    int created = 0;
    bool modalPopups = false;
    std::string lastId;
};

TEST_F(PopupEditTest, AClickAndDownOpenOnePopup) {
    click();
    ASSERT_EQ(created, 1);
    EXPECT_EQ(lastId, ":test/pick.jm");
    EXPECT_TRUE(ui()->popupBridge().isOpen());
    click();
    // With the pop-up already open, Down is handed on to it instead of opening a second one, while
    // the second click leaves no entry in the journal.
    QTest::keyClick(ui(), Qt::Key_Down);
    EXPECT_EQ(created, 1);
    const std::vector<std::string> journal = popupJournal();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0], "getResize");
    EXPECT_EQ(journal[2], "onEditorKeyPressed " + std::to_string(Qt::Key_Down));  // the press
    // The window starts one margin below the editor's lower edge, in global coordinates.
    EXPECT_EQ(ui()->popupBridge().window()->geometry().top(),
              ui()->mapToGlobal(QPoint(0, 0)).y() + ui()->height() + G3::kPopupMargin);
}

TEST_F(PopupEditTest, WithoutBothSettingsOrWithABareClassIdNothingIsCreated) {
    const std::pair<const wchar_t*, const wchar_t*> settings[] = {
        {L"id", L"kiv.grid3test.PopupDouble"}, {L"", L":test/pick.jm"}, {L"id", L""}};
    for (const auto& setting : settings) {
        edit->setPopupSetting(setting.first, setting.second);
        click();
        QTest::keyClick(ui(), Qt::Key_Down);
        EXPECT_FALSE(ui()->popupBridge().isOpen());
    }
    // The counter shows that no pop-up was even created, which isOpen alone would not tell.
    EXPECT_EQ(created, 0);
}

TEST_F(PopupEditTest, TheInitRecordHoldsTheKeyAndTheFieldsFirstPart) {
    bindItems();
    edit->setFieldName(L"a.b");  // not in the table: the value is the text shown
    edit->setText(L"v");
    click();
    const std::vector<std::string> journal = popupJournal();
    ASSERT_EQ(journal.size(), 2u);
    // Comes second, after getResize. The text v is handed over under a, the part of the field name
    // before the dot, along with the record's key r1.
    EXPECT_EQ(journal[1], "onInit r1 id ''=r1 a=v");
}

TEST_F(PopupEditTest, NavigationKeysGoToThePopup) {
    click();
    struct Case {
        Qt::Key key;
        int forwarded;  // 0: not forwarded
    };
    // Return and Enter both arrive as 0x01000005, which is Qt::Key_Enter, so a pop-up has a single
    // code to handle. Left is not forwarded, and the journal must then stay as long as it was.
    const Case cases[] = {{Qt::Key_Return, 0x01000005},
                          {Qt::Key_Enter, 0x01000005},
                          {Qt::Key_Up, Qt::Key_Up},
                          {Qt::Key_Down, Qt::Key_Down},
                          {Qt::Key_PageUp, Qt::Key_PageUp},
                          {Qt::Key_PageDown, Qt::Key_PageDown},
                          {Qt::Key_Left, 0}};
    for (const Case& c : cases) {
        const size_t before = popupJournal().size();
        QTest::keyPress(ui(), c.key);
        const std::vector<std::string> journal = popupJournal();
        if (c.forwarded == 0) {
            EXPECT_EQ(journal.size(), before) << c.key;
        } else {
            ASSERT_EQ(journal.size(), before + 1) << c.key;
            EXPECT_EQ(journal.back(), "onEditorKeyPressed " + std::to_string(c.forwarded));
        }
    }
}

TEST_F(PopupEditTest, TypedTextIsFilteredByThePopupWhileOpened) {
    bindItems();
    edit->setFieldName(L"price");
    click();
    // Typed characters go in at the cursor, so it is moved to the end first: 2.5 and the typed 1
    // give the 2.51 expected in the journal.
    ui()->setCursorPosition(ui()->text().size());
    QTest::keyClicks(ui(), QStringLiteral("1"));
    ASSERT_EQ(popupJournal().back(), "onTextFilter 2.51");
    edit->setOpened(false);  // typing is locked now; a text set by a script is not filtered
    const size_t before = popupJournal().size();
    ui()->setText(QStringLiteral("3"));
    EXPECT_EQ(popupJournal().size(), before);
}

TEST_F(PopupEditTest, TheHandedBackValueIsWrittenThroughTheView) {
    struct Case {
        const char* what;
        bool ownReadOnly;
        bool viewReadOnly;
        const wchar_t* stored;
        const wchar_t* shown;
        size_t commits;
    };
    // The two read-only kinds differ: with the editor's own flag the new text shows but is not
    // stored, while with a read-only view even the text stays as it was. Only the writable case
    // commits.
    const Case cases[] = {
        {"writable", false, false, L"zz", L"zz", 1},
        {"own read-only flag: shown only", true, false, L"甲", L"zz", 0},
        {"read-only view: kept", false, true, L"甲", L"甲", 0},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh editor and pop-up, so the old ones are released before SetUp
        // makes new ones.
        releaseAll();
        SetUp();
        bindItems();
        grid3test::call(dbView, "turnReadOnly", c.viewReadOnly);
        edit->setFieldName(L"name");
        edit->setReadOnly(c.ownReadOnly);
        click();
        answer(L"id", L"zz");
        kiv::ProcArgs none;
        popup->kpc("emitValueChanged", none.data());
        kiv_runlater_run();  // the pop-up's signals are queued to the host
        EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), c.stored) << c.what;
        EXPECT_EQ(ui()->text().toStdWString(), c.shown) << c.what;
        EXPECT_EQ(commits().size(), c.commits) << c.what;
        // Handing back a value does not close the pop-up; that takes a close request.
        EXPECT_TRUE(ui()->popupBridge().isOpen()) << c.what;
    }
}

TEST_F(PopupEditTest, RequestCloseReleasesThePopupAfterTheTurn) {
    for (bool accept : {false, true}) {
        releaseAll();
        SetUp();
        click();
        ASSERT_NE(popup, nullptr);
        answer(L"id", L"zz");
        kiv::ComponentWeakRef* held = popup->runtimeData().weakRef();
        // The extra reference keeps the weak reference itself alive after its component has gone,
        // so the loop below can go on asking it. It is given back once the check is done.
        held->incRef();
        grid3test::call(popup, "emitRequestClose", accept);
        // The emitting call has returned to the pop-up, which is still there: a release from
        // inside its own signal would destroy it while its code runs.
        EXPECT_EQ(popupJournal().back(), "requestclose returned");
        EXPECT_TRUE(ui()->popupBridge().isOpen());
        kiv_runlater_run();  // the queued request reaches the host
        EXPECT_FALSE(ui()->popupBridge().isOpen());
        // Read before events are processed, since the release that follows takes the pop-up and
        // its journal with it. The value is asked for once on accept and not at all on cancel.
        const std::vector<std::string> journal = popupJournal();
        const size_t asked = std::count(journal.begin(), journal.end(), std::string("onGetValue"));
        EXPECT_EQ(asked, accept ? 1u : 0u);
        // The release waits for the event loop. The loop stops as soon as the component is gone
        // and gives up after five turns, so a leak fails the test instead of hanging it.
        for (int turn = 0; turn < 5 && held->component() != nullptr; ++turn) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(held->component(), nullptr);
        held->decRef();
        click();  // a new pop-up opens
        EXPECT_EQ(created, 2);
    }
}

// A pop-up that asks to be modal shows its scene as a modal dialog; closed from inside the
// dialog, it goes only after the dialog has returned.
TEST_F(PopupEditTest, AModalPopupRunsItsSceneAsADialogAndGoesAfterIt) {
    modalPopups = true;
    bool sawDialog = false;
    QTimer driver;
    // The click below does not return while the dialog runs, so the test acts from a timer that
    // fires inside the dialog's own event loop. Ticks that come before the dialog is up do
    // nothing.
    driver.setInterval(0);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        sawDialog = true;
        grid3test::call(popup, "emitRequestClose", true);
        // Delivers the close request while the dialog is still running; only then does done end
        // the dialog and let the click return.
        kiv_runlater_run();
        dialog->done(1);
    });
    driver.start();
    click();
    driver.stop();
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(ui()->popupBridge().isOpen()) << "the close request was handled in the dialog";
    EXPECT_EQ(ui()->popupBridge().window(), nullptr);
    QCoreApplication::processEvents();  // the deferred release runs after the dialog
}

TEST_F(PopupEditTest, AShownPopupFollowsItsEditorWhenItPaints) {
    // A hidden widget does not paint, and it is the paint that moves the pop-up.
    ui()->show();
    click();
    ASSERT_TRUE(ui()->popupBridge().isOpen());
    QWidget* window = ui()->popupBridge().window();
    ASSERT_NE(window, nullptr);
    const int top = window->geometry().top();
    ui()->move(ui()->x(), ui()->y() + 100);
    // repaint paints at once, without waiting for the event loop, so the new position can be read
    // on the next line.
    ui()->repaint();
    EXPECT_EQ(window->geometry().top(), top + 100);
    EXPECT_EQ(window->geometry().top(),
              ui()->mapToGlobal(QPoint(0, 0)).y() + ui()->height() + G3::kPopupMargin);
}

}  // namespace
