#include "kiv/component/componentruntimedata.h"

#include <utility>

#include "kiv/base/codepage.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/exception.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/icomponentwrapper.h"
#include "kiv/component/metaobject.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv {

namespace {

constexpr size_t kMaxMessageLength = 1023;

const std::string& keywordOfChild(const IComponent* child) {
    return child->keyword();
}
constexpr int kMaxKeywordCounter = 1000000;

std::wstring keywordClashText(const std::string& interfaceId, const std::string& keyword) {
    std::wstring type;
    std::wstring name;
    ansiToUnicode(interfaceId, type);
    ansiToUnicode(keyword, name);
    std::wstring text = formatWString(
        L"Error on calling method \"setParent()\"\n\nIncorrect component keyword!\n\n  "
        L"type=%ls\n  ComponentKeyword=%ls",
        type.c_str(), name.c_str());
    if (text.size() > kMaxMessageLength) text.resize(kMaxMessageLength);
    return text;
}

}  // namespace

ComponentRuntimeData::~ComponentRuntimeData() {
    release();
}

ComponentRuntimeData& ComponentRuntimeData::nil() {
    static ComponentRuntimeData* nilData = new ComponentRuntimeData();
    return *nilData;
}

void ComponentRuntimeData::create(MetaObject* meta, IComponent* component, IComponent* parent,
                                  bool managed) {
    if (meta == nullptr || this == &nil()) return;
    meta_ = meta;
    component_ = component;
    setMask(kManagedBit, managed);
    auto registerComponent = componentServices().componentCreated;
    handle_ = managed && registerComponent ? registerComponent(component) : takeComponentHandle();
    meta_->incRef();
    if (parent != nullptr) setParent(parent);
}

bool ComponentRuntimeData::setMask(int bit, bool on) {
    if (this == &nil()) return false;
    const auto bitValue = static_cast<uint8_t>(1u << bit);
    const uint8_t before =
        on ? mask_.fetch_or(bitValue) : mask_.fetch_and(static_cast<uint8_t>(~bitValue));
    return (before & bitValue) != 0;
}

bool ComponentRuntimeData::isSingleton() const {
    return meta_ != nullptr && meta_->isSingleton();
}

void ComponentRuntimeData::prepareToRelease() {
    if (mask(kRunLaterBit) && component_ != nullptr) {
        if (auto forget = componentServices().forgetRunLater) forget(component_);
    }
    tearDown();
    namedChildren_.reset();
}

// Everything another thread or object could still reach goes before the object is destroyed.
// Other threads start no new use first (save nested uses on a thread already in one) and their
// uses under way, nested ones included, end before anything goes; the observers, on this thread,
// still reach it through their handles.
void ComponentRuntimeData::tearDown() {
    if (weakRef_ != nullptr) weakRef_->close();
    detachNotifySlots();
    releaseEventSlot();
    tellObservers();
    if (weakRef_ != nullptr) {
        ComponentWeakRef* ref = weakRef_;
        weakRef_ = nullptr;
        ref->detach();
    }
    if (component_ != nullptr && mask(kManagedBit)) {
        setMask(kManagedBit, false);
        if (auto unregister = componentServices().componentDestroyed) unregister(component_);
    }
}

void ComponentRuntimeData::detachNotifySlots() {
    if (component_ == nullptr || meta_ == nullptr || notifyDetached_) return;
    notifyDetached_ = true;
    EventSlot* table = runningNotifyTable();
    if (table == nullptr) return;
    auto cancel = componentServices().cancelNotifySubscription;
    for (const auto& slot : meta_->notifySlots()) {
        if (cancel) cancel(slot.second);
        table->disconnectListener(slot.second, component_, nullptr);
    }
}

void ComponentRuntimeData::releaseEventSlot() {
    EventSlot* slot = eventSlot_;
    if (slot == nullptr) return;
    eventSlot_ = nullptr;
    if (slot->flags & EventSlot::kDispatching) {
        slot->flags |= EventSlot::kDestroyWhenIdle;
        logWriteRecord(L"信号槽", L"延迟析构信号槽", 3);
    } else {
        delete slot;
    }
}

// Observers are taken one at a time, so one that drops another during its call is honoured.
void ComponentRuntimeData::tellObservers() {
    if (component_ == nullptr || !observers_) return;
    while (observers_ && !observers_->empty()) {
        IComponentWrapper* observer = *observers_->begin();
        observers_->erase(observers_->begin());
        observer->onComponentRelease(component_);
    }
    observers_.reset();
}

void ComponentRuntimeData::release() {
    tearDown();
    if (component_ != nullptr && parent_ != nullptr) {
        parent_->runtimeData().removeChildWithoutRelease(component_);
    }
    parent_ = nullptr;
    component_ = nullptr;
    releaseChildren();
    if (meta_ != nullptr) {
        MetaObject* meta = meta_;
        meta_ = nullptr;
        meta->decRef();
    }
}

ComponentWeakRef* ComponentRuntimeData::weakRef() {
    if (this == &nil()) return nullptr;
    if (weakRef_ == nullptr) {
        weakRef_ = new ComponentWeakRef(component_);
    } else if (!weakRef_->isValid()) {
        weakRef_->reattach(component_);
    }
    return weakRef_;
}

bool ComponentRuntimeData::setKeyword(const std::string& keyword) {
    if (keyword == keyword_) return true;
    if (meta_ == nullptr) return false;
    // Copied first: once filed under it, the child takes the keyword without a throw.
    std::string next = keyword;
    if (parent_ != nullptr && !parent_->runtimeData().changeChildKeyword(component_, next)) {
        return false;
    }
    keyword_ = std::move(next);
    return true;
}

bool ComponentRuntimeData::recommendNewKeyword(const std::string& wanted, std::string& out) const {
    size_t stemLength = wanted.size();
    while (stemLength > 0 && wanted[stemLength - 1] >= '0' && wanted[stemLength - 1] <= '9') {
        --stemLength;
    }
    if (stemLength == 0) return false;
    const std::string stem = wanted.substr(0, stemLength);
    std::string candidate;
    for (int n = 1; n < kMaxKeywordCounter; ++n) {
        candidate = stem + std::to_string(n);
        if (!namedChildren_ || namedChildren_->find(candidate) == nullptr) break;
    }
    out = candidate;
    return true;
}

RESULT ComponentRuntimeData::setParent(IComponent* parent) {
    if (meta_ == nullptr || component_ == nullptr || isSingleton() || parent == parent_) {
        return RESULT_NONE;
    }
    if (parent != nullptr) {
        // A parent that is not created could not take the child.
        if (!parent->runtimeData().isValid()) return RESULT_NONE;
        IComponent* holder = parent->runtimeData().childAt(keyword_);
        if (holder == component_) return RESULT_OK;
        if (holder != nullptr) {
            throw Exception(Exception::TYPE_KEYWORD,
                            keywordClashText(meta_->interfaceClass(), keyword_));
        }
    }
    if (parent_ != nullptr) parent_->runtimeData().removeChildWithoutRelease(component_);
    parent_ = parent;
    if (parent != nullptr) parent->runtimeData().addChild(component_);
    component_->onParentChanged();
    return RESULT_OK;
}

IComponent* ComponentRuntimeData::childAt(const std::string& keyword) {
    return namedChildren_ ? namedChildren_->find(keyword) : nullptr;
}

const IComponent* ComponentRuntimeData::const_childAt(const std::string& keyword) const {
    return const_cast<ComponentRuntimeData*>(this)->childAt(keyword);
}

int ComponentRuntimeData::childCount() const {
    return children_ ? static_cast<int>(children_->size()) : 0;
}

bool ComponentRuntimeData::addChild(IComponent* child) {
    if (child == nullptr || meta_ == nullptr) return false;
    const std::string& keyword = child->keyword();
    if (!keyword.empty()) {
        if (!namedChildren_) namedChildren_ = std::make_unique<NamedChildIndex>(keywordOfChild);
        if (!namedChildren_->insert(child, keyword)) return false;
    }
    if (!children_) children_ = std::make_unique<std::set<IComponent*>>();
    children_->insert(child);
    return true;
}

void ComponentRuntimeData::removeNamedComponent(IComponent* child) {
    if (namedChildren_) namedChildren_->erase(child);
}

void ComponentRuntimeData::removeChildWithoutRelease(IComponent* child) {
    if (!children_ || children_->erase(child) == 0) return;
    removeNamedComponent(child);
}

bool ComponentRuntimeData::removeChild(IComponent* child) {
    if (!children_ || children_->erase(child) == 0) return false;
    removeNamedComponent(child);
    child->runtimeData().parent_ = nullptr;
    child->release();
    return true;
}

bool ComponentRuntimeData::removeChildByKeyword(const std::string& keyword) {
    IComponent* child = childAt(keyword);
    if (child == nullptr || !children_) return false;
    return removeChild(child);
}

// Children are taken one at a time, so a child released meanwhile by a sibling is not touched.
void ComponentRuntimeData::releaseChildren() {
    namedChildren_.reset();
    while (children_ && !children_->empty()) {
        IComponent* child = *children_->begin();
        children_->erase(children_->begin());
        child->runtimeData().parent_ = nullptr;
        child->release();
    }
    children_.reset();
}

bool ComponentRuntimeData::changeChildKeyword(IComponent* child, const std::string& keyword) {
    if (keyword.empty()) {
        removeNamedComponent(child);
        return true;
    }
    if (!namedChildren_) namedChildren_ = std::make_unique<NamedChildIndex>(keywordOfChild);
    if (!namedChildren_->insert(child, keyword)) return namedChildren_->find(keyword) == child;
    // A renamed child leaves its old entry (still found by the keyword it holds until the caller
    // gives it the new one); one without a keyword had none.
    if (!child->keyword().empty()) namedChildren_->erase(child);
    return true;
}

bool ComponentRuntimeData::connect(IComponentWrapper* observer) {
    if (observer == nullptr || component_ == nullptr) return false;
    if (!observers_) observers_ = std::make_unique<std::set<IComponentWrapper*>>();
    observers_->insert(observer);
    return true;
}

void ComponentRuntimeData::disconnect(IComponentWrapper* observer) {
    if (observers_) observers_->erase(observer);
}

EventSlot* ComponentRuntimeData::createEventSlot() {
    if (eventSlot_ == nullptr && component_ != nullptr) {
        if (auto create = componentServices().createEventSlot) eventSlot_ = create();
    }
    return eventSlot_;
}

bool ComponentRuntimeData::connectEventListener(const EventId& id, IComponent* listener,
                                                const char* slotName, bool option) {
    if (meta_ == nullptr) return false;
    const bool response = meta_->isResponseSignal(id.name());
    EventSlot* slot = createEventSlot();
    return slot != nullptr && slot->connectListener(id, listener, slotName, option, response);
}

void ComponentRuntimeData::disconnectEventListener(const EventId& id, IComponent* listener,
                                                   const char* slotName) {
    if (eventSlot_ == nullptr) return;
    if (slotName != nullptr) {
        eventSlot_->disconnectListener(id, listener, slotName);
    } else {
        eventSlot_->disconnectComponent(listener);
    }
}

void ComponentRuntimeData::disconnectEventListener(IComponent* listener) {
    if (eventSlot_ != nullptr) eventSlot_->disconnectComponent(listener);
}

bool ComponentRuntimeData::isSignalConnected(const EventId& id) {
    return eventSlot_ != nullptr && eventSlot_->isSignalConnected(id);
}

RESULT ComponentRuntimeData::sendEvent(const EventId& id, void** args) {
    if (eventSlot_ == nullptr) return RESULT_NO_LISTENER;
    return eventSlot_->dispatch(id, args);
}

}  // namespace kiv
