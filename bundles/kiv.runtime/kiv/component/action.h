#pragma once
// User actions: one shared action object seen through any number of handles.

#include <cstdint>
#include <set>
#include <string>

#include "kiv/base/result.h"
#include "kivcommon/api.h"

namespace kiv {

class Action;
class ComponentInfo;
class ComponentWeakRef;
class Feature;
class IComponent;
namespace data {
class Record;
}  // namespace data

// The state shared by every handle of one action; owned by the handle that created it.
class ActionCoreObject {
public:
    std::string id;
    std::wstring label;
    std::string iconId;
    std::wstring tooltip;
    bool enabled = true;
    bool checked = false;
    bool checkable = false;
    bool visible = true;
    Action* creator = nullptr;
    ComponentWeakRef* owner = nullptr;
    std::string methodName;
    std::set<Action*> attached;  // the other handles, by address
    ComponentWeakRef* componentRef = nullptr;
    data::Record* data = nullptr;
};

// A handle on a shared action. The creating handle owns the action; other handles attach to it
// and are told of every change made through another handle.
//
// Every handle is entered in the runtime's one table of live handles under a number of its own
// (never 0, never given twice in a process). That number, never an address, is what stands for
// the handle in records, properties and procedure arguments (findActionHandle); an address
// handed over in process is checked with isLive before use.
class KIV_API Action {
public:
    Action();
    Action(const Action& other);
    explicit Action(const Action* other);
    Action& operator=(const Action& other);
    virtual ~Action();

    // Makes a new action owned by this handle. Always true.
    bool create(const std::string& id, const std::wstring& label, IComponent* owner,
                const std::string& methodName);
    // Ends the action (creator) or leaves it (attached handle).
    void destroy();
    // Destroys, then shares the other handle's action (or stays empty).
    void attach(const Action* other);

    // True while `action` names a live handle.
    static bool isLive(const Action* action);
    // The number that stands for this handle among the live ones.
    uint64_t handleId() const { return handleId_; }

    bool actionValid() const { return core_ != nullptr; }
    bool isCreator() const { return core_ != nullptr && core_->creator == this; }
    // Same action; two empty handles count as the same.
    bool is(const Action* other) const;
    ActionCoreObject* coreObject() const { return core_; }

    const std::string& id() const;
    const std::wstring& label() const;
    const std::string& iconId() const;
    const std::wstring& tooltip() const;
    bool enabled() const;
    bool checked() const;
    bool checkable() const;
    bool visible() const;

    void setId(const std::string& id);
    void setLabel(const std::wstring& label);
    void setIconId(const std::string& iconId);
    void setTooltip(const std::wstring& tooltip);
    void setEnabled(bool enabled);
    void setChecked(bool checked);
    void setCheckable(bool checkable);
    void setVisible(bool visible);

    // Tells the other handles that the action starts.
    void start();
    // Tells every handle, then calls the owner's procedure when its key is "$M"; 0 when
    // nothing was called.
    RESULT runAction();

    // Replaces the action's own component with a new one of the class; false when no class is
    // given or it cannot be created.
    bool setComponentInfo(const ComponentInfo& info);
    IComponent* component() const;

    // The data record, made on first use; the nil record for an empty handle.
    data::Record& record();
    const data::Record& const_record() const;

    virtual void onStart() {}
    virtual void onDestroy() {}
    virtual void onRun() {}
    virtual void onLabelChanged(const std::wstring& label) {}
    virtual void onIconIdChanged(const std::string& iconId) {}
    virtual void onTooltipChanged(const std::wstring& tooltip) {}
    virtual void onEnabledChanged(bool enabled) {}
    virtual void onCheckedChanged(bool checked) {}
    virtual void onCheckableChanged(bool checkable) {}
    virtual void onVisibleChanged(bool visible) {}
    virtual void onCreateComponent(IComponent* component, bool& handled) {}
    virtual void onDestroyComponent(IComponent* component, bool& handled) {}
    virtual void onAttached() {}

private:
    void attachTo(ActionCoreObject* core);
    template <typename Notify>
    void tellOthers(Notify notify);
    template <typename Notify>
    bool offerUntilHandled(Notify notify);

    ActionCoreObject* core_ = nullptr;
    uint64_t handleId_;
};

// The live handle with that number, or null (also for 0 and for a number whose handle is gone).
// Any thread may look up.
KIV_API Action* findActionHandle(uint64_t handleId);

// The live handle whose number the feature's component gives through its procedure
// "getActionHandle" (one unsigned 64-bit output), or null.
KIV_API Action* actionOfFeature(const Feature& feature);

}  // namespace kiv
