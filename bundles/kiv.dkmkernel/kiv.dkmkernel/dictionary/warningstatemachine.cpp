/*
 * Drives one alarm limit through normal, delayed and alarm, and turns each accepted event into one
 * numbered report to the owning process. The constructor builds a table of five transitions;
 * `fire` checks the event against the current state, picks the table row, calls leave and then
 * enter, and moves the current state last. The state classes look at the other end of the
 * transition to choose the number they report.
 */
#include "kiv.dkmkernel/dictionary/warningstatemachine.h"

#include "kiv.dkmkernel/dictionary/warningprocess.h"

namespace kiv::dkmkernel {

// Without a process the report is dropped, yet the machine still changes state.
void IWarningState::notify(int transition, unsigned int code, const data::Variant& value) {
    if (IVariableWarningProcess* process = machine_.process()) {
        process->notify(machine_.limitIndex(), transition, code, value);
    }
}

// Each transition is reported once: on entering its target, or (5) on leaving the alarm.
void NormalWarningState::enter(IWarningState& from, unsigned int code, const data::Variant& value) {
    if (from.id() == kStateDelayed) notify(kEventDelayCancelled, code, value);
}

void NormalWarningState::leave(IWarningState&, unsigned int, const data::Variant&) {}

void DelayAlarmWarningState::enter(IWarningState& from, unsigned int code,
                                   const data::Variant& value) {
    if (from.id() == kStateNormal) notify(kEventDelayStarted, code, value);
}

void DelayAlarmWarningState::leave(IWarningState&, unsigned int, const data::Variant&) {}

void AlarmWarningState::enter(IWarningState& from, unsigned int code, const data::Variant& value) {
    if (from.id() == kStateDelayed) notify(kEventDelayExpired, code, value);
    if (from.id() == kStateNormal) notify(kEventRaised, code, value);
}

void AlarmWarningState::leave(IWarningState& to, unsigned int code, const data::Variant& value) {
    if (to.id() == kStateNormal) notify(kEventCleared, code, value);
}

WarningStateMachine::WarningStateMachine(IVariableWarningProcess* process, int limitIndex,
                                         std::recursive_mutex* sharedLock)
    : normal_(*this),
      delayed_(*this),
      alarm_(*this),
      current_(&normal_),
      process_(process),
      limitIndex_(limitIndex),
      sharedLock_(sharedLock) {
    struct Row {
        IWarningState* from;
        IWarningState* to;
        const wchar_t* name;
    };
    // The row order is a contract: ids are given 1 to 5 in this order and `fire` looks for event n
    // at index n - 1, so a moved row would send events to the wrong target.
    const Row rows[] = {
        {&normal_, &delayed_, L"正常态-延迟报警态"}, {&delayed_, &alarm_, L"延迟报警态-报警态"},
        {&normal_, &alarm_, L"正常态-报警态"},       {&delayed_, &normal_, L"延迟报警态-正常态"},
        {&alarm_, &normal_, L"报警态-正常态"},
    };
    int id = 1;
    for (const Row& row : rows) {
        transitions_.push_back(
            std::make_unique<WarningTransition>(*row.from, *row.to, row.name, id++));
        row.to->addIncoming(transitions_.back().get());
    }
}

WarningStateMachine::~WarningStateMachine() {
    transitions_.clear();
}

void WarningStateMachine::fire(int event, unsigned int code, const data::Variant& value) {
    std::lock_guard<std::recursive_mutex> hold(lock());
    if (current_ == nullptr) return;
    // The event a state answers to is the number of the transition it takes.
    bool fits = false;
    switch (current_->id()) {
        case kStateNormal:
            fits = event == kEventDelayStarted || event == kEventRaised;
            break;
        case kStateDelayed:
            fits = event == kEventDelayExpired || event == kEventDelayCancelled;
            break;
        case kStateAlarm:
            fits = event == kEventCleared;
            break;
    }
    if (!fits) return;
    // For example, event 3 in normal takes index 2, the alarm's enter reports 3 and the state
    // becomes alarm. The same event fired again no longer fits and reports nothing.
    const WarningTransition& taken = *transitions_[static_cast<std::size_t>(event - 1)];
    taken.from.leave(taken.to, code, value);
    taken.to.enter(taken.from, code, value);
    // Set after the reports, so code they call on this thread, which may take the recursive lock
    // again, still reads the old state from `state`.
    current_ = &taken.to;
}

int WarningStateMachine::state() const {
    std::lock_guard<std::recursive_mutex> hold(lock());
    return current_ != nullptr ? current_->id() : kStateNormal;
}

// An active alarm is dropped as silently as a delay: neither leave nor enter runs, so the process
// gets no 5.
void WarningStateMachine::reset() {
    std::lock_guard<std::recursive_mutex> hold(lock());
    current_ = &normal_;
}

// An id outside 1..5, such as 0 or 6, makes `at` throw std::out_of_range.
const WarningTransition& WarningStateMachine::transition(int id) const {
    return *transitions_.at(static_cast<std::size_t>(id - 1));
}

}  // namespace kiv::dkmkernel
