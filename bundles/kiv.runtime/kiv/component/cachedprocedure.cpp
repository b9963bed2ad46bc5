#include "kiv/component/cachedprocedure.h"

#include "kiv/component/classgeneration.h"
#include "kiv/component/icomponent.h"

namespace kiv {

void CachedProcedure::resolve(IComponent* component, const MetaObject* meta) {
    generation_ = classTablesGeneration();  // read before the tables
    type_ = &typeid(*component);
    meta_ = meta;
    direct_ = meta != nullptr && component->kpcGoesToMetaObject();
    callback_ = direct_ ? meta->getKpc(name_) : nullptr;
}

RESULT CachedProcedure::callByName(IComponent* component, void** args, ThrowHandler onThrow) {
    if (onThrow == nullptr) return component->kpc(name_, args);
    try {
        return component->kpc(name_, args);
    } catch (...) {
        return onThrow(name_);
    }
}

}  // namespace kiv
