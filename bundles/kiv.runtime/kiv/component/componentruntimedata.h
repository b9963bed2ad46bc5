#pragma once
// What the framework keeps about every live component: class, parent and children, keyword,
// release observers, signal table, weak reference and handle.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "kiv/base/result.h"
#include "kiv/component/namedchildindex.h"
#include "kivcommon/api.h"

namespace kiv {

class ComponentWeakRef;
class EventId;
class EventSlot;
class IComponent;
class IComponentWrapper;
class MetaObject;

// The framework state of one component, held by value in kiv::IComponent. Not locked: a
// component is used from the thread that owns it; only the mask bits are set from any thread.
class KIV_API ComponentRuntimeData {
public:
    // Mask bits.
    static constexpr int kManagedBit = 0;      // registered with the component manager
    static constexpr int kRunLaterBit = 1;     // the run-later manager holds items for it
    static constexpr int kModuleReadyBit = 2;  // a module component finished its setup
    static constexpr int kCreatedBit = 3;      // the bundle manager finished its creation

    ComponentRuntimeData() = default;
    ~ComponentRuntimeData();
    ComponentRuntimeData(const ComponentRuntimeData&) = delete;
    ComponentRuntimeData& operator=(const ComponentRuntimeData&) = delete;

    // The shared empty runtime data of unbound proxies; never changed.
    static ComponentRuntimeData& nil();

    // Binds the runtime data once, right after the component was constructed. Nothing happens
    // when `meta` is null.
    void create(MetaObject* meta, IComponent* component, IComponent* parent, bool managed);
    // Tears the framework state down; also run by the component's base destructor. A second
    // call does nothing.
    void release();
    // Called just before the component object is deleted: hands queued run-later work over and
    // tears down everything others could still reach (observers, signal table, weak reference,
    // registration) while the object is still whole. From then on no child is found by its
    // keyword, so that the children the object lets go in its destructor take no entry out.
    void prepareToRelease();

    ComponentWeakRef* weakRef();

    bool mask(int bit) const { return (mask_.load() >> bit) & 1u; }
    // Sets or clears one bit atomically; returns whether it was set before.
    bool setMask(int bit, bool on);
    uint64_t handle() const { return handle_; }
    const std::string& keyword() const { return keyword_; }
    bool isSingleton() const;
    bool isValid() const { return meta_ != nullptr; }
    MetaObject* metaObject() const { return meta_; }
    IComponent* component() const { return component_; }
    IComponent* parent() { return parent_; }
    const IComponent* const_parent() const { return parent_; }

    bool setKeyword(const std::string& keyword);
    // A free keyword under this (parent's) runtime data made from `wanted`: its stem without
    // trailing digits followed by 1, 2, ...
    bool recommendNewKeyword(const std::string& wanted, std::string& out) const;

    RESULT setParent(IComponent* parent);
    IComponent* childAt(const std::string& keyword);
    const IComponent* const_childAt(const std::string& keyword) const;
    bool removeChildByKeyword(const std::string& keyword);
    void releaseChildren();
    // Number of children.
    int childCount() const;

    // Release observers.
    bool connect(IComponentWrapper* observer);
    void disconnect(IComponentWrapper* observer);

    // Signal connections of this component.
    bool connectEventListener(const EventId& id, IComponent* listener, const char* slotName,
                              bool option);
    void disconnectEventListener(const EventId& id, IComponent* listener, const char* slotName);
    void disconnectEventListener(IComponent* listener);
    bool isSignalConnected(const EventId& id);
    RESULT sendEvent(const EventId& id, void** args);
    EventSlot* eventSlot() const { return eventSlot_; }
    // The signal table, created on first use; null without a table factory.
    EventSlot* createEventSlot();

private:
    bool addChild(IComponent* child);
    bool removeChild(IComponent* child);
    void removeChildWithoutRelease(IComponent* child);
    void removeNamedComponent(IComponent* child);
    // Files the child under the keyword it is about to take; false when another holds it.
    bool changeChildKeyword(IComponent* child, const std::string& keyword);
    void tearDown();
    void detachNotifySlots();
    void releaseEventSlot();
    void tellObservers();

    std::unique_ptr<std::set<IComponentWrapper*>> observers_;
    std::unique_ptr<std::set<IComponent*>> children_;
    // Hashed: a parent of thousands of named children files and drops each without a walk of
    // string compares or a heap block; nothing reads them in order.
    std::unique_ptr<NamedChildIndex> namedChildren_;
    EventSlot* eventSlot_ = nullptr;
    IComponent* parent_ = nullptr;
    IComponent* component_ = nullptr;
    MetaObject* meta_ = nullptr;
    ComponentWeakRef* weakRef_ = nullptr;
    uint64_t handle_ = 0;
    std::string keyword_;
    std::atomic<uint8_t> mask_{0};
    bool notifyDetached_ = false;
};

}  // namespace kiv
