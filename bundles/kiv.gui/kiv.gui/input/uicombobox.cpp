/*
 * Joins Qt's combo box to the bound action and keeps the input marks and the keyboard kind while
 * line edits come and go. UiComboBox holds the lasting copy of both: makeEditable hands them to a
 * fresh line edit, and setMark and setKeyboard pass later changes on if one exists. Without a
 * bound action the three slots neither run nor send anything.
 */
#include "kiv.gui/input/uicombobox.h"

#include "kiv.gui/input/inputmarks.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/action.h"

namespace kiv::gui {

void UiComboBoxLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    paintInputMarks(*this, marks, text().isEmpty());
}

UiComboBox::UiComboBox(QWidget* parent) : SizeHinted<QComboBox>(parent) {
    // Return in the editable box does not add the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
}

void UiComboBox::connectOwnSignals() {
    connect(this, SIGNAL(currentIndexChanged(int)), this, SLOT(onCurrentIndexChanged(int)));
    connect(this, SIGNAL(editTextChanged(const QString&)), this,
            SLOT(onEditTextChanged(const QString&)));
}

void UiComboBox::makeEditable(bool editable) {
    setEditable(editable);
    if (!editable) {
        setProperty("flag", QVariant());
        return;
    }
    // setEditable(true) has already made a plain line edit; setLineEdit replaces it and takes
    // ownership of this one. editingFinished belongs to the line edit, so it is connected here for
    // each new one and not in connectOwnSignals.
    auto* edit = new UiComboBoxLineEdit(this);
    edit->marks = marks_;
    setLineEdit(edit);
    connect(edit, SIGNAL(editingFinished()), this, SLOT(onEditingFinished()));
    publishKeyboard();
}

void UiComboBox::setMark(unsigned char mark, bool on) {
    // With marks 3, switching mark 2 off gives 3 & ~2 = 1, so the other bit stays.
    marks_ = on ? (marks_ | mark) : (marks_ & ~mark);
    if (auto* edit = qobject_cast<UiComboBoxLineEdit*>(lineEdit())) edit->marks = marks_;
}

void UiComboBox::setKeyboard(int kind) {
    keyboard_ = kind;
    publishKeyboard();
}

void UiComboBox::publishKeyboard() {
    if (lineEdit() != nullptr) setProperty("flag", keyboardFlag(keyboard_));
}

void UiComboBox::onCurrentIndexChanged(int index) {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    action->runAction();
    int32_t sent = index;
    sendSignal(boundComponent(*this), kComboIndexChangedSignal, sent);
}

void UiComboBox::onEditTextChanged(const QString& text) {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    // Copied before the action runs, so the signal carries the text that started it even if the
    // action changes the editor.
    std::wstring sent = platform::toWide(text);
    action->runAction();
    sendSignal(boundComponent(*this), kComboTextChangedSignal, sent);
}

void UiComboBox::onEditingFinished() {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    IComponent* component = boundComponent(*this);
    // Here the signal goes out before the action runs, the reverse of the two slots above.
    sendSignal(component, kEditingFinishedSignal, component);
    action->runAction();
}

}  // namespace kiv::gui
