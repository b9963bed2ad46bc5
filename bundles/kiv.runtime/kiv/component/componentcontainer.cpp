#include "kiv/component/componentcontainer.h"

#include "kiv/component/componentservices.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"

namespace kiv {

ComponentContainerBase::ComponentContainerBase(IComponentContainerEventHandler* handler,
                                               const char* typeId)
    : handler_(handler), typeId_(typeId ? typeId : "") {}

bool ComponentContainerBase::accepts(const IComponent* component) const {
    if (component == nullptr) return false;
    if (typeId_.empty()) return true;
    const MetaObject& meta = component->metaObject();
    return meta.bundle() != nullptr && isKindOfClass(typeId_, meta.interfaceClass());
}

bool ComponentContainerBase::observe(IComponent* component) {
    return component->runtimeData().connect(this);
}

void ComponentContainerBase::unobserve(IComponent* component) {
    component->runtimeData().disconnect(this);
}

void ComponentContainerBase::tellHandler(IComponent* component) {
    if (handler_ != nullptr) handler_->onContainerComponentRelease(this, component);
}

// --- ComponentSet

ComponentSet::ComponentSet(IComponentContainerEventHandler* handler, const char* typeId)
    : ComponentContainerBase(handler, typeId) {}

ComponentSet::~ComponentSet() {
    clear();
}

bool ComponentSet::add(IComponent* component) {
    if (!accepts(component) || members_.count(component) != 0) return false;
    if (!observe(component)) return false;
    members_.insert(component);
    return true;
}

bool ComponentSet::remove(IComponent* component) {
    if (members_.erase(component) == 0) return false;
    unobserve(component);
    return true;
}

void ComponentSet::clear() {
    for (IComponent* member : members_) unobserve(member);
    members_.clear();
}

void ComponentSet::onComponentRelease(IComponent* component) {
    if (members_.erase(component) == 0) return;
    tellHandler(component);
}

void ComponentSet::components(std::vector<IComponent*>& out) {
    out.insert(out.end(), members_.begin(), members_.end());
}

void ComponentSet::const_components(std::vector<const IComponent*>& out) const {
    out.insert(out.end(), members_.begin(), members_.end());
}

bool ComponentSet::has(const IComponent* component) const {
    return members_.count(const_cast<IComponent*>(component)) != 0;
}

// --- BasicComponentMap

template <typename Key>
BasicComponentMap<Key>::BasicComponentMap(IComponentContainerEventHandler* handler,
                                          const char* typeId)
    : ComponentContainerBase(handler, typeId) {}

template <typename Key>
BasicComponentMap<Key>::~BasicComponentMap() {
    clear();
}

template <typename Key>
bool BasicComponentMap<Key>::add(const Key& keyword, IComponent* component) {
    if (!accepts(component) || byComponent_.count(component) != 0 ||
        byKeyword_.count(keyword) != 0) {
        return false;
    }
    if (!observe(component)) return false;
    byComponent_.emplace(component, keyword);
    byKeyword_.emplace(keyword, component);
    return true;
}

template <typename Key>
bool BasicComponentMap<Key>::remove(IComponent* component) {
    auto it = byComponent_.find(component);
    if (it == byComponent_.end()) return false;
    byKeyword_.erase(it->second);
    byComponent_.erase(it);
    unobserve(component);
    return true;
}

template <typename Key>
bool BasicComponentMap<Key>::remove(const Key& keyword) {
    auto it = byKeyword_.find(keyword);
    if (it == byKeyword_.end()) return false;
    IComponent* component = it->second;
    byKeyword_.erase(it);
    byComponent_.erase(component);
    unobserve(component);
    return true;
}

template <typename Key>
bool BasicComponentMap<Key>::getKeyword(const IComponent* component, Key& out) const {
    auto it = byComponent_.find(const_cast<IComponent*>(component));
    if (it == byComponent_.end()) return false;
    out = it->second;
    return true;
}

template <typename Key>
IComponent* BasicComponentMap<Key>::at(const Key& keyword) {
    auto it = byKeyword_.find(keyword);
    return it == byKeyword_.end() ? nullptr : it->second;
}

template <typename Key>
const IComponent* BasicComponentMap<Key>::const_at(const Key& keyword) const {
    auto it = byKeyword_.find(keyword);
    return it == byKeyword_.end() ? nullptr : it->second;
}

template <typename Key>
void BasicComponentMap<Key>::clear() {
    for (const auto& member : byComponent_) unobserve(member.first);
    byComponent_.clear();
    byKeyword_.clear();
}

template <typename Key>
void BasicComponentMap<Key>::onComponentRelease(IComponent* component) {
    auto it = byComponent_.find(component);
    if (it == byComponent_.end()) return;
    byKeyword_.erase(it->second);
    byComponent_.erase(it);
    tellHandler(component);
}

template <typename Key>
void BasicComponentMap<Key>::components(std::vector<IComponent*>& out) {
    for (const auto& member : byKeyword_) out.push_back(member.second);
}

template <typename Key>
void BasicComponentMap<Key>::const_components(std::vector<const IComponent*>& out) const {
    for (const auto& member : byKeyword_) out.push_back(member.second);
}

template <typename Key>
bool BasicComponentMap<Key>::has(const IComponent* component) const {
    return byComponent_.count(const_cast<IComponent*>(component)) != 0;
}

template class BasicComponentMap<std::string>;
template class BasicComponentMap<std::wstring>;

// --- ComponentArray

ComponentArray::ComponentArray(IComponentContainerEventHandler* handler, const char* typeId)
    : ComponentContainerBase(handler, typeId) {}

ComponentArray::~ComponentArray() {
    clear();
}

bool ComponentArray::add(IComponent* component) {
    return insert(component, -1);
}

bool ComponentArray::insert(IComponent* component, int index) {
    if (!accepts(component) || indexes_.count(component) != 0) return false;
    if (!observe(component)) return false;
    if (index < 0 || index >= count()) {
        indexes_.emplace(component, count());
        members_.push_back(component);
        return true;
    }
    members_.insert(members_.begin() + index, component);
    for (int i = index; i < count(); ++i) indexes_[members_[i]] = i;
    return true;
}

void ComponentArray::dropAt(int index) {
    indexes_.erase(members_[index]);
    members_.erase(members_.begin() + index);
    for (int i = index; i < count(); ++i) indexes_[members_[i]] = i;
}

bool ComponentArray::remove(IComponent* component) {
    const int index = getIndex(component);
    if (index < 0) return false;
    dropAt(index);
    unobserve(component);
    return true;
}

bool ComponentArray::remove(int index) {
    if (index < 0 || index >= count()) return false;
    IComponent* component = members_[index];
    dropAt(index);
    unobserve(component);
    return true;
}

int ComponentArray::getIndex(const IComponent* component) const {
    auto it = indexes_.find(component);
    return it == indexes_.end() ? -1 : it->second;
}

IComponent* ComponentArray::at(int index) {
    return index >= 0 && index < count() ? members_[index] : nullptr;
}

const IComponent* ComponentArray::const_at(int index) const {
    return index >= 0 && index < count() ? members_[index] : nullptr;
}

void ComponentArray::clear() {
    for (IComponent* member : members_) unobserve(member);
    members_.clear();
    indexes_.clear();
}

void ComponentArray::onComponentRelease(IComponent* component) {
    const int index = getIndex(component);
    if (index < 0) return;
    dropAt(index);
    tellHandler(component);
}

void ComponentArray::components(std::vector<IComponent*>& out) {
    out = members_;
}

void ComponentArray::const_components(std::vector<const IComponent*>& out) const {
    out.insert(out.end(), members_.begin(), members_.end());
}

bool ComponentArray::has(const IComponent* component) const {
    return indexes_.count(component) != 0;
}

}  // namespace kiv
