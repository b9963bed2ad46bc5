#pragma once
// The designer's action components: each a "kiv.common.Action" whose exec signal reaches its
// listener's procedure "onActionExec".

#include <map>
#include <string>

#include "kiv/component/feature.h"
#include "kiv/component/icomponent.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxl {

// A new action under `parent` (none for a parentless one) with its id, label and icon; null
// when the action class is missing.
IComponent* createExecAction(IComponent* parent, const std::string& id, const std::wstring& label,
                             const std::string& icon, IComponent* listener);
// Connects the action's exec signal to the listener's "onActionExec".
void connectExecAction(IComponent* action, IComponent* listener);
// The index of the component the feature's action is among `actions`, or -1.
int indexOfAction(IComponent* const* actions, int count, const Feature& action);
// A parentless action for a listed entry: a new GUID as its id (written to `id`), the entry's
// "name" as its label and a copy of the entry as its record; null when the class is missing.
IComponent* createEntryAction(const data::Record& entry, IComponent* listener, std::string& id);
// Hands the action's runtime action to the perspective, owned by `owner`.
void addPerspectiveAction(IComponent* perspective, IComponent* action, IComponent* owner);
// Releases every action of the map and empties it.
void releaseActions(std::map<std::string, IComponent*>& actions);

}  // namespace kiv::pxl
