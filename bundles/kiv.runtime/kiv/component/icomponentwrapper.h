#pragma once
// The interface of objects that must learn that a component is being released.

#include "kivcommon/api.h"

namespace kiv {

class IComponent;

// Told once, during the component's release; the pointer serves only to recognise it.
class KIV_API IComponentWrapper {
public:
    virtual void onComponentRelease(IComponent* component) = 0;

protected:
    ~IComponentWrapper() = default;
};

}  // namespace kiv
