/*
 * Declares a bound edit whose host sets a field name and input modes, installs a data view and
 * then forwards its notifications. An edit is closed by endEdit or cancelEdit, neither of which
 * takes a value.
 */
#pragma once
// kiv.grid3.IDBObjectEditWidget: a single-line edit bound to a data view, keeping a field name
// and its read-only, text-filter and select-mode settings.

#include <string>

#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid3 {

class IDBObjectEditWidget : public gui::IWidget {
public:
    KIV_INTERFACE(IDBObjectEditWidget, "kiv.grid3.IDBObjectEditWidget")

    virtual RESULT fieldName(std::wstring& out) = 0;
    virtual RESULT setFieldName(const std::wstring& name) = 0;
    virtual RESULT readOnly(bool& out) = 0;
    virtual RESULT setReadOnly(bool readOnly) = 0;
    virtual RESULT textFilter(bool& out) = 0;
    virtual RESULT setTextFilter(bool filter) = 0;
    virtual RESULT popupSetting(std::wstring& table, std::wstring& field, std::wstring& module) = 0;
    // The order is table, field, module. IDBLineEdit has a setter of the same name without the
    // table, so calls can't be carried over unchanged, and swapped strings still compile.
    virtual RESULT setPopupSetting(const std::wstring& table, const std::wstring& field,
                                   const std::wstring& module) = 0;
    virtual RESULT selectMode(bool& out) = 0;
    virtual RESULT setSelectMode(bool select) = 0;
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
