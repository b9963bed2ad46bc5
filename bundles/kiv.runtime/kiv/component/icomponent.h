#pragma once
// The base class of every component.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/componentruntimedata.h"
#include "kivcommon/api.h"

namespace kiv {

class MetaObject;
class Order;
class VariantIO;
namespace data {
class Record;
class Variant;
}  // namespace data

// A component: a class instance known to the framework through its runtime data. Procedure
// argument arrays (`void** args`): element 0 holds the argument count as a 64-bit integer,
// elements 1..n point at the argument values.
class KIV_API IComponent {
public:
    IComponent() = default;
    IComponent(const IComponent&) = delete;
    IComponent& operator=(const IComponent&) = delete;

    // Releases the runtime data.
    virtual ~IComponent();
    // True when the class has a procedure of that name.
    virtual bool supportKpc(const std::string& name) const;
    // Calls the class's procedure through the meta object.
    virtual RESULT kpc(const std::string& name, void** args);
    // True when this object's kpc is the one above (its class does not override it), so that a
    // procedure found in its meta object may be called directly. False where that cannot be told.
    bool kpcGoesToMetaObject();
    // Destroys the component unless its class is a singleton.
    virtual void release();
    virtual void onParentChanged() = 0;
    virtual uint64_t owner() const = 0;
    virtual IComponent* getPlug(const std::string& slotName) = 0;
    virtual bool getPlugs(const std::string& slotName, std::vector<IComponent*>& out) = 0;
    virtual bool installPlugToSlot(const std::string& slotName, IComponent* plug) = 0;
    virtual void uninstallPlugFromSlot(const std::string& slotName, IComponent* plug) = 0;
    virtual bool isReady() = 0;
    virtual RESULT onRunLater(const std::list<data::Variant>& items) = 0;
    // Calls a procedure by name with `count` typed arguments; a list shorter than the
    // procedure's method key is refused.
    virtual RESULT command(const std::string& name, VariantIO** args, int count);
    virtual RESULT write(data::Record& out) = 0;
    virtual RESULT read(const data::Record& in) = 0;
    // 17 for an unknown name.
    virtual RESULT setProperty(const std::string& name, const data::Record& value,
                               const Order& order) = 0;
    virtual RESULT getProperty(const std::string& name, data::Record& out, Order& order) = 0;
    virtual void onInstallPlug(const std::string& slotName, IComponent* plug) = 0;
    virtual void onUninstallPlug(const std::string& slotName, IComponent* plug) = 0;

    static const std::string& className();
    static IComponent* cast(IComponent* component) { return component; }

    uint64_t handle() const { return runtimeData_.handle(); }
    const std::string& keyword() const { return runtimeData_.keyword(); }
    bool setKeyword(const std::string& keyword) { return runtimeData_.setKeyword(keyword); }
    // This component when its class is of kind `id`, else null. An id text as it is: no string
    // is made of it when its answer is known.
    IComponent* as(std::string_view id);
    bool is(const IComponent* other) const { return this == other; }
    std::wstring absPath(const std::wstring& relative) const;
    IComponent* parent() { return runtimeData_.parent(); }
    const IComponent* const_parent() const { return runtimeData_.const_parent(); }
    RESULT setParent(IComponent* parent) { return runtimeData_.setParent(parent); }
    IComponent* childAt(const std::string& keyword) { return runtimeData_.childAt(keyword); }
    const IComponent* const_childAt(const std::string& keyword) const {
        return runtimeData_.const_childAt(keyword);
    }
    bool removeChild(const std::string& keyword) {
        return runtimeData_.removeChildByKeyword(keyword);
    }
    // The class's meta object; the nil meta object before creation.
    MetaObject& metaObject() const;
    ComponentRuntimeData& runtimeData() { return runtimeData_; }
    const ComponentRuntimeData& const_runtimeData() const { return runtimeData_; }

private:
    ComponentRuntimeData runtimeData_;
};

}  // namespace kiv
