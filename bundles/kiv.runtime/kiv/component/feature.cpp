/*
 * Ties a feature definition to a component through a counted weak reference, so the handle turns
 * invalid by itself when the component goes away. Attaching and creating test the class with
 * matches() and then bind(); copying shares an existing binding without that test. drop() gives up
 * only the reference, while release() also releases the component.
 */
#include "kiv/component/feature.h"

#include "kiv/component/componentinfo.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"

namespace kiv {

Feature::Feature(const std::string& type, const IComponent* component)
    : define_(featureDefineOf(type)) {
    // On a mismatch the definition stays set, so a later ____attach(component) can still use it.
    if (matches(component)) bind(component);
}

Feature::Feature(const Feature& other) : define_(other.define_) {
    ____attach_quick(&other);
}

Feature::Feature(const Feature* other) : define_(other ? other->define_ : nullptr) {
    ____attach_quick(other);
}

Feature& Feature::operator=(const Feature& other) {
    if (this != &other) {
        // Taken before drop(), since both handles may share one reference whose last count would
        // otherwise go.
        if (other.ref_ != nullptr) other.ref_->incRef();
        drop();
        ref_ = other.ref_;
        define_ = other.define_;
    }
    return *this;
}

Feature::~Feature() {
    drop();
}

void Feature::drop() {
    if (ComponentWeakRef* ref = ref_) {
        ref_ = nullptr;
        ref->decRef();
    }
}

bool Feature::matches(const IComponent* component) const {
    if (component == nullptr || define_ == nullptr) return false;
    // The matching code is reached through a service hook; while none is installed, nothing
    // matches.
    auto match = componentServices().matchFeature;
    return match != nullptr && match(*define_, &component->metaObject(), false, true);
}

void Feature::bind(const IComponent* component) {
    ref_ = const_cast<IComponent*>(component)->runtimeData().weakRef();
    if (ref_ != nullptr) ref_->incRef();
}

bool Feature::____attach(const IComponent* component) {
    drop();
    // The former binding is already gone here, so a failed attach leaves the handle unbound.
    if (!matches(component)) return false;
    bind(component);
    return ref_ != nullptr;
}

bool Feature::____attach(const std::string& type, const IComponent* component) {
    drop();
    define_ = featureDefineOf(type);
    if (!matches(component)) return false;
    bind(component);
    return ref_ != nullptr;
}

void Feature::____attach_quick(const Feature* other) {
    if (other != nullptr && other->ref_ != nullptr) other->ref_->incRef();
    drop();
    if (other == nullptr || other->ref_ == nullptr) return;
    ref_ = other->ref_;
    // A definition of its own is kept even if the other handle has a different one.
    if (define_ == nullptr) define_ = other->define_;
}

bool Feature::createByComponentInfo(const std::string& classId) {
    if (define_ == nullptr) return false;
    drop();
    IComponent* component = createComponent(classId, nullptr);
    if (component == nullptr) return false;
    if (!matches(component)) {
        // Nobody else holds the new component, so a mismatch must release it here.
        component->release();
        return false;
    }
    bind(component);
    return ref_ != nullptr;
}

void Feature::release() {
    ComponentWeakRef* ref = ref_;
    if (ref == nullptr) return;
    ref_ = nullptr;
    // Read before decRef, which may destroy the reference.
    IComponent* component = ref->component();
    ref->decRef();
    if (component != nullptr) component->release();
}

std::string Feature::name() const {
    auto featureName = componentServices().featureName;
    return define_ != nullptr && featureName ? featureName(*define_) : std::string();
}

IComponent* Feature::component() const {
    return ref_ != nullptr ? ref_->component() : nullptr;
}

RESULT Feature::kpc(const std::string& name, void** args) {
    IComponent* c = component();
    return c ? c->kpc(name, args) : RESULT_NONE;
}

std::wstring Feature::absPath(const std::wstring& relative) const {
    IComponent* c = component();
    return c ? c->absPath(relative) : std::wstring();
}

}  // namespace kiv
