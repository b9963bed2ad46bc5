#pragma once
// "kiv.designer.IComponentPropertyView": the property grid of the UI object selected in the
// active UI editor.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

class IComponentPropertyView : public BasicComponent {
public:
    KIV_INTERFACE(IComponentPropertyView, "kiv.designer.IComponentPropertyView")

    virtual RESULT getTitle(std::wstring& out) = 0;
    virtual RESULT getDockArea(int& out) = 0;
    virtual RESULT getMoveable(bool& out) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT getCloseable(bool& out) = 0;
    // The resource define holding the view's property definition.
    virtual RESULT setPropertyDefine(const std::string& define) = 0;
    virtual RESULT getPropertyView(IComponent*& out) = 0;
    virtual RESULT setEditedComponent(IComponent* component) = 0;
    virtual RESULT clearEditedComponent() = 0;
    virtual RESULT refreshProperties() = 0;
    virtual RESULT getSelectedName(std::wstring& out) = 0;
    virtual RESULT setReadOnly(bool readOnly) = 0;
};

}  // namespace kiv::designer
