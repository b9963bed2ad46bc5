/*
 * Declares a dockable property view as pure virtual operations on top of the dock values; because
 * the operation order is shared by both editions, inserting or moving one changes it for both.
 */
#pragma once
// The property view's interface, one operation order in both editions.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/variant.h"
#include "kiv/kit/dockvalues.h"

namespace kiv::projecttool {

template <class E>
class IPropertyView : public kit::IDockValues<IPropertyView<E>, PassiveComponent> {
public:
    KIV_INTERFACE(IPropertyView, E::kIPropertyView)

    virtual IComponent* uiDefine() = 0;
    virtual IComponent* focusUnit() = 0;
    virtual IComponent* application() = 0;
    virtual bool setApplication(IComponent* application) = 0;
    virtual bool removeApplication() = 0;
    virtual RESULT createView() = 0;
    // How the argument of show and hide is used is left to the implementing class.
    virtual RESULT show(const data::Variant& argument) = 0;
    virtual RESULT hide(const data::Variant& argument) = 0;
};

}  // namespace kiv::projecttool
