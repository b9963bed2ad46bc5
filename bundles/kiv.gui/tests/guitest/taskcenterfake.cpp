/*
 * Registers a task center that keeps a list of tasks in memory and announces changes by signal.
 * Tests drive it with the calls that add, change and end tasks; the indicator hears a signal that
 * carries just the task's name and reads the rest back through the query calls. The list is
 * therefore updated before the signal goes out. The component is declared a singleton, so its
 * tasks and its fixed total last from one test to the next unless "reset" is called.
 */
#include "taskcenterfake.h"

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/builder.h"

namespace guitest {

namespace {

using kiv::RESULT;

constexpr const char* kNameKey = "#B";
constexpr const char* kAdded = "kiv.common.feature.signal.task.added";
constexpr const char* kRemoved = "kiv.common.feature.signal.task.removed";
constexpr const char* kChanged = "kiv.common.feature.signal.task.changed";
constexpr const char* kStopped = "kiv.common.feature.signal.task.stopped";
constexpr const char* kPaused = "kiv.common.feature.signal.task.paused";
constexpr const char* kResumed = "kiv.common.feature.signal.task.resumed";

class TaskCenterFake : public kiv::BasicComponent {
public:
    // What the indicator reads.
    RESULT taskCount(int& count) {
        count = static_cast<int>(tasks_.size());
        return kiv::RESULT_OK;
    }
    RESULT taskId(int index, std::string& name) {
        // The index follows the order of adding, and removing a task moves the later ones down by
        // one. Out of range, the name is left untouched.
        if (index < 0 || index >= static_cast<int>(tasks_.size())) return kiv::RESULT_NONE;
        name = tasks_[index].name;
        return kiv::RESULT_OK;
    }
    // The given figure when one was set, else the tasks' mean.
    RESULT totalPercent(int& percent) {
        if (hasTotal_) {
            percent = total_;
            return kiv::RESULT_OK;
        }
        int sum = 0;
        for (const Task& task : tasks_) sum += task.percent;
        // Whole-number division drops the fraction: tasks at 30, 45 and 50 give 125 / 3 = 41. An
        // empty list gives 0, which also avoids dividing by zero.
        percent = tasks_.empty() ? 0 : sum / static_cast<int>(tasks_.size());
        return kiv::RESULT_OK;
    }
    RESULT taskInfo(const std::string& name, std::wstring& label, std::wstring& iconUrl,
                    int& percent, bool& canStop, bool& canPause) {
        const Task* task = find(name);
        // For an unknown name no output is written, so the caller must go by the result.
        if (task == nullptr) return kiv::RESULT_NONE;
        label = task->label;
        // Tasks have no icon here; the URL is emptied so that no old value stays in the caller's
        // string.
        iconUrl.clear();
        percent = task->percent;
        canStop = task->canStop;
        canPause = task->canPause;
        return kiv::RESULT_OK;
    }

    // What the tests drive.
    RESULT addTask(const std::string& name, const std::wstring& label, int percent, bool canStop,
                   bool canPause) {
        // A name already in the list keeps its first label, figures and flags, but the signal is
        // sent again all the same. This keeps names unique, which find and erase count on.
        if (find(name) == nullptr) tasks_.push_back({name, label, percent, canStop, canPause});
        return send(kAdded, name);
    }
    RESULT changeTask(const std::string& name, int percent) {
        // An unknown name changes nothing and is still announced, so a test can send a change for
        // a task that isn't there.
        if (Task* task = find(name)) task->percent = percent;
        return send(kChanged, name);
    }
    RESULT removeTask(const std::string& name) {
        // Erased first, so a receiver that reads "taskCount" while handling the signal gets the
        // new count.
        erase(name);
        return send(kRemoved, name);
    }
    // Differs from removeTask in the signal alone: the task leaves the list, but no removed signal
    // follows.
    RESULT stopTask(const std::string& name) {
        erase(name);
        return send(kStopped, name);
    }
    // Pausing and resuming are announced but not stored, so "taskInfo" reads the same before and
    // after.
    RESULT pauseTask(const std::string& name) { return send(kPaused, name); }
    RESULT resumeTask(const std::string& name) { return send(kResumed, name); }
    RESULT setTotalPercent(int percent) {
        // A flag of its own, so that 0 can be given as a total and isn't taken for "none set".
        hasTotal_ = true;
        total_ = percent;
        return kiv::RESULT_OK;
    }
    // Sends no signal, so a listener doesn't learn from here that the tasks are gone.
    RESULT reset() {
        tasks_.clear();
        hasTotal_ = false;
        return kiv::RESULT_OK;
    }

private:
    struct Task {
        std::string name;
        std::wstring label;
        int percent = 0;
        bool canStop = false;
        bool canPause = false;
    };

    // The pointer leads into the vector, and adding or erasing can make it invalid; the callers
    // use it at once and don't keep it.
    Task* find(const std::string& name) {
        for (Task& task : tasks_) {
            if (task.name == name) return &task;
        }
        return nullptr;
    }
    void erase(const std::string& name) {
        for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
            if (it->name == name) {
                tasks_.erase(it);
                // Must leave at once, since the erase has made the iterator invalid. One match is
                // enough because names are unique.
                return;
            }
        }
    }
    RESULT send(const char* signal, const std::string& name) {
        // The arguments are writable pointers, so a copy is sent instead of the caller's const
        // name. Slot 0 holds the argument count.
        std::string sent = name;
        void* args[] = {kiv::ProcArgs::countSlot(1), &sent};
        runtimeData().sendEvent(kiv::EventId(signal, kNameKey), args);
        return kiv::RESULT_OK;
    }

    std::vector<Task> tasks_;
    bool hasTotal_ = false;
    int total_ = 0;
};

}  // namespace

void declareTaskCenterFake(kiv::kit::BundleBuilder& bundle) {
    const char* signals[] = {kAdded, kRemoved, kChanged, kStopped, kPaused, kResumed};
    for (const char* signal : signals) bundle.known({signal});
    bundle.interface("kiv.guitest.ITaskCenter");
    auto center = bundle.component<TaskCenterFake>("kiv.guitest.TaskCenter");
    center.interface("kiv.guitest.ITaskCenter")
        .singleton()
        .procedure<&TaskCenterFake::taskCount>("taskCount", ")l")
        .procedure<&TaskCenterFake::taskId>("taskId", "!l )B")
        .procedure<&TaskCenterFake::totalPercent>("totalPercent", ")l")
        .procedure<&TaskCenterFake::taskInfo>("taskInfo", "#B )C )C )l )7 )7")
        .procedure<&TaskCenterFake::addTask>("addTask", "#B #C !l !7 !7")
        .procedure<&TaskCenterFake::changeTask>("changeTask", "#B !l")
        .procedure<&TaskCenterFake::removeTask>("removeTask", "#B")
        .procedure<&TaskCenterFake::stopTask>("stopTask", "#B")
        .procedure<&TaskCenterFake::pauseTask>("pauseTask", "#B")
        .procedure<&TaskCenterFake::resumeTask>("resumeTask", "#B")
        .procedure<&TaskCenterFake::setTotalPercent>("setTotalPercent", "!l")
        .procedure<&TaskCenterFake::reset>("reset", "");
    // Declared with the same key that send puts in its EventId, so the two must be changed
    // together.
    for (const char* signal : signals) center.signal(signal, kNameKey);
}

}  // namespace guitest
