/*
 * Turns typing, keys and focus changes of a line edit into editor signals, and keeps the bound
 * action's label equal to the finished text. A text change is signalled first and then offered to
 * the completion provider, whose answer fills a QCompleter. Return and focus loss both reach
 * onEditingFinished through Qt's own handlers, so the key and focus handlers do their work before
 * they call the base class. completionTaken_ links the two: keyPressEvent sets it and
 * onEditingFinished reads it.
 */
#include "kiv.gui/input/uilineedit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStringListModel>

#include "kiv.gui/input/inputmarks.h"
#include "kiv.gui/input/uicombobox.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/action.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::gui {

namespace {

// The component is both the sender and the signal's argument, so a receiver can tell which editor
// is meant.
void sendEditorSignal(const Wrapper& link, const SignalDef& signal) {
    IComponent* component = boundComponent(link);
    sendSignal(component, signal, component);
}

// findChildren searches the whole subtree, so focus on a grandchild counts too.
bool focusIsWithin(const QWidget& widget) {
    if (widget.hasFocus()) return true;
    for (const QWidget* child : widget.findChildren<QWidget*>()) {
        if (child->hasFocus()) return true;
    }
    return false;
}

}  // namespace

UiLineEdit::UiLineEdit(QWidget* parent) : SizeHinted<QLineEdit>(parent) {
    // A hint for on-screen keyboards; it does not change or refuse lower-case text.
    setInputMethodHints(Qt::ImhPreferUppercase);
}

void UiLineEdit::connectOwnSignals() {
    connect(this, SIGNAL(editingFinished()), this, SLOT(onEditingFinished()));
    connect(this, SIGNAL(textChanged(const QString&)), this, SLOT(onTextChanged(const QString&)));
}

void UiLineEdit::setMark(unsigned char mark, bool on) {
    marks_ = on ? (marks_ | mark) : (marks_ & ~mark);
}

void UiLineEdit::setKeyboard(int kind) {
    keyboard_ = kind;
    setProperty("flag", keyboardFlag(kind));
}

void UiLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    paintInputMarks(*this, marks_, text().isEmpty());
}

void UiLineEdit::keyPressEvent(QKeyEvent* event) {
    if (binder() != nullptr) {
        if (event->key() == Qt::Key_Escape) {
            sendEditorSignal(*this, kCancelEditSignal);
        } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            QCompleter* shown = completer();
            // Worked out before the base class sees the key, because that call can emit
            // editingFinished at once. A popup that is visible but has no completions does not
            // count, so Return then still moves to the next editor.
            completionTaken_ = shown != nullptr && shown->popup() != nullptr &&
                               shown->popup()->isVisible() && shown->completionCount() > 0;
            if (!completionTaken_) sendEditorSignal(*this, kNextEditSignal);
        }
    }
    QLineEdit::keyPressEvent(event);
}

void UiLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (binder() != nullptr) sendEditorSignal(*this, kEditorHasFocusSignal);
}

void UiLineEdit::focusOutEvent(QFocusEvent* event) {
    if (binder() != nullptr) {
        // A popup, such as the context menu, takes the focus only for a while, so editing goes on
        // and Qt's handler is skipped as well.
        if (event->reason() == Qt::PopupFocusReason) return;
        // Focus that stays inside this widget is no end of editing, unless the whole window was
        // deactivated.
        if (event->reason() != Qt::ActiveWindowFocusReason && focusIsWithin(*this)) return;
        sendEditorSignal(*this, kEndEditSignal);
    }
    QLineEdit::focusOutEvent(event);
}

// A hidden text is never mirrored into the shared label.
void UiLineEdit::onEditingFinished() {
    Action* action = boundAction(*this);
    if (action == nullptr || completionTaken_ || !showsText()) return;
    const std::wstring current = platform::toWide(text());
    // Return followed by focus loss finishes the same text twice; the second time it equals the
    // label, so the action runs once. The label is stored before the signal, so receivers already
    // find the new text in it.
    if (current == action->label()) return;
    action->setLabel(current);
    sendEditorSignal(*this, kEditingFinishedSignal);
    action->runAction();
}

void UiLineEdit::onTextChanged(const QString& text) {
    if (binder() == nullptr) return;
    sendEditorSignal(*this, kDataChangedSignal);
    sendSignal(boundComponent(*this), kTextChangedSignal);
    if (completion_ && showsText()) complete(text);
}

// A hidden text is never handed to the provider.
void UiLineEdit::complete(const QString& text) {
    if (!provider_.isValid() || provider_.component() == nullptr) return;
    IComponent* component = boundComponent(*this);
    std::wstring typed = platform::toWide(text);
    data::Record candidates;
    void* args[] = {ProcArgs::countSlot(3), &component, &typed, &candidates};
    // completion_ is read again because the provider may have switched completion off during the
    // call. Any result but RESULT_OK leaves the list shown so far as it is.
    if (provider_.kpc("onInputChanged", args) != RESULT_OK || !completion_) return;
    QStringList list;
    for (unsigned int i = 0; i < candidates.count(); ++i) {
        list.push_back(platform::fromNarrow(candidates.const_at(i).keyword()));
    }
    // Model and completer are made on the first non-empty answer and belong to this widget. Once
    // they exist, an empty answer clears the list.
    if (model_ == nullptr) {
        if (list.isEmpty()) return;
        model_ = new QStringListModel(this);
        auto* shown = new QCompleter(model_, this);
        shown->setCaseSensitivity(Qt::CaseInsensitive);
        setCompleter(shown);
    }
    model_->setStringList(list);
}

}  // namespace kiv::gui
