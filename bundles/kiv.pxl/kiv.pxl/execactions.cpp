#include "kiv.pxl/execactions.h"

#include "kiv.pxl/procedurecall.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"

namespace kiv::pxl {

namespace {

constexpr const char* kActionClass = "kiv.common.Action";
constexpr const char* kActionExecSignal = "kiv.common.feature.signal.action.exec";
constexpr const char* kActionExecKey = "~ZCkiv.common.feature.Action";

}  // namespace

IComponent* createExecAction(IComponent* parent, const std::string& id, const std::wstring& label,
                             const std::string& icon, IComponent* listener) {
    IComponent* action = createComponent(std::string(kActionClass), parent);
    if (action == nullptr) return nullptr;
    std::string actionId = id;
    std::wstring actionLabel = label;
    std::string actionIcon = icon;
    callProcedure(action, "setId", actionId);
    callProcedure(action, "setLabel", actionLabel);
    callProcedure(action, "setIconId", actionIcon);
    connectExecAction(action, listener);
    return action;
}

void connectExecAction(IComponent* action, IComponent* listener) {
    connectSignal(action, EventId(kActionExecSignal, kActionExecKey), listener, "onActionExec",
                  false);
}

int indexOfAction(IComponent* const* actions, int count, const Feature& action) {
    for (int i = 0; i < count; ++i) {
        Feature feature = action;
        if (actions[i] != nullptr && callProcedure(actions[i], "isAction", feature) == RESULT_OK) {
            return i;
        }
    }
    return -1;
}

}  // namespace kiv::pxl
