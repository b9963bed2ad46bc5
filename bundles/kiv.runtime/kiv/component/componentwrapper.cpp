/*
 * Forwards each connect or disconnect to the component's own runtime data, and does nothing for a
 * null component.
 */
#include "kiv/component/componentwrapper.h"

#include "kiv/component/icomponent.h"

namespace kiv {

void ComponentWrapper::connect(IComponent* component) {
    if (component != nullptr) component->runtimeData().connect(this);
}

void ComponentWrapper::disconnect(IComponent* component) {
    if (component != nullptr) component->runtimeData().disconnect(this);
}

}  // namespace kiv
