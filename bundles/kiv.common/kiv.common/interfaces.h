#pragma once
// The interfaces of kiv.common: action components, the console echo of the log and the task
// centre.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::common {

// The state of an action component, shared by both action interfaces; every operation acts on
// the component's kiv::Action and answers 3.
class IActionState : public PassiveComponent {
public:
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT id(std::string& out) = 0;
    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT label(std::wstring& out) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
    virtual RESULT iconId(std::string& out) = 0;
    virtual RESULT setToolTip(const std::wstring& toolTip) = 0;
    virtual RESULT toolTip(std::wstring& out) = 0;
    virtual RESULT setEnabled(bool enabled) = 0;
    virtual RESULT isEnabled(bool& out) = 0;
    virtual RESULT setVisible(bool visible) = 0;
    virtual RESULT isVisible(bool& out) = 0;
    // A copy of a valid record, keyword included, becomes the action's record.
    virtual RESULT setRecord(const data::Record& record) = 0;
    // The action's record, or an empty one.
    virtual RESULT record(data::Record& out) = 0;
    // The number standing for the component's action handle (never an address).
    virtual RESULT getActionHandle(unsigned long long& handle) = 0;
};

// "kiv.common.IAction".
class IAction : public IActionState {
public:
    // 3 when the feature's action is the component's action.
    virtual RESULT ownsAction(const Feature& feature) = 0;
    // Binds the component's action to the feature's action; 0, nothing changed, when the
    // feature gives no live action.
    virtual RESULT setActionFeature(const Feature& feature) = 0;
    // Runs the action; always 3.
    virtual RESULT runAction() = 0;
};

// "kiv.common.ICheckableAction": an action with a checked state.
class ICheckableAction : public IActionState {
public:
    virtual RESULT setChecked(bool checked) = 0;
    virtual RESULT isChecked(bool& out) = 0;
    virtual RESULT setCheckable(bool checkable) = 0;
    virtual RESULT isCheckable(bool& out) = 0;
    virtual RESULT ownsAction(const Feature& feature) = 0;
    // As IAction's, except that an invalid feature leaves the component without action (0).
    virtual RESULT setActionFeature(const Feature& feature) = 0;
    virtual RESULT runAction() = 0;
};

// "kiv.common.IConsoleLog": copies the log's records to standard output.
class IConsoleLog : public PassiveComponent {};

// "kiv.common.ITaskCenter": the process's tasks, plugged into the slot "Task".
class ITaskCenter : public PassiveComponent {
public:
    virtual bool plugTask(IComponent* task) = 0;
    // Null unplugs every task.
    virtual bool unplugTask(IComponent* task) = 0;
    virtual RESULT taskCount(int& count) = 0;
    // The id of the task at that position in plug order; 0 outside the plugged tasks.
    virtual RESULT taskId(int index, std::string& id) = 0;
    virtual RESULT removeTask(const std::string& id) = 0;
    virtual RESULT totalPercent(int& percent) = 0;
    // 0 for an unknown id or a task with an empty range.
    virtual RESULT taskInfo(const std::string& id, std::wstring& label, std::wstring& iconUrl,
                            int& percent, bool& stoppable, bool& stopSupported) = 0;
    virtual RESULT stopTask(const std::string& id) = 0;
    virtual RESULT pauseTask(const std::string& id) = 0;
    virtual RESULT resumeTask(const std::string& id) = 0;
    virtual RESULT notifyTaskChanged(const std::string& id) = 0;
    // As removeTask; the other two arguments are not used.
    virtual RESULT finishTask(const std::string& id, bool succeeded, data::Variant& result) = 0;
};

}  // namespace kiv::common
