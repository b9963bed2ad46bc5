#pragma once
// The property view's interface, one operation order in both editions.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/variant.h"

namespace kiv::projecttool {

template <class E>
class IPropertyView : public PassiveComponent {
public:
    KIV_INTERFACE(IPropertyView, E::kIPropertyView)

    virtual RESULT title(std::wstring& out) = 0;
    virtual RESULT dockArea(int& out) = 0;
    virtual RESULT moveable(bool& out) = 0;
    virtual RESULT iconId(std::string& out) = 0;
    virtual RESULT closeable(bool& out) = 0;
    virtual IComponent* uiDefine() = 0;
    virtual IComponent* focusUnit() = 0;
    virtual IComponent* application() = 0;
    virtual bool setApplication(IComponent* application) = 0;
    virtual bool removeApplication() = 0;
    virtual RESULT createView() = 0;
    virtual RESULT show(const data::Variant& argument) = 0;
    virtual RESULT hide(const data::Variant& argument) = 0;
};

}  // namespace kiv::projecttool
