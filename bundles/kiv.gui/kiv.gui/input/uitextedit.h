#pragma once
// UiTextEdit: the Qt class of the text edit. It does not wrap lines until told, publishes the
// keyboard kind, sends the editor signals for every text change and, on the release of Escape
// or Return, the cancellation or the end of editing.

#include <QTextEdit>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class UiTextEdit : public SizeHinted<QTextEdit>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiTextEdit(QWidget* parent);
    void connectOwnSignals();

    void setKeyboard(int kind);
    int keyboard() const { return keyboard_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void onTextChanged();

private:
    // The input marks (inputmarks.h); nothing sets them yet.
    unsigned char marks_ = 0;
    int keyboard_ = 0;
};

}  // namespace kiv::gui
