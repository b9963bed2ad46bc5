#pragma once
// One inner part of a module: an inner component, a feature placeholder, a sub-module, the scene
// view, a UI node, or the module itself.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"
#include "kivcommon/api.h"

namespace kiv {
class IComponent;
}  // namespace kiv

namespace newmodule {

class Part;

// A part calls connect right after a component was bound to it and disconnect right before it
// lets go of one; implementations read the current components of the parts they store.
class KIV_API Connector {
public:
    virtual ~Connector() = default;
    virtual void connect(Part&) {}
    virtual void disconnect(Part&) {}
};

// A part holds a weak reference to its component (which it releases when it owns it), the
// properties waiting for a component, and the connectors that touch it. The module owns the
// connectors; the part only lists them with the name each uses on this part.
class KIV_API Part {
public:
    // Flag bits.
    static constexpr uint32_t kNotOwned = 0x01;       // the part never releases its component
    static constexpr uint32_t kReference = 0x04;      // plugged in through a module plug slot
    static constexpr uint32_t kEmbeddedScene = 0x08;  // a sub-module's scene inside the view
    static constexpr uint32_t kUiNode = 0x10;
    static constexpr uint32_t kBuilt = 0x20;           // built by the assembly as a component
    static constexpr uint32_t kFeature = 0x40;         // described by its feature definition
    static constexpr uint32_t kModule = 0x80;          // a module (a sub-module or the module)
    static constexpr uint32_t kCustomFeature = 0x100;  // its component is set by the resets

    using ConnectorEntry = std::pair<std::string, Connector*>;

    explicit Part(kiv::IComponent* component = nullptr);
    ~Part();
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    bool has(uint32_t flag) const { return (flags & flag) != 0; }
    // The live component, or null.
    kiv::IComponent* component() const { return component_.get(); }

    void addConnector(const std::string& name, Connector* connector);
    const std::vector<ConnectorEntry>& connectors() const { return connectors_; }
    // Binds the component (a different live one is cleared first; the same one changes
    // nothing); with one, a custom feature applies its stored properties first, then every
    // connector of the list is connected, in order.
    void setComponent(kiv::IComponent* component);
    // While a live component is held: disconnects every connector, in order, then lets go of it.
    void clearComponent();
    // Forgets the connector list and releases the component when the part owns it.
    void dispose();
    // Forgets the connector list only.
    void forgetConnectors() { connectors_.clear(); }
    // Applies a properties record to the component (one setProperty per child), or stores it
    // while the part has no component.
    bool applyProperties(const kiv::data::Record& properties);
    const kiv::data::Record& storedProperties() const { return stored_; }

    std::string name;
    std::string componentId;
    std::string featureType;
    std::string classId;
    uint32_t flags = 0;

private:
    kiv::ComponentWeakHandle component_;
    kiv::data::Record stored_;
    std::vector<ConnectorEntry> connectors_;
};

}  // namespace newmodule
