#include "kiv.dkmkernel/warningprocess.h"

#include "kiv.dkmkernel/variabledefine.h"

namespace kiv::dkmkernel {

IDelayVariableWarningProcess::IDelayVariableWarningProcess(WarningManager* manager,
                                                           std::string fullName, int variableIndex,
                                                           int machines,
                                                           std::recursive_mutex* sharedLock)
    : IVariableWarningProcess(manager, std::move(fullName), variableIndex) {
    for (int i = 0; i < machines; ++i) {
        machines_.push_back(std::make_unique<WarningStateMachine>(this, i, sharedLock));
    }
}

void IDelayVariableWarningProcess::fire(int limitIndex, int event, unsigned int code,
                                        const data::Variant& value) {
    if (WarningStateMachine* target = machine(limitIndex)) target->fire(event, code, value);
}

WarningStateMachine* IDelayVariableWarningProcess::machine(int limitIndex) {
    if (limitIndex < 0 || limitIndex >= machineCount()) return nullptr;
    return machines_[static_cast<std::size_t>(limitIndex)].get();
}

ScopeWarningProcess::ScopeWarningProcess(WarningManager* manager, const VariableDefine& define,
                                         std::recursive_mutex* sharedLock)
    : IDelayVariableWarningProcess(manager, define.fullName, define.index, 4, sharedLock),
      limits(define.warning.limits),
      hasDeadBand(define.warning.hasDeadBand),
      deadBand(define.warning.deadBand) {}

// The evaluation of limits and the reports belong to the warning manager.
void ScopeWarningProcess::evaluate(FrameObject&) {}
void ScopeWarningProcess::notify(int, int, unsigned int, const data::Variant&) {}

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

void DeviateWarningProcess::evaluate(FrameObject&) {}
void DeviateWarningProcess::notify(int, int, unsigned int, const data::Variant&) {}

SwitchedWarningProcess::SwitchedWarningProcess(WarningManager* manager,
                                               const VariableDefine& define,
                                               std::recursive_mutex* sharedLock)
    : IDelayVariableWarningProcess(manager, define.fullName, define.index, 1, sharedLock),
      switchKind(define.warning.switchKind),
      code(define.warning.switchCode),
      delay(define.warning.switchDelay),
      delayOn(define.warning.switchDelayOn) {}

void SwitchedWarningProcess::evaluate(FrameObject&) {}
void SwitchedWarningProcess::notify(int, int, unsigned int, const data::Variant&) {}

ChangingRateWarningProcess::ChangingRateWarningProcess(WarningManager* manager,
                                                       const VariableDefine& define,
                                                       std::recursive_mutex* sharedLock)
    : IVariableWarningProcess(manager, define.fullName, define.index),
      changeRate(define.warning.changeRate),
      changeRateCode(define.warning.changeRateCode),
      hasChangeRate(define.warning.hasChangeRate),
      machine_(this, 0, sharedLock) {}

void ChangingRateWarningProcess::evaluate(FrameObject&) {}
void ChangingRateWarningProcess::notify(int, int, unsigned int, const data::Variant&) {}

void ChangingRateWarningProcess::fire(int, int event, unsigned int code,
                                      const data::Variant& value) {
    machine_.fire(event, code, value);
}

WarningStateMachine* ChangingRateWarningProcess::machine(int limitIndex) {
    return limitIndex == 0 ? &machine_ : nullptr;
}

IVariableWarningProcess* createWarningProcess(const VariableDefine& define,
                                              WarningManager* manager) {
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
