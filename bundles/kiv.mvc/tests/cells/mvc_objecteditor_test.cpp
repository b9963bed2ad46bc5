// The object editor with a fixture selector module: its attributes, the inline filter and the
// selector made and wired by the first value (never by painting), the keys it reports, the
// picked object it keeps, the button area it paints and the popup its button toggles, in a
// window of its own or inside the grid's widget.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "celltesting.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv.mvc/cell/objecteditorimpl.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::Variant;
using kiv::mvc::ObjectEditorImpl;
using Entries = std::vector<std::string>;

// The editor widget is 120 x 20 pixels: the button area is x 100 to 119.
constexpr int kCellWidth = 122;
constexpr int kEditorWidth = 120;

class MvcObjectEditor : public mvctest::CellTest {
protected:
    void SetUp() override {
        CellTest::SetUp();
        editor = makeEditor(0);
        ASSERT_NE(editor, nullptr);
        host = pluggedHost(editor);
        ASSERT_EQ(editor->create(host, 1, "customer", nullptr, grid), RESULT_OK);
        ASSERT_EQ(editor->connectWidget(), RESULT_OK);
    }
    // An editor with the fixture's filter, selector module and edit attribute.
    ObjectEditorImpl* makeEditor(int popupStyle) {
        auto* made = dynamic_cast<ObjectEditorImpl*>(make("kiv.mvc.ObjectEditor"));
        if (made == nullptr) return nullptr;
        made->init("Filter", Variant(std::string("kiv.mvc.ObjectFilter")));
        made->setPopupInfo(L"kiv.mvctest.SelectorModule");
        made->init("EDITATTRIBUTE", Variant(std::string("name")));
        made->init("editAttributeType", Variant(int(kiv::type::TYPE_WSTR)));
        made->setPopupStyle(popupStyle);
        if (grid == nullptr) {
            grid = parentWidget();
            gridWidget()->resize(400, 300);
            gridWidget()->show();
        }
        return made;
    }
    QWidget* gridWidget() const { return kiv::gui::nativeObject<QWidget>(grid, "kiv.gui.IWidget"); }
    QWidget* editorWidget(ObjectEditorImpl* of) const {
        return kiv::gui::nativeObject<QWidget>(of->widget(), "kiv.gui.IWidget");
    }
    QWidget* selectorWidget(ObjectEditorImpl* of) const {
        return kiv::gui::nativeObject<QWidget>(of->selectorModule()->getPlug("widget"),
                                               "kiv.gui.IWidget");
    }
    // The grid places the editor over a cell at (x, y) and shows its widget.
    void place(ObjectEditorImpl* of, int x = 0, int y = 0) {
        kiv::grid::DrawContext context;
        context.x = x;
        context.y = y;
        context.width = kCellWidth;
        context.height = 20;
        of->draw(&context);
        editorWidget(of)->show();
    }
    // What the user does on the editor widget itself.
    void releaseKey(Qt::Key code) {
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QCoreApplication::sendEvent(editorWidget(editor), &release);
    }
    void click(ObjectEditorImpl* of, int x) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, 5), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(editorWidget(of), &release);
    }
    static void fillCustomer(Record& object, const char* guid, const wchar_t* name) {
        object.setKeyword("Customer");
        object.setValueByName("____guid", std::string(guid));
        object.setValueByName("name", std::wstring(name));
    }
    static Variant customer(const char* guid, const wchar_t* name) {
        Record object;
        fillCustomer(object, guid, name);
        return Variant(object);
    }
    QWidget* popupWindow() const {
        QWidget* list = selectorWidget(editor);
        return list != nullptr ? list->window() : nullptr;
    }

    kiv::IComponent* grid = nullptr;
    ObjectEditorImpl* editor = nullptr;
    kiv::IComponent* host = nullptr;
};

// Names are compared without regard to case; a value of another kind answers 0.
TEST_F(MvcObjectEditor, AttributesAreReadByNameAndKind) {
    struct Case {
        const char* name;
        Variant value;
        kiv::RESULT result;
    };
    const Case cases[] = {
        {"SelectorModule", Variant(std::wstring(L"pick")), RESULT_OK},
        {"selectormodule", Variant(std::string("pick")), RESULT_NONE},
        {"WIDTH", Variant(30), RESULT_OK},
        {"height", Variant(std::string("30")), RESULT_NONE},
        {"editAttributeType", Variant(2.5), RESULT_NONE},
        {"extendData", Variant(Record("extend")), RESULT_OK},
        {"extendData", Variant(3), RESULT_NONE},
        {"colour", Variant(3), RESULT_OK},
    };
    for (const Case& c : cases) EXPECT_EQ(editor->init(c.name, c.value), c.result) << c.name;
    std::wstring module;
    ASSERT_EQ(editor->getPopupInfo(module), RESULT_OK);
    EXPECT_EQ(module, L"m:pick");
    EXPECT_TRUE(editor->isReady());
}

TEST_F(MvcObjectEditor, PaintingCreatesNothingAndTheFirstValueWiresFilterAndSelector) {
    mvctest::paintedCell([&](const kiv::grid::DrawContext* c) { return editor->draw(c); }, 120);
    editorWidget(editor)->grab();
    EXPECT_EQ(editor->filter(), nullptr);
    EXPECT_EQ(editor->selectorModule(), nullptr);
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    ASSERT_NE(editor->filter(), nullptr);
    ASSERT_NE(editor->selectorModule(), nullptr);
    ASSERT_EQ(editor->setValue("value", (customer("c2", L"李四"))), RESULT_OK);
    EXPECT_EQ(
        journalOf(editor->selectorModule()),
        (Entries{"setFilterAttribute name", "plug _objectEditor kiv.mvc.ObjectEditor",
                 "plug _objectFilter kiv.mvc.ObjectFilter", "setSelected c1", "setSelected c2"}))
        << "wired once; a value given filters nothing";
    std::wstring shown;
    ASSERT_EQ(editor->filter()->getText(shown), RESULT_OK);
    EXPECT_EQ(shown, L"李四");
}

TEST_F(MvcObjectEditor, TypingInTheFilterReachesTheSelectorOnce) {
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    auto* edit = kiv::gui::nativeObject<QLineEdit>(editor->filter()->widget(), "kiv.gui.IWidget");
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("王"));
    const Entries journal = journalOf(editor->selectorModule());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "setFilterValue 王"), 1);
    EXPECT_EQ(journal.back(), "setFilterValue 王");
}

// Released on the editor widget: Escape leaves the edit without the picked object, Return moves
// on, Up and Down move in the selector. The grid's key events go to the inline filter.
TEST_F(MvcObjectEditor, KeysReleasedOnTheEditorReportToTheHostAndMoveInTheSelector) {
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    kiv::grid::KeyInfo gridKey;
    gridKey.key = Qt::Key_Return;
    EXPECT_EQ(editor->keyPressEvent(&gridKey), RESULT_OK);
    releaseKey(Qt::Key_Return);
    releaseKey(Qt::Key_Escape);
    releaseKey(Qt::Key_Up);
    releaseKey(Qt::Key_Down);
    releaseKey(Qt::Key_A);
    EXPECT_EQ(journalOf(host),
              (Entries{"nextEdit kiv.mvc.ObjectEditor", "cancelEdit kiv.mvc.ObjectEditor"}));
    const Entries journal = journalOf(editor->selectorModule());
    EXPECT_EQ(Entries(journal.end() - 2, journal.end()), (Entries{"movePrevious", "moveNext"}));
}

// The inline filter reports to the object editor, which passes the report on.
TEST_F(MvcObjectEditor, TheFiltersReportsReachTheHostThroughTheEditor) {
    ASSERT_EQ(editor->setValue("value", customer("c1", L"张三")), RESULT_OK);
    auto* edit = kiv::gui::nativeObject<QLineEdit>(editor->filter()->widget(), "kiv.gui.IWidget");
    ASSERT_NE(edit, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &escape);
    EXPECT_EQ(journalOf(host), Entries{"cancelEdit kiv.mvc.ObjectEditor"});
}

// Only a pick is read back, as a copy of the object.
TEST_F(MvcObjectEditor, TheValueReadBackIsACopyOfThePickedObject) {
    Variant value;
    EXPECT_EQ(editor->getValue("value", value), RESULT_NONE);
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    EXPECT_EQ(editor->getValue("value", value), RESULT_NONE) << "a value given is no pick";
    Record picked;
    fillCustomer(picked, "c7", L"赵六");
    ASSERT_EQ(editor->setSelectedObject(picked), RESULT_OK);
    picked.setValueByName("name", std::wstring(L"改"));
    ASSERT_EQ(editor->getValue("value", value), RESULT_OK);
    Record read;
    ASSERT_TRUE(value.get(read));
    EXPECT_EQ(read.getValueByName("name").toWString(), L"赵六");
    std::wstring shown;
    ASSERT_EQ(editor->filter()->getText(shown), RESULT_OK);
    EXPECT_EQ(shown, L"赵六");
}

// A release on the 20-pixel button toggles the popup; one left of it does not.
TEST_F(MvcObjectEditor, TheButtonTogglesThePopup) {
    place(editor);
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    ASSERT_TRUE(editor->popupOpen());
    QWidget* window = popupWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window, gridWidget()) << "a window of its own";
    EXPECT_TRUE(window->isVisible());
    click(editor, kEditorWidth - 21);
    EXPECT_TRUE(editor->popupOpen());
    click(editor, kEditorWidth - 20);
    EXPECT_FALSE(editor->popupOpen());
    EXPECT_FALSE(window->isVisible());
    click(editor, kEditorWidth - 1);
    EXPECT_TRUE(editor->popupOpen());
    EXPECT_TRUE(window->isVisible());
}

// Released with its popup open and its follow timer running, the editor leaves no window up
// and nothing that fires later.
TEST_F(MvcObjectEditor, AReleasedEditorHidesItsPopupAndStopsItsTimer) {
    place(editor);
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    ASSERT_TRUE(editor->popupOpen());
    QPointer<QWidget> window = popupWindow();
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(window->isVisible());
    release(editor);
    editor = nullptr;
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 400) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

// The editor widget paints its button area: the fill, the black triangle and, while the popup
// is down, the sunken frame; closed, a lighter fill and no frame.
TEST_F(MvcObjectEditor, TheEditorWidgetPaintsTheTriangleAndTheFrameOfAnOpenPopup) {
    place(editor);
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    ASSERT_TRUE(editor->popupOpen());
    const int w = kEditorWidth;
    const int h = 20;
    struct Probe {
        int x;
        int y;
        QColor open;
        QColor closed;
    };
    const QColor fillOpen(205, 205, 235);
    const QColor fillClosed(225, 225, 225);
    const Probe probes[] = {
        {w - 10, h / 2 - 1, Qt::black, Qt::black},  // inside the triangle
        {w - 12, h / 2 + 2, fillOpen, fillClosed},  // beside its tip
        {w - 8, 4, fillOpen, fillClosed},           // the button's face
        {w - 18, h / 2, QColor(100, 100, 120), fillClosed},
        {w - 10, 1, QColor(100, 100, 120), fillClosed},
        {w - 3, h / 2, QColor(255, 255, 255), fillClosed},
        {w - 10, h - 3, QColor(255, 255, 255), fillClosed},
    };
    QImage open = editorWidget(editor)->grab().toImage();
    ASSERT_EQ(open.size(), QSize(w, h));
    click(editor, w - 5);
    ASSERT_FALSE(editor->popupOpen());
    QImage closed = editorWidget(editor)->grab().toImage();
    for (const Probe& probe : probes) {
        EXPECT_EQ(open.pixelColor(probe.x, probe.y), probe.open)
            << "open at " << probe.x << "," << probe.y;
        EXPECT_EQ(closed.pixelColor(probe.x, probe.y), probe.closed)
            << "closed at " << probe.x << "," << probe.y;
    }
    EXPECT_EQ(editorWidget(editor)->findChild<QLineEdit*>()->geometry(), QRect(0, 0, w - 20, h))
        << "the filter lies left of the button";
}

// The popup window is painted by the selector; hiding the editor widget closes it; a popup the
// user enlarged keeps its size.
TEST_F(MvcObjectEditor, ThePopupWindowIsPaintedByTheSelectorAndKeepsAnEnlargedSize) {
    editor->init("width", Variant(600));
    editor->init("height", Variant(400));
    place(editor);
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    QWidget* window = popupWindow();
    ASSERT_TRUE(window != nullptr && window->isVisible());
    window->resize(800, 500);
    EXPECT_EQ(editor->effectivePopupSize(), QSize(800, 500));
    window->resize(300, 200);
    EXPECT_EQ(editor->effectivePopupSize(), QSize(600, 400));
    window->grab();
    const Entries journal = journalOf(editor->selectorModule());
    EXPECT_EQ(journal.back(), "onPaint 300x200");
    editorWidget(editor)->hide();
    EXPECT_FALSE(editor->popupOpen());
    EXPECT_FALSE(window->isVisible());
}

// The popup window is laid out by a "kiv.gui.VLayout" component without margins, which holds
// the selector's widget.
TEST_F(MvcObjectEditor, ThePopupsLayoutIsAVLayoutComponentHoldingTheSelector) {
    place(editor);
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    QWidget* window = popupWindow();
    ASSERT_NE(window, nullptr);
    auto* layout = qobject_cast<QVBoxLayout*>(window->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_NE(std::string(typeid(*layout).name()).find("UiVBoxLayout"), std::string::npos)
        << "a layout component's, not a bare one";
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_GE(layout->indexOf(selectorWidget(editor)), 0);
    EXPECT_EQ(selectorWidget(editor)->parentWidget(), window);
}

// With popup style 1 there is no window: the selector's widget lies in the grid's widget below
// the cell, the button shows and hides it.
TEST_F(MvcObjectEditor, WithPopupStyleOneTheSelectorLiesInTheGridBelowTheCell) {
    ObjectEditorImpl* inside = makeEditor(1);
    ASSERT_NE(inside, nullptr);
    inside->init("height", Variant(100));
    ASSERT_EQ(inside->create(pluggedHost(inside), 1, "customer", nullptr, grid), RESULT_OK);
    ASSERT_EQ(inside->connectWidget(), RESULT_OK);
    place(inside, 10, 20);
    ASSERT_EQ(inside->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    QWidget* list = selectorWidget(inside);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), gridWidget());
    EXPECT_EQ(list->window(), gridWidget()->window());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->geometry(), QRect(10, 41, kEditorWidth, 100)) << "one pixel below the cell";
    click(inside, kEditorWidth - 5);
    EXPECT_FALSE(inside->popupOpen());
    EXPECT_FALSE(list->isVisible());
    click(inside, kEditorWidth - 5);
    EXPECT_TRUE(list->isVisible());
    place(inside, 10, 60);
    EXPECT_EQ(list->geometry(), QRect(10, 81, kEditorWidth, 100)) << "it goes with the cell";
    editorWidget(inside)->hide();
    EXPECT_FALSE(list->isVisible());
}

TEST_F(MvcObjectEditor, WithoutTheThreeNamesAValueCreatesNothing) {
    ObjectEditorImpl* bare = dynamic_cast<ObjectEditorImpl*>(make("kiv.mvc.ObjectEditor"));
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(bare->create(host, 1, "customer", nullptr, grid), RESULT_OK);
    EXPECT_EQ(bare->setValue("value", (customer("c1", L"张三"))), RESULT_NONE);
    EXPECT_EQ(bare->filter(), nullptr);
    EXPECT_EQ(bare->selectorModule(), nullptr);
    EXPECT_FALSE(bare->isReady());
}

}  // namespace
