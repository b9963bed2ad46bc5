/*
 * Turns a variable's alarm record into flags and thresholds that the alarm processes can compare
 * against without going back to the record. parseWarningDefine reads the common entries, checks
 * that the alarm kind suits the variable's value kind and hands the kind's sub-record to one of
 * four parsers. Those parsers fill in the kind's parameters and, for limits and deviations, work
 * the dead band into enter and leave. The kind is stored only after its parser succeeds, so a
 * failed parse can leave parameters behind in the definition while `enabled` stays as the caller
 * set it.
 */
#include "kiv.dkmkernel/dictionary/warningdefine.h"

#include <string>
#include <unordered_map>

#include "kiv.dkmkernel/kernelids.h"
#include "kiv/data/record.h"

namespace kiv::dkmkernel {

namespace {

using data::Record;

// A value and its fault number come in pairs: both present or both absent.
template <class T>
bool readPair(const Record& record, const std::string& valueKey, const std::string& codeKey,
              T& value, int& code, bool& present) {
    // Both reads run before the comparison, so a lone fault number is caught as well as a lone
    // value. With only the value given, present is true and the result false; with neither,
    // present is false and the result true, which makes the pair optional.
    const bool hasValue = record.getValueByName(valueKey, value);
    const bool hasCode = record.getValueByName(codeKey, code);
    present = hasValue;
    return hasValue == hasCode;
}

// The single-precision dead band when one above 0 was given.
bool positiveBand(bool given, double band, double& width) {
    // The band is narrowed to float before the test, so one too small for a float, such as 1e-50,
    // becomes 0 and counts as none. The negated comparison turns NaN away too. width is written
    // only on success.
    const float single = static_cast<float>(band);
    if (!given || !(single > 0)) return false;
    width = single;
    return true;
}

// A value read as Record::getValueByName reads it, from a value found already.
template <class T>
bool read(const data::Variant* value, T& out) {
    // A value that get refuses counts as absent, just like a null pointer.
    return value != nullptr && value->get(out);
}

// The pair rule for values found already.
template <class T>
bool readPair(const data::Variant* value, const data::Variant* code, T& out, int& outCode,
              bool& present) {
    present = read(value, out);
    return present == read(code, outCode);
}

// All four limits are checked even after one has failed, so a single call gathers a line for each
// bad pair. The thresholds are worked out last because they need both the limits and the dead
// band.
bool parseLimits(const Record& record, const std::wstring& name, WarningDefine& define,
                 std::wstring& errors) {
    // Each limit's value, fault number and delay, then the dead band: the record's properties
    // are matched to these in one pass (a look-up of each name would walk them 13 times).
    enum : int { kValue = 0, kCode = 4, kDelay = 8, kDeadBand = 12, kNames = 13 };
    // A slot is a group base plus a LimitIndex, so kDelay + kHigh is 8 + 2 = 10. The loops below
    // rely on each group holding four consecutive slots in LimitIndex order.
    static const std::unordered_map<std::string, int> kSlots = {
        {"低低界限值", kValue + kLowLow},
        {"低界限值", kValue + kLow},
        {"高界限值", kValue + kHigh},
        {"高高界限值", kValue + kHighHigh},
        {"低低报警故障编号", kCode + kLowLow},
        {"低报警故障编号", kCode + kLow},
        {"高报警故障编号", kCode + kHigh},
        {"高高报警故障编号", kCode + kHighHigh},
        {"低低限延时时间", kDelay + kLowLow},
        {"低限延时时间", kDelay + kLow},
        {"高限延时时间", kDelay + kHigh},
        {"高高限延时时间", kDelay + kHighHigh},
        {"死区界限值", kDeadBand},
    };
    static const wchar_t* const kFaults[4] = {L"低低报警设置错误。\n", L"低报警设置错误。\n",
                                              L"高报警设置错误。\n", L"高高报警设置错误。\n"};
    // Null marks a name that was not met. Properties outside the table are passed over, and if a
    // name came twice the later one would count.
    const data::Variant* values[kNames] = {};
    for (auto it = record.const_property_begin(); !it.atEnd(); ++it) {
        const auto slot = kSlots.find(it.name());
        if (slot != kSlots.end()) values[slot->second] = &it.value();
    }
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        LimitSetting& limit = define.limits[static_cast<std::size_t>(i)];
        if (!readPair(values[kValue + i], values[kCode + i], limit.limit, limit.code,
                      limit.present)) {
            errors += L"变量:" + name + kFaults[i];
            ok = false;
        }
    }
    define.hasDeadBand = read(values[kDeadBand], define.deadBand);
    for (int i = 0; i < 4; ++i) {
        LimitSetting& limit = define.limits[static_cast<std::size_t>(i)];
        // A delay of 0 or less leaves delayOn false, so the limit takes the direct path in apply;
        // scheduleDelayed ignores such delays.
        limit.delayOn = read(values[kDelay + i], limit.delay) && limit.delay > 0;
    }
    double band = 0;
    const bool banded = positiveBand(define.hasDeadBand, define.deadBand, band);
    for (int i = 0; i < 4; ++i) {
        LimitSetting& limit = define.limits[static_cast<std::size_t>(i)];
        if (!limit.present) continue;
        const bool low = i == kLowLow || i == kLow;
        // The band moves the two thresholds apart, with the sign turned for the low side. With a
        // band of 2, a high limit of 80 enters at 82 and leaves at 78, while a low limit of 20
        // enters at 18 and leaves at 22. Without a band both equal the limit.
        const double offset = banded ? (low ? -band : band) : 0;
        limit.enter = limit.limit + offset;
        limit.leave = limit.limit - offset;
    }
    return ok;
}

bool parseDeviations(const Record& record, const std::wstring& name, WarningDefine& define,
                     std::wstring& errors) {
    struct Keys {
        std::string value;
        std::string code;
        const wchar_t* fault;
    };
    static const Keys kKeys[2] = {
        {"小偏差值", "小偏差值报警故障编号", L"小偏差值报警设置错误。\n"},
        {"大偏差值", "大偏差值报警故障编号", L"大偏差值报警设置错误。\n"},
    };
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        DeviationSetting& deviation = define.deviations[static_cast<std::size_t>(i)];
        if (!readPair(record, kKeys[i].value, kKeys[i].code, deviation.deviation, deviation.code,
                      deviation.present)) {
            errors += L"变量:" + name + kKeys[i].fault;
            ok = false;
        }
    }
    define.hasTargetValue = record.getValueByName("目标值", define.targetValue);
    define.hasDeviationDeadBand = record.getValueByName("死区界限值", define.deviationDeadBand);
    // One delay and one dead band serve both the small and the large deviation.
    define.deviationDelayOn =
        record.getValueByName("延迟时间", define.deviationDelay) && define.deviationDelay > 0;
    double band = 0;
    const bool banded = positiveBand(define.hasDeviationDeadBand, define.deviationDeadBand, band);
    for (DeviationSetting& deviation : define.deviations) {
        // A deviation of 5 with a band of 1 enters at 6 and leaves at 4. Absent deviations get
        // thresholds too, so readers have to check present first.
        deviation.enter = static_cast<float>(deviation.deviation + (banded ? band : 0));
        deviation.leave = static_cast<float>(deviation.deviation - (banded ? band : 0));
    }
    return ok;
}

bool parseChangeRate(const Record& record, const std::wstring& name, WarningDefine& define,
                     std::wstring& errors) {
    static const std::string kRate = "变化率";
    static const std::string kRateCode = "变化率报警故障编号";
    // Neither entry given also counts as success, with hasChangeRate false; the process then skips
    // its evaluation.
    if (readPair(record, kRate, kRateCode, define.changeRate, define.changeRateCode,
                 define.hasChangeRate)) {
        return true;
    }
    errors += L"变量:" + name + L"变化率报警设置错误。\n";
    return false;
}

void parseSwitched(const Record& record, WarningDefine& define) {
    // The delay is read first because the loop below returns at the first fault number it finds.
    // The order of kKinds therefore decides when a record holds several, and with none switchKind
    // keeps the value it had.
    define.switchDelayOn =
        record.getValueByName("延迟时间", define.switchDelay) && define.switchDelay > 0;
    static const std::pair<std::string, int> kKinds[] = {
        {"关断报警故障编号", kSwitchOff},
        {"开通报警故障编号", kSwitchOn},
        {"由开变为关报警故障编号", kSwitchOnToOff},
        {"由关变为开报警故障编号", kSwitchOffToOn},
    };
    for (const auto& [key, kind] : kKinds) {
        if (record.getValueByName(key, define.switchCode)) {
            define.switchKind = kind;
            return;
        }
    }
}

bool numericKind(int valueKind) {
    return valueKind == kValueDouble || valueKind == kValueInt32 || valueKind == kValueUInt32;
}

}  // namespace

void WarningDefine::setKind(int newKind) {
    kind = newKind;
    if (newKind == kAlarmCustom) moduleName.clear();
}

bool parseWarningDefine(const data::Record& warning, int valueKind, const std::wstring& name,
                        WarningDefine& define, bool& enabled, std::wstring& errors) {
    static const std::string kGroup = "报警组";
    static const std::string kPriority = "优先级";
    static const std::string kKind = "报警类别";
    warning.getValueByName(kGroup, define.group);
    // Set before the read so that a record without the entry ends up with 999; this relies on the
    // read leaving its output alone when the name is missing. kind below works the same way and
    // then ends in the default case, reported as 0.
    define.priority = 999;
    warning.getValueByName(kPriority, define.priority);
    int kind = kAlarmNone;
    warning.getValueByName(kKind, kind);

    bool ok = false;
    switch (kind) {
        case kAlarmLimit:
        case kAlarmDeviation:
        case kAlarmChangeRate:
        case kAlarmSwitched: {
            // A switched alarm needs a bool, the other three a number. A mismatch is refused
            // before the sub-record is looked at.
            const bool fits =
                kind == kAlarmSwitched ? valueKind == kValueBool : numericKind(valueKind);
            if (!fits) {
                define.kind = kAlarmNone;
                errors += L"变量:" + name + L" 报警类别与数据类型不匹配。\n";
                return false;
            }
            if (kind == kAlarmLimit) {
                static const std::string kLimits = "报警限";
                ok = parseLimits(warning.const_at(kLimits), name, define, errors);
            } else if (kind == kAlarmDeviation) {
                ok = parseDeviations(warning.const_at("偏差报警"), name, define, errors);
            } else if (kind == kAlarmChangeRate) {
                ok = parseChangeRate(warning.const_at("变化率报警"), name, define, errors);
            } else {
                parseSwitched(warning.const_at("开关量报警"), define);
                ok = true;
            }
            break;
        }
        case kAlarmCustom:
            // A custom alarm returns without calling setKind, which would empty the module name
            // just read. With kind still at its default, createWarningProcess makes no process for
            // it.
            if (!warning.getValueByName("报警处理模块", define.moduleName)) {
                errors += L"变量:" + name + L" 报警处理模块属性为空。\n";
                return false;
            }
            enabled = true;
            return true;
        default:
            define.kind = kAlarmNone;
            errors += L"变量:" + name + L" 错误的报警类别：" + std::to_wstring(kind) + L"。\n";
            return false;
    }
    // `enabled` is only ever set to true in this function, so the caller has to start it as false.
    if (!ok) return false;
    enabled = true;
    define.setKind(kind);
    return true;
}

}  // namespace kiv::dkmkernel
