// The two edit widget components made by id: every operation answers 0 while there is no Qt
// widget, the stored size hints fall back to the plain widget's, focus comes with its reason
// (the script editor's mouse focus gives it up), and a load before the document is given fails
// without touching the drawing.

#include <gtest/gtest.h>

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <functional>
#include <string>
#include <vector>

#include "kiv.pxlt/editor/pxlwidget.h"
#include "kiv.pxlt/ieditwidget.h"
#include "kiv.pxlt/script/scintillaeditwidgetimpl.h"
#include "kiv/data/record.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/view/uiview.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;

// The reasons of the focus-in events a widget receives.
class FocusReasons : public QObject {
public:
    // The filter is attached for the lifetime of this object. Qt detaches it when either side is
    // destroyed, so a local instance may watch a widget that outlives it.
    explicit FocusReasons(QWidget* watched) { watched->installEventFilter(this); }
    // Returning false lets the event go on to the widget, so watching it does not change how the
    // widget takes the focus.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // Qt carries the FocusIn type only in a QFocusEvent, so the static cast holds once the
            // type has been tested.
            reasons.push_back(static_cast<QFocusEvent*>(event)->reason());
        }
        return false;
    }
    std::vector<Qt::FocusReason> reasons;
};

// Fixture that remembers each component it makes by id and releases them itself, so that their Qt
// widgets go while the application object and the base fixture are still up.
class EditWidgetsTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        // A QWidget can only be constructed once an application object exists, and these
        // components construct theirs as soon as they are made.
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
    }
    void TearDown() override {
        for (IComponent* widget : widgets) release(widget);
        // Deletions requested with deleteLater wait for an event loop, and none runs between
        // tests. Sending the DeferredDelete events with a null receiver carries them out for all
        // objects before the base fixture goes down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PxltComponentTest::TearDown();
    }
    // Returns null when the component cannot be made. The null is not recorded, so TearDown has
    // real components only, and callers assert on the result before using it.
    IComponent* widgetComponent(const char* id) {
        IComponent* made = make(id);
        if (made != nullptr) widgets.push_back(made);
        return made;
    }
    // owner() gives the widget's address as an integer, with 0 for no widget, which becomes a null
    // pointer here. The cast checks nothing, so a test that needs a derived class applies
    // dynamic_cast to the result.
    static QWidget* qtWidget(IComponent* component) {
        return reinterpret_cast<QWidget*>(component->owner());
    }
    // Shows the widget in an active window, so that it can take the focus.
    static void activate(QWidget* widget) {
        // The order matters: a window must be shown before it can be active, and the events must
        // be processed before the focus is tried. In an inactive window Qt only notes the focus
        // widget, and hasFocus() stays false.
        widget->show();
        QApplication::setActiveWindow(widget->window());
        QCoreApplication::processEvents();
    }

    std::vector<IComponent*> widgets;
};

// One call on a component under the name printed when it fails. Wrapping the calls in a function
// without arguments lets operations with different parameters share one loop.
struct Operation {
    const char* name;
    std::function<RESULT()> run;
};

TEST_F(EditWidgetsTest, TheDrawingWidgetAnswersNothingWithoutItsQtWidget) {
    IComponent* component = widgetComponent("kiv.pxlt.PXLEditWidget");
    ASSERT_NE(component, nullptr);
    auto* edit = kiv::pxlt::IPXLEditWidget::cast(component);
    ASSERT_NE(edit, nullptr);
    // Made with the component; once it is gone the component has none.
    ASSERT_NE(component->owner(), 0u);
    EXPECT_TRUE(component->isReady());
    // The widget is deleted directly, not through the component, as happens when a Qt parent
    // destroys its children. The component has to notice, since a stale owner() would make the
    // calls below use freed memory.
    delete qtWidget(component);
    ASSERT_EQ(component->owner(), 0u);
    EXPECT_FALSE(component->isReady());
    Record section;
    // The lambdas capture by reference, so edit and section must stay alive until the loop has
    // run. The list covers the size and focus calls as well as the drawing's own operations.
    const Operation operations[] = {
        {"setSizeHint", [&] { return edit->setSizeHint(10, 10); }},
        {"setMinimumSizeHint", [&] { return edit->setMinimumSizeHint(10, 10); }},
        {"setFocus", [&] { return edit->setFocus(); }},
        {"setMouseFocus", [&] { return edit->setMouseFocus(); }},
        {"loadFile", [&] { return edit->loadFile(L"a.pxl"); }},
        {"runCommand", [&] { return edit->runCommand("zoomwindow"); }},
        {"showScriptSection", [&] { return edit->showScriptSection(section); }},
        {"commitScript", [&] { return edit->commitScript(); }},
        {"setScriptSections", [&] { return edit->setScriptSections(section); }},
    };
    for (const Operation& operation : operations) {
        EXPECT_EQ(operation.run(), RESULT_NONE) << operation.name;
    }
    EXPECT_EQ(component->owner(), 0u) << "no operation makes the widget";

    // The same component gets a new widget, and the interface pointer obtained before the deletion
    // goes on working with it.
    ASSERT_EQ(edit->create(nullptr), RESULT_OK);
    auto* ui = dynamic_cast<kiv::pxlt::PXLWidget*>(qtWidget(component));
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(component->isReady());
    // Without a document nothing is loaded and the drawing stays empty.
    EXPECT_EQ(edit->loadFile(L"a.pxl"), RESULT_NONE);
    EXPECT_EQ(ui->view()->model().block().count(), 0);
    // This same call answered RESULT_NONE without a widget. It succeeds now although there is
    // still no document, so the commit depends on the widget alone.
    EXPECT_EQ(edit->commitScript(), RESULT_OK);
}

TEST_F(EditWidgetsTest, StoredSizeHintsFallBackToThePlainWidgetsWhenNegative) {
    IComponent* drawing = widgetComponent("kiv.pxlt.PXLEditWidget");
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(kiv::gui::IWidget::cast(drawing)->create(nullptr), RESULT_OK);
    IComponent* script = widgetComponent("kiv.pxlt.ScintillaEditWidget");
    ASSERT_NE(script, nullptr);
    struct Case {
        int width;
        int height;
        bool stored;
    };
    // Zero counts as a stored size, while one negative side discards the whole hint: -1x40 gives
    // the plain widget's size, not a mix with height 40. The negative cases follow 120x40, so a
    // hint left over from that call would show.
    const Case cases[] = {{0, 0, true}, {120, 40, true}, {-1, 40, false}, {30, -1, false}};
    for (IComponent* component : {drawing, script}) {
        auto* widget = kiv::gui::IWidget::cast(component);
        QWidget* ui = qtWidget(component);
        ASSERT_NE(ui, nullptr);
        for (const Case& c : cases) {
            // The setters answer RESULT_OK for negative sizes too, because these are a way to drop
            // the hint and not an error.
            EXPECT_EQ(widget->setSizeHint(c.width, c.height), RESULT_OK);
            EXPECT_EQ(widget->setMinimumSizeHint(c.width, c.height), RESULT_OK);
            const QSize size(c.width, c.height);
            // The qualified call bypasses the override and asks the QWidget base of the same
            // object, which gives the fallback value to compare with.
            EXPECT_EQ(ui->sizeHint(), c.stored ? size : ui->QWidget::sizeHint())
                << c.width << "x" << c.height;
            EXPECT_EQ(ui->minimumSizeHint(), c.stored ? size : ui->QWidget::minimumSizeHint())
                << c.width << "x" << c.height;
        }
    }
}

TEST_F(EditWidgetsTest, TheDrawingWidgetTakesTheFocusWithItsReason) {
    IComponent* component = widgetComponent("kiv.pxlt.PXLEditWidget");
    ASSERT_NE(component, nullptr);
    auto* widget = kiv::gui::IWidget::cast(component);
    ASSERT_EQ(widget->create(nullptr), RESULT_OK);
    QWidget* ui = qtWidget(component);
    activate(ui);
    // Installed after activate(), because showing and activating the window may already send
    // focus-in events that would end up in the list compared below.
    FocusReasons seen(ui);
    EXPECT_EQ(widget->setFocus(), RESULT_OK);
    EXPECT_TRUE(ui->hasFocus());
    // A widget that already has the focus gets no new FocusIn event, so without this the second
    // request would leave no reason behind.
    ui->clearFocus();
    EXPECT_EQ(widget->setMouseFocus(), RESULT_OK);
    EXPECT_TRUE(ui->hasFocus());
    EXPECT_EQ(seen.reasons,
              (std::vector<Qt::FocusReason>{Qt::OtherFocusReason, Qt::MouseFocusReason}));
}

TEST_F(EditWidgetsTest, TheScriptEditorsMouseFocusGivesTheFocusUp) {
    IComponent* component = widgetComponent("kiv.pxlt.ScintillaEditWidget");
    ASSERT_NE(component, nullptr);
    auto* widget = kiv::gui::IWidget::cast(component);
    auto* editor = dynamic_cast<kiv::pxlt::VScintillaEditWidget*>(qtWidget(component));
    ASSERT_NE(editor, nullptr);
    activate(editor);
    EXPECT_EQ(widget->setFocus(), RESULT_OK);
    // This asks Scintilla for its own focus flag, which the editor keeps apart from Qt's
    // hasFocus().
    EXPECT_NE(editor->SendScintilla(QsciScintillaBase::SCI_GETFOCUS), 0);
    // RESULT_OK says that the request was carried out on a widget, not that the editor has the
    // focus afterwards.
    EXPECT_EQ(widget->setMouseFocus(), RESULT_OK);
    EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_GETFOCUS), 0);
}

// The script editor is made with its widget; once the widget is gone every operation of its
// own answers 0.
TEST_F(EditWidgetsTest, TheScriptEditorAnswersNothingOnceItsQtWidgetIsGone) {
    IComponent* component = widgetComponent("kiv.pxlt.ScintillaEditWidget");
    ASSERT_NE(component, nullptr);
    auto* edit = kiv::pxlt::IScintillaEditWidget::cast(component);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(component->isReady());
    // As for the drawing widget, deletion from outside has to reset owner() and isReady(), since
    // the calls below depend on it.
    delete qtWidget(component);
    EXPECT_EQ(component->owner(), 0u);
    EXPECT_FALSE(component->isReady());
    Record section;
    const Operation operations[] = {
        {"setFocus", [&] { return edit->setFocus(); }},
        {"setMouseFocus", [&] { return edit->setMouseFocus(); }},
        {"setSizeHint", [&] { return edit->setSizeHint(10, 10); }},
        {"setMinimumSizeHint", [&] { return edit->setMinimumSizeHint(10, 10); }},
        {"setSection", [&] { return edit->setSection(section); }},
        {"commitSection", [&] { return edit->commitSection(); }},
    };
    for (const Operation& operation : operations) {
        EXPECT_EQ(operation.run(), RESULT_NONE) << operation.name;
    }
    // A new widget makes them answer again.
    ASSERT_EQ(edit->create(nullptr), RESULT_OK);
    // No section was ever set, so committing with nothing to commit is a success and RESULT_NONE
    // is kept for the missing widget.
    EXPECT_EQ(edit->commitSection(), RESULT_OK);
}

}  // namespace
