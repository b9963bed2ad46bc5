// The classic main window: perspectives and their signal, geometry and state kept in the
// settings store, the dock toggle, the close veto of a plugged event handler, its actions, its
// properties by name and its plug slot and named parts.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/window/imainwindow.h"
#include "kiv/component/action.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "mainwindow_testsupport.h"

namespace {

using guitest::uiOf;

using guitest::call;
using guitest::Made;
using guitest::Values;
using kiv::Order;
using kiv::data::Record;
namespace gui = kiv::gui;

// The cast gives null for a component that is no main window. SetUp asserts it once for window_,
// and the tests use the result without a check.
gui::IMainWindow* windowOf(const Made& made) {
    return gui::IMainWindow::cast(made.get());
}

// The only tool bar of the menu row.
QToolBar* perspectiveBar(const Made& made) {
    return uiOf(made)->menuWidget()->findChild<QToolBar*>();
}

// The flag starts as false, so a call that fails is recorded by the expectation and then reads as
// no status bar. An ASSERT is not possible in a function that returns a value.
bool hasStatusBar(const Made& made) {
    bool support = false;
    EXPECT_EQ(windowOf(made)->supportStatusBar(support), kiv::RESULT_OK);
    return support;
}

// The label has to match exactly, and null tells that the bar has no such entry.
QAction* perspectiveAction(const Made& made, const QString& label) {
    for (QAction* action : perspectiveBar(made)->actions()) {
        if (action->text() == label) return action;
    }
    return nullptr;
}

// A click on the perspective's button, as the user gives it.
void clickPerspective(const Made& made, const QString& label) {
    // The click goes to the tool button that stands for the action, since a change made by the
    // program with setCurrentPerspective is not sent.
    QAction* action = perspectiveAction(made, label);
    ASSERT_NE(action, nullptr) << label.toStdString();
    auto* button = qobject_cast<QAbstractButton*>(perspectiveBar(made)->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    button->click();
}

// Once its platform window has caught up, the window's frame covers its screen's free area.
bool coversItsScreen(const Made& made) {
    // The frame may reach past the free area, so it has to contain the area, not equal it. The
    // wait ends as soon as this holds and gives up after five seconds.
    QMainWindow* ui = uiOf(made);
    return QTest::qWaitFor(
        [ui] { return ui->frameGeometry().contains(ui->screen()->availableGeometry()); }, 5000);
}

class GuiMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // When a fatal assertion fails in SetUp, googletest does not run the test body, so the
        // tests can use both pointers.
        ASSERT_NE(windowOf(window_), nullptr);
        ASSERT_NE(uiOf(window_), nullptr);
        // Sends the user's INI settings to the temporary directory. Nothing is written among the
        // real settings, and each test starts with an empty store because the directory belongs to
        // its fixture.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    }

    // Counts only what the spy was connected to, so it stays 0 unless the test has called listen
    // first.
    int perspectiveSignals() {
        return guitest::countRecords(spy_.get(),
                                     L"kiv.gui.signal.mainwindow.currentPerspectiveChanged");
    }

    // The order of the members matters: the application comes before the first widget, and the
    // settings directory before the window, so that it is removed only after the window is
    // released.
    kiv::IComponent* application_ = guitest::application();
    QTemporaryDir settings_;
    Made spy_{"kiv.guitest.Spy"};
    Made window_{"kiv.gui.MainWindow"};
};

TEST_F(GuiMainWindow, ThePerspectiveBarShowsWhileThereIsAChoice) {
    gui::IMainWindow* window = windowOf(window_);
    // In Qt a child counts as visible only while its window is, so without this the bar would read
    // as hidden at each step.
    uiOf(window_)->show();
    struct Step {
        const char* operation;
        const char* id;
        bool barShown;
    };
    // The bar shows from two perspectives on. The steps take the number through 1, 2, 3, 2, 1 and
    // 2, crossing the limit upwards, downwards and upwards again.
    const Step steps[] = {
        {"add", "a", false},   {"add", "b", true},     {"add", "c", true},
        {"remove", "a", true}, {"remove", "b", false}, {"add", "b", true},
    };
    for (const Step& step : steps) {
        const std::string id = step.id;
        if (std::string(step.operation) == "add") {
            EXPECT_EQ(window->addPerspective(id, std::wstring(id.begin(), id.end()), ""),
                      kiv::RESULT_OK);
        } else {
            EXPECT_EQ(window->removePerspective(id), kiv::RESULT_OK);
        }
        // Read right after the operation, without a turn of the event loop, so the bar has to be
        // switched at once.
        EXPECT_EQ(perspectiveBar(window_)->isVisible(), step.barShown)
            << step.operation << " " << step.id;
    }
    EXPECT_EQ(window->clearPerspectives(), kiv::RESULT_OK);
    EXPECT_FALSE(perspectiveBar(window_)->isVisible());
    std::string current;
    // With no perspective left there is no current one, which is answered as NONE and not with an
    // id.
    EXPECT_EQ(window->currentPerspective(current), kiv::RESULT_NONE);
}

// The id decides: a second add with a known id finds the entry that is there and renames it, so
// the bar keeps one action and the pointer to it stays good.
TEST_F(GuiMainWindow, AddingAKnownPerspectiveChangesOnlyItsLabel) {
    gui::IMainWindow* window = windowOf(window_);
    window->addPerspective("edit", L"Edit", "");
    QAction* action = perspectiveAction(window_, "Edit");
    ASSERT_NE(action, nullptr);
    // Put on the Qt action by hand, so that the next add can be seen to leave it alone.
    action->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    window->addPerspective("edit", L"Editing", "");
    EXPECT_EQ(perspectiveBar(window_)->actions().size(), 1);
    EXPECT_EQ(action->text(), QString("Editing"));
    EXPECT_FALSE(action->icon().isNull());
    // An icon id the resource does not know clears the icon.
    window->addPerspective("edit", L"Editing", "no.such.icon");
    EXPECT_TRUE(action->icon().isNull());
}

TEST_F(GuiMainWindow, OnlyAClickOnAnotherPerspectiveIsSent) {
    // Connected before the perspectives are added, so the zero below also covers the adding and
    // not only the call that sets the current one.
    ASSERT_TRUE(guitest::listen(window_.get(), spy_.get(), {gui::kPerspectiveChangedSignal}));
    gui::IMainWindow* window = windowOf(window_);
    uiOf(window_)->show();
    std::string id = "design";
    std::wstring label = L"设计";
    std::string noIcon;
    // One perspective is added by name and the other through the interface; both have to end up in
    // the same bar.
    ASSERT_EQ(call(window_.get(), "addPerspective", {&id, &label, &noIcon}), kiv::RESULT_OK);
    window->addPerspective("run", L"运行", "");
    // Set by the program: checked, nothing sent.
    window->setCurrentPerspective("design");
    std::string current;
    ASSERT_EQ(window->currentPerspective(current), kiv::RESULT_OK);
    EXPECT_EQ(current, "design");
    EXPECT_EQ(perspectiveSignals(), 0);

    // The perspective is current already: the click must neither uncheck it nor be sent, since
    // nothing changes.
    clickPerspective(window_, QString::fromUtf8("设计"));
    EXPECT_TRUE(perspectiveAction(window_, QString::fromUtf8("设计"))->isChecked());
    EXPECT_EQ(perspectiveSignals(), 0);

    // A real change: one signal, the other button unchecked, and the new id as the current one.
    clickPerspective(window_, QString::fromUtf8("运行"));
    EXPECT_EQ(perspectiveSignals(), 1);
    EXPECT_FALSE(perspectiveAction(window_, QString::fromUtf8("设计"))->isChecked());
    ASSERT_EQ(window->currentPerspective(current), kiv::RESULT_OK);
    EXPECT_EQ(current, "run");
    const auto heard = guitest::records(spy_.get());
    ASSERT_EQ(heard.size(), 1u);
    // The record has to carry the id, "run", as the label is a different text.
    EXPECT_NE(heard.front().find(L"run"), std::wstring::npos) << heard.front();
}

TEST_F(GuiMainWindow, AMaximizedWindowComesBackMaximizedInAnotherWindow) {
    gui::IMainWindow* window = windowOf(window_);
    // Nothing is stored yet in the fresh directory, so there is nothing to restore, and the answer
    // is NONE.
    EXPECT_EQ(window->restoreGeometry("kiv", "probe"), kiv::RESULT_NONE);
    window->resize(640, 480);
    window->showMaximized();
    ASSERT_TRUE(uiOf(window_)->isMaximized());
    EXPECT_EQ(window->saveGeometry("kiv", "probe"), kiv::RESULT_OK);
    // Opens the store the way the window does. Format, scope and both names have to agree, or
    // QSettings would read another file.
    QSettings stored(QSettings::IniFormat, QSettings::UserScope, "kiv", "probe");
    EXPECT_FALSE(stored.value("windowposition").toByteArray().isEmpty());

    Record record;
    ASSERT_EQ(window->record(record), kiv::RESULT_OK);
    std::string size;
    // The state is a record inside the record, with the word for the size under its own key.
    EXPECT_TRUE(record.at("state").getValueByName("size", size));
    EXPECT_EQ(size, "maximized");

    Made second("kiv.gui.MainWindow");
    gui::IMainWindow* other = windowOf(second);
    // Restored before the window is shown, so that it comes up maximized.
    EXPECT_EQ(other->restoreGeometry("kiv", "probe"), kiv::RESULT_OK);
    other->show();
    EXPECT_TRUE(uiOf(second)->isMaximized());
    // Without a window manager the maximized state alone moves nothing: the window takes its
    // screen's free area itself, not a place below a title bar it does not have.
    EXPECT_TRUE(coversItsScreen(second));
    Record plain;
    ASSERT_EQ(windowOf(window_)->showNormal(), kiv::RESULT_OK);
    ASSERT_EQ(window->record(plain), kiv::RESULT_OK);
    // In its normal size the window writes no state entry at all, and -1 is the index of a key
    // that is not there.
    EXPECT_EQ(plain.indexOf("state"), -1);
}

TEST_F(GuiMainWindow, AStateKeyWithADoubledSlashIsTheSameEntry) {
    gui::IMainWindow* window = windowOf(window_);
    EXPECT_EQ(window->restoreState("kiv", "probe", "layout", "main"), kiv::RESULT_NONE);
    // The group with its own slash, joined to the name, makes "layout//main". It has to be stored
    // as "layout/main", the key the next line restores from.
    EXPECT_EQ(window->saveState("kiv", "probe", "layout/", "main"), kiv::RESULT_OK);
    EXPECT_EQ(window->restoreState("kiv", "probe", "layout", "main"), kiv::RESULT_OK);
    // Another application name means another settings file, so the same key finds nothing there.
    EXPECT_EQ(window->restoreState("kiv", "other", "layout", "main"), kiv::RESULT_NONE);
}

// A shown 600 x 800 window with a dock on the left, then a second one below it, named for the
// stored layout; with `stored`, that layout is restored right after the second is added.
struct LeftColumn {
    // The first dock is there before the window is shown and the second comes while it is open, so
    // the second has to claim its share of a column that is already laid out.
    explicit LeftColumn(bool stored) {
        uiOf(window)->resize(600, 800);
        add("upper");
        uiOf(window)->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return dock(0)->isVisible(); }, 5000));
        add("lower");
        // The layout is restored before the event loop runs again, while the sharing for the new
        // dock is still waiting. The sharing must then give way to the restored sizes.
        if (stored) {
            EXPECT_EQ(windowOf(window)->restoreState("kiv", "probe", "layout", "left"),
                      kiv::RESULT_OK);
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return dock(1)->isVisible(); }, 5000));
        // The share waits for one turn of the event loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void add(const char* name) {
        docks.push_back(std::make_unique<Made>("kiv.guitest.FakeDock"));
        // Qt's saved state knows a dock by its object name, so the names have to be set, and be
        // the same in the window that saves and in the one that restores.
        dock(docks.size() - 1)->setObjectName(QString::fromLatin1(name));
        EXPECT_EQ(windowOf(window)->addDockWidget(docks.back()->get(), Qt::LeftDockWidgetArea),
                  kiv::RESULT_OK);
    }
    // The index follows the order of adding: 0 is "upper", 1 is "lower", and a dock added later by
    // a test is 2.
    QDockWidget* dock(size_t i) const {
        return qobject_cast<QDockWidget*>(guitest::qtWidget(docks[i]->get()));
    }

    Made window{"kiv.gui.MainWindow"};
    // Held by pointer, so a Made stays where it is when the vector grows. Declared after the
    // window, so the docks are released before it.
    std::vector<std::unique_ptr<Made>> docks;
};

TEST_F(GuiMainWindow, DocksAddedToOneSideShareItEvenlyAndAStoredLayoutStillDecides) {
    // Leaves room for the separator and for rounding when two heights are compared.
    constexpr int kSlack = 8;
    constexpr int kLowerHeight = 150;
    {
        // The inner block ends this window before the next one is made, so the stored layout is
        // all that passes between them.
        LeftColumn first(false);
        EXPECT_NEAR(first.dock(0)->height(), first.dock(1)->height(), kSlack);
        // Two equal slivers would pass the comparison above. A height over 300 in a window of 800
        // shows that the docks fill the column.
        EXPECT_GT(first.dock(1)->height(), 300);
        // The two sizes add up to what the docks have now, so only the border between them moves:
        // two docks of 390 would become 630 and 150.
        uiOf(first.window)
            ->resizeDocks(
                {first.dock(0), first.dock(1)},
                {first.dock(0)->height() + first.dock(1)->height() - kLowerHeight, kLowerHeight},
                Qt::Vertical);
        QCoreApplication::processEvents();
        // Asserted and not just expected, since an even layout in the store would prove nothing
        // about the restore.
        ASSERT_NEAR(first.dock(1)->height(), kLowerHeight, kSlack);
        EXPECT_EQ(windowOf(first.window)->saveState("kiv", "probe", "layout", "left"),
                  kiv::RESULT_OK);
    }
    // The same column with the stored layout: the lower dock must come back at about 150 and not
    // at half of the height.
    LeftColumn again(true);
    EXPECT_NEAR(again.dock(1)->height(), kLowerHeight, kSlack);
}

// A dock hidden before the window first shows has no size of its own yet: shown later from
// the dock menu, it takes its share of its side instead of a sliver.
TEST_F(GuiMainWindow, ADockHiddenAtTheFirstStartOpensWithItsShareOfTheSide) {
    Made window("kiv.gui.MainWindow");
    std::vector<std::unique_ptr<Made>> docks;
    auto dock = [&docks](size_t i) {
        return qobject_cast<QDockWidget*>(guitest::qtWidget(docks[i]->get()));
    };
    uiOf(window)->resize(600, 800);
    for (const char* name : {"upper", "later"}) {
        docks.push_back(std::make_unique<Made>("kiv.guitest.FakeDock"));
        dock(docks.size() - 1)->setObjectName(QString::fromLatin1(name));
        ASSERT_EQ(windowOf(window)->addDockWidget(docks.back()->get(), Qt::LeftDockWidgetArea),
                  kiv::RESULT_OK);
    }
    // Hidden before the window is shown for the first time, so the dock has not yet been laid out
    // when it is opened below.
    dock(1)->hide();
    uiOf(window)->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock(0)->isVisible(); }, 5000));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The visible dock has the column to itself at first, hence more than 600 of the window's 800.
    const int column = dock(0)->height();
    EXPECT_GT(column, 600);

    // This is the action Qt offers for the dock in the window's menu, so triggering it is what the
    // user does there.
    dock(1)->toggleViewAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock(1)->isVisible(); }, 5000));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Both bounds are needed: the later dock must not open as a sliver, nor may it leave one for
    // the dock that was there.
    EXPECT_GT(dock(1)->height(), 300);
    EXPECT_GT(dock(0)->height(), 300);
    // Across its side it opens as wide as the column.
    EXPECT_EQ(dock(1)->width(), dock(0)->width());
}

// With no other dock on its side there is nothing to share the height with, so the dock is
// measured by its own size hint across the side and by the window's height along it.
TEST_F(GuiMainWindow, ADockAloneOnItsSideHiddenAtTheFirstStartOpensAtItsSizeHint) {
    Made window("kiv.gui.MainWindow");
    Made alone("kiv.guitest.FakeDock");
    auto* dock = qobject_cast<QDockWidget*>(guitest::qtWidget(alone.get()));
    ASSERT_NE(dock, nullptr);
    dock->setObjectName(QStringLiteral("alone"));
    uiOf(window)->resize(800, 600);
    ASSERT_EQ(windowOf(window)->addDockWidget(alone.get(), Qt::RightDockWidgetArea),
              kiv::RESULT_OK);
    // As in the test with two docks, the dock is hidden before the window first lays it out.
    dock->hide();
    uiOf(window)->show();
    QCoreApplication::processEvents();
    dock->toggleViewAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([dock] { return dock->isVisible(); }, 5000));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The hint is a lower bound here, as the dock may well open wider.
    EXPECT_GE(dock->width(), dock->sizeHint().width());
    // The window is 600 high, so more than 500 means that the dock takes the whole side apart from
    // the window's own rows.
    EXPECT_GT(dock->height(), 500);
}

// A tab under another at the first start is shown, not seen: brought to the top later, it
// keeps the sizes the user gave the side.
TEST_F(GuiMainWindow, ATabFirstBroughtToTheTopKeepsTheSizesOfItsSide) {
    Made window("kiv.gui.MainWindow");
    std::vector<std::unique_ptr<Made>> docks;
    auto dock = [&docks](size_t i) {
        return qobject_cast<QDockWidget*>(guitest::qtWidget(docks[i]->get()));
    };
    uiOf(window)->resize(600, 800);
    for (const char* name : {"under", "over", "lower"}) {
        docks.push_back(std::make_unique<Made>("kiv.guitest.FakeDock"));
        dock(docks.size() - 1)->setObjectName(QString::fromLatin1(name));
        ASSERT_EQ(windowOf(window)->addDockWidget(docks.back()->get(), Qt::LeftDockWidgetArea),
                  kiv::RESULT_OK);
    }
    // The second dock given goes on top of the first, so "over" is the open tab and "under" lies
    // behind it when the window is shown.
    uiOf(window)->tabifyDockWidget(dock(0), dock(1));
    uiOf(window)->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock(2)->isVisible(); }, 5000));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    constexpr int kLowerHeight = 150;
    constexpr int kSlack = 8;
    // The open tab stands for its group in the resize. As the two sizes add up to the present
    // heights, only the border to the lower dock moves.
    uiOf(window)->resizeDocks({dock(1), dock(2)},
                              {dock(1)->height() + dock(2)->height() - kLowerHeight, kLowerHeight},
                              Qt::Vertical);
    QCoreApplication::processEvents();
    ASSERT_NEAR(dock(2)->height(), kLowerHeight, kSlack);

    // For "under" this is the first time it comes into view. It must not be treated like a dock
    // that is newly opened, which would share the side out evenly again.
    dock(0)->raise();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_NEAR(dock(2)->height(), kLowerHeight, kSlack);
    // The group keeps what the lower dock leaves it, about 650 of 800 less the tab bar and the
    // separator.
    EXPECT_GT(dock(0)->height(), 500);
}

TEST_F(GuiMainWindow, ATabGroupTakesOneShareOfItsSideWhenADockJoinsIt) {
    LeftColumn column(false);
    // Groups the two docks, with the second on top, before the third one is added below them.
    uiOf(column.window)->tabifyDockWidget(column.dock(0), column.dock(1));
    QCoreApplication::processEvents();
    column.add("third");
    ASSERT_TRUE(QTest::qWaitFor([&column] { return column.dock(2)->isVisible(); }, 5000));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The group (its open tab under the tab bar) and the new dock halve the column.
    EXPECT_GT(column.dock(1)->height(), 300);
    // If the tabs counted singly, three equal shares of 800 would be about 266 each. Over 300 for
    // both shows that the group counts as one.
    EXPECT_GT(column.dock(2)->height(), 300);
}

TEST_F(GuiMainWindow, CtrlF1TwiceGivesEveryDockItsEarlierVisibility) {
    gui::IMainWindow* window = windowOf(window_);
    std::vector<std::unique_ptr<Made>> docks;
    for (int i = 0; i < 3; ++i) {
        docks.push_back(std::make_unique<Made>("kiv.guitest.FakeDock"));
        ASSERT_EQ(window->addDockWidget(docks.back()->get(), Qt::LeftDockWidgetArea),
                  kiv::RESULT_OK);
    }
    Made notADock("kiv.gui.Widget");
    // A component whose Qt widget is not a dock is refused, and the rest of the test goes on with
    // three docks.
    EXPECT_EQ(window->addDockWidget(notADock.get(), Qt::LeftDockWidgetArea), kiv::RESULT_NONE);
    uiOf(window_)->show();
    // Reads the visibility in the order of adding, so that the states before and after can be
    // compared as whole lists.
    auto shown = [&docks] {
        std::vector<bool> out;
        for (const auto& dock : docks) out.push_back(guitest::qtWidget(dock->get())->isVisible());
        return out;
    };
    // One dock is hidden beforehand, so that giving back the earlier state differs from simply
    // showing all of them.
    guitest::qtWidget(docks[1]->get())->hide();
    const std::vector<bool> before = shown();
    ASSERT_EQ(before, (std::vector<bool>{true, false, true}));

    // The first press hides the docks and remembers which were visible; docksShown then answers
    // NONE until the second press.
    QTest::keyClick(uiOf(window_), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(window->docksShown(), kiv::RESULT_NONE);
    // Another key with the same modifier must not bring the docks back.
    QTest::keyClick(uiOf(window_), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(window->docksShown(), kiv::RESULT_NONE);
    QTest::keyClick(uiOf(window_), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(window->docksShown(), kiv::RESULT_OK);

    // A dock released on the way is skipped.
    EXPECT_EQ(call(window_.get(), "toggleDocks"), kiv::RESULT_OK);
    // Released while the docks are hidden, when the window still remembers this one as visible.
    // The next toggle has to pass over it.
    docks[0]->release();
    EXPECT_EQ(window->toggleDocks(), kiv::RESULT_OK);
    // The earlier state still holds for the other two: the third dock comes back, while the second
    // stays hidden as it was.
    EXPECT_TRUE(guitest::qtWidget(docks[2]->get())->isVisible());
    EXPECT_FALSE(guitest::qtWidget(docks[1]->get())->isVisible());
}

TEST_F(GuiMainWindow, ThePluggedHandlerDecidesWhetherTheWindowCloses) {
    struct Case {
        const char* name;
        bool plugged;
        int answer;
        bool closes;
    };
    // The answers are result numbers, 0 to refuse and 3 to allow. The 0 in the last case has no
    // effect, since that handler is not plugged in and the window closes unasked.
    const Case cases[] = {
        {"refused", true, 0, false},
        {"allowed", true, 3, true},
        {"no handler", false, 0, true},
    };
    for (const Case& c : cases) {
        Made window("kiv.gui.MainWindow");
        Made handler("kiv.guitest.CloseHandler");
        // call takes pointers to values that are not const, while the table is const, hence the
        // cast.
        ASSERT_EQ(call(handler.get(), "setCloseAnswer", {const_cast<int*>(&c.answer)}),
                  kiv::RESULT_OK);
        if (c.plugged) {
            ASSERT_TRUE(windowOf(window)->setWidgetEventHandler(handler.get()));
        }
        windowOf(window)->show();
        // OK is the answer even to a refused close, so the two checks after it tell whether the
        // window has gone.
        EXPECT_EQ(windowOf(window)->close(), kiv::RESULT_OK) << c.name;
        EXPECT_EQ(uiOf(window)->isVisible(), !c.closes) << c.name;
        // The resource goes with the close, so it has to be there exactly when the window is still
        // open.
        EXPECT_EQ(windowOf(window)->resource() != nullptr, !c.closes) << c.name;
        int requests = 0;
        call(handler.get(), "closeRequests", {&requests});
        // One close asks a plugged handler once and no more; a handler that is not plugged in is
        // not asked.
        EXPECT_EQ(requests, c.plugged ? 1 : 0) << c.name;
    }
}

TEST_F(GuiMainWindow, AnActionIdIsAddedOnce) {
    gui::IMainWindow* window = windowOf(window_);
    // Two different actions with the same id, to show that the window compares ids and not the
    // objects.
    kiv::Action first, second;
    first.create("file.open", L"Open", nullptr, "");
    second.create("file.open", L"Open again", nullptr, "");
    EXPECT_EQ(window->hasAction(&first), kiv::RESULT_NONE);
    EXPECT_EQ(window->addAction(&first), kiv::RESULT_OK);
    EXPECT_EQ(window->addAction(&second), kiv::RESULT_NONE);
    // Answers OK although this object was refused: its id is present, through the first action.
    EXPECT_EQ(window->hasAction(&second), kiv::RESULT_OK);
    // For the same reason the second action can be used to remove the first, after which removing
    // the first finds nothing.
    EXPECT_EQ(window->removeAction(&second), kiv::RESULT_OK);
    EXPECT_EQ(window->removeAction(&first), kiv::RESULT_NONE);
    kiv::Action* byName = &first;
    EXPECT_EQ(call(window_.get(), "addAction", {&byName}), kiv::RESULT_OK);
    EXPECT_EQ(window->clearActions(), kiv::RESULT_OK);
    EXPECT_EQ(window->hasAction(&first), kiv::RESULT_NONE);
}

TEST_F(GuiMainWindow, TheCentralWidgetIsNoneOrALiveWidget) {
    auto central = [this] {
        return guitest::readOne(window_.get(), "CentralWidget", "_centralWidget");
    };
    unsigned long long number = 1;
    // A window without a central widget reads as 0. The variable starts at 1, so the zero has to
    // come from the property.
    ASSERT_TRUE(central().get(number));
    EXPECT_EQ(number, 0u);

    Made container("kiv.gui.WidgetContainer");
    Made plain("kiv.guitest.Probe");
    Made gone("kiv.gui.Widget");
    const auto address = [](kiv::IComponent* c) {
        return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(c));
    };
    // The address is noted while the component lives, which leaves a number that no longer names a
    // component after the release.
    const unsigned long long forged = address(gone.get());
    gone.release();
    struct Case {
        const char* name;
        unsigned long long value;
        kiv::RESULT set;
    };
    // Only a live component that is a widget is accepted. 0 is how "none" is read, but setting it
    // is refused like the others. The live one stands last, so that it is what the checks after
    // the loop find.
    const Case cases[] = {
        {"none", 0, kiv::RESULT_NONE},
        {"released", forged, kiv::RESULT_NONE},
        {"no widget", address(plain.get()), kiv::RESULT_NONE},
        {"live", address(container.get()), kiv::RESULT_OK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guitest::setOne(window_.get(), "CentralWidget", "_centralWidget",
                                  kiv::data::Variant(c.value)),
                  c.set)
            << c.name;
    }
    ASSERT_TRUE(central().get(number));
    EXPECT_EQ(number, address(container.get()));
    EXPECT_EQ(uiOf(window_)->centralWidget(), guitest::qtWidget(container.get()));
}

TEST_F(GuiMainWindow, OwnPropertiesAnswerAsTheWindowHasThem) {
    Record values;
    values.setValueByName("_width", 10);
    values.setValueByName("_height", 10);
    EXPECT_EQ(window_->setProperty("SizeHint", values, Order::nil()), kiv::RESULT_NONE);
    Record read;
    Order order;
    EXPECT_EQ(window_->getProperty("MinimumSizeHint", read, order), kiv::RESULT_NONE);
    EXPECT_EQ(window_->getProperty("Visible", read, order), kiv::RESULT(17));

    EXPECT_EQ(guitest::setOne(window_.get(), "StatusToolbarId", "_id", std::string("status")),
              kiv::RESULT_OK);
    std::string id = "unset";
    EXPECT_TRUE(guitest::readOne(window_.get(), "statustoolbarid", "_id").get(id));
    EXPECT_EQ(id, "");

    // The number is passed on as Qt's own button style, where 3 is ToolButtonTextUnderIcon.
    EXPECT_EQ(guitest::setOne(window_.get(), "ToolbarStyle", "_style", 3), kiv::RESULT_OK);
    EXPECT_EQ(uiOf(window_)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // Starts as true, so that the false expected of a new window has to be written by the read.
    bool support = true;
    EXPECT_TRUE(
        guitest::readOne(window_.get(), "SupportStatusBar", "_supportStatusBar").get(support));
    EXPECT_FALSE(support);
    EXPECT_EQ(guitest::setOne(window_.get(), "SupportStatusBar", "_supportStatusBar", true),
              kiv::RESULT_OK);
    // Set by property name and read through the interface, so both ways have to reach the same
    // state.
    EXPECT_TRUE(hasStatusBar(window_));
    EXPECT_EQ(guitest::setOne(window_.get(), "SupportStatusBar", "_supportStatusBar", false),
              kiv::RESULT_OK);
    EXPECT_FALSE(hasStatusBar(window_));
}

TEST_F(GuiMainWindow, TheEventHandlerSlotAndTheNamedParts) {
    Made handler("kiv.guitest.CloseHandler");
    Made probe("kiv.guitest.Probe");
    // The slot's name has to match in case when a plug is installed, although getPlugs below
    // accepts the lower-case name.
    EXPECT_FALSE(window_->installPlugToSlot("widgeteventhandler", handler.get()));
    std::vector<kiv::IComponent*> plugged;
    EXPECT_TRUE(window_->getPlugs("widgeteventhandler", plugged));
    // An empty slot answers with one null entry, not with an empty list.
    EXPECT_EQ(plugged, std::vector<kiv::IComponent*>{nullptr});
    EXPECT_FALSE(window_->getPlugs("Other", plugged));

    EXPECT_TRUE(window_->installPlugToSlot("WidgetEventHandler", handler.get()));
    // Emptied before each read, so that entries from an earlier answer cannot get into the
    // comparison.
    plugged.clear();
    window_->getPlugs("WidgetEventHandler", plugged);
    EXPECT_EQ(plugged, std::vector<kiv::IComponent*>{handler.get()});
    // A component without the feature is refused, and the earlier one is unplugged all the same.
    EXPECT_TRUE(window_->installPlugToSlot("WidgetEventHandler", probe.get()));
    plugged.clear();
    window_->getPlugs("WidgetEventHandler", plugged);
    EXPECT_EQ(plugged, std::vector<kiv::IComponent*>{nullptr});
    // The handler is plugged in again first, so that the uninstall has something to take out.
    window_->installPlugToSlot("WidgetEventHandler", handler.get());
    window_->uninstallPlugFromSlot("", nullptr);
    plugged.clear();
    window_->getPlugs("WidgetEventHandler", plugged);
    EXPECT_EQ(plugged, std::vector<kiv::IComponent*>{nullptr});

    // The window answers with itself for this name. Names of parts are matched with their case, as
    // the null for "Resource" shows.
    EXPECT_EQ(window_->getPlug("designUiComponent"), window_.get());
    EXPECT_NE(window_->getPlug("resource"), nullptr);
    EXPECT_EQ(window_->getPlug("Resource"), nullptr);
    EXPECT_EQ(window_->getPlug("customedAreaLayout"), nullptr);  // no menu bar yet
}

TEST_F(GuiMainWindow, AFirstTaskGivesTheWindowItsStatusBar) {
    std::string task = "copy";
    // A task that was not added before may be reported as removed or changed: both calls answer
    // OK, and neither brings up the status bar.
    EXPECT_EQ(call(window_.get(), "onTaskRemoved", {&task}), kiv::RESULT_OK);
    EXPECT_EQ(call(window_.get(), "onTaskChanged", {&task}), kiv::RESULT_OK);
    EXPECT_FALSE(hasStatusBar(window_));
    EXPECT_EQ(call(window_.get(), "onTaskAdded", {&task}), kiv::RESULT_OK);
    // The bar comes with the added task, without the status bar having been switched on by its
    // property.
    EXPECT_TRUE(hasStatusBar(window_));
    EXPECT_EQ(call(window_.get(), "updateStatusBar"), kiv::RESULT_OK);
    // Switched off, then a message: a fresh bar.
    EXPECT_EQ(windowOf(window_)->setSupportStatusBar(false), kiv::RESULT_OK);
    EXPECT_EQ(windowOf(window_)->showStatusMessage(L""), kiv::RESULT_OK);
    // Showing a message is enough to bring the bar back after it was switched off.
    EXPECT_TRUE(hasStatusBar(window_));
}

// A window restored maximized fills its screen's free area once shown and keeps the normal
// geometry it was saved with for un-maximizing and for the next save, not its screen's size.
TEST_F(GuiMainWindow, ARestoredMaximizedWindowKeepsItsNormalGeometry) {
    // Placed before it is maximized, because this is the geometry Qt then keeps as the normal one.
    uiOf(window_)->setGeometry(50, 60, 640, 480);
    windowOf(window_)->showMaximized();
    const QRect normal = uiOf(window_)->normalGeometry();
    // Asserted first, since the comparisons with the second window mean nothing if the first did
    // not keep its normal geometry.
    ASSERT_EQ(normal, QRect(50, 60, 640, 480));
    ASSERT_EQ(windowOf(window_)->saveGeometry("kiv", "normal"), kiv::RESULT_OK);

    Made next("kiv.gui.MainWindow");
    QMainWindow* ui = uiOf(next);
    ASSERT_EQ(windowOf(next)->restoreGeometry("kiv", "normal"), kiv::RESULT_OK);
    // Qt may count the platform's frame in.
    const QRect restored = ui->normalGeometry();
    EXPECT_TRUE(restored.contains(normal));
    // If the screen's size had been taken for the normal one, leaving the maximized state would
    // change nothing the user can see.
    EXPECT_NE(restored.size(), ui->screen()->availableGeometry().size());
    windowOf(next)->show();
    EXPECT_TRUE(ui->isMaximized());
    EXPECT_TRUE(coversItsScreen(next));
    // Filling the screen when the window is shown must not count as a new normal geometry, or the
    // next save would store it.
    EXPECT_EQ(ui->normalGeometry(), restored);
}

}  // namespace
