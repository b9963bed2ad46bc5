#pragma once
// A variable's alarm definition as the dictionary reads it from the variable's "warning"
// record: group, priority, one of the alarm kinds and the kind's parameters, with the
// thresholds at which a condition starts and ends.

#include <array>
#include <string>

namespace kiv::data {
class Record;
}

namespace kiv::dkmkernel {

// Alarm kinds ("报警类别"); a custom alarm (5, a processing module) keeps kind 0.
enum AlarmKind : int {
    kAlarmNone = 0,
    kAlarmLimit = 1,
    kAlarmDeviation = 2,
    kAlarmChangeRate = 3,
    kAlarmSwitched = 4,
    kAlarmCustom = 5,
};

// Limits of a limit alarm, by state-machine index.
enum LimitIndex : int {
    kLowLow = 0,
    kLow = 1,
    kHigh = 2,
    kHighHigh = 3,
};

// One limit of a limit alarm. The low side is in alarm at or below `enter` and normal again
// above `leave`; the high side in alarm at or above `enter` and normal again below `leave`.
struct LimitSetting {
    bool present = false;  // the limit value was given
    double limit = 0;
    int code = -1;         // the fault number ("故障编号")
    int delay = 0;         // milliseconds before the alarm is raised
    bool delayOn = false;  // a delay above 0 was given
    double enter = 0;
    double leave = 0;
};

// One deviation of a deviation alarm: in alarm when |value| reaches `enter`, normal again
// below `leave` (single precision, as stored).
struct DeviationSetting {
    bool present = false;
    double deviation = 0;
    int code = -1;
    float enter = 0;
    float leave = 0;
};

// Switch kinds of a switched alarm.
enum SwitchKind : int {
    kSwitchOff = 0,      // alarm while off
    kSwitchOn = 1,       // alarm while on
    kSwitchOffToOn = 2,  // alarm on the change from off to on
    kSwitchOnToOff = 3,  // alarm on the change from on to off
    kSwitchNone = 200,
};

struct WarningDefine {
    std::wstring group;  // "报警组"
    int priority = 0;    // "优先级"; 999 when a "warning" record is given without it
    int kind = kAlarmNone;

    // Limit alarm ("报警限").
    std::array<LimitSetting, 4> limits;
    bool hasDeadBand = false;
    double deadBand = 0;

    // Deviation alarm ("偏差报警"): small (0) and large (1).
    std::array<DeviationSetting, 2> deviations;
    bool hasDeviationDeadBand = false;
    double deviationDeadBand = 0;
    bool hasTargetValue = false;
    double targetValue = 0;
    int deviationDelay = 0;
    bool deviationDelayOn = false;

    // Change-rate alarm ("变化率报警").
    bool hasChangeRate = false;
    double changeRate = 0;
    int changeRateCode = -1;

    // Switched alarm ("开关量报警").
    int switchKind = kSwitchNone;
    int switchCode = -1;
    int switchDelay = 0;
    bool switchDelayOn = false;

    // Custom alarm: the processing module ("报警处理模块").
    std::wstring moduleName;

    // Stores the kind; a custom alarm empties the module name.
    void setKind(int newKind);
};

// Parses a "warning" record into the definition for a variable of the value kind. Every
// fault appends one line to `errors` (the variable's `name` in it); false when any was found.
// `enabled` is set when the alarm takes effect (a kind's record parsed, or a custom module).
bool parseWarningDefine(const data::Record& warning, int valueKind, const std::wstring& name,
                        WarningDefine& define, bool& enabled, std::wstring& errors);

}  // namespace kiv::dkmkernel
