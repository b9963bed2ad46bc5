/*
 * Checks one variable per process against its alarm settings on each frame. evaluate fetches the
 * variable's field, turns its value into a condition of 1 (alarm), -1 (normal) or 0 (no change)
 * and passes it to apply, which either fires an event at the limit's state machine or leaves the
 * timing to the manager's scheduleDelayed. notify takes a transition, writes the code into the
 * field under evaluation and reports to the manager. current_ points at that field only while
 * evaluate runs, so evaluate must not overlap itself on the same process.
 */
#include "kiv.dkmkernel/dictionary/warningprocess.h"

#include <cmath>

#include "kiv.dkmkernel/dictionary/variabledefine.h"
#include "kiv.dkmkernel/dictionary/warningmanager.h"
#include "kiv.dkmkernel/frame/frameobject.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/datetime.h"

namespace kiv::dkmkernel {

namespace {

// Sets the field under evaluation for the scope of one evaluate.
class CurrentField {
public:
    // Holds a reference to the process's own pointer, so the object must not outlive the process;
    // as a local in evaluate it can't.
    CurrentField(IFrameVariableObject*& slot, IFrameVariableObject* field) : slot_(slot) {
        slot_ = field;
    }
    // Resetting in the destructor covers every way out of evaluate, exceptions included, so no
    // pointer to a field of a finished frame stays behind.
    ~CurrentField() { slot_ = nullptr; }
    CurrentField(const CurrentField&) = delete;
    CurrentField& operator=(const CurrentField&) = delete;

private:
    IFrameVariableObject*& slot_;
};

}  // namespace

void IVariableWarningProcess::notify(int limitIndex, int transition, unsigned int code,
                                     const data::Variant& value) {
    if (manager_ == nullptr) return;
    // The code travels through the machines as unsigned and is turned back here, so the default of
    // -1 arrives as -1 again.
    const int signedCode = static_cast<int>(code);
    switch (transition) {
        case kEventDelayExpired:
            // Expiry comes from countDown and not from evaluate, so there is no field of its own
            // to write to. The code reaches the frames through the stamping in
            // WarningManager::evaluate.
            manager_->raise(variableIndex_, limitIndex, signedCode, value);
            break;
        case kEventRaised:
            if (current_ != nullptr) {
                current_->status = 1;
                // Written directly because the stamping for this frame has already run, before the
                // alarm was in the active table.
                current_->alarmCode = signedCode;
            }
            manager_->raise(variableIndex_, limitIndex, signedCode, value);
            break;
        case kEventCleared:
            if (current_ != nullptr) {
                current_->status = 1;
                // The 0 holds for this frame only if another limit of the variable is still
                // active: the next frame is stamped with that limit's code again.
                current_->alarmCode = 0;
            }
            manager_->clear(variableIndex_, limitIndex, signedCode, value);
            break;
        default:
            // Starting or cancelling a delay changes neither the field nor the active alarms.
            break;
    }
}

int IVariableWarningProcess::lowSide(double x, double enter, double leave) {
    // With enter 18 and leave 22, a value of 18 gives 1, 20 and 22 give 0 and 22.1 gives -1. With
    // equal thresholds there is no holding zone. NaN fails both comparisons and gives 0, so the
    // state is kept.
    if (x <= enter) return 1;
    if (x > leave) return -1;
    return 0;
}

int IVariableWarningProcess::highSide(double x, double enter, double leave) {
    // Mirror image of lowSide: with enter 82 and leave 78, a value of 82 gives 1, 80 and 78 give 0
    // and 77.9 gives -1.
    if (x >= enter) return 1;
    if (x < leave) return -1;
    return 0;
}

void IVariableWarningProcess::apply(int limitIndex, int condition, int code, bool delayOn,
                                    int delay, const data::Variant& value) {
    // Between the thresholds nothing is sent, so an alarm stays on and a running delay is neither
    // cancelled nor restarted.
    if (condition == 0) return;
    if (delayOn) {
        if (manager_ != nullptr) {
            manager_->scheduleDelayed(this, limitIndex, condition > 0, code, delay, value);
        }
        return;
    }
    // The previous condition isn't compared here, so the same event goes to the machine on each
    // frame while the condition lasts.
    fire(limitIndex, condition > 0 ? kEventRaised : kEventCleared, static_cast<unsigned int>(code),
         value);
}

IDelayVariableWarningProcess::IDelayVariableWarningProcess(WarningManager* manager,
                                                           std::string fullName, int variableIndex,
                                                           int machines,
                                                           std::recursive_mutex* sharedLock)
    : IVariableWarningProcess(manager, std::move(fullName), variableIndex) {
    for (int i = 0; i < machines; ++i) {
        // The position in machines_ is the limit index handed to the machine, which is what lets
        // machine look it up directly.
        machines_.push_back(std::make_unique<WarningStateMachine>(this, i, sharedLock));
    }
}

void IDelayVariableWarningProcess::fire(int limitIndex, int event, unsigned int code,
                                        const data::Variant& value) {
    if (WarningStateMachine* target = machine(limitIndex)) target->fire(event, code, value);
}

WarningStateMachine* IDelayVariableWarningProcess::machine(int limitIndex) {
    // Callers may pass an index out of range and get null, which fire and the manager both check.
    // The process keeps ownership of the machine.
    if (limitIndex < 0 || limitIndex >= machineCount()) return nullptr;
    return machines_[static_cast<std::size_t>(limitIndex)].get();
}

// Four machines are made even when some limits are absent, so that a machine's index equals its
// LimitIndex. The dead band is already part of enter and leave, and evaluate compares with those
// alone.
ScopeWarningProcess::ScopeWarningProcess(WarningManager* manager, const VariableDefine& define,
                                         std::recursive_mutex* sharedLock)
    : IDelayVariableWarningProcess(manager, define.fullName, define.index, 4, sharedLock),
      limits(define.warning.limits),
      hasDeadBand(define.warning.hasDeadBand),
      deadBand(define.warning.deadBand) {}

void ScopeWarningProcess::evaluate(FrameObject& frame) {
    IFrameVariableObject* field = frame.field(variableIndex());
    double x = 0;
    // A missing field or one without a numeric value skips the frame: states and running delays
    // stay as they are.
    if (field == nullptr || !numericValue(*field, x)) return;
    CurrentField scope(current_, field);
    const data::Variant value(x);
    for (int i = 0; i < 4; ++i) {
        const LimitSetting& limit = limits[static_cast<std::size_t>(i)];
        if (!limit.present) continue;
        // Indexes below kHigh are the two low limits. Limits are judged independently, so with
        // high limits of 80 and 90 and no band a value of 95 meets both.
        const int condition = i < kHigh ? lowSide(x, limit.enter, limit.leave)
                                        : highSide(x, limit.enter, limit.leave);
        apply(i, condition, limit.code, limit.delayOn, limit.delay, value);
    }
}

DeviateWarningProcess::DeviateWarningProcess(WarningManager* manager, const VariableDefine& define,
                                             std::recursive_mutex* sharedLock)
    : IDelayVariableWarningProcess(manager, define.fullName, define.index, 2, sharedLock),
      deviations(define.warning.deviations),
      hasDeadBand(define.warning.hasDeviationDeadBand),
      deadBand(define.warning.deviationDeadBand),
      hasTargetValue(define.warning.hasTargetValue),
      targetValue(define.warning.targetValue),
      delay(define.warning.deviationDelay),
      delayOn(define.warning.deviationDelayOn) {}

// The deviation is |value - target| (target 0 when none is given).
void DeviateWarningProcess::evaluate(FrameObject& frame) {
    IFrameVariableObject* field = frame.field(variableIndex());
    double x = 0;
    if (field == nullptr || !numericValue(*field, x)) return;
    CurrentField scope(current_, field);
    // Taking the absolute value lets one threshold cover both directions: with a target of 50, a
    // value of 43 and one of 57 both give 7. This distance, not the variable's own value, is what
    // the alarm reports.
    const double deviation = std::fabs(x - (hasTargetValue ? targetValue : 0.0));
    const data::Variant value(deviation);
    for (int i = 0; i < 2; ++i) {
        const DeviationSetting& setting = deviations[static_cast<std::size_t>(i)];
        if (!setting.present) continue;
        apply(i, highSide(deviation, setting.enter, setting.leave), setting.code, delayOn, delay,
              value);
    }
}

SwitchedWarningProcess::SwitchedWarningProcess(WarningManager* manager,
                                               const VariableDefine& define,
                                               std::recursive_mutex* sharedLock)
    : IDelayVariableWarningProcess(manager, define.fullName, define.index, 1, sharedLock),
      switchKind(define.warning.switchKind),
      code(define.warning.switchCode),
      delay(define.warning.switchDelay),
      delayOn(define.warning.switchDelayOn) {}

void SwitchedWarningProcess::evaluate(FrameObject& frame) {
    IFrameVariableObject* field = frame.field(variableIndex());
    // The type check has to come before the cast to BoolFieldObject below, which checks nothing
    // itself.
    if (field == nullptr || field->type() != kValueBool) return;
    CurrentField scope(current_, field);
    const bool b = static_cast<const BoolFieldObject*>(field)->value;
    // Without an earlier value there is no edge, so the first frame can't raise an alarm of the
    // two change kinds.
    const bool rose = hasLastValue && !lastValue && b;
    const bool fell = hasLastValue && lastValue && !b;
    int condition = 0;
    switch (switchKind) {
        case kSwitchOff:
            condition = b ? -1 : 1;
            break;
        case kSwitchOn:
            condition = b ? 1 : -1;
            break;
        case kSwitchOffToOn:
            // An edge lasts one frame and the following ones give 0, so the alarm, or its running
            // delay, holds until the opposite edge ends it.
            condition = rose ? 1 : (fell ? -1 : 0);
            break;
        case kSwitchOnToOff:
            condition = fell ? 1 : (rose ? -1 : 0);
            break;
        default:
            break;
    }
    apply(0, condition, code, delayOn, delay, data::Variant(b));
    // Stored after the comparison, and only for frames that held a usable field, so an edge can
    // span skipped frames.
    lastValue = b;
    hasLastValue = true;
}

ChangingRateWarningProcess::ChangingRateWarningProcess(WarningManager* manager,
                                                       const VariableDefine& define,
                                                       std::recursive_mutex* sharedLock)
    : IVariableWarningProcess(manager, define.fullName, define.index),
      changeRate(define.warning.changeRate),
      changeRateCode(define.warning.changeRateCode),
      hasChangeRate(define.warning.hasChangeRate),
      machine_(this, 0, sharedLock) {}

// The rate is the change per second between two evaluation frames.
void ChangingRateWarningProcess::evaluate(FrameObject& frame) {
    IFrameVariableObject* field = frame.field(variableIndex());
    double x = 0;
    // hasChangeRate can be false for an enabled alarm, since the parser accepts a record with
    // neither rate nor fault number.
    if (!hasChangeRate || field == nullptr || !numericValue(*field, x)) return;
    CurrentField scope(current_, field);
    if (hasLast_) {
        const int64_t elapsed = DateTime(frame.time()).sub(DateTime(lastTime_));
        // Frames with the same or an earlier time give no rate, which also avoids dividing by
        // zero, but their value still becomes the new base for the next one.
        if (elapsed > 0) {
            // The factor 1000 turns milliseconds into seconds: from 10 to 13 in 500 ms is 3 * 1000
            // / 500 = 6 per second. Falls count like rises.
            const double rate = std::fabs(x - lastValue_) * 1000.0 / static_cast<double>(elapsed);
            // This kind has neither delay nor dead band, so the alarm ends on the first measured
            // rate below changeRate.
            apply(0, rate >= changeRate ? 1 : -1, changeRateCode, false, 0, data::Variant(rate));
        }
    }
    hasLast_ = true;
    lastValue_ = x;
    lastTime_ = frame.time();
}

void ChangingRateWarningProcess::fire(int, int event, unsigned int code,
                                      const data::Variant& value) {
    // There is just one machine, so the limit index is ignored.
    machine_.fire(event, code, value);
}

WarningStateMachine* ChangingRateWarningProcess::machine(int limitIndex) {
    return limitIndex == 0 ? &machine_ : nullptr;
}

IVariableWarningProcess* createWarningProcess(const VariableDefine& define,
                                              WarningManager* manager) {
    // The caller owns the returned process; reloadProcesses puts such pointers into unique_ptrs.
    // Null means the variable needs no process, either because its alarm isn't enabled or because
    // its kind has none here.
    if (!define.warningEnabled) return nullptr;
    switch (define.warning.kind) {
        case kAlarmLimit:
            return new ScopeWarningProcess(manager, define);
        case kAlarmDeviation:
            return new DeviateWarningProcess(manager, define);
        case kAlarmChangeRate:
            return new ChangingRateWarningProcess(manager, define);
        case kAlarmSwitched:
            return new SwitchedWarningProcess(manager, define);
        default:
            return nullptr;
    }
}

}  // namespace kiv::dkmkernel
