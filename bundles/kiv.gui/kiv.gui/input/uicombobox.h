#pragma once
// UiComboBox: the Qt class of the combo box. It keeps the input marks (bit 0 required, bit 1
// error) and the keyboard kind; once editable its line edit is a UiComboBoxLineEdit that paints
// the marks. Index and edit changes are sent as framework signals.

#include <QComboBox>
#include <QLineEdit>

#include "kiv.gui/input/inputmarks.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kivcommon/api.h"

namespace kiv::gui {

// Paints a red frame for an error and a red asterisk for a required field left empty.
class KIV_API UiComboBoxLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit UiComboBoxLineEdit(QWidget* parent) : QLineEdit(parent) {}

    unsigned char marks = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class KIV_API UiComboBox : public SizeHinted<QComboBox>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiComboBox(QWidget* parent);
    void connectOwnSignals();

    // Gives the combo box a new marking line edit when editable.
    void makeEditable(bool editable);
    void setMark(unsigned char mark, bool on);
    bool hasMark(unsigned char mark) const { return (marks_ & mark) != 0; }
    void setKeyboard(int kind);
    int keyboard() const { return keyboard_; }

private Q_SLOTS:
    void onCurrentIndexChanged(int index);
    void onEditTextChanged(const QString& text);
    void onEditingFinished();

private:
    // "flag" for an on-screen keyboard, only while editable.
    void publishKeyboard();

    unsigned char marks_ = 0;
    int keyboard_ = 0;
};

}  // namespace kiv::gui
