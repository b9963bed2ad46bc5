#pragma once
// TaskCenterClient: what the task indicator reads of the task centre ("kiv.common.TaskCenter"
// by default), through its procedures by name and a weak reference, so that a centre that is
// gone reads as one without tasks.

#include <string>

#include "kiv/component/eventslotweakhandle.h"

namespace kiv::gui {

// One task as the centre describes it.
struct TaskInfo {
    std::wstring label;
    std::wstring iconUrl;
    int percent = 0;
    bool canStop = false;
    bool canPause = false;
};

class TaskCenterClient {
public:
    static constexpr const char* kDefaultCenter = "kiv.common.TaskCenter";

    // Makes (or finds, for a singleton) the centre by id and keeps it weakly.
    explicit TaskCenterClient(const std::string& centerId = kDefaultCenter);
    // Another weak reference to the same centre.
    TaskCenterClient(const TaskCenterClient& other) { center_.copyFrom(other.center_); }
    TaskCenterClient& operator=(const TaskCenterClient&) = delete;

    bool isAlive() const;
    // 0 without a centre.
    int count() const;
    // The name of the task at that index; empty when there is none.
    std::string taskName(int index) const;
    int totalPercent() const;
    // False (and `out` left as it was) for an unknown task or without a centre.
    bool info(const std::string& name, TaskInfo& out) const;

private:
    ComponentWeakHandle center_;
};

}  // namespace kiv::gui
