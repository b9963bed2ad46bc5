// The data-bound plain-text edit made by id over the DB view doubles: when it is read-only,
// what a change writes, the end and the cancelling of an edit, Escape and its properties.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/idbplaintexteditwidget.h"
#include "kiv.grid3/widget/uidbplaintextedit.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/component/action.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using kiv::IComponent;
using kiv::Order;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::grid3::IDBPlainTextEditWidget;
using kiv::grid3::UiDbPlainTextEdit;

// Every test starts with a widget that has no view. Tests that need data call bindItems() first
// and then name the field; view() and calls() work on dbView, so they depend on bindItems() having
// run.
class DBPlainTextEditTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        edit = makeAs<IDBPlainTextEditWidget>("kiv.grid3.DBPlainTextEditWidget", component);
        ASSERT_NE(edit, nullptr);
    }
    void bindItems(bool viewReadOnly = false) { dbView = plugItems(component, viewReadOnly); }
    kiv::mvc3::IDBView* view() { return kiv::mvc3::IDBView::cast(dbView); }
    // owner() carries the widget's address as an integer. It is turned back into a QWidget* first,
    // and the static_cast then goes down to the derived class, so any pointer offset between the
    // two is applied.
    UiDbPlainTextEdit* ui() {
        // The widget was made by the bundle's own copy of the class: cast by layout.
        return static_cast<UiDbPlainTextEdit*>(
            reinterpret_cast<QWidget*>(static_cast<uintptr_t>(component->owner())));
    }
    std::wstring shown() { return ui()->toPlainText().toStdWString(); }
    std::vector<std::string> calls(const std::string& word) {
        return grid3test::callsOf(dbView, word);
    }
    // Keys go in at the cursor, so it is moved behind the stored text first: "甲" and the keys "ab"
    // give "甲ab".
    void typeAtEnd(const QString& keys) {
        ui()->moveCursor(QTextCursor::End);
        QTest::keyClicks(ui(), keys);
    }

    IComponent* component = nullptr;
    IDBPlainTextEditWidget* edit = nullptr;
    IComponent* dbView = nullptr;
};

TEST_F(DBPlainTextEditTest, ReadOnlyMatrix) {
    struct Case {
        const char* what;
        bool own;
        const wchar_t* field;
        bool viewReadOnly;
        bool disabled;
        bool bound;
        bool readOnly;
    };
    // Columns are own flag, field, view read-only, action disabled, bound and the expected result.
    // Each row after the first changes one input of the editable row, so a failing row points at a
    // single condition.
    const Case cases[] = {
        {"editable field", false, L"name", false, false, true, false},
        {"own flag", true, L"name", false, false, true, true},
        {"field not editable", false, L"code", false, false, true, true},
        {"view read-only", false, L"name", true, false, true, true},
        {"action disabled", false, L"name", false, true, true, true},
        {"no field", false, L"", false, false, true, true},
        {"nothing bound", false, L"name", false, false, false, true},
    };
    for (const Case& c : cases) {
        // Each row gets a new widget, so an own flag or a disabled action cannot carry over from
        // the row before.
        releaseAll();
        SetUp();
        if (c.bound) bindItems(c.viewReadOnly);
        edit->setFieldName(c.field);
        edit->setReadOnly(c.own);
        kiv::gui::boundAction(*ui())->setEnabled(!c.disabled);
        // The redraw is called by hand once all the inputs are set, so the result does not hang on
        // the order of the calls above.
        edit->onDataViewRedraw();
        EXPECT_EQ(ui()->isReadOnly(), c.readOnly) << c.what;
    }
}

TEST_F(DBPlainTextEditTest, EachKeystrokeAsksTheViewAndIsStored) {
    bindItems();
    edit->setFieldName(L"name");
    EXPECT_EQ(shown(), L"甲");
    EXPECT_TRUE(calls("requestEditing").empty());  // the stored text writes nothing
    typeAtEnd(QStringLiteral("ab"));
    // Two keys make two requests: the view is asked for each change of the text, not once for the
    // whole edit.
    EXPECT_EQ(calls("requestEditing").size(), 2u);
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"甲ab");
    edit->onDataViewRedraw();  // the written text is the stored one now
    EXPECT_EQ(calls("requestEditing").size(), 2u);
    view()->endEdit();
    // The second endEdit() finds no open edit. Comparing the whole list proves that there was one
    // commit, for row r1 and field name, although two keys were typed.
    view()->endEdit();
    EXPECT_EQ(calls("commitEdit"), std::vector<std::string>{"commitEdit r1 name"});
}

TEST_F(DBPlainTextEditTest, ARefusedOrUnfitChangeIsNotStored) {
    bindItems();
    edit->setFieldName(L"no");
    // The cursor goes to the start so that the "x" lands before the stored 1. The text cannot be
    // converted, and the view is not even asked.
    ui()->moveCursor(QTextCursor::Start);
    QTest::keyClicks(ui(), QStringLiteral("x"));  // "x1" is no int32
    EXPECT_TRUE(calls("requestEditing").empty());
    EXPECT_EQ(grid3test::storedValue<int>(dbView, "r1", L"no"), 1);
    edit->setFieldName(L"name");
    // From here on the view turns requests down. The key "y" is still asked for, hence one
    // request, but the record keeps "甲".
    grid3test::call(dbView, "refuseEditing", true);
    typeAtEnd(QStringLiteral("y"));
    EXPECT_EQ(calls("requestEditing").size(), 1u);
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"甲");
    // Losing the focus can end an edit. Here none was opened, so nothing may be committed;
    // sendEvent() delivers the event before it returns, and the check can follow directly.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(ui(), &out);
    EXPECT_TRUE(calls("commitEdit").empty());
}

TEST_F(DBPlainTextEditTest, CancelEditRestoresTheStoredValue) {
    bindItems();
    edit->setFieldName(L"name");
    typeAtEnd(QStringLiteral("ab"));
    // By now each key has been written, and the record holds "甲ab". Cancelling therefore has to
    // put back the value from before the edit, in the record as well as in the widget.
    view()->cancelEdit();
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"name"), L"甲");
    EXPECT_EQ(shown(), L"甲");
    // The cancelled edit is closed, so ending it afterwards commits nothing.
    view()->endEdit();
    EXPECT_TRUE(calls("commitEdit").empty());
}

TEST_F(DBPlainTextEditTest, EscapeIsNotTyped) {
    bindItems();
    edit->setFieldName(L"name");
    QTest::keyClick(ui(), Qt::Key_Escape);
    EXPECT_EQ(shown(), L"甲");
    EXPECT_TRUE(calls("requestEditing").empty());
}

TEST_F(DBPlainTextEditTest, PropertiesAndTheirKeys) {
    Record values;
    values.setValueByName("_keyboard", 2);
    ASSERT_EQ(component->setProperty("Keyboard", values, Order()), RESULT_OK);
    // The keyboard number ends up as text in the dynamic Qt property "flag": 2 becomes "all".
    EXPECT_EQ(ui()->property("flag"), QVariant(QStringLiteral("all")));
    // A record without the "_keyboard" key is answered with RESULT_NONE, not RESULT_OK.
    EXPECT_EQ(component->setProperty("Keyboard", Record(), Order()), RESULT_NONE);
    Record readOnly;
    readOnly.setValueByName("_readonly", true);
    ASSERT_EQ(component->setProperty("ReadOnly", readOnly, Order()), RESULT_OK);
    Record out;
    Order order;
    ASSERT_EQ(component->getProperty("ReadOnly", out, order), RESULT_OK);
    // Starts as false, so the true expected below can only come from the record that getProperty()
    // filled.
    bool flag = false;
    out.getValueByName("_readonly", flag);
    EXPECT_TRUE(flag);
    // The slot name is given in lower case here, and the plug is refused even though a new data
    // view is offered.
    EXPECT_FALSE(component->installPlugToSlot("dataview", make("kiv.grid3test.DataView")));
}

}  // namespace
