#include "mvctest/recorder.h"

#include "kiv/component/metaobject.h"

namespace kiv::mvctest {

std::string describeComponent(IComponent* component) {
    return component != nullptr ? component->metaObject().componentClass() : "null";
}

}  // namespace kiv::mvctest
