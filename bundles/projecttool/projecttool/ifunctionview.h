#pragma once
// The function view's interface (first edition): a dockable view's values, the function part
// it shows in its explorer and the application that holds it.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/kit/dockvalues.h"

namespace kiv::projecttool {

template <class E>
class IFunctionView : public kit::ISettableDockValues<IFunctionView<E>, PassiveComponent> {
public:
    KIV_INTERFACE(IFunctionView, E::kIFunctionView)

    // Passed on to the plugged function part; 0 without one.
    virtual RESULT setFunctionDefine(const std::string& resourceName) = 0;
    virtual RESULT functionDefine(std::string& out) = 0;
    virtual RESULT setFunctionData(const data::Record& definition) = 0;
    virtual RESULT functionData(data::Record& out) = 0;
    virtual IComponent* menuDefinition() = 0;
    virtual IComponent* focusUnit() = 0;
    virtual IComponent* application() = 0;
    virtual bool setFunctionPart(IComponent* part) = 0;
    virtual bool setApplication(IComponent* application) = 0;
    virtual bool removeFunctionPart() = 0;
    virtual bool removeApplication() = 0;
    // Builds the explorer's tree widget with its focus unit and menu definition.
    virtual RESULT createView() = 0;
    virtual RESULT showTree() = 0;
    virtual RESULT hideTree() = 0;
};

}  // namespace kiv::projecttool
