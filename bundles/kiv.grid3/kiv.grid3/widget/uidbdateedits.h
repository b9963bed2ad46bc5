#pragma once
// The Qt editors of the data-bound date and date-time edits: one field of the bound view's
// cursor record with a calendar pop-up, texts in the C locale (the calendar's names in Qt's
// default one). A change (by the user or by setValue) that differs from the stored value asks
// the view and goes into the shared record node (PendingEdit); the view's "endEdit", a focus
// loss or Return hand it to the view's exit-edit request once, "cancelEdit" puts the stored
// value back. The date-time edit shows and keeps the stored milliseconds and compares every
// field. A refresh shows the stored value and writes nothing; without a field name the editor
// is a plain, editable date input.
// A field without a value shows an empty input (the editor's minimum under a blank special
// text), and an input the user empties leaves the field without one, so that what is shown is
// always what is stored. From an empty input a step, a typed digit or the calendar start at
// today (the calendar selects it without writing it). Bound to a view that shows no object, the
// input is disabled.

#include <QDateTimeEdit>
#include <string>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/fieldlock.h"
#include "kiv.grid3/data/pendingedit.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace kiv::grid3 {

class UiDbDateFields : public gui::SizeHinted<QDateTimeEdit>,
                       public gui::Wrapper,
                       public G3::DBObject {
public:
    UiDbDateFields(QWidget* parent, bool withTime);
    ~UiDbDateFields() override;
    NoObjectLock& noObjectLock() { return noObject_; }

    bool withTime() const { return withTime_; }
    bool readOnlyFlag() const { return readOnly_; }
    void setReadOnlyFlag(bool readOnly);
    const std::wstring& fieldName() const { return fieldName_; }
    void setFieldName(const std::wstring& name);

    void refreshValue();
    void updateReadOnly();
    bool commitEdit();
    bool cancelEdit();
    // True while the input shows no date.
    bool showsNoDate() const;

    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

protected:
    void refreshBound() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    StepEnabled stepEnabled() const override;

private:
    // The stored value as shown: false when there is none.
    bool storedValue(QDateTime& out);
    void onChanged(const QDateTime& shown);
    bool mustBeReadOnly();
    void focusNextWidget();
    // Whether the typed text is the separator the cursor has just passed.
    bool typedSeparatorIsThere(const QString& typed) const;
    void showNoDate();
    // Shows today (and now) in place of an empty input.
    void startAtToday();

    G3::PendingEdit pending_;
    NoObjectLock noObject_;
    const bool withTime_;
    bool readOnly_ = false;
    bool refreshing_ = false;
    std::wstring fieldName_;
};

class UiDbDateEdit : public UiDbDateFields {
public:
    explicit UiDbDateEdit(QWidget* parent) : UiDbDateFields(parent, false) {}
};

class UiDbDateTimeEdit : public UiDbDateFields {
public:
    explicit UiDbDateTimeEdit(QWidget* parent) : UiDbDateFields(parent, true) {}
};

}  // namespace kiv::grid3
