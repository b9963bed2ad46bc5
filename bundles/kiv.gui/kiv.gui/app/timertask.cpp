#include "kiv.gui/app/timertask.h"

#include <exception>
#include <list>

#include "kiv/base/textutils.h"
#include "kiv/component/icomponent.h"
#include "kiv/log/log.h"
#include "kiv/runtime/componentmanager.h"
#include "kiv/support/format.h"

namespace kiv::gui {

namespace {

constexpr const char* kTimerTaskSource = "bundles/kiv.gui/kiv.gui/TimerTask";

std::atomic<int> taskCount{0};

void logTimer(const wchar_t* channel, float level, int line, const std::string& text) {
    logWriteRecord(channel, toWString(formatString("[%s , %d] ", kTimerTaskSource, line) + text),
                   level);
}

}  // namespace

TimerTask::TimerTask(QObject* parent, int interval, IComponent* target, const data::Variant& value,
                     bool repeat)
    : QTimer(parent), target_(target), value_(value), repeat_(repeat) {
    ++taskCount;
    setObjectName(kObjectName);
    if (target_ == nullptr || component_exist(target_) == 0) {
        target_ = nullptr;
        logTimer(L"timer", 1, __LINE__, "定时runlater时component不能为空");
        deleteLater();
        return;
    }
    handle_ = target_->handle();
    setInterval(interval);
    connect(this, &QTimer::timeout, this, &TimerTask::onTimer);
    start();
}

TimerTask::~TimerTask() {
    --taskCount;
}

int TimerTask::count() {
    return taskCount.load();
}

bool TimerTask::targetIsTheSame() const {
    return target_ != nullptr && component_exist(target_) != 0 && target_->handle() == handle_;
}

void TimerTask::deliver() {
    const std::list<data::Variant> items{value_};
    try {
        target_->onRunLater(items);
    } catch (const std::exception& e) {
        logTimer(L"Timer", 1, __LINE__, std::string("onRunLater 异常: ") + e.what());
    } catch (...) {
        logTimer(L"Timer", 1, __LINE__, "onRunLater 异常");
    }
}

void TimerTask::onTimer() {
    stop();
    if (targetIsTheSame()) {
        deliver();
        if (repeat_ && targetIsTheSame()) {
            start();
            return;
        }
    }
    // Gone, replaced, or delivered once.
    if (repeat_) Q_EMIT retired(target_);
    deleteLater();
}

}  // namespace kiv::gui
