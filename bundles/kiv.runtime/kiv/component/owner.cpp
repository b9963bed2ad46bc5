#include "kiv/component/owner.h"

#include "kiv/component/icomponent.h"

namespace kiv {

IComponent* Owner::component() const {
    if (!isComponent_ || wrapper_ == nullptr) return nullptr;
    return dynamic_cast<IComponent*>(wrapper_);
}

}  // namespace kiv
