/*
 * Sends the editor signals of a multi-line text and paints the input marks over it. Text changes
 * arrive through Qt's textChanged, the keys that cancel or end editing through keyReleaseEvent;
 * both send only while a binder is attached.
 */
#include "kiv.gui/input/uitextedit.h"

#include <QKeyEvent>

#include "kiv.gui/input/inputmarks.h"
#include "kiv.gui/input/uicombobox.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"

namespace kiv::gui {

UiTextEdit::UiTextEdit(QWidget* parent) : SizeHinted<QTextEdit>(parent) {
    // The distance is in pixels, not in characters.
    setTabStopDistance(40);
    setLineWrapMode(QTextEdit::NoWrap);
}

void UiTextEdit::connectOwnSignals() {
    connect(this, SIGNAL(textChanged()), this, SLOT(onTextChanged()));
}

void UiTextEdit::setKeyboard(int kind) {
    keyboard_ = kind;
    setProperty("flag", keyboardFlag(kind));
}

void UiTextEdit::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    // A QTextEdit draws its text on the viewport, so the marks must be painted there and not on
    // the widget itself.
    paintInputMarks(*viewport(), marks_, document()->isEmpty());
}

// The release of Escape, Return or Enter is taken here; their press is Qt's as usual.
void UiTextEdit::keyReleaseEvent(QKeyEvent* event) {
    if (binder() != nullptr) {
        const SignalDef* signal = nullptr;
        if (event->key() == Qt::Key_Escape) signal = &kCancelEditSignal;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            signal = &kEndEditSignal;
        }
        if (signal != nullptr) {
            widgetevents::sendPlain(*this, *signal);
            // The release is not passed on. The press came first, so by now Return may already
            // have put its line break into the text.
            return;
        }
    }
    QTextEdit::keyReleaseEvent(event);
}

void UiTextEdit::onTextChanged() {
    if (binder() == nullptr) return;
    widgetevents::sendPlain(*this, kDataChangedSignal);
    sendSignal(boundComponent(*this), kTextChangedSignal);
}

}  // namespace kiv::gui
