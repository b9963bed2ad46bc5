#pragma once
// The alarm process of one variable: it owns the state machines of the variable's limits,
// keeps copies of its alarm definition's values, tests the variable's value in each evaluation
// frame and reports the transitions its machines take to the warning manager.

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.dkmkernel/dictionary/warningdefine.h"
#include "kiv.dkmkernel/dictionary/warningstatemachine.h"
#include "kiv/data/variant.h"

namespace kiv::dkmkernel {

class FrameObject;
class IFrameVariableObject;
class WarningManager;
struct VariableDefine;

class IVariableWarningProcess {
public:
    IVariableWarningProcess(WarningManager* manager, std::string fullName, int variableIndex)
        : variableIndex_(variableIndex), fullName_(std::move(fullName)), manager_(manager) {}
    virtual ~IVariableWarningProcess() = default;
    IVariableWarningProcess(const IVariableWarningProcess&) = delete;
    IVariableWarningProcess& operator=(const IVariableWarningProcess&) = delete;

    // Evaluates the variable's current value in the frame.
    virtual void evaluate(FrameObject& frame) = 0;
    // A machine of the process took transition `transition`: a raise (2, 3) or a clear (5)
    // goes to the manager; 3 and 5 also mark the field being evaluated.
    virtual void notify(int limitIndex, int transition, unsigned int code,
                        const data::Variant& value);
    // Fires an event at the machine of the limit.
    virtual void fire(int limitIndex, int event, unsigned int code, const data::Variant& value) = 0;
    virtual int machineCount() const = 0;
    // The machine of the limit, or null outside 0..machineCount()-1.
    virtual WarningStateMachine* machine(int limitIndex) = 0;

    int variableIndex() const { return variableIndex_; }
    const std::string& fullName() const { return fullName_; }
    WarningManager* manager() const { return manager_; }

protected:
    // Raise (+1), clear (-1) or nothing (0) for the value on a limit's low or high side.
    static int lowSide(double x, double enter, double leave);
    static int highSide(double x, double enter, double leave);
    // Fires the direct path, or hands a limit with a delay to the manager's delay path.
    void apply(int limitIndex, int condition, int code, bool delayOn, int delay,
               const data::Variant& value);

    // The frame field under evaluation; null outside evaluate.
    IFrameVariableObject* current_ = nullptr;

private:
    int variableIndex_;
    std::string fullName_;
    WarningManager* manager_;
};

// A process whose alarms may be delayed: one machine per limit, limit indexes 0, 1, ...
class IDelayVariableWarningProcess : public IVariableWarningProcess {
public:
    IDelayVariableWarningProcess(WarningManager* manager, std::string fullName, int variableIndex,
                                 int machines, std::recursive_mutex* sharedLock = nullptr);

    void fire(int limitIndex, int event, unsigned int code, const data::Variant& value) override;
    int machineCount() const override { return static_cast<int>(machines_.size()); }
    WarningStateMachine* machine(int limitIndex) override;

private:
    std::vector<std::unique_ptr<WarningStateMachine>> machines_;
};

class ScopeWarningProcess : public IDelayVariableWarningProcess {
public:
    ScopeWarningProcess(WarningManager* manager, const VariableDefine& define,
                        std::recursive_mutex* sharedLock = nullptr);
    void evaluate(FrameObject& frame) override;

    std::array<LimitSetting, 4> limits;
    bool hasDeadBand = false;
    double deadBand = 0;
};

class DeviateWarningProcess : public IDelayVariableWarningProcess {
public:
    DeviateWarningProcess(WarningManager* manager, const VariableDefine& define,
                          std::recursive_mutex* sharedLock = nullptr);
    void evaluate(FrameObject& frame) override;

    std::array<DeviationSetting, 2> deviations;
    bool hasDeadBand = false;
    double deadBand = 0;
    bool hasTargetValue = false;
    double targetValue = 0;
    int delay = 0;
    bool delayOn = false;
};

class SwitchedWarningProcess : public IDelayVariableWarningProcess {
public:
    SwitchedWarningProcess(WarningManager* manager, const VariableDefine& define,
                           std::recursive_mutex* sharedLock = nullptr);
    void evaluate(FrameObject& frame) override;

    int switchKind = kSwitchNone;
    int code = -1;
    int delay = 0;
    bool delayOn = false;
    bool lastValue = false;
    bool hasLastValue = false;
};

// Holds its one machine directly.
class ChangingRateWarningProcess : public IVariableWarningProcess {
public:
    ChangingRateWarningProcess(WarningManager* manager, const VariableDefine& define,
                               std::recursive_mutex* sharedLock = nullptr);
    void evaluate(FrameObject& frame) override;
    void fire(int limitIndex, int event, unsigned int code, const data::Variant& value) override;
    int machineCount() const override { return 1; }
    WarningStateMachine* machine(int limitIndex) override;

    double changeRate = 0;  // per second
    int changeRateCode = -1;
    bool hasChangeRate = false;

private:
    WarningStateMachine machine_;
    bool hasLast_ = false;
    double lastValue_ = 0;
    int64_t lastTime_ = 0;
};

// The process of a variable's enabled alarm by its kind (limit, deviation, change rate,
// switched), or null for a custom alarm and for none.
IVariableWarningProcess* createWarningProcess(const VariableDefine& define,
                                              WarningManager* manager);

}  // namespace kiv::dkmkernel
