// The desktop main window offscreen with a temporary home: the first perspective over starts,
// the layout store and the window geometry written and read back, the default geometry of a
// first start, what a quit request keeps, rebuild requests coalesced, vetoed editor closes and
// views refused for a missing procedure.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "kiv.workbench/desktopuiimpl.h"
#include "kiv.workbench/features.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/savequestion.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/quitrequest.h"
#include "kivtest/loglistener.h"
#include "workbenchtest/desktopdoubles.h"
#include "workbenchtesting.h"

// Last: Qt's keyword macros would reach the headers above.
#include <QApplication>
#include <QByteArray>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QVariant>

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::workbench::DesktopUiImpl;
using kiv::workbench::IPerspective;
using kiv::workbench::SaveQuestion;
using workbenchtest::TestApplication;
using workbenchtesting::Journal;
using workbenchtesting::WorkbenchTest;

// Settings and configuration of these tests stay out of the user's home; the folder goes when
// the process ends.
class TemporaryHome {
public:
    // The process id in the name gives each running test process a folder of its own, including
    // the child processes of the quit test, which start the program again and come through here
    // themselves.
    TemporaryHome()
        : home_(std::filesystem::temp_directory_path() /
                ("kiv-desktop-test-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(home_);
        // The last argument replaces a value that is already set, so the HOME of the user who runs
        // the tests does not show through.
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
        setenv("KIV_DATA_DIR", (home_ / "data").c_str(), 1);
    }
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the process.
    ~TemporaryHome() {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    // Asked by SetUp before anything is stored, so a test stops there when the folder could not be
    // made.
    bool ready() const { return std::filesystem::is_directory(home_); }
    // Ends a test's child process, which skips static destructors, with its folder gone.
    [[noreturn]] void exitChild(int code) const {
        // The folder has to go here by hand: _Exit runs no destructor of a static object, and so
        // not the one above either.
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
        std::_Exit(code);
    }

private:
    std::filesystem::path home_;
};
// A static object, built before main starts the tests, so the environment is in place when the
// first of them creates a component or opens settings.
const TemporaryHome kTemporaryHome;

// Holds at most one open desktop at a time, while the applications outlive it, so a test can close
// the desktop and open the next one on the same workbench to play a second start.
class DesktopTest : public WorkbenchTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(kTemporaryHome.ready());
        WorkbenchTest::SetUp();
        ASSERT_NE(kiv::createComponent(std::string("kiv.gui.Application"), nullptr), nullptr);
        // A perspective stored by an earlier test of the same process would otherwise decide which
        // one opens. The window settings are not reset here; tests that need a first start remove
        // "windowposition" themselves.
        kiv::deleteConfig(DesktopUiImpl::kPerspectiveRecord);
    }
    void TearDown() override {
        // The desktop goes before the base class tears down, because closing it still calls the
        // workbench.
        closeDesktop();
        WorkbenchTest::TearDown();
    }

    // A desktop plugged into the workbench, as a launcher makes it.
    DesktopUiImpl* openDesktop() {
        desktop = dynamic_cast<DesktopUiImpl*>(
            kiv::createComponent(std::string("kiv.workbench.DesktopUi"), workbench));
        // EXPECT and not ASSERT, which can only be used in functions returning void; a failed cast
        // therefore goes on to return null.
        EXPECT_NE(desktop, nullptr);
        if (desktop != nullptr) {
            EXPECT_TRUE(workbench->installUi(desktop));
        }
        return desktop;
    }
    void closeDesktop() {
        // Makes a second call harmless: tests close the desktop themselves and TearDown calls this
        // again.
        if (desktop == nullptr) return;
        // The workbench lets go of the desktop first and the release follows, after which the
        // pointer is cleared so that nobody uses the released object.
        workbench->uninstallUi();
        desktop->release();
        desktop = nullptr;
    }
    // Makes a new component on each call, even for an id used before. The application may be null,
    // which the test of refused perspectives relies on.
    IPerspective* perspective(const std::string& id, kiv::IComponent* application) {
        auto* made = IPerspective::cast(make<kiv::IComponent>("kiv.workbench.Perspective"));
        EXPECT_NE(made, nullptr);
        if (made != nullptr) made->init(id, L"透视", "", application);
        return made;
    }
    // The id stays empty when the desktop writes none, so a comparison with an expected id then
    // fails.
    std::string current() {
        std::string id;
        desktop->getCurrentPerspective(id);
        return id;
    }
    // Two applications plugged in a fixed order, each with its perspectives.
    void registerPerspectives() {
        // The applications are plugged once per test, zeta before alpha; a later call for a
        // reopened desktop uses them again and makes only new perspectives.
        if (zeta == nullptr) {
            zeta = plugApplication("zeta");
            alpha = plugApplication("alpha");
        }
        // The order is mixed on purpose of the check: "z2" is added first and "a1" is the smallest
        // id, so neither rule alone leads to the "z1" that the start test expects.
        for (const auto& [id, application] : std::vector<std::pair<std::string, TestApplication*>>{
                 {"z2", zeta}, {"a1", alpha}, {"z1", zeta}}) {
            EXPECT_EQ(desktop->addPerspective(perspective(id, application)), RESULT_OK);
        }
    }

    // A first start closed with the window at that geometry, which the close stores.
    void closeAt(int left, int top, int width, int height) {
        // Without this a geometry left by an earlier test would still be stored, and the check at
        // the end could pass although the close wrote nothing.
        windowSettings().remove("windowposition");
        openDesktop();
        registerPerspectives();
        ASSERT_EQ(desktop->run(), RESULT_OK);
        // Set after run, so that the values are those of the running desktop and opening it cannot
        // replace them. A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(desktop->setGeometry(left, top, width, height), RESULT_OK);
        ASSERT_EQ(desktop->requestClose(), RESULT_OK);
        EXPECT_TRUE(windowSettings().contains("windowposition"));
        closeDesktop();
    }
    // The geometry the next start opens with.
    std::vector<int> geometryOfTheNextStart() {
        // Does nothing after closeAt, which has closed its desktop already; in the quit test it
        // closes the one that is still open.
        closeDesktop();
        openDesktop();
        registerPerspectives();
        desktop->run();
        // The zeros remain when the desktop gives no geometry, and the comparison in the caller
        // fails on them.
        int left = 0, top = 0, width = 0, height = 0;
        desktop->getGeometry(left, top, width, height);
        return {left, top, width, height};
    }

    // Each call makes its own object, which lives until the end of the caller's statement and
    // writes pending changes when it is destroyed. QSettings cannot be copied; returning it works
    // because it is built directly in the caller's place.
    static QSettings windowSettings() {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, "kiv",
                         QString::fromStdString(kiv::applicationName()));
    }
    // Looks through Qt's top-level widgets instead of asking the desktop. Hidden windows are
    // skipped, since one of a desktop closed earlier may still be in the list; null when none is
    // visible.
    static const QMainWindow* visibleMainWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            const auto* window = qobject_cast<QMainWindow*>(widget);
            if (window != nullptr && window->isVisible()) return window;
        }
        return nullptr;
    }

    DesktopUiImpl* desktop = nullptr;
    TestApplication* zeta = nullptr;
    TestApplication* alpha = nullptr;
};

TEST_F(DesktopTest, TheFirstPerspectiveIsTheSameOnEveryStart) {
    // The second pass has new desktop and perspective objects but the same applications, and has
    // to arrive at the same id.
    for (int start = 0; start < 2; ++start) {
        openDesktop();
        registerPerspectives();
        ASSERT_EQ(desktop->run(), RESULT_OK);
        EXPECT_EQ(current(), "z1") << "start " << start;
        closeDesktop();
    }
}

TEST_F(DesktopTest, ASecondPerspectiveOfTheSameIdIsRefused) {
    openDesktop();
    TestApplication* application = plugApplication("app");
    EXPECT_EQ(desktop->addPerspective(perspective("p", application)), RESULT_OK);
    // The second "p" is a different component, so it is the id that gets it refused.
    EXPECT_EQ(desktop->addPerspective(perspective("p", application)), RESULT_NONE);
    // The id "q" is free; this one is refused for having no application.
    EXPECT_EQ(desktop->addPerspective(perspective("q", nullptr)), RESULT_NONE);
}

TEST_F(DesktopTest, TheLayoutStoreIsWrittenOnCloseAndReadOnTheNextStart) {
    openDesktop();
    registerPerspectives();
    ASSERT_EQ(desktop->run(), RESULT_OK);
    ASSERT_EQ(desktop->setCurrentPerspective("a1"), RESULT_OK);
    // An unknown id is answered with RESULT_OK too, so only the next line shows that the current
    // perspective did not change.
    EXPECT_EQ(desktop->setCurrentPerspective("unknown"), RESULT_OK);
    EXPECT_EQ(current(), "a1");
    ASSERT_EQ(desktop->requestClose(), RESULT_OK);

    // The close writes to two places: the id of the current perspective goes to the configuration
    // record, its layout to the window settings under "perspectives/" and the id.
    kiv::data::Record stored("p");
    std::string storedId;
    ASSERT_TRUE(kiv::readConfig(DesktopUiImpl::kPerspectiveRecord, stored));
    EXPECT_TRUE(stored.getValueByName(DesktopUiImpl::kPerspectiveIdValue, storedId));
    EXPECT_EQ(storedId, "a1");
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "kiv",
                       QString::fromStdString(kiv::applicationName()));
    EXPECT_TRUE(settings.contains("perspectives/a1"));
    // Checks that the settings file lies in the temporary home and not in that of the user.
    EXPECT_TRUE(settings.fileName().startsWith(QString::fromLocal8Bit(std::getenv("HOME"))));

    closeDesktop();
    openDesktop();
    registerPerspectives();
    // "a1" can only come from the store here, as a start without a stored perspective opens "z1".
    ASSERT_EQ(desktop->run(), RESULT_OK);
    EXPECT_EQ(current(), "a1");
}

TEST_F(DesktopTest, AFirstStartWithoutStoredGeometryOpensCentredAtTheDefaultSize) {
    // Tests of the same process share the settings file, so a stored geometry has to go before
    // this counts as a first start.
    windowSettings().remove("windowposition");
    openDesktop();
    registerPerspectives();
    ASSERT_EQ(desktop->run(), RESULT_OK);
    const QMainWindow* window = visibleMainWindow();
    ASSERT_NE(window, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_FALSE(window->isMaximized());
    EXPECT_GE(window->width(), 800);
    EXPECT_GE(window->height(), 600);
    // The platform may move the window by its frame margins.
    const QPoint offset = window->geometry().center() - screen.center();
    // manhattanLength adds the distances of both axes: an offset of 3 and 5 gives 8 and passes, 5
    // and 5 gives 10 and fails.
    EXPECT_LE(offset.manhattanLength(), 8) << offset.x() << "," << offset.y();
}

TEST_F(DesktopTest, TheGeometryStoredOnCloseIsUsedOnTheNextStart) {
    // 700 by 520 lies below the 800 by 600 that the first start reaches at least, so the default
    // size cannot be taken for the stored one.
    closeAt(24, 36, 700, 520);
    EXPECT_EQ(geometryOfTheNextStart(), std::vector<int>({24, 36, 700, 520}));
}

// A quit request ends the loop for the rest of the process: each case runs in a child process of
// its own. A desktop shown keeps the geometry and the dock sizes it had at the quit; one quit
// before it was shown leaves the stored geometry alone.
TEST_F(DesktopTest, AQuitKeepsTheGeometryOnlyOfAShownDesktop) {
    // In this style the child starts the test program anew and runs this test from its beginning
    // up to the EXPECT_EXIT. The closeAt below therefore happens in the child as well, in the
    // child's own home.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    closeAt(24, 36, 700, 520);
    const QVariant stored = windowSettings().value("windowposition");
    ASSERT_TRUE(stored.isValid());

    // Exits with 0 when the stored geometry and layout are what the quit should leave.
    const auto quitAndCheck = [&](bool shown) {
        // Runs in the child only, which reports through its exit code: 0 when all is as expected,
        // 1 when something stored differs, 2 when the view's dock or its main window was not
        // found.
        openDesktop();
        registerPerspectives();
        QByteArray docked;
        QByteArray resized;
        if (shown) {
            desktop->run();
            // Differs in all four values from the stored 24, 36, 700, 520, so an old geometry
            // cannot pass for the new one.
            desktop->setGeometry(60, 48, 640, 480);
            auto* view = make<workbenchtest::DesktopView>("kiv.workbenchtest.DesktopView");
            desktop->addView("docked", kiv::Feature(kiv::workbench::feature::kView, view),
                             Qt::RightDockWidgetArea);
            // The view's dock; the window closed before may still wait for its deletion.
            QDockWidget* dock = nullptr;
            for (QWidget* widget : QApplication::allWidgets()) {
                if (auto* found = qobject_cast<QDockWidget*>(widget)) dock = found;
            }
            // window() gives the top-level widget around the dock; the cast yields null when that
            // is not a main window, as for a floating dock.
            auto* window = dock != nullptr ? qobject_cast<QMainWindow*>(dock->window()) : nullptr;
            if (window == nullptr) kTemporaryHome.exitChild(2);
            // The state is taken before and after widening the dock by 90, so that the stored
            // layout can be matched with the later one.
            docked = window->saveState();
            window->resizeDocks({dock}, {dock->width() + 90}, Qt::Horizontal);
            // Lets Qt handle the events that the resizing left waiting before the second state is
            // taken.
            QApplication::processEvents();
            resized = window->saveState();
        }
        // No requestClose is made here: what the settings hold afterwards comes from the quit
        // request followed by prepare.
        kiv::requestQuit();
        desktop->prepare(workbench);
        const QVariant kept = windowSettings().value("windowposition");
        // A desktop that never ran must leave exactly the value that closeAt stored.
        if (!shown) kTemporaryHome.exitChild(kept == stored ? 0 : 1);
        const QByteArray layout = windowSettings()
                                      .value(QString::fromStdString("perspectives/" + current()))
                                      .toByteArray();
        // The first comparison guards the second: had the resizing changed nothing, a layout from
        // before it would match as well.
        const bool docksKept = resized != docked && layout == resized;
        // The next start opens where the quit left the window.
        const bool moved = geometryOfTheNextStart() == std::vector<int>({60, 48, 640, 480});
        kTemporaryHome.exitChild(kept != stored && docksKept && moved ? 0 : 1);
    };
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "not shown");
        EXPECT_EXIT(quitAndCheck(shown), ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(DesktopTest, MenuAndToolBarChangesInOneDeliveryMakeOneRebuild) {
    openDesktop();
    TestApplication* main = plugApplication("main");
    TestApplication* shared = plugApplication("shared");
    IPerspective* own = perspective("own", main);
    IPerspective* other = perspective("other", main);
    ASSERT_EQ(desktop->addPerspective(own), RESULT_OK);
    ASSERT_EQ(desktop->addPerspective(other), RESULT_OK);
    // Set as the perspective of the application "shared" and not added like the other two, which
    // belong to "main"; the rebuild asks "main" whether it shares its menu and tool bar with that
    // application.
    ASSERT_EQ(desktop->setApplicationPerspective(perspective("wide", shared)), RESULT_OK);
    ASSERT_EQ(desktop->run(), RESULT_OK);
    ASSERT_EQ(current(), "other");
    // Runs what the start has queued and empties the journal, so that only the changes below are
    // counted.
    kiv_runlater_run();
    journal.clear();

    desktop->onMenuChanged(own);  // not the current perspective: nothing queued
    kiv_runlater_run();
    EXPECT_TRUE(journal.empty());

    desktop->onMenuChanged(other);
    desktop->onToolBarChanged(other);
    desktop->onMenuChanged(other);
    // Three changes were reported, but each question may appear once; a second rebuild would write
    // the same lines again.
    kiv_runlater_run();
    EXPECT_EQ(journal, (Journal{"main.canShareMenu shared", "main.canShareToolBar shared"}));
}

class DesktopEditorTest : public DesktopTest {
protected:
    // Opens the desktop without running it and puts one document into it. The type must be
    // registered before openDocument, which looks it up, and the owner's first editor is then the
    // one under test.
    void SetUp() override {
        DesktopTest::SetUp();
        openDesktop();
        owner = plugApplication("owner");
        auto* registry = kiv::workbench::ISharedRegistry::cast(workbench->sharedRegistry());
        ASSERT_NE(registry, nullptr);
        registry->registerDocumentType(L"txt", "kiv.workbenchtest.DesktopEditor", owner);
        ASSERT_EQ(workbench->openDocument(L"txt", L"a.txt", kiv::data::Record("p")), RESULT_OK);
        editor = dynamic_cast<workbenchtest::DesktopEditor*>(owner->editors.at(0).get());
        ASSERT_NE(editor, nullptr);
    }
    // Starts at -1, so that a call that writes nothing is not taken for an empty tab widget.
    int tabCount() {
        int count = -1;
        kiv::gui::ITabWidget::cast(desktop->tabWidget())->count(count);
        return count;
    }
    // Needs both the answer RESULT_OK and the very editor of SetUp; another editor being current
    // counts as false.
    bool hasCurrentEditor() {
        kiv::Feature current(kiv::workbench::feature::kEditor, nullptr);
        return desktop->getCurrentEditor(current) == RESULT_OK && current.component() == editor;
    }
    // Puts a fixed reply in place of the save dialog, which would otherwise wait for a user. It
    // holds until the next call.
    void answer(int button) {
        workbench->registry().question().setAsker(
            [button](const std::wstring&, const std::wstring&, int) { return button; });
    }

    TestApplication* owner = nullptr;
    workbenchtest::DesktopEditor* editor = nullptr;
};

// An editor without "onOpen" stays open in its tab (it was added and then closed again).
TEST_F(DesktopEditorTest, AnEditorWithoutOnOpenStaysOpen) {
    auto* registry = kiv::workbench::ISharedRegistry::cast(workbench->sharedRegistry());
    ASSERT_NE(registry, nullptr);
    registry->registerDocumentType(L"pxl", "kiv.workbenchtest.EditorWithoutOpen", owner);
    ASSERT_EQ(workbench->openDocument(L"pxl", L"b.pxl", kiv::data::Record("p")), RESULT_OK);
    // The document opened by SetUp has the first tab, this one the second.
    EXPECT_EQ(tabCount(), 2);
    kiv::Feature current(kiv::workbench::feature::kEditor, nullptr);
    ASSERT_EQ(desktop->getCurrentEditor(current), RESULT_OK);
    auto* opened = dynamic_cast<workbenchtest::DesktopEditor*>(current.component());
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, editor);
    // Confirms that the test editor really lacks the procedure; otherwise the checks above would
    // show nothing.
    EXPECT_FALSE(opened->supportKpc("onOpen"));
}

TEST_F(DesktopEditorTest, VetoedClosesKeepTheTabAndTheCurrentEditor) {
    ASSERT_EQ(tabCount(), 1);
    ASSERT_TRUE(hasCurrentEditor());

    editor->allowClose = false;
    // A veto by the editor itself is still answered with RESULT_OK, unlike a cancelled question,
    // so the tab count has to show that nothing closed.
    EXPECT_EQ(desktop->onRequestCloseEditor(0), RESULT_OK);
    EXPECT_EQ(tabCount(), 1);
    EXPECT_TRUE(hasCurrentEditor());

    editor->allowClose = true;
    // From here on the editor allows the close and the save question decides. Cancel, no button
    // and a failed save each answer RESULT_NONE and keep the tab.
    editor->changed = true;
    answer(SaveQuestion::kCancel);
    EXPECT_EQ(desktop->onRequestCloseEditor(0), RESULT_NONE);
    answer(0);  // a dialog closed without a button
    EXPECT_EQ(desktop->onRequestCloseEditor(0), RESULT_NONE);
    editor->saveResult = RESULT_NONE;
    answer(SaveQuestion::kYes);
    EXPECT_EQ(desktop->onRequestCloseEditor(0), RESULT_NONE);
    EXPECT_EQ(tabCount(), 1);
    EXPECT_TRUE(hasCurrentEditor());
    // Only the Yes attempted a save, and the failed attempt counts; the two replies before it must
    // not reach the editor.
    EXPECT_EQ(editor->saves, 1);

    answer(SaveQuestion::kNo);
    // Taken before the close, since the editor is released by it and the plain pointer may not be
    // used afterwards.
    kiv::ComponentWeakHandle held(editor);
    EXPECT_EQ(desktop->onRequestCloseEditor(0), RESULT_OK);
    EXPECT_EQ(tabCount(), 0);
    EXPECT_EQ(held.get(), nullptr);
    kiv::Feature current(kiv::workbench::feature::kEditor, nullptr);
    EXPECT_EQ(desktop->getCurrentEditor(current), RESULT_NONE);
}

TEST_F(DesktopEditorTest, ClosingTheDesktopWithACancelledQuestionStaysOpen) {
    editor->changed = true;
    answer(SaveQuestion::kCancel);
    // With the record gone beforehand, finding none after the cancelled close shows that the close
    // stopped before storing anything.
    kiv::deleteConfig(DesktopUiImpl::kPerspectiveRecord);
    EXPECT_EQ(desktop->requestClose(), RESULT_NONE);
    kiv::data::Record stored("p");
    EXPECT_FALSE(kiv::readConfig(DesktopUiImpl::kPerspectiveRecord, stored));

    // The window's own close asks the desktop.
    auto* window = kiv::gui::IMainWindow::cast(desktop->mainWindow());
    ASSERT_NE(window, nullptr);
    // The fixture has not run the desktop, so the window has to be shown before its closing can be
    // observed.
    ASSERT_EQ(window->show(), RESULT_OK);
    window->close();
    bool visible = false;
    window->isVisible(visible);
    EXPECT_TRUE(visible);
    // The same close goes through once the question is answered with No, so it was the cancelled
    // question that kept the window.
    answer(SaveQuestion::kNo);
    window->close();
    window->isVisible(visible);
    EXPECT_FALSE(visible);
}

TEST_F(DesktopTest, AViewLackingAProcedureIsRefusedAndAFullOneDocked) {
    openDesktop();
    kiv::IComponent* lacking = make<kiv::IComponent>("kiv.workbenchtest.ViewWithoutShow");
    auto* full = make<workbenchtest::DesktopView>("kiv.workbenchtest.DesktopView");
    const kiv::Feature lackingView(kiv::workbench::feature::kView, lacking);
    const kiv::Feature fullView(kiv::workbench::feature::kView, full);
    {
        // Lives only for this block, so it collects what the refused view logs and nothing of the
        // later calls.
        kivtest::LogListener listener(kiv::Log::instance());
        ASSERT_TRUE(listener.connectAll());
        EXPECT_EQ(desktop->addView("lacking", lackingView, 1), RESULT_NONE);
        std::vector<std::wstring> logged;
        // Other channels may log at the same time; one added record in the "workbench" channel is
        // expected, and it has to name the missing procedure.
        for (const auto& event : listener.events) {
            if (event.kind == "add" && event.channel == L"workbench") logged.push_back(event.text);
        }
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(L"show"), std::wstring::npos);
    }
    bool visible = false;
    // A refused view stays unknown to the desktop, which therefore cannot tell its visibility.
    EXPECT_EQ(desktop->isViewVisible(lackingView, visible), RESULT_NONE);

    EXPECT_EQ(desktop->addView("full", fullView, 2), RESULT_OK);
    // addView itself has called show, once.
    EXPECT_EQ(full->shows, 1);
    EXPECT_EQ(desktop->hideView(fullView), RESULT_OK);
    // Hiding keeps the view registered: the question is still answered with RESULT_OK, now with
    // false.
    EXPECT_EQ(desktop->isViewVisible(fullView, visible), RESULT_OK);
    EXPECT_FALSE(visible);
    EXPECT_EQ(desktop->addView("full", fullView, 2), RESULT_NONE);  // its unit is in the group
}

}  // namespace
