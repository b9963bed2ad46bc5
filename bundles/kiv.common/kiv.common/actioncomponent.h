/*
 * Puts one action handle behind a component interface, so that the typed methods and the
 * properties by name read and write the same state. A property call looks its name up with
 * findActionProperty and switches on the result; booleans pass through the virtual setFlag and
 * flag, where the checkable class adds its own two. Events run the other way: the handle's
 * callbacks send signals through the runtime data of the component that holds it. The handle
 * therefore points back at the component and its feature, which makes the order of construction
 * and destruction matter.
 */
#pragma once
// What the two action components share: one kiv::Action created with the component, the
// feature handle "kiv.common.feature.Action" bound to the component itself, the number that
// stands for the action handle, the state operations and the properties by name. Every run of
// the action is sent as "kiv.common.feature.signal.action.exec".

#include <string>

#include "kiv.common/features.h"
#include "kiv.common/interfaces.h"
#include "kiv/component/action.h"
#include "kiv/component/order.h"

namespace kiv::common {

// Each signal has a name and a key that go together into one EventId when it is sent, so change
// them as a pair.
constexpr const char* kExecSignal = "kiv.common.feature.signal.action.exec";
constexpr const char* kExecKey = "~ZCkiv.common.feature.Action";
constexpr const char* kCheckChangedSignal = "kiv.common.feature.signal.action.checkchanged";
constexpr const char* kCheckChangedKey = "!7";

// The component's action handle: runs and (for the checkable class) check changes made through
// other handles become signals of the component.
class ComponentAction : public Action {
public:
    // Only stores the pointers. It runs while the component is still being constructed, so it must
    // not call through `owner` here.
    ComponentAction(IComponent* owner, Feature* feature, bool signalsChecks)
        : owner_(owner), feature_(feature), signalsChecks_(signalsChecks) {}

    void onRun() override;
    void onCheckedChanged(bool checked) override;

private:
    // Neither pointer is owned. ActionComponent passes itself and its own feature_, which both
    // outlive this handle.
    IComponent* owner_;
    Feature* feature_;
    // False for the plain action, whose check changes then send nothing.
    bool signalsChecks_;
};

// Properties by name, matched ignoring case; the checkable class has the last two.
struct ActionProperty {
    // The order matters: findActionProperty treats everything from Checked on as belonging to the
    // checkable class, so a new property for both classes goes before Checked.
    enum Which { Id, Label, IconId, ToolTip, Enabled, Visible, Record, Handle, Checked, Checkable };
    const char* name;
    const char* key;  // the record key
    Which which;
};
// The property of that name, or null. "ActionHandle" is found only for reading.
const ActionProperty* findActionProperty(const std::string& name, bool checkable, bool forWrite);

// Implements IActionState, ownsAction, setActionFeature, runAction and the properties over
// Interface (IAction or ICheckableAction).
template <class Interface>
class ActionComponent : public Interface {
public:
    ActionComponent(MetaObject* meta, IComponent* parent, bool checkable)
        : action_(this, &feature_, checkable), checkable_(checkable) {
        // The action is created first and the feature bound before runtimeData().create() receives
        // the component, so both are in place while that call runs.
        action_.create(std::string(), std::wstring(), nullptr, std::string());
        feature_.bindTo(this);
        this->runtimeData().create(meta, this, parent, true);
        feature_.bindTo(this);  // now that the class is known
    }
    // Released in the destructor's body, while feature_ and action_ still exist; members are
    // destroyed after it.
    ~ActionComponent() override { this->runtimeData().release(); }

    RESULT setId(const std::string& id) override {
        action_.setId(id);
        return RESULT_OK;
    }
    RESULT id(std::string& out) override {
        out = action_.id();
        return RESULT_OK;
    }
    RESULT setLabel(const std::wstring& label) override {
        action_.setLabel(label);
        return RESULT_OK;
    }
    RESULT label(std::wstring& out) override {
        out = action_.label();
        return RESULT_OK;
    }
    RESULT setIconId(const std::string& iconId) override {
        action_.setIconId(iconId);
        return RESULT_OK;
    }
    RESULT iconId(std::string& out) override {
        out = action_.iconId();
        return RESULT_OK;
    }
    RESULT setToolTip(const std::wstring& toolTip) override {
        action_.setTooltip(toolTip);
        return RESULT_OK;
    }
    RESULT toolTip(std::wstring& out) override {
        out = action_.tooltip();
        return RESULT_OK;
    }
    RESULT setEnabled(bool enabled) override {
        action_.setEnabled(enabled);
        return RESULT_OK;
    }
    RESULT isEnabled(bool& out) override {
        out = action_.enabled();
        return RESULT_OK;
    }
    RESULT setVisible(bool visible) override {
        action_.setVisible(visible);
        return RESULT_OK;
    }
    RESULT isVisible(bool& out) override {
        out = action_.visible();
        return RESULT_OK;
    }
    RESULT setRecord(const data::Record& record) override {
        // An invalid record leaves the action's record as it was, and the call still answers
        // RESULT_OK.
        if (record.isValid()) action_.record().copyFrom(record, true);
        return RESULT_OK;
    }
    RESULT record(data::Record& out) override {
        // Emptied first, so that nothing the caller's record held before is mixed with the
        // action's items.
        out.clear();
        out.copyFrom(action_.const_record(), true);
        return RESULT_OK;
    }
    RESULT getActionHandle(unsigned long long& handle) override {
        handle = action_.handleId();
        return RESULT_OK;
    }
    // RESULT_NONE stands both for a feature without an action and for one with a different action.
    RESULT ownsAction(const Feature& feature) override {
        Action* other = actionOfFeature(feature);
        return other != nullptr && action_.is(other) ? RESULT_OK : RESULT_NONE;
    }
    RESULT setActionFeature(const Feature& feature) override {
        Action* other = actionOfFeature(feature);
        if (other == nullptr) return RESULT_NONE;
        // A feature of the action already held is not attached again but still counts as success.
        if (!action_.is(other)) action_.attach(other);
        return RESULT_OK;
    }
    RESULT runAction() override {
        action_.runAction();
        return RESULT_OK;
    }

    // Not an address: the component's action is reached through its number only.
    uint64_t owner() const override { return 0; }
    // The constructor has already created the action, so there is nothing to wait for.
    bool isReady() override { return true; }

    // Answers RESULT_NO_PROPERTY for a name that can't be written and RESULT_NONE when `values`
    // gives no value for the key; in both cases the action is untouched. For example, "label"
    // finds Label, whose own key is "_label", reads a wide string and ends in setLabel.
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override {
        const ActionProperty* property = findActionProperty(name, checkable_, true);
        if (property == nullptr) return RESULT_NO_PROPERTY;
        const std::string key = order.getItem(0, property->key);
        std::string text;
        std::wstring wide;
        bool flag = false;
        data::Record record;
        switch (property->which) {
            case ActionProperty::Id:
                return values.getValueByName(key, text) ? setId(text) : RESULT_NONE;
            case ActionProperty::IconId:
                return values.getValueByName(key, text) ? setIconId(text) : RESULT_NONE;
            case ActionProperty::Label:
                return values.getValueByName(key, wide) ? setLabel(wide) : RESULT_NONE;
            case ActionProperty::ToolTip:
                return values.getValueByName(key, wide) ? setToolTip(wide) : RESULT_NONE;
            case ActionProperty::Record:
                return values.getValueByName(key, record) ? setRecord(record) : RESULT_NONE;
            // The boolean properties. Handle can't arrive here, because the lookup for writing
            // answers null for it.
            default:
                if (!values.getValueByName(key, flag)) return RESULT_NONE;
                return setFlag(property->which, flag);
        }
    }

    // The value is stored under the property's own key, and that key is added to `order` so the
    // caller can find it. An unknown name leaves both `out` and `order` unchanged.
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override {
        const ActionProperty* property = findActionProperty(name, checkable_, false);
        if (property == nullptr) return RESULT_NO_PROPERTY;
        const std::string key = property->key;
        switch (property->which) {
            case ActionProperty::Id:
                out.setValueByName(key, action_.id());
                break;
            case ActionProperty::IconId:
                out.setValueByName(key, action_.iconId());
                break;
            case ActionProperty::Label:
                out.setValueByName(key, action_.label());
                break;
            case ActionProperty::ToolTip:
                out.setValueByName(key, action_.tooltip());
                break;
            // The braces are needed: without them the later cases would jump past the
            // initialisation of `copy`.
            case ActionProperty::Record: {
                data::Record copy;
                record(copy);
                out.setValueByName(key, copy);
                break;
            }
            case ActionProperty::Handle:
                // The cast stores the same type that getActionHandle gives.
                out.setValueByName(key, static_cast<unsigned long long>(action_.handleId()));
                break;
            default:
                out.setValueByName(key, flag(property->which));
                break;
        }
        order.addItem(key);
        return RESULT_OK;
    }

protected:
    // The boolean properties.
    virtual RESULT setFlag(ActionProperty::Which which, bool value) {
        // Whatever isn't Enabled is taken as Visible, so an override must handle its own
        // properties before passing the rest on.
        return which == ActionProperty::Enabled ? setEnabled(value) : setVisible(value);
    }
    virtual bool flag(ActionProperty::Which which) const {
        return which == ActionProperty::Enabled ? action_.enabled() : action_.visible();
    }

    // Must stay declared before action_, which is given its address: members are constructed in
    // this order and destroyed in reverse.
    feature::Action feature_;
    ComponentAction action_;
    // Says whether the component's class has the checked properties. It is fixed at construction
    // and isn't the action's own checkable state.
    bool checkable_;
};

}  // namespace kiv::common
