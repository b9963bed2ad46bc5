#pragma once
// What a node of the script tree opens in the script editor: a section by request and member
// name (handlers, "custom", property accessors, services, the slots and delegates of drawing
// objects) or the event slot of an object's custom signal or notification. An object's node
// opens its first member that has code; category nodes open nothing.

#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

struct ScriptNodeSection {
    enum Target { kNothing, kSection, kEventSlot };
    Target target = kNothing;
    int request = 0;    // a section request of the document
    std::string name;   // the member's name; for an event slot the object's name
    std::string event;  // an event slot's signal or notification
};

ScriptNodeSection scriptNodeSection(const data::Record& node);

}  // namespace kiv::pxlt
