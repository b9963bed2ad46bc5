#pragma once
// UiLineEdit: the Qt class of the line edit. It paints the input marks, publishes the keyboard
// kind, asks its completion provider on every text change (never while the text is hidden) and
// sends the editor signals for Escape, Return and focus loss.

#include <QLineEdit>

#include "kiv.gui/input/ilineedit.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

class QStringListModel;

namespace kiv::gui {

class UiLineEdit : public SizeHinted<QLineEdit>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiLineEdit(QWidget* parent);
    void connectOwnSignals();

    void setMark(unsigned char mark, bool on);
    bool hasMark(unsigned char mark) const { return (marks_ & mark) != 0; }
    void setKeyboard(int kind);
    int keyboard() const { return keyboard_; }
    void setCompletion(bool on) { completion_ = on; }
    bool completion() const { return completion_; }
    void setProvider(IComponent* provider) { provider_.bindTo(provider); }
    // Return was taken by a showing completion list; the end of editing is not sent.
    bool completionTaken() const { return completionTaken_; }
    // The text is shown as typed.
    bool showsText() const { return echoMode() == QLineEdit::Normal; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void onEditingFinished();
    void onTextChanged(const QString& text);

private:
    void complete(const QString& text);

    unsigned char marks_ = 0;
    feature::AutoComplete provider_;
    QStringListModel* model_ = nullptr;
    bool completion_ = true;
    bool completionTaken_ = false;
    int keyboard_ = 0;
};

}  // namespace kiv::gui
