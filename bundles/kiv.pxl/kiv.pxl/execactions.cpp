/*
 * Creates action components, wires their exec signal to a listener's "onActionExec", and later
 * finds, hands over or releases them. An action is configured by procedure name and connected
 * last. When the signal arrives, indexOfAction() can tell which action of an array it came from.
 * Actions from createEntryAction() have no parent; releaseActions() releases a whole map of
 * actions.
 */
#include "kiv.pxl/execactions.h"

#include "kiv.pxl/procedurecall.h"
#include "kiv.workbench/iperspective.h"
#include "kiv/base/sysutils.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"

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
    // Connected only after id, label and icon are set, so the listener hears from a fully
    // configured action.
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
        // Each action is asked whether the feature is its own, and RESULT_OK means yes. Null slots
        // are skipped but still counted: in {null, A, B} a match on B gives 2, so the result can
        // index the caller's array directly.
        if (actions[i] != nullptr && callProcedure(actions[i], "isAction", feature) == RESULT_OK) {
            return i;
        }
    }
    return -1;
}

IComponent* createEntryAction(const data::Record& entry, IComponent* listener, std::string& id) {
    std::wstring name;
    entry.getValueByName("name", name);
    // A new id is made on each call, so two actions for the same entry still differ. The caller
    // receives it even when no action could be created.
    id = generateGuid();
    IComponent* action = createExecAction(nullptr, id, name, std::string(), listener);
    if (action == nullptr) return nullptr;
    // The entry is const, so the action is given a copy of it to carry.
    data::Record copy;
    copy.copyFrom(entry);
    callProcedure(action, "setRecord", copy);
    return action;
}

void addPerspectiveAction(IComponent* perspective, IComponent* action, IComponent* owner) {
    auto* typed = workbench::IPerspective::cast(perspective);
    Action* handle = actionOfFeature(Feature("kiv.common.feature.Action", action));
    // Nothing is added when the perspective lacks the interface or the component yields no action
    // handle.
    if (typed != nullptr && handle != nullptr) typed->addAction(handle, owner);
}

void releaseActions(std::map<std::string, IComponent*>& actions) {
    for (auto& [id, action] : actions) {
        if (action != nullptr) action->release();
    }
    // The pointers must not be used after their release, so the map is emptied with them; a second
    // call then does nothing.
    actions.clear();
}

}  // namespace kiv::pxl
