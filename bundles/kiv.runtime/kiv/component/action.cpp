#include "kiv/component/action.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/feature.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv {

namespace {

// A new counted hold on the component's weak reference.
ComponentWeakRef* holdComponent(IComponent* component) {
    ComponentWeakRef* ref = component->runtimeData().weakRef();
    if (ref != nullptr) ref->incRef();
    return ref;
}

void dropHold(ComponentWeakRef*& ref) {
    if (ref != nullptr) ref->decRef();
    ref = nullptr;
}

IComponent* aliveComponent(const ComponentWeakRef* ref) {
    return ref != nullptr ? ref->component() : nullptr;
}

// Every handle alive in the process, by number and by address. Never destroyed: handles of
// static objects may go after the other statics.
class LiveActions {
public:
    static LiveActions& instance() {
        static LiveActions* live = new LiveActions();
        return *live;
    }
    // The handle's new number.
    uint64_t enter(Action* action) {
        std::lock_guard<std::mutex> hold(mutex_);
        const uint64_t number = ++last_;
        byNumber_.emplace(number, action);
        byAddress_.emplace(action, number);
        return number;
    }
    void leave(const Action* action, uint64_t number) {
        std::lock_guard<std::mutex> hold(mutex_);
        byNumber_.erase(number);
        byAddress_.erase(action);
    }
    bool contains(const Action* action) const {
        std::lock_guard<std::mutex> hold(mutex_);
        return byAddress_.count(action) != 0;
    }
    Action* find(uint64_t number) const {
        std::lock_guard<std::mutex> hold(mutex_);
        auto found = byNumber_.find(number);
        return found != byNumber_.end() ? found->second : nullptr;
    }

private:
    mutable std::mutex mutex_;
    uint64_t last_ = 0;
    std::unordered_map<uint64_t, Action*> byNumber_;
    std::unordered_map<const Action*, uint64_t> byAddress_;
};

}  // namespace

Action::Action() : handleId_(LiveActions::instance().enter(this)) {}

Action::Action(const Action& other) : handleId_(LiveActions::instance().enter(this)) {
    attachTo(other.core_);
}

Action::Action(const Action* other) : handleId_(LiveActions::instance().enter(this)) {
    if (other != nullptr) attachTo(other->core_);
}

bool Action::isLive(const Action* action) {
    return action != nullptr && LiveActions::instance().contains(action);
}

Action* findActionHandle(uint64_t handleId) {
    return handleId != 0 ? LiveActions::instance().find(handleId) : nullptr;
}

Action* actionOfFeature(const Feature& feature) {
    Feature caller(feature);
    if (caller.component() == nullptr) return nullptr;
    unsigned long long handleId = 0;
    void* args[] = {ProcArgs::countSlot(1), &handleId};
    if (caller.kpc("getActionHandle", args) != RESULT_OK) return nullptr;
    return findActionHandle(handleId);
}

Action& Action::operator=(const Action& other) {
    attach(&other);
    return *this;
}

Action::~Action() {
    destroy();
    LiveActions::instance().leave(this, handleId_);
}

void Action::attach(const Action* other) {
    if (other == this) return;
    destroy();
    if (other != nullptr) attachTo(other->core_);
}

void Action::attachTo(ActionCoreObject* core) {
    if (core == nullptr) return;
    core_ = core;
    if (core->creator != this && core->attached.insert(this).second) onAttached();
}

bool Action::create(const std::string& id, const std::wstring& label, IComponent* owner,
                    const std::string& methodName) {
    destroy();
    auto* core = new ActionCoreObject();
    core->id = id;
    core->creator = this;
    if (owner != nullptr && !methodName.empty()) {
        core->owner = holdComponent(owner);
        core->methodName = methodName;
    }
    core->label = label;
    core_ = core;
    return true;
}

void Action::destroy() {
    ActionCoreObject* core = core_;
    if (core == nullptr) return;
    core_ = nullptr;
    if (core->creator != this) {
        core->attached.erase(this);
        return;
    }
    const std::vector<Action*> attached(core->attached.begin(), core->attached.end());
    for (Action* handle : attached) handle->core_ = nullptr;
    core->attached.clear();
    for (Action* handle : attached) handle->onDestroy();
    dropHold(core->owner);
    if (IComponent* component = aliveComponent(core->componentRef)) component->release();
    dropHold(core->componentRef);
    delete core->data;
    delete core;
}

bool Action::is(const Action* other) const {
    return other != nullptr && other->core_ == core_;
}

const std::string& Action::id() const {
    return core_ ? core_->id : nil_string();
}
const std::wstring& Action::label() const {
    return core_ ? core_->label : nil_wstring();
}
const std::string& Action::iconId() const {
    return core_ ? core_->iconId : nil_string();
}
const std::wstring& Action::tooltip() const {
    return core_ ? core_->tooltip : nil_wstring();
}
bool Action::enabled() const {
    return core_ && core_->enabled;
}
bool Action::checked() const {
    return core_ && core_->checked;
}
bool Action::checkable() const {
    return core_ && core_->checkable;
}
bool Action::visible() const {
    return core_ && core_->visible;
}

// Calls `notify` on every attached handle but this one, in set order, then on the creator
// unless this is the creator. A handle that left meanwhile is skipped.
template <typename Notify>
void Action::tellOthers(Notify notify) {
    ActionCoreObject* core = core_;
    const std::vector<Action*> attached(core->attached.begin(), core->attached.end());
    Action* creator = core->creator;
    for (Action* handle : attached) {
        if (handle != this && handle->core_ == core) notify(handle);
    }
    if (creator != this && creator != nullptr && creator->core_ == core) notify(creator);
}

// Offers `notify` to the attached handles in set order until one handles it, then to the
// creator when none did. True when someone handled it.
template <typename Notify>
bool Action::offerUntilHandled(Notify notify) {
    ActionCoreObject* core = core_;
    const std::vector<Action*> attached(core->attached.begin(), core->attached.end());
    for (Action* handle : attached) {
        if (handle->core_ != core) continue;
        bool handled = false;
        notify(handle, handled);
        if (handled) return true;
    }
    bool handled = false;
    if (core->creator != nullptr) notify(core->creator, handled);
    return handled;
}

void Action::setId(const std::string& id) {
    if (core_) core_->id = id;
}

void Action::setLabel(const std::wstring& label) {
    if (!core_ || core_->label == label) return;
    core_->label = label;
    tellOthers([&label](Action* a) { a->onLabelChanged(label); });
}

void Action::setIconId(const std::string& iconId) {
    if (!core_ || core_->iconId == iconId) return;
    core_->iconId = iconId;
    tellOthers([&iconId](Action* a) { a->onIconIdChanged(iconId); });
}

void Action::setTooltip(const std::wstring& tooltip) {
    if (!core_ || core_->tooltip == tooltip) return;
    core_->tooltip = tooltip;
    tellOthers([&tooltip](Action* a) { a->onTooltipChanged(tooltip); });
}

void Action::setEnabled(bool enabled) {
    if (!core_ || core_->enabled == enabled) return;
    core_->enabled = enabled;
    tellOthers([enabled](Action* a) { a->onEnabledChanged(enabled); });
}

void Action::setChecked(bool checked) {
    if (!core_ || core_->checked == checked) return;
    core_->checked = checked;
    tellOthers([checked](Action* a) { a->onCheckedChanged(checked); });
}

void Action::setCheckable(bool checkable) {
    if (!core_ || core_->checkable == checkable) return;
    core_->checkable = checkable;
    tellOthers([checkable](Action* a) { a->onCheckableChanged(checkable); });
}

void Action::setVisible(bool visible) {
    if (!core_ || core_->visible == visible) return;
    core_->visible = visible;
    tellOthers([visible](Action* a) { a->onVisibleChanged(visible); });
}

void Action::start() {
    if (core_) tellOthers([](Action* a) { a->onStart(); });
}

RESULT Action::runAction() {
    ActionCoreObject* core = core_;
    if (core == nullptr) return RESULT_NONE;
    const std::vector<Action*> attached(core->attached.begin(), core->attached.end());
    for (Action* handle : attached) {
        if (handle->core_ == core) handle->onRun();
    }
    if (core_ != core) return RESULT_NONE;  // the action ended while running
    if (core->creator != nullptr) core->creator->onRun();
    if (core_ != core) return RESULT_NONE;
    IComponent* owner = aliveComponent(core->owner);
    if (owner == nullptr || core->methodName.empty()) return RESULT_NONE;
    if (!owner->metaObject().hasKpcKeyed(core->methodName, "$M")) return RESULT_NONE;
    Action* self = this;
    ProcArgs args;
    args.push(&self);
    return owner->kpc(core->methodName, args.data());
}

bool Action::setComponentInfo(const ComponentInfo& info) {
    ActionCoreObject* core = core_;
    if (core == nullptr) return false;
    if (IComponent* old = aliveComponent(core->componentRef)) {
        offerUntilHandled([old](Action* a, bool& handled) { a->onDestroyComponent(old, handled); });
        old->release();
    }
    dropHold(core->componentRef);
    if (!info.isValid()) return false;
    IComponent* component = info.create(nullptr);
    if (component == nullptr) return false;
    core->componentRef = holdComponent(component);
    offerUntilHandled(
        [component](Action* a, bool& handled) { a->onCreateComponent(component, handled); });
    return true;
}

IComponent* Action::component() const {
    return core_ ? aliveComponent(core_->componentRef) : nullptr;
}

data::Record& Action::record() {
    if (core_ == nullptr) return data::Record::nil();
    if (core_->data == nullptr) core_->data = new data::Record();
    return *core_->data;
}

const data::Record& Action::const_record() const {
    if (core_ == nullptr || core_->data == nullptr) return data::Record::nil();
    return *core_->data;
}

}  // namespace kiv
