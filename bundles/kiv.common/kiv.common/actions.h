#pragma once
// The action components "kiv.common.Action" and "kiv.common.CheckableAction".

#include "kiv.common/actioncomponent.h"

namespace kiv::common {

class ActionImpl : public ActionComponent<IAction> {
public:
    ActionImpl(MetaObject* meta, IComponent* parent) : ActionComponent(meta, parent, false) {}
};

// Also sends "kiv.common.feature.signal.action.checkchanged" when the checked state changes
// through another handle of its action (a widget showing it), never for its own changes.
class CheckableActionImpl : public ActionComponent<ICheckableAction> {
public:
    CheckableActionImpl(MetaObject* meta, IComponent* parent)
        : ActionComponent(meta, parent, true) {}

    RESULT setChecked(bool checked) override;
    RESULT isChecked(bool& out) override;
    RESULT setCheckable(bool checkable) override;
    RESULT isCheckable(bool& out) override;
    RESULT setActionFeature(const Feature& feature) override;

protected:
    RESULT setFlag(ActionProperty::Which which, bool value) override;
    bool flag(ActionProperty::Which which) const override;
};

}  // namespace kiv::common
