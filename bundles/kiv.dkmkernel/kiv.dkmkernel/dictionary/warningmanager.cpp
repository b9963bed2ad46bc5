/*
 * Drives the alarm processes and keeps what they report. On each frame evaluate stamps the codes
 * already active and then runs the processes, which report through raise and clear or hand a
 * delayed limit to scheduleDelayed. countDown shortens the pending delays, called by the delay
 * thread or by hand, and fires an event at the process when one expires. Delays, active alarms,
 * faults and the run flag each have their own mutex. raise and clear can be reached with
 * delayLock_ held, so delayLock_ must not be taken while holding activeLock_.
 */
#include "kiv.dkmkernel/dictionary/warningmanager.h"

#include <chrono>

#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/dictionary/warningprocess.h"
#include "kiv.dkmkernel/dictionary/warningstatemachine.h"
#include "kiv.dkmkernel/frame/frameobject.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv/data/record.h"

namespace kiv::dkmkernel {

WarningManager::WarningManager(const CVariableDefineMap* definitions, KernelClock& clock,
                               Driving driving)
    : definitions_(definitions), clock_(clock), driving_(driving) {}

// The thread has to be joined before the processes go, because countDown and the reset in stop
// both follow the raw process pointers in the pending tasks.
WarningManager::~WarningManager() {
    stop();
    dropProcesses();
}

bool WarningManager::reloadProcesses() {
    // The old processes go even when no dictionary is set. The pointers handed back below are
    // owned from then on, whether or not the call reported success.
    dropProcesses();
    if (definitions_ == nullptr) return false;
    std::vector<IVariableWarningProcess*> made;
    const bool ok = definitions_->createWarningProcesses(made);
    for (IVariableWarningProcess* process : made) processes_.emplace_back(process);
    return ok;
}

void WarningManager::dropProcesses() {
    {
        // Tasks hold raw pointers to the processes, so they are removed before the processes are
        // destroyed.
        std::lock_guard<std::mutex> hold(delayLock_);
        delayTasks_.clear();
    }
    processes_.clear();
}

void WarningManager::addProcess(std::unique_ptr<IVariableWarningProcess> process) {
    processes_.push_back(std::move(process));
}

void WarningManager::start() {
    if (driving_ != Driving::Threads) return;
    std::lock_guard<std::mutex> hold(threadLock_);
    // A second start is ignored while the thread exists. The flag is set before the thread is
    // made, so its loop finds it true at the first test.
    if (thread_.joinable()) return;
    running_ = true;
    thread_ = std::thread([this] { delayThreadMain(); });
}

void WarningManager::stop() {
    {
        // Clearing the flag under the lock the thread waits with keeps the wake-up from falling
        // between its test and its sleep.
        std::lock_guard<std::mutex> hold(threadLock_);
        running_ = false;
        wake_.notify_all();
    }
    // Joined without threadLock_, since the thread takes that lock again after a pass and could
    // not finish otherwise. stop must not be reached from the delay thread, for instance through a
    // listener call, because a thread can't join itself.
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread();
    std::lock_guard<std::mutex> hold(delayLock_);
    for (auto& [key, task] : delayTasks_) {
        if (WarningStateMachine* machine = task.process->machine(task.limitIndex)) machine->reset();
    }
    delayTasks_.clear();
}

void WarningManager::delayThreadMain() {
    std::unique_lock<std::mutex> hold(threadLock_);
    while (running_) {
        // True means running_ was cleared; a plain timeout gives false and leads to a countdown
        // pass. threadLock_ is free during that pass, so stop can clear the flag meanwhile.
        if (wake_.wait_for(hold, std::chrono::milliseconds(kTick), [this] { return !running_; })) {
            break;
        }
        hold.unlock();
        runGuarded("WarningManager", __LINE__, [this] { countDown(kTick); });
        hold.lock();
    }
}

void WarningManager::countDown(int elapsedMs) {
    std::lock_guard<std::mutex> hold(delayLock_);
    for (auto it = delayTasks_.begin(); it != delayTasks_.end();) {
        DelayTask& task = it->second;
        // Delays end on whole passes: in steps of 100, a delay of 250 goes to 150, 50 and -50 and
        // expires on the third.
        task.remaining -= elapsedMs;
        if (task.remaining > 0) {
            ++it;
            continue;
        }
        // The alarm carries the value from the start of the delay, not the latest one. fire runs
        // with delayLock_ held, so nothing it reaches may call scheduleDelayed, pendingDelays or
        // stop.
        task.process->fire(task.limitIndex, kEventDelayExpired,
                           static_cast<unsigned int>(task.code), task.value);
        it = delayTasks_.erase(it);
    }
}

std::size_t WarningManager::pendingDelays() const {
    std::lock_guard<std::mutex> hold(delayLock_);
    return delayTasks_.size();
}

void WarningManager::scheduleDelayed(IVariableWarningProcess* process, int limitIndex,
                                     bool condition, int code, int delayMs,
                                     const data::Variant& value) {
    if (process == nullptr || delayMs <= 0) return;
    WarningStateMachine* machine = process->machine(limitIndex);
    if (machine == nullptr) return;
    const std::string key = std::to_string(process->variableIndex()) + "-" + std::to_string(code);
    const auto ucode = static_cast<unsigned int>(code);
    // Held to the end so that the task table and the machine state are checked and changed
    // together; countDown can't expire a task in between.
    std::lock_guard<std::mutex> hold(delayLock_);
    auto found = delayTasks_.find(key);
    if (found != delayTasks_.end()) {
        if (condition) return;  // the delay runs on
        if (machine->state() == kStateDelayed) {
            process->fire(limitIndex, kEventDelayCancelled, ucode, found->second.value);
        }
        delayTasks_.erase(found);
        return;
    }
    if (condition) {
        // A machine already in alarm starts no new delay while its condition stays on.
        if (machine->state() != kStateNormal) return;
        delayTasks_.emplace(key, DelayTask{limitIndex, code, process, delayMs, value});
        process->fire(limitIndex, kEventDelayStarted, ucode, value);
    } else if (machine->state() == kStateAlarm) {
        // Only raising is delayed; an alarm clears as soon as its condition ends.
        process->fire(limitIndex, kEventCleared, ucode, value);
    }
}

void WarningManager::evaluate(FrameObject& frame) {
    {
        std::lock_guard<std::mutex> hold(activeLock_);
        // Keys sort by variable first: each variable's limits are neighbours.
        for (auto it = activeAlarms_.begin(); it != activeAlarms_.end();) {
            const int variable = it->first.first;
            const ActiveAlarm* latest = &it->second;
            for (++it; it != activeAlarms_.end() && it->first.first == variable; ++it) {
                // The latest raise wins. If limit 2 was raised with sequence 10 and limit 3 with
                // 11, the field gets the code of limit 3, and that of limit 2 again once limit 3
                // has cleared.
                if (it->second.sequence > latest->sequence) latest = &it->second;
            }
            if (IFrameVariableObject* field = frame.field(variable))
                field->alarmCode = latest->code;
        }
    }
    // Runs after the stamping, so a raise or clear in this frame overwrites the stamped code, and
    // outside activeLock_, because raise and clear lock that same non-recursive mutex.
    for (const auto& process : processes_) process->evaluate(frame);
}

void WarningManager::raise(int variableIndex, int limitIndex, int code,
                           const data::Variant& value) {
    {
        std::lock_guard<std::mutex> hold(activeLock_);
        // Raising an alarm that is already active replaces its entry and makes it the newest. The
        // lock ends before the listener is called, so the listener can ask for activeAlarms.
        activeAlarms_[{variableIndex, limitIndex}] = ActiveAlarm{code, ++sequence_};
    }
    if (listener_ != nullptr) {
        listener_->postAlarmRaised(variableIndex, limitIndex, clock_.wallNow().value(), code,
                                   value);
    }
}

void WarningManager::clear(int variableIndex, int limitIndex, int code,
                           const data::Variant& value) {
    {
        std::lock_guard<std::mutex> hold(activeLock_);
        // Erasing an entry that isn't there does nothing, and the listener is told either way.
        activeAlarms_.erase({variableIndex, limitIndex});
    }
    if (listener_ != nullptr) {
        listener_->postAlarmCleared(variableIndex, limitIndex, clock_.wallNow().value(), code,
                                    value);
    }
}

std::vector<std::pair<int, int>> WarningManager::activeAlarms() const {
    std::lock_guard<std::mutex> hold(activeLock_);
    std::vector<std::pair<int, int>> out;
    for (const auto& [key, alarm] : activeAlarms_) out.emplace_back(key.first, alarm.code);
    return out;
}

std::vector<int> WarningManager::machineStates() const {
    std::vector<int> out;
    for (const auto& process : processes_) {
        for (int i = 0; i < process->machineCount(); ++i) {
            const WarningStateMachine* machine = process->machine(i);
            // The -1 keeps the place of a null machine, so positions still match the process and
            // limit order.
            out.push_back(machine != nullptr ? machine->state() : -1);
        }
    }
    return out;
}

void WarningManager::defineFault(const FaultDefine& fault) {
    std::lock_guard<std::mutex> hold(faultLock_);
    faults_[fault.code] = fault;
}

void WarningManager::clearFaults() {
    std::lock_guard<std::mutex> hold(faultLock_);
    faults_.clear();
}

bool WarningManager::getWarningInfo(int code, data::Record& out) const {
    std::lock_guard<std::mutex> hold(faultLock_);
    const auto found = faults_.find(code);
    // An unknown code leaves out untouched.
    if (found == faults_.end()) return false;
    const FaultDefine& fault = found->second;
    out.setValueByName("code", fault.code);
    out.setValueByName("errorcode", fault.errorCode);
    out.setValueByName("style", fault.style);
    out.setValueByName("desc", fault.description);
    return true;
}

bool WarningManager::getWarningAttribute(int code, int64_t& out) const {
    std::lock_guard<std::mutex> hold(faultLock_);
    const auto found = faults_.find(code);
    if (found == faults_.end()) return false;
    out = found->second.attribute;
    return true;
}

}  // namespace kiv::dkmkernel
