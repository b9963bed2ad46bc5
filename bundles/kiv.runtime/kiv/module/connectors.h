#pragma once
// The connectors of a module: what ties the module's own interface to its inner parts
// (interface connectors) and the inner parts to each other (inside connectors).

#include <string>
#include <vector>

#include "kiv/component/eventid.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/module/part.h"
#include "kivcommon/api.h"

namespace kiv {
class IComponent;
}  // namespace kiv

namespace newmodule {

// A module member mapped onto the member `innerName` of one part.
class PartConnector : public Connector {
public:
    PartConnector(Part* part, const std::string& innerName) : part(part), innerName(innerName) {}
    // The live component of the part, or null.
    kiv::IComponent* component() const;

    Part* const part;
    const std::string innerName;
};

// A module property onto a property of one part.
class InterfacePropertyConnector : public PartConnector {
public:
    using PartConnector::PartConnector;
};

// A module procedure onto a procedure of one part.
class InterfaceServiceConnector : public PartConnector {
public:
    using PartConnector::PartConnector;
};

// A module plug onto a plug of one part, or onto the part's component itself (empty name).
class InterfacePlugConnector : public PartConnector {
public:
    using PartConnector::PartConnector;
};

// A module plug slot onto a plug slot of one part, or onto the part itself (empty name).
class InterfacePlugSlotConnector : public PartConnector {
public:
    using PartConnector::PartConnector;
};

// A module signal onto the signal of one part that carries `id`. Connections requested on the
// module are kept here and made on the part's current component: at once when it has one, and
// again whenever a component is bound; they leave a component that is let go.
class InterfaceSignalConnector : public PartConnector {
public:
    InterfaceSignalConnector(Part* part, const std::string& innerName, const kiv::EventId& id)
        : PartConnector(part, innerName), id(id) {}

    void connect(Part&) override;
    void disconnect(Part&) override;

    // Keeps the listener's slot and connects it when the part has a component.
    void addListener(kiv::IComponent* listener, const char* slot);
    // Forgets the listener's slot (every slot for a null one) and disconnects it.
    void removeListener(kiv::IComponent* listener, const char* slot);

    const kiv::EventId id;

private:
    struct Listener {
        kiv::ComponentWeakHandle component;
        std::string slot;
    };
    // Drops the entries of listeners that are gone.
    void prune();

    std::vector<Listener> listeners_;
};

// A module signal slot onto the slots of one or more parts.
class InterfaceSignalSlotConnector : public Connector {
public:
    struct Target {
        Part* part;
        std::string slot;
    };
    explicit InterfaceSignalSlotConnector(const kiv::EventId& id) : id(id) {}

    const kiv::EventId id;
    std::vector<Target> targets;
};

// The plug of one part (the part's component itself for an empty plug name) installed into the
// plug slot of another.
class InsidePlugConnector : public Connector {
public:
    InsidePlugConnector(Part* source, const std::string& plug, Part* target,
                        const std::string& slot)
        : source(source), plug(plug), target(target), slot(slot) {}

    void connect(Part&) override;
    void disconnect(Part&) override;

    Part* const source;
    const std::string plug;
    Part* const target;
    const std::string slot;

private:
    kiv::IComponent* sourcePlug() const;
};

// A signal of one part connected to a slot of another.
class InsideSignalConnector : public Connector {
public:
    InsideSignalConnector(const kiv::EventId& id, Part* source, const std::string& sourceName,
                          Part* target, const std::string& slot, bool post)
        : id(id), source(source), sourceName(sourceName), target(target), slot(slot), post(post) {}

    void connect(Part&) override;
    void disconnect(Part&) override;

    const kiv::EventId id;
    Part* const source;
    const std::string sourceName;
    Part* const target;
    const std::string slot;
    const bool post;
};

}  // namespace newmodule
