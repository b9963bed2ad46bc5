#pragma once
// A procedure called by name on the same component again and again: looked up once and called
// straight when the component's class leaves kpc to its meta object.

#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>

#include "kiv/base/result.h"
#include "kiv/component/classgeneration.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kivcommon/api.h"

namespace kiv {

// Looked up again when the component's type or class, or the class tables, change.
class KIV_API CachedProcedure {
public:
    explicit CachedProcedure(std::string name = std::string()) : name_(std::move(name)) {}

    // Answers a call by name that threw.
    using ThrowHandler = RESULT (*)(const std::string& name);

    const std::string& name() const { return name_; }
    // As component->kpc(name(), args); RESULT_NONE for a null component. With `onThrow`, a
    // call by name that throws is answered by it.
    RESULT call(IComponent* component, void** args, ThrowHandler onThrow = nullptr) {
        if (component == nullptr) return RESULT_NONE;
        const MetaObject* meta = component->runtimeData().metaObject();
        if (&typeid(*component) != type_ || meta != meta_ ||
            classTablesGeneration() != generation_) {
            resolve(component, meta);
        }
        if (direct_) return meta->callKpc(callback_, name_, component, args);
        return callByName(component, args, onThrow);
    }

private:
    void resolve(IComponent* component, const MetaObject* meta);
    RESULT callByName(IComponent* component, void** args, ThrowHandler onThrow);

    // What a call reads first, together.
    const std::type_info* type_ = nullptr;
    const MetaObject* meta_ = nullptr;
    std::uint64_t generation_ = 0;
    KpcCallback callback_ = nullptr;
    bool direct_ = false;
    std::string name_;
};

}  // namespace kiv
