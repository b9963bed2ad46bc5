#pragma once
// The typed proxy base: holds a component through its counted weak reference.

#include <cstdint>
#include <string>

#include "kiv/base/result.h"
#include "kivcommon/api.h"

namespace kiv {

class ComponentRuntimeData;
class ComponentWeakRef;
class IComponent;
class MetaObject;
class Order;
namespace data {
class Record;
}  // namespace data

// A proxy on one component. A proxy owns a top-level component: letting go of a component
// without a parent releases it. Interface proxies of the bundles override `support`.
class KIV_API Component {
public:
    Component() = default;
    // Bound to `component` when it is not null (without asking `support`).
    Component(IComponent* component);  // NOLINT(google-explicit-constructor)
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Component& operator=(IComponent* component) {
        ____attach(component);
        return *this;
    }
    // Lets go of the current component, then binds `component` when `support` accepts it.
    bool ____attach(const IComponent* component);
    // Lets go of the component; with `release`, releases it when it is alive and parentless.
    void ____detach(bool release);
    // Lets go of the component and releases it when it is alive.
    void release();

    bool isValid() const { return component() != nullptr; }
    IComponent* component() const;
    const IComponent* const_component() const { return component(); }
    operator IComponent*() const { return component(); }  // NOLINT(google-explicit-constructor)

    const std::string& keyword() const;
    IComponent* as(const std::string& id) const;
    IComponent* parent() const;
    const IComponent* const_parent() const { return parent(); }
    void setParent(IComponent* parent);
    uint64_t owner() const;
    std::wstring absPath(const std::wstring& relative) const;
    IComponent* getPlug(const std::string& slotName) const;
    IComponent* childAt(const std::string& keyword) const;
    const IComponent* const_childAt(const std::string& keyword) const { return childAt(keyword); }
    bool removeChild(const std::string& keyword);
    bool installPlugToSlot(const std::string& slotName, IComponent* plug);
    void uninstallPlugFromSlot(const std::string& slotName, IComponent* plug);
    bool isReady() const;
    RESULT write(data::Record& out);
    RESULT read(const data::Record& in);
    RESULT setProperty(const std::string& name, const data::Record& value, const Order& order);
    RESULT getProperty(const std::string& name, data::Record& out, Order& order);
    MetaObject& metaObject() const;
    ComponentRuntimeData& runtimeData() const;
    const ComponentRuntimeData& const_runtimeData() const { return runtimeData(); }

protected:
    // Whether the proxy accepts the component; the base accepts any component.
    virtual bool support(const IComponent* component) const;

private:
    void letGo(bool releaseParentless);

    ComponentWeakRef* ref_ = nullptr;
};

}  // namespace kiv
