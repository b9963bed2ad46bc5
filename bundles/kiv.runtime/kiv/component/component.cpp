#include "kiv/component/component.h"

#include "kiv/component/componentruntimedata.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"

namespace kiv {

namespace {

const std::string& emptyText() {
    static const std::string* empty = new std::string();
    return *empty;
}

}  // namespace

Component::Component(IComponent* component) {
    if (component == nullptr) return;
    ref_ = component->runtimeData().weakRef();
    if (ref_ != nullptr) ref_->incRef();
}

Component::~Component() {
    letGo(true);
}

void Component::letGo(bool releaseParentless) {
    ComponentWeakRef* ref = ref_;
    if (ref == nullptr) return;
    ref_ = nullptr;
    IComponent* component = ref->component();
    ref->decRef();
    if (releaseParentless && component != nullptr && component->parent() == nullptr) {
        component->release();
    }
}

bool Component::support(const IComponent* component) const {
    return component != nullptr;
}

bool Component::____attach(const IComponent* component) {
    letGo(true);
    if (component == nullptr || !support(component)) return false;
    ref_ = const_cast<IComponent*>(component)->runtimeData().weakRef();
    if (ref_ == nullptr) return false;
    ref_->incRef();
    return true;
}

void Component::____detach(bool release) {
    letGo(release);
}

void Component::release() {
    ComponentWeakRef* ref = ref_;
    if (ref == nullptr) return;
    ref_ = nullptr;
    IComponent* component = ref->component();
    ref->decRef();
    if (component != nullptr) component->release();
}

IComponent* Component::component() const {
    return ref_ != nullptr ? ref_->component() : nullptr;
}

const std::string& Component::keyword() const {
    IComponent* c = component();
    return c ? c->keyword() : emptyText();
}

IComponent* Component::as(const std::string& id) const {
    IComponent* c = component();
    return c ? c->as(id) : nullptr;
}

IComponent* Component::parent() const {
    IComponent* c = component();
    return c ? c->parent() : nullptr;
}

void Component::setParent(IComponent* parent) {
    if (IComponent* c = component()) c->runtimeData().setParent(parent);
}

uint64_t Component::owner() const {
    IComponent* c = component();
    return c ? c->owner() : 0;
}

std::wstring Component::absPath(const std::wstring& relative) const {
    IComponent* c = component();
    return c ? c->absPath(relative) : std::wstring();
}

IComponent* Component::getPlug(const std::string& slotName) const {
    IComponent* c = component();
    return c ? c->getPlug(slotName) : nullptr;
}

IComponent* Component::childAt(const std::string& keyword) const {
    IComponent* c = component();
    return c ? c->childAt(keyword) : nullptr;
}

bool Component::removeChild(const std::string& keyword) {
    IComponent* c = component();
    return c && c->runtimeData().removeChildByKeyword(keyword);
}

bool Component::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    IComponent* c = component();
    return c && c->installPlugToSlot(slotName, plug);
}

void Component::uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) {
    if (IComponent* c = component()) c->uninstallPlugFromSlot(slotName, plug);
}

bool Component::isReady() const {
    IComponent* c = component();
    return c && c->isReady();
}

RESULT Component::write(data::Record& out) {
    IComponent* c = component();
    return c ? c->write(out) : RESULT_NO_COMPONENT;
}

RESULT Component::read(const data::Record& in) {
    IComponent* c = component();
    return c ? c->read(in) : RESULT_NO_COMPONENT;
}

RESULT Component::setProperty(const std::string& name, const data::Record& value,
                              const Order& order) {
    IComponent* c = component();
    return c ? c->setProperty(name, value, order) : RESULT_NO_PROPERTY;
}

RESULT Component::getProperty(const std::string& name, data::Record& out, Order& order) {
    IComponent* c = component();
    return c ? c->getProperty(name, out, order) : RESULT_NO_PROPERTY;
}

MetaObject& Component::metaObject() const {
    IComponent* c = component();
    return c ? c->metaObject() : MetaObject::nil();
}

ComponentRuntimeData& Component::runtimeData() const {
    IComponent* c = component();
    return c ? c->runtimeData() : ComponentRuntimeData::nil();
}

}  // namespace kiv
