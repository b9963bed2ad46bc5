#pragma once
// The plug slots of a component class and the generic plug operations over them: slot names
// are listed without regard to ASCII case, installed and uninstalled by their exact names, and
// a component enters a slot only when it is of the slot's interface (checked by interface id
// and C++ type). The owner hears of every plug that comes or goes through its own hooks.

#include <string>
#include <vector>

#include "kiv/component/plugslots.h"

namespace kiv::pxlt {

// One slot as the generic operations see it.
class NamedSlot {
public:
    virtual const std::string& slotName() const = 0;
    virtual const char* interfaceId() const = 0;
    virtual IComponent* plugged() const = 0;
    // Whether the component is of the slot's interface.
    virtual bool accepts(IComponent* component) const = 0;
    virtual bool plugComponent(IComponent* component) = 0;
    virtual bool empty() = 0;

protected:
    ~NamedSlot() = default;
};

// A single slot of interface I (I names its id as kInterfaceId).
template <class I>
class TypedSlot final : public PlugSlotS<I>, public NamedSlot {
public:
    TypedSlot(const std::string& name, IComponent* owner) : PlugSlotS<I>(name, owner) {}

    const std::string& slotName() const override { return this->name(); }
    const char* interfaceId() const override { return I::kInterfaceId; }
    IComponent* plugged() const override { return this->component(); }
    bool accepts(IComponent* component) const override {
        return detail::viewAs<I>(component) != nullptr;
    }
    bool plugComponent(IComponent* component) override { return this->plug(component); }
    bool empty() override { return this->unplug(); }
};

// The slots of one component, in declaration order.
class NamedSlots {
public:
    explicit NamedSlots(std::vector<NamedSlot*> slots) : slots_(std::move(slots)) {}

    // Appends the slot's component (null when empty); false for an unknown name.
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const;
    // True when the named slot took the component.
    bool install(const std::string& name, IComponent* component);
    // A named slot is emptied for no component or one of its interface; an empty name empties
    // every slot whose interface the component answers, or every slot without a component.
    void uninstall(const std::string& name, IComponent* component);
    // Empties every slot in order: the owner hears of each filled one.
    void emptyAll();
    // The slot the component may hook into by that exact name, else null.
    NamedSlot* hooked(const std::string& name, IComponent* component) const;

private:
    NamedSlot* find(const std::string& name) const;

    std::vector<NamedSlot*> slots_;
};

}  // namespace kiv::pxlt
