/*
 * Declares a bound multi-line editor that takes its field name and input settings from a host,
 * follows a data view through notifications, and finishes an edit by endEdit or cancelEdit.
 */
#pragma once
// kiv.grid3.IDBPlainTextEditWidget: a multi-line text editor that shows and writes one field of
// a data view's cursor record.

#include <string>

#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid3 {

class IDBPlainTextEditWidget : public gui::IWidget {
public:
    KIV_INTERFACE(IDBPlainTextEditWidget, "kiv.grid3.IDBPlainTextEditWidget")

    virtual RESULT readOnly(bool& out) = 0;
    virtual RESULT setReadOnly(bool readOnly) = 0;
    virtual RESULT fieldName(std::wstring& out) = 0;
    virtual RESULT setFieldName(const std::wstring& name) = 0;
    virtual RESULT keyboard(int& out) = 0;
    // The kind is a plain int, so the compiler doesn't limit it to known values; a range check is
    // up to the implementation.
    virtual RESULT setKeyboard(int kind) = 0;
    virtual bool installDataView(IComponent* view) = 0;
    virtual bool uninstallDataView(IComponent* view) = 0;
    virtual RESULT onDataViewCursorChange(const std::string& key) = 0;
    virtual RESULT onDataViewRedraw() = 0;
    virtual RESULT onDataViewRegen() = 0;
    virtual RESULT onDataViewValid() = 0;
    virtual RESULT onDataViewInvalid() = 0;
    virtual RESULT endEdit() = 0;
    virtual RESULT cancelEdit() = 0;
};

}  // namespace kiv::grid3
