#pragma once
// The base of per-component data objects of the bundles.

namespace kiv {

class IComponent;

// Data that belongs to one component.
class ComponentData {
public:
    explicit ComponentData(IComponent* component) : component_(component) {}
    ComponentData(const ComponentData&) = default;
    ComponentData& operator=(const ComponentData&) = default;
    virtual ~ComponentData() = default;

    // Deletes this object.
    void release() { delete this; }
    IComponent* component() { return component_; }
    const IComponent* const_component() const { return component_; }
    bool is(const IComponent* component) const { return component_ == component; }

private:
    IComponent* component_;
};

}  // namespace kiv
