/*
 * Keeps the tasks plugged into one slot, and a map from id to the tasks that were registered. The
 * slot's callbacks lead to registerTask and unregisterTask, which keep the map, the total and the
 * signals in step. Added and changed are sent at once, while removed is queued and sent from
 * onRunLater. Progress is not stored per task: the tasks are asked again by service name whenever
 * a figure is needed.
 */
#include "kiv.common/taskcenter.h"

#include <cstdint>

#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace kiv::common {

namespace {

// A slot on the task, not on the centre: the centre plugs itself in there on registering and must
// take itself out under the same name.
constexpr const char* kEventHandlerSlot = "TaskEventHandler";

// Asks the task for its range and value; what it does not answer stays 0.
void progressOf(feature::Task& task, int& start, int& end, int& value) {
    start = end = value = 0;
    if (!task.isValid()) return;
    // The first entry of an argument array holds the number of pointers after it; the pointers
    // follow in the order of the service's key.
    void* range[] = {ProcArgs::countSlot(2), &start, &end};
    task.kpc("getRange", range);
    void* current[] = {ProcArgs::countSlot(1), &value};
    task.kpc("getValue", current);
}

std::string idOf(feature::Task& task) {
    std::string id;
    void* args[] = {ProcArgs::countSlot(1), &id};
    task.kpc("getId", args);
    return id;
}

}  // namespace

// Registration hangs on these callbacks, so plugTask and unplugTask touch only the slot.
TaskCenterImpl::TaskCenterImpl() : taskSlot_(kSlot, this) {
    plugs_.multiSlot(
        taskSlot_, nullptr, [this](IComponent* task) { registerTask(task); },
        [this](IComponent* task) { unregisterTask(task); });
}

TaskCenterImpl::~TaskCenterImpl() {
    for (auto& [id, task] : tasksById_) {
        if (IComponent* component = task.component()) {
            component->uninstallPlugFromSlot(kEventHandlerSlot, this);
        }
    }
    // The map is emptied before the slot, so an unregisterTask call made while the slot clears
    // finds no entry and returns before it queues a notice for an object being destroyed.
    tasksById_.clear();
    taskSlot_.clear();
    runtimeData().release();
}

bool TaskCenterImpl::plugTask(IComponent* task) {
    return taskSlot_.add(task);
}

bool TaskCenterImpl::unplugTask(IComponent* task) {
    return taskSlot_.remove(task);
}

RESULT TaskCenterImpl::taskCount(int& count) {
    count = static_cast<int>(tasksById_.size());
    return RESULT_OK;
}

RESULT TaskCenterImpl::taskId(int index, std::string& id) {
    if (index < 0 || index >= taskSlot_.count()) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(1), &id};
    return taskSlot_.at(index)->kpc("getId", args);
}

// The entry is not erased here; unregisterTask does that when the slot lets the task go, so the
// iterator must not be used after the unplug. An unknown id is still RESULT_OK. stopTask and
// finishTask end here as well.
RESULT TaskCenterImpl::removeTask(const std::string& id) {
    auto found = tasksById_.find(id);
    if (found != tasksById_.end()) unplugTask(found->second.component());
    return RESULT_OK;
}

RESULT TaskCenterImpl::totalPercent(int& percent) {
    percent = total_;
    return RESULT_OK;
}

RESULT TaskCenterImpl::taskInfo(const std::string& id, std::wstring& label, std::wstring& iconUrl,
                                int& percent, bool& stoppable, bool& stopSupported) {
    auto found = tasksById_.find(id);
    if (found == tasksById_.end()) return RESULT_NONE;
    feature::Task& task = found->second;
    if (task.isValid()) {
        void* labelArgs[] = {ProcArgs::countSlot(1), &label};
        task.kpc("getLabel", labelArgs);
        void* iconArgs[] = {ProcArgs::countSlot(1), &iconUrl};
        task.kpc("getIconUrl", iconArgs);
    }
    int start = 0;
    int end = 0;
    int value = 0;
    progressOf(task, start, end, value);
    // An empty range would divide by zero below. Label and icon may already be filled in when this
    // returns, but percent is untouched.
    if (end == start) return RESULT_NONE;
    // Multiplying by 100.0 moves the sum to double, so a large value cannot overflow int, and the
    // cast drops the fraction: value 1 in the range 0 to 3 gives 33.
    percent = static_cast<int>(value * 100.0 / (end - start));
    if (task.isValid()) {
        void* stopArgs[] = {ProcArgs::countSlot(2), &stoppable, &stopSupported};
        task.kpc("getSupportStop", stopArgs);
    }
    return RESULT_OK;
}

RESULT TaskCenterImpl::notifyTaskChanged(const std::string& id) {
    if (tasksById_.count(id) == 0) return RESULT_OK;
    // The total is renewed before the signal, so a listener that reads totalPercent gets the new
    // figure.
    recomputeTotal();
    send(kChanged, id);
    return RESULT_OK;
}

RESULT TaskCenterImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        // unregisterTask queues the id as a text variant; items of another type are passed over.
        // The task has left the map by now.
        if (item.type() == type::TYPE_STR) send(kRemoved, item.toString());
    }
    return RESULT_OK;
}

void TaskCenterImpl::registerTask(IComponent* component) {
    feature::Task task(component);
    if (!task.isValid()) return;
    const std::string id = idOf(task);
    if (tasksById_.count(id) != 0) return;  // the first task of an id keeps it
    // The entry is made before the task is given the centre, so a notifyTaskChanged call from the
    // task finds its id. The added signal goes last, when taskInfo and the total already know the
    // task.
    tasksById_.emplace(id, task);
    component->installPlugToSlot(kEventHandlerSlot, this);
    recomputeTotal();
    send(kAdded, id);
}

// Only the task registered under an id gives it up: a task that was plugged under an id
// already taken was never registered and is let go without a notice. A task being released is
// not called.
void TaskCenterImpl::unregisterTask(IComponent* component) {
    if (component == nullptr) return;
    // Searched by component because asking for the id would mean calling a task that may be in the
    // middle of its release.
    auto registered = tasksById_.begin();
    while (registered != tasksById_.end() && registered->second.component() != component) {
        ++registered;
    }
    if (registered == tasksById_.end()) return;
    // A copy, since the key is destroyed with the entry and the notice still needs it.
    const std::string id = registered->first;
    if (taskSlot_.releasing() != component) {
        component->uninstallPlugFromSlot(kEventHandlerSlot, this);
    }
    tasksById_.erase(registered);
    recomputeTotal();
    const data::Variant notice(id);
    add_runlater(this, &notice);
}

void TaskCenterImpl::recomputeTotal() {
    int64_t span = 0;
    int64_t done = 0;
    for (auto& [id, task] : tasksById_) {
        int start = 0;
        int end = 0;
        int value = 0;
        progressOf(task, start, end, value);
        span += static_cast<int64_t>(end) - start;
        done += value;
    }
    // Tasks count by the size of their range. With one at 50 of 0 to 100 and another at 50 of 0 to
    // 300, done is 100 and span 400, giving 25. The sums are 64-bit so that many large int ranges
    // still fit.
    total_ = span == 0 ? 0 : static_cast<int>(done * 100 / span);
}

void TaskCenterImpl::send(const char* signal, const std::string& id) {
    // Argument slots are plain void pointers, so the const has to be cast away.
    void* args[] = {ProcArgs::countSlot(1), const_cast<std::string*>(&id)};
    runtimeData().sendEvent(EventId(signal, kIdKey), args);
}

}  // namespace kiv::common
