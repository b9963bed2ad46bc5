#pragma once
// UiDbPlainTextEdit: the Qt editor of the data-bound plain-text edit. It shows one field of the
// bound view's cursor record; each change the user makes that differs from the stored text asks
// the view and goes into the shared record node (PendingEdit); the view's "endEdit" or a focus
// loss hands the value to the view's exit-edit request once, "cancelEdit" puts the stored value
// back. Writable only with a field name, a bound view, an editable field, a view that is not
// read-only, an enabled action and the own flag off; disabled while the view shows no object.
// Escape drops the focus.

#include <QPlainTextEdit>
#include <string>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/fieldlock.h"
#include "kiv.grid3/data/pendingedit.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

class QFocusEvent;
class QKeyEvent;

namespace kiv::grid3 {

class UiDbPlainTextEdit : public gui::SizeHinted<QPlainTextEdit>,
                          public gui::Wrapper,
                          public G3::DBObject {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiDbPlainTextEdit(QWidget* parent);
    ~UiDbPlainTextEdit() override;
    NoObjectLock& noObjectLock() { return noObject_; }
    void connectOwnSignals();

    bool readOnlyFlag() const { return readOnly_; }
    void setReadOnlyFlag(bool readOnly);
    int keyboard() const { return keyboard_; }
    void setKeyboard(int kind);
    const std::wstring& fieldName() const { return fieldName_; }
    void setFieldName(const std::wstring& name);

    // Shows the stored value and the editability.
    void refreshValue();
    void updateReadOnly();
    bool commitEdit();
    bool cancelEdit();

protected:
    void refreshBound() override { refreshValue(); }
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void onTextChanged();

private:
    bool mustBeReadOnly();

    G3::PendingEdit pending_;
    NoObjectLock noObject_;
    bool readOnly_ = false;
    int keyboard_ = 0;
    bool refreshing_ = false;
    std::wstring fieldName_;
};

}  // namespace kiv::grid3
