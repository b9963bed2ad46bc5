#pragma once
// "kiv.common.TaskCenter": the process's one task centre. Tasks are components with the
// feature "kiv.common.feature.Task", plugged into its slot "Task"; a task is registered under
// the id it answers ("getId"), the first task of an id keeping it. The centre sums the tasks'
// progress and sends "kiv.common.feature.signal.task.added", ".changed" and ".removed" (the last
// through the run-later queue) with the task id.

#include <map>
#include <string>

#include "kiv.common/features.h"
#include "kiv.common/interfaces.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv::common {

class TaskCenterImpl : public kit::PlugsByTable<ITaskCenter> {
public:
    static constexpr const char* kSlot = "Task";
    static constexpr const char* kAdded = "kiv.common.feature.signal.task.added";
    static constexpr const char* kChanged = "kiv.common.feature.signal.task.changed";
    static constexpr const char* kRemoved = "kiv.common.feature.signal.task.removed";
    static constexpr const char* kIdKey = "#B";

    TaskCenterImpl();
    ~TaskCenterImpl() override;

    bool plugTask(IComponent* task) override;
    bool unplugTask(IComponent* task) override;
    RESULT taskCount(int& count) override;
    RESULT taskId(int index, std::string& id) override;
    RESULT removeTask(const std::string& id) override;
    RESULT totalPercent(int& percent) override;
    RESULT taskInfo(const std::string& id, std::wstring& label, std::wstring& iconUrl, int& percent,
                    bool& stoppable, bool& stopSupported) override;
    RESULT stopTask(const std::string& id) override { return removeTask(id); }
    RESULT pauseTask(const std::string&) override { return RESULT_OK; }
    RESULT resumeTask(const std::string&) override { return RESULT_OK; }
    RESULT notifyTaskChanged(const std::string& id) override;
    RESULT finishTask(const std::string& id, bool, data::Variant&) override {
        return removeTask(id);
    }

    // Sends the removed notices queued by unregistering.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    void registerTask(IComponent* task);
    void unregisterTask(IComponent* task);
    void recomputeTotal();
    void send(const char* signal, const std::string& id);

    FeaturePlugSlotM<feature::Task> taskSlot_;
    int total_ = 0;
    std::map<std::string, feature::Task> tasksById_;
};

}  // namespace kiv::common
