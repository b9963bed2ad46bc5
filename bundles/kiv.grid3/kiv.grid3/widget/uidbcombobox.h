#pragma once
// UiDbComboBox: the Qt combo box of the data-bound combo box. For a field whose type has a
// value set (closed or open) the items are the set's entries (labels of a closed set, values
// of an open one) and a blank item last; each text is mapped to its own item index. A stored
// value selects its item (closed set) or shows as the edit text (open set, editable); a value
// not in the set selects the blank. A choice by index goes to the view's exit-edit request at
// once (a blank choice as an empty value, which the view may refuse); a typed text is asked
// for and stored while typing (PendingEdit) and handed over by the view's "endEdit" or a focus
// loss. A read-only view keeps its data. Changes made by a refresh write nothing. Read-only
// disables the combo box.

#include <QComboBox>
#include <map>
#include <string>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/pendingedit.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv/store/metadefine.h"

namespace kiv::grid3 {

class UiDbComboBox : public gui::SizeHinted<QComboBox>, public gui::Wrapper, public G3::DBObject {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiDbComboBox(QWidget* parent);
    ~UiDbComboBox() override;
    void connectOwnSignals();

    bool readOnlyFlag() const { return readOnly_; }
    void setReadOnlyFlag(bool readOnly);
    const std::wstring& fieldName() const { return fieldName_; }
    void setFieldName(const std::wstring& name);
    int keyboard() const { return keyboard_; }
    void setKeyboard(int kind);
    bool hasMark(unsigned char mark) const { return (marks_ & mark) != 0; }
    void setMark(unsigned char mark, bool on);
    // An edit field that paints the input marks, or none.
    void setEditMode(bool editable);

    // The items and the value again, as after a notice of the view.
    void refreshValue();
    bool commitEdit();
    bool cancelEdit();

protected:
    void refreshBound() override { refreshValue(); }
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void onCurrentIndexChanged(int index);
    void onEditTextChanged(const QString& text);

private:
    void refreshItems();
    void showValue();
    void commitValue(bool fromIndex);
    // The set of the cached definition's type, or null.
    const BTableMetaMetaDefine::Set* valueSet() const;
    void publishKeyboard();

    const BMetaDefine::Field* cached_ = nullptr;
    std::map<std::wstring, int> itemIndex_;
    G3::PendingEdit pending_;
    bool refreshing_ = false;
    unsigned char marks_ = 0;
    bool readOnly_ = false;
    int keyboard_ = 0;
    std::wstring fieldName_;
};

}  // namespace kiv::grid3
