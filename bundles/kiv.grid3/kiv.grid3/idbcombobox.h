#pragma once
// kiv.grid3.IDBComboBox: a combo box bound to one field of a data view's cursor record, its
// items the entries of the field type's value set.

#include <string>

#include "kiv.gui/input/icombobox.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid3 {

class IDBComboBox : public gui::IComboBox {
public:
    KIV_INTERFACE(IDBComboBox, "kiv.grid3.IDBComboBox")

    virtual RESULT fieldName(std::wstring& out) = 0;
    virtual RESULT setFieldName(const std::wstring& name) = 0;
    virtual RESULT readOnly(bool& out) = 0;
    virtual RESULT setReadOnly(bool readOnly) = 0;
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
