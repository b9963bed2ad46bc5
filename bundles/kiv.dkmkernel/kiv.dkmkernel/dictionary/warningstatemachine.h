#pragma once
// The state machine of one alarm limit: normal, delayed alarm and alarm, moved by numbered
// events and reporting each transition it takes to its process.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv/data/variant.h"

namespace kiv::dkmkernel {

class IVariableWarningProcess;
class WarningStateMachine;
struct WarningTransition;

// State numbers.
enum WarningStateId : int {
    kStateNormal = 0,
    kStateDelayed = 1,
    kStateAlarm = 2,
};

// Events, and the transitions they take (same numbers).
enum WarningEvent : int {
    kEventDelayStarted = 1,    // normal -> delayed: condition true, delay started
    kEventDelayExpired = 2,    // delayed -> alarm
    kEventRaised = 3,          // normal -> alarm: condition true, no delay
    kEventDelayCancelled = 4,  // delayed -> normal: condition false during the delay
    kEventCleared = 5,         // alarm -> normal
};

// A state of the machine; entering and leaving report transitions to the machine's process.
class IWarningState {
public:
    explicit IWarningState(WarningStateMachine& machine) : machine_(machine) {}
    virtual ~IWarningState() = default;
    IWarningState(const IWarningState&) = delete;
    IWarningState& operator=(const IWarningState&) = delete;

    virtual void enter(IWarningState& from, unsigned int code, const data::Variant& value) = 0;
    virtual void leave(IWarningState& to, unsigned int code, const data::Variant& value) = 0;
    virtual int id() const = 0;

    // The transitions that lead into this state.
    const std::vector<const WarningTransition*>& incoming() const { return incoming_; }
    void addIncoming(const WarningTransition* transition) { incoming_.push_back(transition); }

protected:
    // Reports transition `id` to the owning process.
    void notify(int transition, unsigned int code, const data::Variant& value);

private:
    WarningStateMachine& machine_;
    std::vector<const WarningTransition*> incoming_;
};

class NormalWarningState : public IWarningState {
public:
    using IWarningState::IWarningState;
    void enter(IWarningState& from, unsigned int code, const data::Variant& value) override;
    void leave(IWarningState& to, unsigned int code, const data::Variant& value) override;
    int id() const override { return kStateNormal; }
};

class DelayAlarmWarningState : public IWarningState {
public:
    using IWarningState::IWarningState;
    void enter(IWarningState& from, unsigned int code, const data::Variant& value) override;
    void leave(IWarningState& to, unsigned int code, const data::Variant& value) override;
    int id() const override { return kStateDelayed; }
};

class AlarmWarningState : public IWarningState {
public:
    using IWarningState::IWarningState;
    void enter(IWarningState& from, unsigned int code, const data::Variant& value) override;
    void leave(IWarningState& to, unsigned int code, const data::Variant& value) override;
    int id() const override { return kStateAlarm; }
};

struct WarningTransition {
    WarningTransition(IWarningState& from, IWarningState& to, std::wstring name, int id)
        : from(from), to(to), name(std::move(name)), id(id) {}
    virtual ~WarningTransition() = default;

    IWarningState& from;
    IWarningState& to;
    std::wstring name;
    int id;
};

// The events of one machine are serialised: `fire` runs under the machine's lock (its own, or
// one the owner shares among machines), and so does the report to the process. Lock order:
// whatever lock the caller holds (the warning manager's delay lock), then the machine's, then
// the locks the process's report takes.
class WarningStateMachine {
public:
    WarningStateMachine(IVariableWarningProcess* process, int limitIndex,
                        std::recursive_mutex* sharedLock = nullptr);
    ~WarningStateMachine();
    WarningStateMachine(const WarningStateMachine&) = delete;
    WarningStateMachine& operator=(const WarningStateMachine&) = delete;

    // Takes the transition the event leads to from the current state; other events are
    // ignored.
    void fire(int event, unsigned int code, const data::Variant& value);
    // The current state's number.
    int state() const;
    // Back to normal without any report (a delay dropped at a stop).
    void reset();
    int limitIndex() const { return limitIndex_; }
    IVariableWarningProcess* process() const { return process_; }
    const WarningTransition& transition(int id) const;

private:
    std::recursive_mutex& lock() const { return sharedLock_ != nullptr ? *sharedLock_ : ownLock_; }

    NormalWarningState normal_;
    DelayAlarmWarningState delayed_;
    AlarmWarningState alarm_;
    std::vector<std::unique_ptr<WarningTransition>> transitions_;  // ids 1..5 in order
    IWarningState* current_;
    IVariableWarningProcess* process_;
    int limitIndex_;
    std::recursive_mutex* sharedLock_;
    mutable std::recursive_mutex ownLock_;
};

}  // namespace kiv::dkmkernel
