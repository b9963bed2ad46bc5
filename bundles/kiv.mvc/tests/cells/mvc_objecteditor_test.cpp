// The object editor with a fixture selector module: its attributes, the inline filter and the
// selector made and wired by the first value (never by painting), the keys it reports, the
// picked object it keeps and the popup its button toggles.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <string>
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

constexpr int kEscapeCode = 0x01000000;
constexpr int kReturnCode = 0x01000004;
constexpr int kUpCode = 0x01000013;
constexpr int kDownCode = 0x01000015;

class MvcObjectEditor : public mvctest::CellTest {
protected:
    void SetUp() override {
        CellTest::SetUp();
        editor = dynamic_cast<ObjectEditorImpl*>(make("kiv.mvc.ObjectEditor"));
        ASSERT_NE(editor, nullptr);
        host = pluggedHost(editor);
        ASSERT_EQ(editor->init("Filter", Variant(std::string("kiv.mvc.ObjectFilter"))), RESULT_OK);
        ASSERT_EQ(editor->setPopupInfo(L"kiv.mvctest.SelectorModule"), RESULT_OK);
        ASSERT_EQ(editor->init("EDITATTRIBUTE", Variant(std::string("name"))), RESULT_OK);
        ASSERT_EQ(editor->init("editAttributeType", Variant(int(kiv::type::TYPE_WSTR))),
                  RESULT_OK);
        ASSERT_EQ(editor->create(host, 1, "customer", nullptr, parentWidget()), RESULT_OK);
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
    kiv::RESULT key(int code, bool pressed = false) {
        kiv::grid::KeyInfo info;
        info.key = code;
        info.pressed = pressed;
        return editor->keyPressEvent(&info);
    }
    QWidget* popupWindow() const {
        QWidget* list = kiv::gui::nativeObject<QWidget>(
            editor->selectorModule()->getPlug("widget"), "kiv.gui.IWidget");
        return list != nullptr ? list->window() : nullptr;
    }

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
    EXPECT_EQ(editor->filter(), nullptr);
    EXPECT_EQ(editor->selectorModule(), nullptr);
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    ASSERT_NE(editor->filter(), nullptr);
    ASSERT_NE(editor->selectorModule(), nullptr);
    ASSERT_EQ(editor->setValue("value", (customer("c2", L"李四"))), RESULT_OK);
    EXPECT_EQ(journalOf(editor->selectorModule()),
              (Entries{"setFilterAttribute name", "plug _objectEditor kiv.mvc.ObjectEditor",
                       "plug _objectFilter kiv.mvc.ObjectFilter", "setSelected c1",
                       "setSelected c2"}))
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

// Escape leaves the edit without the picked object; Return moves on once, on its release.
TEST_F(MvcObjectEditor, KeysReportToTheHostAndMoveInTheSelector) {
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    key(kReturnCode, true);
    key(kReturnCode);
    key(kEscapeCode);
    key(kUpCode);
    key(kDownCode);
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
    ASSERT_EQ(editor->setValue("value", (customer("c1", L"张三"))), RESULT_OK);
    mvctest::paintedCell([&](const kiv::grid::DrawContext* c) { return editor->draw(c); }, 120);
    ASSERT_TRUE(editor->popupOpen());
    QWidget* window = popupWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    kiv::grid::MouseInfo mouse;
    mouse.x = 99;
    editor->mouseReleaseEvent(&mouse);
    EXPECT_TRUE(editor->popupOpen());
    mouse.x = 100;
    editor->mouseReleaseEvent(&mouse);
    EXPECT_FALSE(editor->popupOpen());
    EXPECT_FALSE(window->isVisible());
    editor->mouseReleaseEvent(&mouse);
    EXPECT_TRUE(editor->popupOpen());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MvcObjectEditor, WithoutTheThreeNamesAValueCreatesNothing) {
    ObjectEditorImpl* bare = dynamic_cast<ObjectEditorImpl*>(make("kiv.mvc.ObjectEditor"));
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(bare->create(host, 1, "customer", nullptr, parentWidget()), RESULT_OK);
    EXPECT_EQ(bare->setValue("value", (customer("c1", L"张三"))), RESULT_NONE);
    EXPECT_EQ(bare->filter(), nullptr);
    EXPECT_EQ(bare->selectorModule(), nullptr);
    EXPECT_FALSE(bare->isReady());
}

}  // namespace
