#pragma once
// The fields of the alarm source that a drawing binds its texts to, and their values from the
// alarm log:
// - one int field per variable with an alarm definition, named after the variable: the code of
//   its active alarm, 0 while it has none (a screen colours the variable's value by it);
// - "active_count", "event_count" (int);
// - the active alarms, newest first, row i from 1 to kActiveRows: "a<i>_variable",
//   "a<i>_condition", "a<i>_value", "a<i>_time" (texts, empty beyond the last alarm);
// - the latest events, newest first, row i from 1 to kEventRows: "e<i>_time", "e<i>_kind"
//   ("产生" or "消除"), "e<i>_variable", "e<i>_condition", "e<i>_value".

#include <map>
#include <string>
#include <vector>

#include "kiv.dkmview1/pxl.h"

namespace kiv::dkmview1 {

class AlarmCatalog;
class AlarmLog;
struct AlarmEvent;

constexpr int kActiveRows = 8;
constexpr int kEventRows = 16;

// The field table for a catalog's variables.
std::vector<kx::IDataSource::Field> alarmFieldTable(const AlarmCatalog& catalog);
// Every field's value for the log's state.
std::map<std::string, kx::Variable> alarmFieldValues(const AlarmLog& log,
                                                     const AlarmCatalog& catalog);

// An event's value as shown: two decimals, a switch as its text (kx::switchText).
std::wstring alarmValueText(const AlarmEvent& event);
// A DateTime value as "MM-dd hh:mm:ss".
std::wstring alarmTimeText(long long time);

}  // namespace kiv::dkmview1
