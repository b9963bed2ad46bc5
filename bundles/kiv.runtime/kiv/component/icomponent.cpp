#include "kiv/component/icomponent.h"

#include <exception>

#include "kiv/component/commanddispatch.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurelookup.h"

namespace kiv {

IComponent::~IComponent() {
    runtimeData_.release();
}

const std::string& IComponent::className() {
    static const std::string* name = new std::string();
    return *name;
}

bool IComponent::supportKpc(const std::string& name) const {
    return metaObject().hasKpc(name);
}

RESULT IComponent::kpc(const std::string& name, void** args) {
    return metaObject().kpc(name, this, args);
}

// GCC reads a bound virtual member's target from the object's vtable; the address of
// IComponent::kpc itself is its only non-overriding target.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
bool IComponent::kpcGoesToMetaObject() {
    using Function = RESULT (*)(IComponent*, const std::string&, void**);
    return (Function)(this->*(&IComponent::kpc)) == (Function)(&IComponent::kpc);
}
#pragma GCC diagnostic pop
#else
bool IComponent::kpcGoesToMetaObject() {
    return false;
}
#endif

void IComponent::release() {
    try {
        if (runtimeData_.isSingleton()) return;
        runtimeData_.prepareToRelease();
        delete this;
    } catch (...) {
        KIV_COMPONENT_LOG(L"Runtime", 0, "IComponent::release()异常");
    }
}

RESULT IComponent::command(const std::string& name, VariantIO** args, int count) {
    try {
        const ProcedureLookup found = findProcedure(metaObject(), name);
        if (found.procedure == nullptr) return RESULT_NONE;
        auto dispatch = componentServices().invokeCommand;
        if (dispatch == &invokeCommand) {  // the runtime's own: the key is decoded already
            return invokeDecodedCommand(this, name, *found.key, args, count);
        }
        return dispatch ? dispatch(this, name, found.procedure->key, args, count) : RESULT_NONE;
    } catch (...) {
        KIV_COMPONENT_LOG(L"command", 1, "kiv::IComponent::command() 异常: " + name);
        return RESULT_NONE;
    }
}

IComponent* IComponent::as(std::string_view id) {
    return metaObject().as(id) ? this : nullptr;
}

std::wstring IComponent::absPath(const std::wstring& relative) const {
    return metaObject().absPath(relative);
}

MetaObject& IComponent::metaObject() const {
    MetaObject* meta = runtimeData_.metaObject();
    return meta ? *meta : MetaObject::nil();
}

}  // namespace kiv
