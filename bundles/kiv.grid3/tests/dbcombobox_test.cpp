// The data-bound combo box made by id over the DB view doubles: the items of a closed and an
// open value set, the value shown, what a choice and a typed text write, and its operations.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/idbcombobox.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace {

using kiv::IComponent;
using kiv::Order;
using kiv::RESULT_NO_PROPERTY;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::grid3::IDBComboBox;

// Ties a combo component to the recording view double. A test binds a field, acts on the Qt widget
// or the interface, then compares three things: what the widget shows, the calls the view logged
// and the value in its record.
class DBComboBoxTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        // makeAs also fills component, which widget() needs, so it has to run before anything else
        // in a test.
        combo = makeAs<IDBComboBox>("kiv.grid3.DBComboBox", component);
        ASSERT_NE(combo, nullptr);
    }
    // Plugs the view before naming the field and keeps it in dbView, which calls() reads; a test
    // that skips this has no view to ask.
    void bindTo(const wchar_t* field, bool viewReadOnly = false) {
        dbView = plugItems(component, viewReadOnly);
        combo->setFieldName(field);
    }
    // owner() hands back a bare address, so the cast is unchecked and holds only while the
    // component's widget is a QComboBox.
    QComboBox* widget() { return reinterpret_cast<QComboBox*>(component->owner()); }
    std::vector<std::wstring> items() {
        std::vector<std::wstring> out;
        for (int i = 0; i < widget()->count(); ++i)
            out.push_back(widget()->itemText(i).toStdWString());
        return out;
    }
    std::vector<std::string> calls(const std::string& word) {
        return grid3test::callsOf(dbView, word);
    }

    IComponent* component = nullptr;
    IDBComboBox* combo = nullptr;
    IComponent* dbView = nullptr;
};

TEST_F(DBComboBoxTest, AClosedSetShowsItsLabelsAndTheStoredEntry) {
    bindTo(L"grade");
    // The entries show labels while the record holds codes: the stored "2" appears as B at index
    // 1, and picking A below stores "1". The blank entry comes last.
    EXPECT_EQ(items(), (std::vector<std::wstring>{L"A", L"B", L""}));
    EXPECT_EQ(widget()->currentIndex(), 1);
    EXPECT_FALSE(widget()->isEditable());
    EXPECT_TRUE(widget()->isEnabled());
    EXPECT_TRUE(calls("commitEdit").empty());  // showing writes nothing

    widget()->setCurrentIndex(0);  // the user picks A: written at once
    EXPECT_EQ(calls("commitEdit"), std::vector<std::string>{"commitEdit r1 grade"});
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"grade"), L"1");
    // A choice from a closed set goes straight to commitEdit, unlike typed text, which opens an
    // edit first.
    EXPECT_TRUE(calls("requestEditing").empty());
}

TEST_F(DBComboBoxTest, AValueInNoEntrySelectsTheBlank) {
    bindTo(L"grade");
    kiv::mvc3::IDBView::cast(dbView)->selectObject("r2", L"");
    combo->onDataViewCursorChange("r2");
    // The grade of r2 matches neither A nor B, so index 2, the blank, is selected. That move from
    // 1 to 2 is a refresh; taken for a choice, it would overwrite the stored value with the blank.
    EXPECT_EQ(widget()->currentIndex(), 2);
    EXPECT_TRUE(calls("commitEdit").empty());
}

TEST_F(DBComboBoxTest, AnOpenSetIsEditableAndTypedTextIsAskedFor) {
    bindTo(L"tint");
    EXPECT_EQ(items(), (std::vector<std::wstring>{L"red", L"blue", L""}));
    ASSERT_TRUE(widget()->isEditable());
    EXPECT_EQ(widget()->lineEdit()->text().toStdWString(), L"blue");
    // With "blue" selected the first key replaces it; otherwise the letters would be added to the
    // old text.
    widget()->lineEdit()->selectAll();
    QTest::keyClicks(widget()->lineEdit(), QStringLiteral("tan"));
    // One request per key: "t", "ta", "tan". The record follows the typing at once, and endEdit
    // then makes a single commit of it.
    EXPECT_EQ(calls("requestEditing").size(), 3u);
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"tint"), L"tan");
    kiv::mvc3::IDBView::cast(dbView)->endEdit();
    EXPECT_EQ(calls("commitEdit"), std::vector<std::string>{"commitEdit r1 tint"});
}

TEST_F(DBComboBoxTest, AReadOnlyViewOrFlagKeepsTheData) {
    bindTo(L"grade", true);
    // The index can still be moved from code, so the refusal has to come from the write path: no
    // commit, and the record keeps "2".
    widget()->setCurrentIndex(0);
    EXPECT_TRUE(calls("commitEdit").empty());
    EXPECT_EQ(grid3test::storedValue<std::wstring>(dbView, "r1", L"grade"), L"2");
    Record flag;
    flag.setValueByName("_readonly", true);
    ASSERT_EQ(component->setProperty("ReadOnly", flag, Order()), RESULT_OK);
    EXPECT_FALSE(widget()->isEnabled());
    // The key is matched by letter case: "_readOnly" is not "_readonly", and the call answers
    // RESULT_NONE.
    Record wrongKey;
    wrongKey.setValueByName("_readOnly", true);
    EXPECT_EQ(component->setProperty("ReadOnly", wrongKey, Order()), RESULT_NONE);
}

TEST_F(DBComboBoxTest, ItemOperations) {
    // No view is bound here, so the list holds just these three, at indexes 0 to 2, and 3 is the
    // first index out of range.
    for (const wchar_t* text : {L"one", L"Two", L"one"}) combo->addItem(text, nullptr);
    // Neither outcome leaves -2 behind: a hit writes 1 and a miss writes -1, so both checks prove
    // that the call set it.
    int index = -2;
    EXPECT_EQ(combo->setCurrentText(L"Two", index), RESULT_OK);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(combo->setCurrentText(L"two", index), RESULT_NONE);  // letter case counts
    EXPECT_EQ(index, -1);
    // A miss reports -1 but leaves the selection on "Two".
    EXPECT_EQ(widget()->currentIndex(), 1);
    EXPECT_EQ(combo->setItemText(3, L"x"), RESULT_NONE);
    EXPECT_EQ(combo->removeItem(3), RESULT_NONE);
    EXPECT_EQ(combo->addItem(L"with a label for icon", make("kiv.grid3.DBLabel")), RESULT_OK);
    EXPECT_TRUE(widget()->itemIcon(3).isNull());  // not an icon component: no icon
    // For removeItem -1 means all items, not an index out of range: the four entries go at once.
    EXPECT_EQ(combo->removeItem(-1), RESULT_OK);
    EXPECT_EQ(widget()->count(), 0);

    Record out;
    Order order;
    ASSERT_EQ(component->getProperty("Count", out, order), RESULT_OK);
    // Count is read-only. Writing back the very record just read shows that the refusal is not due
    // to a missing key.
    EXPECT_EQ(component->setProperty("Count", out, Order()), RESULT_NO_PROPERTY);
    Record text;
    text.setValueByName("_text", std::wstring(L"t"));
    EXPECT_EQ(component->setProperty("Text", text, Order()), RESULT_OK);  // not editable
    Record keyboard;
    keyboard.setValueByName("_keyboard", 1);
    ASSERT_EQ(component->setProperty("Keyboard", keyboard, Order()), RESULT_OK);
    // The keyboard kind is kept while the combo has no line edit and reaches the widget's "flag"
    // property once it becomes editable.
    EXPECT_FALSE(widget()->property("flag").isValid());
    combo->setEditable(true);
    EXPECT_EQ(widget()->property("flag"), QVariant(QStringLiteral("number")));
}

}  // namespace
