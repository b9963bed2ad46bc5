// The combo box: its properties by name (the shared "_count" key, text on a box that is not
// editable, marks and keyboard kind reaching a line edit made later), its items and its
// signals.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::heard;
using guitest::Made;
using kiv::Order;
using kiv::data::Record;
using Texts = std::vector<std::wstring>;
namespace gui = kiv::gui;

// Starts each test with a box that is not editable and holds three items: one at 0, two at 1 and
// Three at 2. The tests compare against these positions and this count.
class GuiComboBox : public ::testing::Test {
protected:
    // A fatal failure in here, or in add() called from here, makes gtest skip the test body, so
    // the tests can use ui() without checking it.
    void SetUp() override {
        ASSERT_NE(ui(), nullptr);
        for (const wchar_t* text : {L"one", L"two", L"Three"}) add(text);
    }
    void add(const std::wstring& text) {
        // The argument is passed by address, so the const text is copied into a variable first.
        std::wstring item = text;
        kiv::IComponent* none = nullptr;
        ASSERT_EQ(call(box_.get(), "addItem", {&item, &none}), kiv::RESULT_OK);
    }
    QComboBox* ui() { return qobject_cast<QComboBox*>(guitest::qtWidget(box_.get())); }
    kiv::RESULT set(const char* name, const Record& values) {
        return box_->setProperty(name, values, Order::nil());
    }

    kiv::IComponent* application_ = guitest::application();
    Made box_{"kiv.gui.ComboBox"};
};

TEST_F(GuiComboBox, CountAndMaxVisibleItemsShareTheirKey) {
    Record values;
    values.setValueByName("_count", 7);
    // The number of items can be read but not set, although the record holds the very key that
    // maxvisibleitems accepts in the next call.
    EXPECT_EQ(set("count", values), kiv::RESULT_NO_PROPERTY);
    ASSERT_EQ(set("maxvisibleitems", values), kiv::RESULT_OK);
    Record out;
    Order order;
    // The reading order decides the result: Count writes 3, then MaxVisibleItems writes 7 over it
    // under the same key, while the order notes the key for both.
    ASSERT_EQ(box_->getProperty("Count", out, order), kiv::RESULT_OK);
    ASSERT_EQ(box_->getProperty("MaxVisibleItems", out, order), kiv::RESULT_OK);
    int count = 0;
    out.getValueByName("_count", count);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(order.string(), "_count,_count");
}

TEST_F(GuiComboBox, TextSelectsTheMatchingItemUnlessTheBoxIsEditable) {
    struct Case {
        const wchar_t* text;
        kiv::RESULT expected;
        int index;
    };
    // The rows build on each other. A text without a match answers RESULT_NONE and leaves the
    // selection, so three stays at the index 1 that two has set, and four stays at 2.
    const Case cases[] = {{L"two", kiv::RESULT_OK, 1},
                          {L"three", kiv::RESULT_NONE, 1},  // case matters
                          {L"Three", kiv::RESULT_OK, 2},
                          {L"four", kiv::RESULT_NONE, 2}};
    for (const Case& c : cases) {
        Record values;
        values.setValueByName("_text", std::wstring(c.text));
        EXPECT_EQ(set("Text", values), c.expected) << c.text;
        EXPECT_EQ(ui()->currentIndex(), c.index) << c.text;
    }
    Record editable;
    editable.setValueByName("_edit", true);
    ASSERT_EQ(set("Editable", editable), kiv::RESULT_OK);
    Record typed;
    typed.setValueByName("_text", std::wstring(L"typed"));
    // Once the box is editable, a text that matches no item is accepted: it goes into the line
    // edit, and the list keeps its three items.
    ASSERT_EQ(set("Text", typed), kiv::RESULT_OK);
    EXPECT_EQ(ui()->lineEdit()->text(), QString("typed"));
    EXPECT_EQ(ui()->count(), 3);
}

TEST_F(GuiComboBox, MarksAndKeyboardReachALineEditMadeLater) {
    Record keyboard;
    keyboard.setValueByName("_keyboard", 1);
    Record error;
    error.setValueByName("_bError", true);
    ASSERT_EQ(set("Keyboard", keyboard), kiv::RESULT_OK);
    ASSERT_EQ(set("ErrorStatus", error), kiv::RESULT_OK);
    // The box has been given its keyboard kind, but without a line edit nothing shows it yet.
    EXPECT_FALSE(ui()->property("flag").isValid());
    Record editable;
    editable.setValueByName("_edit", true);
    ASSERT_EQ(set("Editable", editable), kiv::RESULT_OK);
    EXPECT_EQ(ui()->property("flag").toString(), QString("number"));
    ui()->resize(120, 24);
    // The error mark is painted and not held in a property, so the test looks at the picture: the
    // leftmost pixel at half height has to be pure red.
    const QImage picture = ui()->lineEdit()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, picture.height() / 2), QColor(255, 0, 0));
    editable.setValueByName("_edit", false);
    ASSERT_EQ(set("Editable", editable), kiv::RESULT_OK);
    EXPECT_FALSE(ui()->property("flag").isValid());
}

TEST_F(GuiComboBox, ItemsAreReplacedAndRemovedWithinTheirRange) {
    // The items are 0 to 2, so 3 is the first index out of range, and both calls must refuse it
    // without a change.
    int index = 3;
    std::wstring text = L"x";
    EXPECT_EQ(call(box_.get(), "setItemText", {&index, &text}), kiv::RESULT_NONE);
    EXPECT_EQ(call(box_.get(), "removeItem", {&index}), kiv::RESULT_NONE);
    EXPECT_EQ(ui()->count(), 3);
    // -1 is no mistake for removeItem: it removes all items.
    index = -1;
    EXPECT_EQ(call(box_.get(), "removeItem", {&index}), kiv::RESULT_OK);
    EXPECT_EQ(ui()->count(), 0);
}

TEST_F(GuiComboBox, SelectionAndEditsAreSentWithOneActionRunEach) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(guitest::listen(box_.get(), spy.get(),
                                {gui::kComboIndexChangedSignal, gui::kComboTextChangedSignal,
                                 gui::kEditingFinishedSignal}));
    ASSERT_TRUE(kiv::connectSignal(
        box_.get(), kiv::EventId(gui::kActionExecSignal.id, gui::kActionExecSignal.key), spy.get(),
        "onActionExec", false));
    call(spy.get(), "clear");
    // Qt selects the first item added to an empty box, so 2 is a real change. The action runs
    // before the index is reported.
    ui()->setCurrentIndex(2);
    EXPECT_EQ(heard(spy.get()),
              (Texts{L"exec kiv.gui.ComboBox", L"combobox.currentIndexChanged 2"}));
    bool editable = true;
    ASSERT_EQ(call(box_.get(), "setEditable", {&editable}), kiv::RESULT_OK);
    call(spy.get(), "clear");
    ui()->lineEdit()->setText("new");
    QTest::keyClick(ui()->lineEdit(), Qt::Key_Return);
    const Texts got = heard(spy.get());
    // Keeps got[1] and the reads from the end within the list, whose middle is left open.
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[1], L"combobox.editTextChanged new");
    EXPECT_EQ(got[got.size() - 2], L"editor.editingFinished kiv.gui.ComboBox");
    EXPECT_EQ(got.back(), L"exec kiv.gui.ComboBox");
    // By default Qt would add the typed text as an item when Return is pressed, so the unchanged
    // count shows that the box prevents this.
    EXPECT_EQ(ui()->count(), 3);  // typed entries are never added
}

}  // namespace
