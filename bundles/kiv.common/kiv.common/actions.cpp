/*
 * Sends the action's events as component signals, looks properties up by name and adds the checked
 * state to the shared component. The callbacks at the top are called by the action handle and pass
 * their arguments on through the owner. The checkable class overrides setFlag and flag, so the
 * inherited setProperty and getProperty reach its two extra properties without code of their own.
 */
#include "kiv.common/actions.h"

#include <cstdint>

#include "kiv/base/textutils.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"

namespace kiv::common {

void ComponentAction::onRun() {
    if (owner_ == nullptr) return;
    // The first slot holds the count of the arguments after it, here one: the pointer to the
    // component's feature.
    void* args[] = {ProcArgs::countSlot(1), feature_};
    owner_->runtimeData().sendEvent(EventId(kExecSignal, kExecKey), args);
}

void ComponentAction::onCheckedChanged(bool checked) {
    if (owner_ == nullptr || !signalsChecks_) return;
    // Points at this function's own parameter, so the address is valid only until the function
    // returns.
    void* args[] = {ProcArgs::countSlot(1), &checked};
    owner_->runtimeData().sendEvent(EventId(kCheckChangedSignal, kCheckChangedKey), args);
}

const ActionProperty* findActionProperty(const std::string& name, bool checkable, bool forWrite) {
    // Static, so the returned pointers stay valid after the call and nobody has to free them.
    static const ActionProperty kProperties[] = {
        {"Id", "_id", ActionProperty::Id},
        {"Label", "_label", ActionProperty::Label},
        {"IconId", "_iconId", ActionProperty::IconId},
        {"ToolTip", "_tooltip", ActionProperty::ToolTip},
        {"Enabled", "_enabled", ActionProperty::Enabled},
        {"Visiable", "_visiable", ActionProperty::Visible},
        {"Record", "_record", ActionProperty::Record},
        {"ActionHandle", "_handle", ActionProperty::Handle},
        {"Checked", "_checked", ActionProperty::Checked},
        {"Checkable", "_checkable", ActionProperty::Checkable},
    };
    for (const ActionProperty& property : kProperties) {
        if (!equalsIgnoringCase(name, property.name)) continue;
        if (property.which == ActionProperty::Handle && forWrite) return nullptr;
        // "checked" asked of a plain action matches its entry but answers null here, just as an
        // unknown name does.
        if (property.which >= ActionProperty::Checked && !checkable) return nullptr;
        return &property;
    }
    return nullptr;
}

RESULT CheckableActionImpl::setChecked(bool checked) {
    action_.setChecked(checked);
    return RESULT_OK;
}

RESULT CheckableActionImpl::isChecked(bool& out) {
    out = action_.checked();
    return RESULT_OK;
}

RESULT CheckableActionImpl::setCheckable(bool checkable) {
    // Changes the action's state, not checkable_, so "Checked" and "Checkable" are still found
    // after setCheckable(false).
    action_.setCheckable(checkable);
    return RESULT_OK;
}

RESULT CheckableActionImpl::isCheckable(bool& out) {
    out = action_.checkable();
    return RESULT_OK;
}

RESULT CheckableActionImpl::setActionFeature(const Feature& feature) {
    // Unlike the base, an invalid feature changes action_ before RESULT_NONE is returned. A valid
    // feature without an action gets the same answer from the base, but with action_ left alone.
    if (!feature.isValid()) {
        action_.attach(nullptr);
        return RESULT_NONE;
    }
    return ActionComponent::setActionFeature(feature);
}

RESULT CheckableActionImpl::setFlag(ActionProperty::Which which, bool value) {
    switch (which) {
        case ActionProperty::Checked:
            return setChecked(value);
        case ActionProperty::Checkable:
            return setCheckable(value);
        default:
            // The qualified name calls the base version directly; a plain setFlag would call this
            // override again without end.
            return ActionComponent::setFlag(which, value);
    }
}

bool CheckableActionImpl::flag(ActionProperty::Which which) const {
    switch (which) {
        case ActionProperty::Checked:
            // Read from action_ directly, since isChecked isn't const and can't be called here.
            return action_.checked();
        case ActionProperty::Checkable:
            return action_.checkable();
        default:
            return ActionComponent::flag(which);
    }
}

}  // namespace kiv::common
