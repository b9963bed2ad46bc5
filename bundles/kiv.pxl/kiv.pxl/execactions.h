#pragma once
// The designer's action components: each a "kiv.common.Action" whose exec signal reaches its
// listener's procedure "onActionExec".

#include <string>

#include "kiv/component/feature.h"
#include "kiv/component/icomponent.h"

namespace kiv::pxl {

// A new action under `parent` (none for a parentless one) with its id, label and icon; null
// when the action class is missing.
IComponent* createExecAction(IComponent* parent, const std::string& id, const std::wstring& label,
                             const std::string& icon, IComponent* listener);
// Connects the action's exec signal to the listener's "onActionExec".
void connectExecAction(IComponent* action, IComponent* listener);
// The index of the component the feature's action is among `actions`, or -1.
int indexOfAction(IComponent* const* actions, int count, const Feature& action);

}  // namespace kiv::pxl
