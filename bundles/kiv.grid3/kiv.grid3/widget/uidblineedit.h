#pragma once
// UiDbLineEdit: the Qt line edit of the data-bound line edit. It shows one field of the bound
// view's cursor record; every acceptable keystroke asks the view and goes into the shared
// record node (PendingEdit), and the end of the edit (the view's "endEdit", a focus loss or
// Return) hands the value to the view's exit-edit request once; "cancelEdit" puts back the
// stored value. Without a field name it is a free-text input; with one it is read-only until a
// view is bound, and while the field cannot be edited; disabled while the view shows no object.
//
// With both pop-up settings, a left click or the release of Down opens the pop-up editor
// (PopupEditBridge) under the input; its value is shown (own read-only flag) or written through
// the view's exit-edit request, unless the view is read-only. A focus loss to another widget
// or hiding closes it.
//
// It keeps the keyboard kind ("flag"), the status byte, the opened flag and the pop-up setting
// for its component; the status byte is stored and reported only.

#include <QLineEdit>
#include <string>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/dbvalidator.h"
#include "kiv.grid3/data/fieldlock.h"
#include "kiv.grid3/data/pendingedit.h"
#include "kiv.grid3/editor/popupeditbridge.h"
#include "kiv.gui/input/ilineedit.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

class QFocusEvent;
class QHideEvent;
class QKeyEvent;
class QMouseEvent;

namespace kiv::grid3 {

class UiDbLineEdit : public gui::SizeHinted<QLineEdit>,
                     public gui::Wrapper,
                     public G3::DBObject,
                     public IChangHandler {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiDbLineEdit(QWidget* parent);
    ~UiDbLineEdit() override;
    void connectOwnSignals();
    NoObjectLock& noObjectLock() { return noObject_; }

    bool readOnlyFlag() const { return readOnly_; }
    void setReadOnlyFlag(bool readOnly);
    int keyboard() const { return keyboard_; }
    void setKeyboard(int kind);
    bool hasMark(unsigned char mark) const { return (marks_ & mark) != 0; }
    void setMark(unsigned char mark, bool on);
    bool isOpened() const { return opened_; }
    void setOpened(bool opened);
    const std::wstring& fieldName() const { return fieldName_; }
    void setFieldName(const std::wstring& name);
    const std::wstring& popupField() const { return popupField_; }
    const std::wstring& popupModule() const { return popupModule_; }
    void setPopupSetting(const std::wstring& field, const std::wstring& module);
    void setProvider(IComponent* provider) { provider_.bindTo(provider); }
    bool hasFieldValidator() const { return validator_ != nullptr; }

    // Rebuilds the field validator and the editability from the bound data.
    void updateValidator();
    // Shows the stored value (not while a typed text is being written) and the editability.
    void refreshValue();
    // The end of an edit: the pending value goes to the view's exit-edit request once; an
    // unfinished number shows the stored value (none) again.
    bool commitEdit();
    // The stored value from before the edit comes back.
    bool cancelEdit();

    G3::PopupEditBridge& popupBridge() { return *popup_; }
    // Opens the pop-up when none is open, then places and shows it.
    void showPopup();
    void closePopup();
    // Takes the pop-up's value: shown when the own flag is set, else written.
    void applyPopupValue();

    // IChangHandler
    bool onChange(const QString& text) override;
    bool onNoValue() override;
    bool isRefreshing() const override { return refreshing_; }

protected:
    void refreshBound() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void onTextChanged(const QString& text);

private:
    // Whether the input must be read-only now.
    bool mustBeReadOnly();
    // Read-only as mustBeReadOnly says, disabled while the view shows no object.
    void updateEditability();
    bool popupLocksTyping() const { return !popupField_.empty() && !opened_; }

    unsigned char marks_ = 0;
    gui::feature::AutoComplete provider_;
    DbValidator* validator_ = nullptr;
    G3::PendingEdit pending_;
    NoObjectLock noObject_;
    G3::PopupEditBridge* popup_;
    bool readOnly_ = false;
    int keyboard_ = 0;
    std::wstring fieldName_;
    std::wstring popupField_;
    std::wstring popupModule_;
    bool refreshing_ = false;
    bool opened_ = true;
};

}  // namespace kiv::grid3
