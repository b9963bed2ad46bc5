#include "kiv.gui/window/taskcenterclient.h"

#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kiv::gui {

namespace {

template <class... Values>
bool callCenter(IComponent* center, const char* procedure, Values&... values) {
    if (center == nullptr) return false;
    void* args[] = {ProcArgs::countSlot(sizeof...(Values)), static_cast<void*>(&values)...};
    return center->kpc(procedure, args) == RESULT_OK;
}

}  // namespace

TaskCenterClient::TaskCenterClient(const std::string& centerId) {
    center_.assign(createComponent(centerId, nullptr));
}

bool TaskCenterClient::isAlive() const {
    return center_.get() != nullptr;
}

int TaskCenterClient::count() const {
    int count = 0;
    if (!callCenter(center_.get(), "taskCount", count) || count < 0) return 0;
    return count;
}

std::string TaskCenterClient::taskName(int index) const {
    std::string name;
    if (!callCenter(center_.get(), "taskId", index, name)) name.clear();
    return name;
}

int TaskCenterClient::totalPercent() const {
    int percent = 0;
    if (!callCenter(center_.get(), "totalPercent", percent)) return 0;
    return percent;
}

bool TaskCenterClient::info(const std::string& name, TaskInfo& out) const {
    std::string id = name;
    TaskInfo read;
    if (!callCenter(center_.get(), "taskInfo", id, read.label, read.iconUrl, read.percent,
                    read.canStop, read.canPause)) {
        return false;
    }
    out = read;
    return true;
}

}  // namespace kiv::gui
