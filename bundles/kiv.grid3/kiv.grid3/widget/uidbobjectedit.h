#pragma once
// UiDbObjectEdit: the line edit of the data-bound object edit. It keeps the object edit's
// settings for its component and is bound to a DB view, but shows and writes no field value:
// its text is the component's label. Read-only is its own flag or the bound view's read-only
// state, so it follows the view both ways; the line edit itself stays editable.

#include <QLineEdit>
#include <string>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

class QKeyEvent;

namespace kiv::grid3 {

class UiDbObjectEdit : public gui::SizeHinted<QLineEdit>, public gui::Wrapper, public G3::DBObject {
    Q_OBJECT

public:
    explicit UiDbObjectEdit(QWidget* parent) : gui::SizeHinted<QLineEdit>(parent) {}

    const std::wstring& fieldName() const { return fieldName_; }
    void setFieldName(const std::wstring& name) { fieldName_ = name; }
    bool readOnlyFlag() const { return readOnly_ || isViewReadOnly(); }
    void setReadOnlyFlag(bool readOnly) { readOnly_ = readOnly; }
    bool textFilter() const { return textFilter_; }
    void setTextFilter(bool filter) { textFilter_ = filter; }
    bool selectMode() const { return selectMode_; }
    void setSelectMode(bool select) { selectMode_ = select; }

    // A key routed to the edit by a grid: Return and Enter are swallowed, any other key is
    // typed into the edit, which takes the focus. Always true.
    bool onKeyEvent(QKeyEvent* event);

private:
    std::wstring fieldName_;
    bool readOnly_ = false;
    bool textFilter_ = true;
    bool selectMode_ = false;
};

}  // namespace kiv::grid3
