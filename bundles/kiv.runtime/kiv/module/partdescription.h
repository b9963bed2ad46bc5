#pragma once
// What describes a part to the signal, slot and plug mappings: the class of its component or
// class id, else the definition of its feature type.

#include <string>

namespace kiv {
class EventId;
class FeatureDefine;
class MetaObject;
}  // namespace kiv

namespace newmodule {

class Part;

struct PartDescription {
    const kiv::MetaObject* meta = nullptr;       // the class description, when there is one
    const kiv::FeatureDefine* define = nullptr;  // else the feature definition, when found
    bool isFeature = false;                      // no class, a feature type: `define` decides
};

// The class of the live component, else the class the class id names; without one, a part with
// a feature type is described by its feature definition (loaded on demand).
PartDescription describePart(const Part& part);

// The event that the part's slot handles. Without any description, true with `id` unchanged;
// a feature part whose definition or slot is missing logs and answers false.
bool partSlotEventId(const Part& part, const std::string& slot, kiv::EventId& id);

}  // namespace newmodule
