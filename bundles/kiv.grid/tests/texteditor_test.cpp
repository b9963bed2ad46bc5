// The text editor: values through the line edit with and without a validator, the blank
// rule for numbers, a refused text, and the line edit's editor signals reaching the handler.

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

#include "gridtesting.h"
#include "kiv.grid/itexteditor.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/variant.h"

namespace {

using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Variant;
using kiv::grid::ITextEditor;
namespace type = kiv::type;

// Drives the text editor against a real line edit inside a parent widget. The fixture creates the
// parent first and then the editor for row 7 and field "f". Tests push texts and values in and
// read them back, with or without an integer validator, which decides whether numbers can pass.
// The last tests send Qt events to the line edit and check what a recording handler hears, and
// then where drawing places the widget.
class TextEditor : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        parent = make("kiv.gui.Widget");
        ASSERT_NE(parent, nullptr);
        ASSERT_EQ(kiv::gui::IWidget::cast(parent)->create(nullptr), RESULT_OK);
        editor = ITextEditor::cast(make("kiv.grid.TextEditor"));
        ASSERT_NE(editor, nullptr);
        // Fatal failures in SetUp keep the test body from running, so the tests can use parent and
        // editor without checking them again.
        ASSERT_EQ(editor->create(nullptr, 7, "f", nullptr, parent), RESULT_OK);
    }
    // The editor takes charge of the validator it is given.
    void useIntValidator() {
        kiv::IComponent* validator = kiv::createComponent("kiv.gridtest.IntValidator", nullptr);
        ASSERT_NE(validator, nullptr);
        editor->setValidator(validator);
    }
    QLineEdit* lineEdit() {
        // The owner value of the parent is its QWidget address. The line edit is searched among
        // the children of that widget, and the result is null while none exists.
        auto* widget = reinterpret_cast<QWidget*>(kiv::gui::IWidget::cast(parent)->owner());
        return widget != nullptr ? widget->findChild<QLineEdit*>() : nullptr;
    }

    kiv::IComponent* parent = nullptr;
    ITextEditor* editor = nullptr;
};

// A refused read must leave the value alone, so in those cases kind and number repeat what the
// value held before the call.
struct ReadCase {
    const wchar_t* text;
    type::DATA_TYPE asked;
    RESULT answer;
    type::DATA_TYPE kind;  // of the value afterwards
    double number;         // a number's value afterwards
    const wchar_t* out;    // a text's value afterwards
};

// The value as text, numbers included, for comparing.
std::wstring shown(const Variant& value) {
    // Other types give an empty text. Narrow text is widened character by character, which is
    // enough for the ASCII used here.
    std::wstring text;
    if (value.type() == type::TYPE_WSTR) value.get(text);
    if (value.type() == type::TYPE_STR) {
        std::string narrow;
        value.get(narrow);
        text.assign(narrow.begin(), narrow.end());
    }
    return text;
}

// Numbers ignore spaces, tabs and carriage returns around the digits, and a text of nothing else
// succeeds with an empty value of TYPE_UNKNOW. Text kinds keep their blanks, so " 42 " comes back
// unchanged.
TEST_F(TextEditor, ReadsTheTextAsTheAskedKindThroughTheValidator) {
    useIntValidator();
    const ReadCase cases[] = {
        {L" 42 ", type::TYPE_INT32, RESULT_OK, type::TYPE_INT32, 42, L""},
        {L"\t42\r", type::TYPE_UINT32, RESULT_OK, type::TYPE_UINT32, 42, L""},
        {L" 42 ", type::TYPE_DOUBLE, RESULT_OK, type::TYPE_DOUBLE, 42, L""},
        {L" \t\r ", type::TYPE_INT32, RESULT_OK, type::TYPE_UNKNOW, 0, L""},
        {L"   ", type::TYPE_DOUBLE, RESULT_OK, type::TYPE_UNKNOW, 0, L""},
        // A line feed is not blank: the validator refuses the text and the value stays.
        {L"42\n", type::TYPE_INT32, RESULT_NONE, type::TYPE_INT32, -1, L""},
        {L"4x", type::TYPE_INT32, RESULT_NONE, type::TYPE_INT32, -1, L""},
        {L" 42 ", type::TYPE_WSTR, RESULT_OK, type::TYPE_WSTR, 0, L" 42 "},
        {L" 42 ", type::TYPE_UNKNOW, RESULT_OK, type::TYPE_WSTR, 0, L" 42 "},
        {L"a", type::TYPE_STR, RESULT_OK, type::TYPE_STR, 0, L"a"},
        {L"1", type::TYPE_BOOL, RESULT_NONE, type::TYPE_BOOL, 1, L""},
    };
    for (const ReadCase& c : cases) {
        ASSERT_EQ(editor->setText(c.text), RESULT_OK);
        Variant value;
        // The type the value already has is the request: getValue takes no separate type argument.
        // For TYPE_UNKNOW the value stays default constructed, and the editor answers with wide
        // text.
        if (c.asked == type::TYPE_INT32) value = Variant(-1);
        if (c.asked == type::TYPE_UINT32) value = Variant(1u);
        if (c.asked == type::TYPE_DOUBLE) value = Variant(-1.0);
        if (c.asked == type::TYPE_WSTR) value = Variant(std::wstring(L"old"));
        if (c.asked == type::TYPE_STR) value = Variant(std::string("old"));
        if (c.asked == type::TYPE_BOOL) value = Variant(true);
        EXPECT_EQ(editor->getValue("", value), c.answer) << static_cast<int>(c.asked);
        EXPECT_EQ(value.type(), c.kind) << static_cast<int>(c.asked);
        if (c.kind == type::TYPE_WSTR || c.kind == type::TYPE_STR) {
            EXPECT_EQ(shown(value), c.out) << static_cast<int>(c.asked);
        } else if (c.kind != type::TYPE_UNKNOW) {
            EXPECT_EQ(value.toDouble(), c.number) << static_cast<int>(c.asked);
        }
    }
}

// Wide and narrow texts pass without a validator, but numbers do not. A refused read leaves the
// number at 5, whereas a refused write does change something: it clears the text.
TEST_F(TextEditor, WithoutValidatorOnlyTextsGoInAndOut) {
    EXPECT_EQ(editor->setValue("", Variant(std::wstring(L"abc"))), RESULT_OK);
    std::wstring text;
    editor->getText(text);
    EXPECT_EQ(text, L"abc");

    Variant number(5);
    EXPECT_EQ(editor->getValue("", number), RESULT_NONE);
    EXPECT_EQ(number.toInt32(), 5);

    EXPECT_EQ(editor->setValue("", Variant(std::string("narrow"))), RESULT_OK);
    editor->getText(text);
    EXPECT_EQ(text, L"narrow");

    EXPECT_EQ(editor->setValue("", Variant(42)), RESULT_NONE);
    editor->getText(text);
    EXPECT_EQ(text, L"");
}

// The validator gets the first try at the value and turns 42 into "42".
TEST_F(TextEditor, TheValidatorFormatsTheValueIntoTheText) {
    useIntValidator();
    EXPECT_EQ(editor->setValue("", Variant(42)), RESULT_OK);
    std::wstring text;
    editor->getText(text);
    EXPECT_EQ(text, L"42");
    // A value it does not format falls back to the text rule.
    EXPECT_EQ(editor->setValue("", Variant(std::wstring(L"x"))), RESULT_OK);
    editor->getText(text);
    EXPECT_EQ(text, L"x");
}

// With no parent, create is refused and no line edit exists, so text, value and error status calls
// answer RESULT_NONE and the widget is null. The editor type needs no widget and still answers 1.
TEST_F(TextEditor, WithoutParentOrLineEditNothingIsDone) {
    auto* bare = ITextEditor::cast(make("kiv.grid.TextEditor"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->create(nullptr, 1, "f", nullptr, nullptr), RESULT_NONE);
    EXPECT_EQ(bare->setText(L"a"), RESULT_NONE);
    std::wstring text;
    EXPECT_EQ(bare->getText(text), RESULT_NONE);
    Variant value;
    EXPECT_EQ(bare->getValue("", value), RESULT_NONE);
    EXPECT_EQ(bare->setErrorStatus(true), RESULT_NONE);
    EXPECT_EQ(bare->widget(), nullptr);
    int kind = 0;
    EXPECT_EQ(bare->editorType(kind), RESULT_OK);
    EXPECT_EQ(kind, 1);

    // This asks the fixture's editor, not the bare one: row 7 and field "f" are what SetUp passed
    // to create.
    kiv::grid::RowHandle row = 0;
    std::string field;
    editor->location(row, field);
    EXPECT_EQ(row, 7u);
    EXPECT_EQ(field, "f");
}

// The handler is set and the widget connected before the first event. sendEvent delivers at once,
// so the handler hears the calls in the order in which the events are sent here.
TEST_F(TextEditor, TheLineEditsSignalsReachTheHandlerByName) {
    kiv::IComponent* spy = make("kiv.gridtest.EditorHandler");
    ASSERT_EQ(editor->setEventHandler(spy), RESULT_OK);
    ASSERT_EQ(editor->connectWidget(), RESULT_OK);
    QLineEdit* edit = lineEdit();
    ASSERT_NE(edit, nullptr);

    // A value given to the editor is no edit: only the user's change is reported.
    editor->setValue("", Variant(std::wstring(L"loaded")));
    // QLineEdit::setText emits textChanged but not textEdited, so a change made by code stands in
    // for the user's typing.
    edit->setText("1");  // dataChanged
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit, &escape);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(edit, &out);
    kiv::IComponent* sender = editor->widget();
    // onHasFocus is accepted, yet it adds no entry to the list below.
    EXPECT_EQ(kivtest::call(editor, "onHasFocus", sender), RESULT_OK);

    std::vector<std::string> heard;
    kivtest::call(spy, "heard", heard);
    // The four entries come from the text change, Escape, Return and the loss of focus, in that
    // order. The value "loaded" left no entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"onEditorDataChanged", "cancelEdit", "nextEdit",
                                               "endEdit"}));

    // Once the handler is cleared, the same kind of signal has nowhere to go and answers
    // RESULT_NONE.
    editor->clearEventHandler();
    EXPECT_EQ(kivtest::call(editor, "onNextEdit", sender), RESULT_NONE);
}

// The context gives a position and a size, not an inclusive last pixel, so its four numbers become
// the geometry unchanged. Qt counts that geometry from the parent widget's corner.
TEST_F(TextEditor, DrawPlacesTheLineEditAtTheContext) {
    kiv::grid::DrawContext context;
    context.x = 10;
    context.y = 20;
    context.width = 90;
    context.height = 22;
    EXPECT_EQ(editor->draw(&context), RESULT_OK);
    ASSERT_NE(lineEdit(), nullptr);
    EXPECT_EQ(lineEdit()->geometry(), QRect(10, 20, 90, 22));
}

}  // namespace
