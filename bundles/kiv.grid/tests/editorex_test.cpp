// The editor host: its init keys, the popup dropping down with the first paint, the arrow
// button, the keys, value copies between the hosted editors with the re-entry guard, the popup
// closing with the host, and paint procedures that act only inside a paint.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "coredoubles.h"
#include "gridtesting.h"
#include "kiv.grid/editor/editoreximpl.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/ieditorex.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/itexteditor.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Variant;
using kiv::grid::EditorExImpl;
using kiv::grid::IEditorEx;

// Answers null when the component has no widget interface. The callers in this fixture use the
// result unchecked, so they may ask only for widgets that have already been created.
QWidget* qtWidget(kiv::IComponent* component) {
    auto* widget = kiv::gui::IWidget::cast(component);
    return widget != nullptr ? reinterpret_cast<QWidget*>(widget->owner()) : nullptr;
}

// SetUp builds the surroundings and an empty host, and start() then configures, creates and lays
// it out. Tests of init keys or readiness leave start() out. The popup and the line edits exist
// only after a paint or a first value, so tests call paintHost() or setValue() before they look at
// them.
class EditorEx : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        view = make("kiv.gui.Widget");
        ASSERT_NE(view, nullptr);
        // The view needs its Qt widget before qtWidget(view) can be resized and shown below.
        ASSERT_EQ(kiv::gui::IWidget::cast(view)->create(nullptr), RESULT_OK);
        qtWidget(view)->resize(400, 300);
        qtWidget(view)->show();
        factory = make("kiv.grid.DBFactory");
        auto* typed = kiv::grid::IDBFactory::cast(factory);
        ASSERT_NE(typed, nullptr);
        // Both names stand under the data type "text", which start() passes as init.DT. "line"
        // gives an editor with a real QLineEdit, "journal" a test double whose fields and calls
        // can be inspected.
        typed->registerEditor("text", L"line", "kiv.grid.TextEditor");
        typed->registerEditor("text", L"journal", "kiv.gridtest.Editor");
        helper = make("kiv.gridtest.RenderHelper");
        ASSERT_NE(helper, nullptr);
        kiv::IComponent* none = nullptr;
        ASSERT_EQ(kivtest::call(helper, "setParts", factory, view, none), RESULT_OK);
        handler = make("kiv.gridtest.EditorHandler");
        ASSERT_NE(handler, nullptr);
        host = IEditorEx::cast(make("kiv.grid.EditorEx"));
        ASSERT_NE(host, nullptr);
        // The same object as host, seen through its class, for state such as popupOpen() and the
        // hosted editors. It has no lifetime of its own.
        impl = dynamic_cast<EditorExImpl*>(host);
    }
    // An inner and a popup editor of the given names, created over the view and laid out.
    void start(const std::wstring& inner = L"line", const std::wstring& popup = L"line",
               int style = 0) {
        // Names and style are set before create(). A test with further keys, such as
        // init.valueConnection, must call init() before start(). An empty popup name leaves the
        // popup to the render named by init.PopupRenderName.
        host->init("init.DT", Variant(std::string("text")));
        host->init("init.EditorName", Variant(inner));
        host->init("init.PopupEditorName", Variant(popup));
        host->setPopupStyle(style);
        host->setEventHandler(handler);
        ASSERT_EQ(host->create(helper, 5, "f", nullptr, view), RESULT_OK);
        host->connectWidget();
        kiv::grid::DrawContext cell;
        cell.x = 10;
        cell.y = 10;
        cell.width = 122;
        cell.height = 22;
        host->draw(&cell);
        hostWidget()->show();
    }
    QWidget* hostWidget() { return qtWidget(host->widget()); }
    // A real paint of the shown view, as the event loop does it.
    void paintHost() {
        // update() only requests a paint. Processing the events delivers it before this returns,
        // so a test can check the effects at once.
        hostWidget()->update();
        QApplication::processEvents();
    }
    std::vector<std::string> heard() {
        std::vector<std::string> journal;
        kivtest::call(handler, "heard", journal);
        return journal;
    }
    void release(int x) {
        // Only the release is sent, with no press before it, because the arrow reacts to the
        // release. The height is fixed at 5, so x alone decides whether the arrow is hit.
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(x, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(hostWidget(), &event);
    }
    void keyUp(int key) {
        // The host acts on key releases, so no press is sent.
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(hostWidget(), &event);
    }
    // The line edit of the popup (in the tool window) and of the host.
    QLineEdit* popupLine() {
        // The popup's window is a top-level widget that still has the host widget as its parent,
        // which tells it from other windows. The answer is null until that window exists, and an
        // editor placed directly in the view, as with style 1, is not found here.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->parentWidget() == hostWidget()) return top->findChild<QLineEdit*>();
        }
        return nullptr;
    }
    QLineEdit* innerLine() { return hostWidget()->findChild<QLineEdit*>(); }

    kiv::IComponent* view = nullptr;
    kiv::IComponent* factory = nullptr;
    kiv::IComponent* helper = nullptr;
    kiv::IComponent* handler = nullptr;
    IEditorEx* host = nullptr;
    EditorExImpl* impl = nullptr;
};

TEST_F(EditorEx, InitKeysTakeTheirOwnKindOnly) {
    struct InitCase {
        const char* key;
        Variant value;
        RESULT answer;
    };
    // Text kinds are not converted: init.DT takes a narrow string and refuses a wide one, and
    // init.EditorName does the reverse. In "(a,)(,d)" each pair lacks one side, so no usable
    // connection is left and the value is refused.
    const InitCase cases[] = {
        {"init.DT", Variant(std::string("text")), RESULT_OK},
        {"init.DT", Variant(std::wstring(L"text")), RESULT_NONE},
        {"init.EditorName", Variant(std::wstring(L"line")), RESULT_OK},
        {"init.EditorName", Variant(std::string("line")), RESULT_NONE},
        {"init.PopupRenderFormar", Variant(std::wstring(L"f")), RESULT_OK},
        {"init.EditorValidatorData", Variant(7), RESULT_NONE},
        {"init.valueConnection", Variant(std::string("(a,b)(c,d)")), RESULT_OK},
        {"init.valueConnection", Variant(std::string("(a,)(,d)")), RESULT_NONE},
        {"init.Unknown", Variant(std::string("x")), RESULT_NONE},
    };
    for (const InitCase& c : cases) EXPECT_EQ(host->init(c.key, c.value), c.answer) << c.key;
}

TEST_F(EditorEx, IsReadyWithAnInnerAndAPopupName) {
    EXPECT_FALSE(host->isReady());
    host->init("init.EditorName", Variant(std::wstring(L"line")));
    EXPECT_FALSE(host->isReady());
    // A popup render counts as well as a popup editor would. No data type has been set, so
    // readiness does not depend on init.DT.
    host->init("init.PopupRenderName", Variant(std::wstring(L"r")));
    EXPECT_TRUE(host->isReady());
}

TEST_F(EditorEx, TheFirstPaintDropsThePopupDown) {
    start();
    // The popup already counts as open after the layout, before its window is shown. The paint
    // below is what makes it visible.
    EXPECT_TRUE(impl->popupOpen());
    paintHost();
    EXPECT_TRUE(hostWidget()->isVisible());
    EXPECT_NE(impl->innerEditor(), nullptr);
    EXPECT_NE(impl->popupEditor(), nullptr);
    ASSERT_NE(popupLine(), nullptr);
    EXPECT_TRUE(popupLine()->window()->isVisible());
    ASSERT_NE(innerLine(), nullptr);
    EXPECT_TRUE(innerLine()->isVisible());
    // The inner editor leaves the arrow button free.
    EXPECT_EQ(innerLine()->width(), hostWidget()->width() - EditorExImpl::kArrowWidth);
}

TEST_F(EditorEx, OnlyAClickOnTheArrowTogglesThePopup) {
    start();
    paintHost();
    const int width = hostWidget()->width();
    // The first paint opened the popup, so this first click closes it. The clicks that follow test
    // the edge of the arrow: the pixel at width - kArrowWidth belongs to it, the one left of that
    // does not.
    release(width - 5);
    EXPECT_FALSE(impl->popupOpen());
    // Closing hides the window without destroying it, so popupLine() still finds its line edit.
    EXPECT_FALSE(popupLine()->window()->isVisible());
    release(width - EditorExImpl::kArrowWidth - 1);
    EXPECT_FALSE(impl->popupOpen());
    release(width - EditorExImpl::kArrowWidth);
    EXPECT_TRUE(impl->popupOpen());
    EXPECT_TRUE(popupLine()->window()->isVisible());
}

TEST_F(EditorEx, EscapeCancelsReturnMovesOnDownOpens) {
    start();
    paintHost();
    keyUp(Qt::Key_Escape);
    keyUp(Qt::Key_Return);
    keyUp(Qt::Key_Enter);
    // Return and the keypad's Enter are separate Qt keys and must both move on. The handler double
    // only notes cancelEdit, so the host is still there to take the keys after Escape.
    EXPECT_EQ(heard(), (std::vector<std::string>{"cancelEdit", "nextEdit", "nextEdit"}));
    // The popup has been open since the first paint and has to be closed first, or Down would have
    // nothing to show.
    release(hostWidget()->width() - 1);
    ASSERT_FALSE(impl->popupOpen());
    keyUp(Qt::Key_Down);
    EXPECT_TRUE(impl->popupOpen());
}

TEST_F(EditorEx, TypingIntoEitherEditorCopiesTheTextAcross) {
    start();
    paintHost();
    ASSERT_NE(popupLine(), nullptr);
    // QLineEdit signals a changed text for setText() as it does for typing, so this stands in for
    // the user.
    popupLine()->setText("42");
    EXPECT_EQ(innerLine()->text(), "42");
    innerLine()->setText("7");
    EXPECT_EQ(popupLine()->text(), "7");
    // The host's own handler hears each change once: the copy back is not reported again.
    const std::vector<std::string> journal = heard();
    // Two edits give two reports. Were the copy into the other editor reported as well, each edit
    // would count twice and the total would be 4.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "onEditorDataChanged"), 2);
}

TEST_F(EditorEx, ConnectedFieldsAreCopiedPairByPairAndAFailedReadStops) {
    // The first name of a pair is the inner editor's field, the second the popup's. With
    // (a,x)(b,y) a change inside copies a to x and b to y, and a change in the popup copies x to a
    // and y to b.
    host->init("init.valueConnection", Variant(std::string("(a,x)(b,y)")));
    start(L"journal", L"journal");
    host->setValue("a", Variant(1));  // makes both editors
    kiv::IComponent* inner = impl->innerEditor();
    kiv::IComponent* popup = impl->popupEditor();
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(popup, nullptr);
    // "b" cannot be read yet: the copy stops with 0 after "a".
    EXPECT_EQ(host->onEditorDataChanged(inner), RESULT_NONE);
    Variant copied;
    EXPECT_EQ(impl->popupEditor()->getValue("x", copied), RESULT_OK);
    EXPECT_EQ(copied.toInt32(), 1);
    // Gives the second pair a readable value, so the repeated copy gets past "a" and carries 2
    // from b to y.
    gridtest::callWith(inner, "edit", std::string("b"), Variant(2));
    EXPECT_EQ(host->onEditorDataChanged(inner), RESULT_OK);
    EXPECT_EQ(impl->popupEditor()->getValue("y", copied), RESULT_OK);
    EXPECT_EQ(copied.toInt32(), 2);
    // From the popup back to the inner editor.
    gridtest::callWith(popup, "edit", std::string("x"), Variant(9));
    // The component passed in decides the direction of the copy. Field y still holds the 2 copied
    // before, so both pairs can be read and the answer is RESULT_OK.
    EXPECT_EQ(host->onEditorDataChanged(popup), RESULT_OK);
    EXPECT_EQ(impl->innerEditor()->getValue("a", copied), RESULT_OK);
    EXPECT_EQ(copied.toInt32(), 9);
}

TEST_F(EditorEx, AChangeReportedWhileCopyingAnswersFive) {
    start();
    paintHost();
    // From now on the handler double calls back into the host while the host is still reporting a
    // change, and notes the answer it gets in its journal.
    gridtest::callWith(handler, "setReenter", true);
    popupLine()->setText("1");
    const std::vector<std::string> journal = heard();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "reentered 5");
    // The guard is released: the next change is copied again.
    popupLine()->setText("2");
    EXPECT_EQ(innerLine()->text(), "2");
}

TEST_F(EditorEx, AMouseReleaseReachesTheInnerEditorsReleaseOperation) {
    start(L"journal", L"journal");
    // No paint runs in this test. Setting a value is what makes the inner editor that is to
    // receive the release.
    host->setValue("", Variant(1));
    kiv::grid::MouseInfo mouse;
    mouse.x = 3;
    mouse.y = 4;
    mouse.button = 1;
    host->mouseReleaseEvent(&mouse);
    std::vector<std::string> journal;
    kivtest::call(impl->innerEditor(), "journal", journal);
    EXPECT_EQ(journal, std::vector<std::string>{"release 3,4"});
}

TEST_F(EditorEx, HidingTheHostClosesThePopup) {
    start();
    paintHost();
    ASSERT_TRUE(impl->popupOpen());
    // Hiding a widget hides its child widgets but not its child windows, so the host itself has to
    // close the popup when it is hidden along with the view.
    qtWidget(view)->hide();
    QApplication::processEvents();
    EXPECT_FALSE(impl->popupOpen());
    EXPECT_FALSE(popupLine()->window()->isVisible());
}

TEST_F(EditorEx, PaintProceduresActOnlyInsideTheirWidgetsPaint) {
    start();
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The painter is real and active, and goes through the call as a plain number. The refusals
    // below therefore come from there being no paint under way, not from an unusable painter.
    unsigned long long address = reinterpret_cast<uintptr_t>(&painter);
    kiv::IComponent* hostComponent = host->widget();
    EXPECT_EQ(kivtest::call(host, "onEditorPaint", hostComponent, address), RESULT_NONE);
    EXPECT_EQ(kivtest::call(host, "onEditorPaint", view, address), RESULT_NONE);
    EXPECT_EQ(kivtest::call(host, "onPopupPaint", hostComponent, address), RESULT_NONE);
    // Nothing was made or opened by the refused calls.
    EXPECT_EQ(innerLine(), nullptr);
}

TEST_F(EditorEx, WithoutPopupEditorTheNamedRenderFillsThePopup) {
    auto* typed = kiv::grid::IDBFactory::cast(factory);
    typed->registerRender("text", L"shown", "kiv.grid.TextRender");
    typed->registerFormator(L"fmt", "kiv.gridtest.Formator");
    host->init("init.PopupRenderName", Variant(std::wstring(L"shown")));
    host->init("init.PopupRenderFormar", Variant(std::wstring(L"fmt")));
    start(L"line", L"");
    paintHost();
    ASSERT_NE(impl->popupRender(), nullptr);
    EXPECT_EQ(impl->popupEditor(), nullptr);
    // The host keeps the formatter; the render uses it.
    EXPECT_NE(impl->popupRender()->formator(), nullptr);
    EXPECT_TRUE(impl->popupOpen());
    release(hostWidget()->width() - 1);
    EXPECT_FALSE(impl->popupOpen());
}

TEST_F(EditorEx, StyleOneShowsThePopupEditorInsideTheView) {
    start(L"line", L"line", 1);
    paintHost();
    // findChildren() searches the whole tree and also meets the line edit inside the host. Only
    // the popup editor has the view itself as its parent.
    QLineEdit* inView = nullptr;
    for (QLineEdit* line : qtWidget(view)->findChildren<QLineEdit*>()) {
        if (line->parentWidget() == qtWidget(view)) inView = line;
    }
    ASSERT_NE(inView, nullptr);
    EXPECT_TRUE(inView->isVisible());
    // Below the cell, one pixel apart, inside the view.
    const QRect host(hostWidget()->pos(), hostWidget()->size());
    // QRect::bottom() is the last row inside the rectangle, so the first 1 steps below the host
    // and the second is the gap. A host at y 10 and 22 high has its bottom at 31, and the editor
    // starts at 33.
    EXPECT_EQ(inView->geometry().top(), host.bottom() + 1 + 1);
    EXPECT_TRUE(qtWidget(view)->rect().contains(inView->geometry()));
}

}  // namespace
