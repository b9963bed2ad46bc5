#pragma once
// kiv.grid3.IDBImageWidget: an image widget bound to a field of a data view's cursor record.

#include <string>

#include "kiv.gui/display/idisplaywidgets.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid3 {

class IDBImageWidget : public gui::IImageWidget {
public:
    KIV_INTERFACE(IDBImageWidget, "kiv.grid3.IDBImageWidget")

    virtual RESULT fieldName(std::wstring& out) = 0;
    virtual RESULT setFieldName(const std::wstring& name) = 0;
    virtual bool installDataView(IComponent* view) = 0;
    virtual bool uninstallDataView(IComponent* view) = 0;
    virtual RESULT onDataViewCursorChange(const std::string& key) = 0;
    virtual RESULT onDataViewRedraw() = 0;
    virtual RESULT onDataViewRegen() = 0;
    virtual RESULT onDataViewValid() = 0;
    virtual RESULT onDataViewInvalid() = 0;
};

}  // namespace kiv::grid3
