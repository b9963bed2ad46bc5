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

RESULT CachedProcedure::call(IComponent* component, void** args, ThrowHandler onThrow) {
    if (component == nullptr) return RESULT_NONE;
    const MetaObject* meta = component->runtimeData().metaObject();
    if (&typeid(*component) != type_ || meta != meta_ || classTablesGeneration() != generation_) {
        resolve(component, meta);
    }
    if (direct_) return meta->callKpc(callback_, name_, component, args);
    if (onThrow == nullptr) return component->kpc(name_, args);
    try {
        return component->kpc(name_, args);
    } catch (...) {
        return onThrow(name_);
    }
}

}  // namespace kiv
