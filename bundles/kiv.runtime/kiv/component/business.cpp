#include "kiv/component/business.h"

#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/variantio.h"

namespace kiv {

namespace {

ComponentWeakRef* weakRefOf(const IComponent* component) {
    if (component == nullptr) return nullptr;
    return const_cast<IComponent*>(component)->runtimeData().weakRef();
}

}  // namespace

BusinessObject::BusinessObject(IComponent* component) {
    take(weakRefOf(component));
}

BusinessObject::BusinessObject(const BusinessObject& other) {
    take(other.ref_);
}

BusinessObject::~BusinessObject() {
    drop();
}

BusinessObject& BusinessObject::nil() {
    static BusinessObject* empty = new BusinessObject();  // outlives every late user
    return *empty;
}

void BusinessObject::take(ComponentWeakRef* ref) {
    if (ref != nullptr) ref->incRef();
    ref_ = ref;
}

void BusinessObject::drop() {
    ComponentWeakRef* ref = ref_;
    ref_ = nullptr;
    if (ref != nullptr) ref->decRef();
}

BusinessObject& BusinessObject::operator=(const BusinessObject& other) {
    if (this == &nil() || other.ref_ == ref_) return *this;
    ComponentWeakRef* ref = other.ref_;
    if (ref != nullptr) ref->incRef();
    drop();
    ref_ = ref;
    return *this;
}

BusinessObject& BusinessObject::operator=(const IComponent* component) {
    if (this == &nil()) return *this;
    ComponentWeakRef* ref = weakRefOf(component);
    if (ref != nullptr && ref == ref_) return *this;
    if (ref != nullptr) ref->incRef();
    drop();
    ref_ = ref;
    return *this;
}

bool BusinessObject::isValid() const {
    return ref_ != nullptr && ref_->isValid();
}

IComponent* BusinessObject::component() {
    return ref_ != nullptr ? ref_->component() : nullptr;
}

const IComponent* BusinessObject::component() const {
    return ref_ != nullptr ? ref_->component() : nullptr;
}

bool BusinessObject::hasCommand(const std::string& name) const {
    const IComponent* target = component();
    return target != nullptr && target->metaObject().hasKpc(name);
}

RESULT BusinessObject::command(const std::string& name, VariantIO** args, int count) {
    IComponent* target = component();
    if (target == nullptr) return RESULT_NO_SERVICE;
    return target->command(name, args, count);
}

RESULT BusinessObject::command(const std::string& name) {
    return command(name, nullptr, 0);
}

RESULT BusinessObject::command(const std::string& name, VariantIO a) {
    VariantIO* args[] = {&a};
    return command(name, args, 1);
}

RESULT BusinessObject::command(const std::string& name, VariantIO a, VariantIO b) {
    VariantIO* args[] = {&a, &b};
    return command(name, args, 2);
}

RESULT BusinessObject::command(const std::string& name, VariantIO a, VariantIO b, VariantIO c) {
    VariantIO* args[] = {&a, &b, &c};
    return command(name, args, 3);
}

}  // namespace kiv
