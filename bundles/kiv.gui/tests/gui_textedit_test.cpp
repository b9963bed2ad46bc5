// The text edit: its properties by name (the frame's and its own), the editor signals of text
// changes and of Escape and Return, the colour of following text and the keyboard kind kept
// while there is no Qt widget.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::heard;
using guitest::Made;
using kiv::Order;
using kiv::RESULT;
using kiv::data::Record;
using Texts = std::vector<std::wstring>;
namespace gui = kiv::gui;

// Tests the text edit component from both sides: properties are set and read by name on the
// component, then compared with the QTextEdit beneath it. set() wraps one key and value in a
// record, which is the form setProperty() takes. ui() fetches the Qt widget anew at each call, so
// it also follows one that createWithText() makes after the first was deleted. Editor signals go
// to a spy component, whose log keeps them in the order they were sent.
class GuiTextEdit : public ::testing::Test {
protected:
    QTextEdit* ui() { return qobject_cast<QTextEdit*>(guitest::qtWidget(edit_.get())); }
    template <class T>
    RESULT set(const char* name, const char* key, const T& value) {
        return edit_->setProperty(name, guitest::Values(key, value).record, Order::nil());
    }

    // Declared before edit_, so the Qt application exists before the component makes its widget.
    kiv::IComponent* application_ = guitest::application();
    Made edit_{"kiv.gui.TextEdit"};
};

TEST_F(GuiTextEdit, PropertiesByNameReachTheQtTextEdit) {
    ASSERT_NE(ui(), nullptr);
    EXPECT_EQ(ui()->lineWrapMode(), QTextEdit::NoWrap);  // until told otherwise
    struct Case {
        const char* name;
        const char* key;
        int value;
    };
    // The names are spelled in mixed case on purpose, such as "READONLY" and "wordwrapmode",
    // because lookup by name ignores case. The keys inside the record are given exactly.
    const Case cases[] = {
        {"wordwrapmode", "_wordWrapMode", 3}, {"READONLY", "_readOnly", 1},
        {"Keyboard", "_keyboard", 5},         {"FrameShape", "_shape", 1},
        {"frameShadow", "_shadow", 48},       {"LineWidth", "_lineWidth", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set(c.name, c.key, c.value), kiv::RESULT_OK) << c.name;
        Record out;
        // getProperty() also fills the order with the key under which it stored the value, which
        // is checked below.
        Order order;
        ASSERT_EQ(edit_->getProperty(c.name, out, order), kiv::RESULT_OK) << c.name;
        int got = -1;
        EXPECT_TRUE(out.getValueByName(c.key, got)) << c.name;
        EXPECT_EQ(got, c.value) << c.name;
        EXPECT_EQ(order.string(), c.key);
    }
    EXPECT_EQ(ui()->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_TRUE(ui()->isReadOnly());
    // The value 5 was accepted and read back in the loop, yet it sets no "flag" on the widget. The
    // kind 2 that follows does set one.
    EXPECT_FALSE(ui()->property("flag").isValid());  // kind 5 is no keyboard
    ASSERT_EQ(set("Keyboard", "_keyboard", 2), kiv::RESULT_OK);
    EXPECT_EQ(ui()->property("flag").toString(), QString("all"));

    ASSERT_EQ(set("text", "_text", std::wstring(L"第一行\nsecond")), kiv::RESULT_OK);
    EXPECT_EQ(ui()->toPlainText(), QString::fromUtf8("第一行\nsecond"));
    Record text;
    ASSERT_EQ(edit_->getProperty("Text", text, Order::nil()), kiv::RESULT_OK);
    std::wstring read;
    text.getValueByName("_text", read);
    EXPECT_EQ(read, L"第一行\nsecond");

    // The label is the document's title: kept, never shown.
    ASSERT_EQ(set("Label", "_label", std::wstring(L"备注")), kiv::RESULT_OK);
    EXPECT_EQ(ui()->documentTitle(), QString::fromUtf8("备注"));
    EXPECT_TRUE(ui()->windowTitle().isEmpty());
    EXPECT_EQ(ui()->toPlainText(), QString::fromUtf8("第一行\nsecond"));

    // Three of the values a rectangle needs are given and the height is missing, so the whole
    // property is refused with RESULT_NONE. An unknown name gives the different result
    // RESULT_NO_PROPERTY.
    Record partial;
    for (const char* key : {"_left", "_top", "_width"}) partial.setValueByName(key, 4);
    EXPECT_EQ(edit_->setProperty("FrameRect", partial, Order::nil()), kiv::RESULT_NONE);
    EXPECT_EQ(edit_->getProperty("ImageURL", partial, Order::nil()), kiv::RESULT_NO_PROPERTY);
}

TEST_F(GuiTextEdit, ChangesAndTheEndOrCancellationOfEditingAreSent) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(guitest::listen(edit_.get(), spy.get(),
                                {gui::kDataChangedSignal, gui::kTextChangedSignal,
                                 gui::kEndEditSignal, gui::kCancelEditSignal}));
    // Setting the text from code sends the change signals as typing does, so this is the first of
    // the three pairs expected below.
    ASSERT_EQ(set("Text", "_text", std::wstring(L"ab")), kiv::RESULT_OK);
    ui()->setFocus();
    // Setting the text leaves the cursor at the start, where the typed c would give "cab" instead
    // of "abc".
    ui()->moveCursor(QTextCursor::End);
    QTest::keyClick(ui(), Qt::Key_C);
    QTest::keyClick(ui(), Qt::Key_Return);
    QTest::keyClick(ui(), Qt::Key_Escape);
    EXPECT_EQ(ui()->toPlainText(), QString("abc\n"));  // Return still makes its new line
    const Texts changed{L"editor.dataChanged kiv.gui.TextEdit", L"edit.textChanged"};
    Texts expected;
    // One pair each for the text set from code, the typed c and the new line from Return. The end
    // of editing follows Return's own pair, so listeners hear of it after the text has changed;
    // Escape changes no text and adds just the cancellation.
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), changed.begin(), changed.end());
    expected.push_back(L"editor.endEdit kiv.gui.TextEdit");
    expected.push_back(L"editor.cancelEdit kiv.gui.TextEdit");
    EXPECT_EQ(heard(spy.get()), expected);
}

TEST_F(GuiTextEdit, TheTextColourHoldsForTextAppendedAfterIt) {
    ASSERT_EQ(set("Text", "_text", std::wstring(L"plain")), kiv::RESULT_OK);
    unsigned int opaqueRed = 0xff0000ffu;  // red in the low byte, alpha in the high one
    ASSERT_EQ(call(edit_.get(), "setTextColor", {&opaqueRed}), kiv::RESULT_OK);
    std::wstring more = L"red";
    ASSERT_EQ(call(edit_.get(), "append", {&more}), kiv::RESULT_OK);
    QTextCursor cursor(ui()->document());
    // charFormat() describes the character before the cursor, so at the end of the document it
    // gives the format of the last appended letter.
    cursor.movePosition(QTextCursor::End);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0, 255));
    cursor.movePosition(QTextCursor::Start);
    // At the very start there is no character before the cursor, so it moves one to the right to
    // read the format of the "p" in "plain", which must not have turned red.
    cursor.movePosition(QTextCursor::Right);
    EXPECT_NE(cursor.charFormat().foreground().color(), QColor(255, 0, 0, 255));
    EXPECT_EQ(ui()->toPlainText(), QString("plain\nred"));
}

TEST_F(GuiTextEdit, TheKeyboardKindOutlivesTheQtWidget) {
    QPointer<QTextEdit> first = ui();
    // Deletes the Qt widget behind the component's back. The component itself lives on and reports
    // 0 as its owner.
    delete first.data();
    EXPECT_EQ(edit_->owner(), 0u);
    // The keyboard kind is accepted without a widget because the component keeps it for the next
    // one. Reading it back or setting the text gives RESULT_NONE in the meantime.
    EXPECT_EQ(set("Keyboard", "_keyboard", 1), kiv::RESULT_OK);
    Record out;
    EXPECT_EQ(edit_->getProperty("Keyboard", out, Order::nil()), kiv::RESULT_NONE);
    EXPECT_EQ(set("Text", "_text", std::wstring(L"lost")), kiv::RESULT_NONE);

    Made parent("kiv.gui.Widget");
    std::wstring text = L"again";
    kiv::IComponent* under = parent.get();
    // Gives the same component a new Qt widget under the parent, with the text passed here.
    ASSERT_EQ(call(edit_.get(), "createWithText", {&under, &text}), kiv::RESULT_OK);
    ASSERT_NE(ui(), nullptr);
    EXPECT_EQ(ui()->parentWidget(), guitest::qtWidget(parent.get()));
    EXPECT_EQ(ui()->toPlainText(), QString("again"));
    // Kind 1 was set while there was no widget and reaches the new one as "number". The wrap mode
    // also starts from NoWrap again.
    EXPECT_EQ(ui()->property("flag").toString(), QString("number"));
    EXPECT_EQ(ui()->lineWrapMode(), QTextEdit::NoWrap);
}

}  // namespace
