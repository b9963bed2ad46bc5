#pragma once
// kiv.grid3.IDBLineEdit: a line edit that shows and writes one field of a data view's cursor
// record, with an optional pop-up editor module for picking the value.

#include <string>

#include "kiv.gui/input/ilineedit.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid3 {

class IDBLineEdit : public gui::ILineEdit {
public:
    KIV_INTERFACE(IDBLineEdit, "kiv.grid3.IDBLineEdit")

    virtual RESULT opened(bool& out) = 0;
    virtual RESULT setOpened(bool opened) = 0;
    virtual RESULT fieldName(std::wstring& out) = 0;
    virtual RESULT setFieldName(const std::wstring& name) = 0;
    virtual RESULT popupSetting(std::wstring& field, std::wstring& module) = 0;
    virtual RESULT setPopupSetting(const std::wstring& field, const std::wstring& module) = 0;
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
