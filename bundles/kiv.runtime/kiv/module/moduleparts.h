#pragma once
// The builders of a module's scene nodes and of the plug slots that its interface features
// declare.

#include <string>

namespace kiv {
class IComponent;
namespace data {
class Record;
}  // namespace data
}  // namespace kiv

namespace newmodule {

class ModuleComponent;

// Adds the UI node (and, recursively, its child nodes) to the scene view; a node whose path
// holds '-' embeds the scene of the sub-module named by the last segment before the '-'.
// False after a log line.
bool createUiNode(ModuleComponent& module, kiv::IComponent* view, const kiv::data::Record& node,
                  const std::string& parentPath);

// Declares the module plug slot as the first interface feature that lists it declares it;
// false after a log line when a feature has no definition or none declares the slot.
bool addPlugSlotFromFeatures(ModuleComponent& module, const std::string& slot,
                             const kiv::data::Record& features);

}  // namespace newmodule
