/*
 * Turns the alarm log into a flat set of named fields that a drawing can bind to. alarmFieldTable
 * declares the fields and alarmFieldValues computes a value for each of them; both walk the
 * catalog's alarmed variables and then the same two row counts, so a change to one needs the same
 * change in the other. Nothing is kept between calls: the values are rebuilt from the log each
 * time. Cell names come from one helper, which keeps the spelling alike in both functions.
 */
#include "kiv.dkmview1/source/alarmfields.h"

#include <charconv>
#include <cstdio>

#include "kiv.dkmview1/source/alarmcatalog.h"
#include "kiv.dkmview1/source/alarmlog.h"
#include "kiv/base/datetime.h"

namespace kiv::dkmview1 {

namespace {

// The graphics library's value types (kx::ParameterTable::Type).
constexpr long long kIntType = 1;
constexpr long long kStringType = 4;

// These names are repeated as literals in alarmFieldValues; a column added here without a line
// there would be declared but get no value.
const char* const kActiveColumns[] = {"variable", "condition", "value", "time"};
const char* const kEventColumns[] = {"time", "kind", "variable", "condition", "value"};

// For example, list 'a', row 3 and column "value" give "a3_value".
std::string cellName(char list, int row, const char* column) {
    return std::string(1, list) + std::to_string(row) + "_" + column;
}

kx::IDataSource::Field fieldOf(const std::string& name, long long type) {
    kx::IDataSource::Field field;
    field.name = name;
    field.label = name;
    field.type = type;
    return field;
}

kx::Variable text(const std::wstring& value) {
    return kx::Variable(kx::toString(value));
}

// An index the catalog does not know, say 7, still gives a readable text, "变量 7", instead of an
// empty cell.
std::wstring variableText(const AlarmCatalog& catalog, int index) {
    const AlarmCatalog::Variable* variable = catalog.at(index);
    return variable != nullptr ? variable->label : L"变量 " + std::to_wstring(index);
}

}  // namespace

std::wstring alarmValueText(const AlarmEvent& event) {
    if (event.switchValue) return kx::switchText(event.value != 0);
    char buffer[64];
    // to_chars ignores the locale, so the separator is a point everywhere: 55 gives "55.00". It
    // writes no terminator, hence the string is built from the range up to the returned end.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, event.value, std::chars_format::fixed, 2).ptr;
    return std::wstring(buffer, end);
}

std::wstring alarmTimeText(long long time) {
    const DateTime at(static_cast<int64_t>(time));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d %02d:%02d:%02d", at.month(), at.day(),
                  at.hour(), at.minute(), at.second());
    return std::wstring(buffer, buffer + std::char_traits<char>::length(buffer));
}

std::vector<kx::IDataSource::Field> alarmFieldTable(const AlarmCatalog& catalog) {
    std::vector<kx::IDataSource::Field> fields;
    // The result of at() is used unchecked, so alarmed() may only hold indexes the catalog has a
    // variable for.
    for (int index : catalog.alarmed())
        fields.push_back(fieldOf(catalog.at(index)->name, kIntType));
    fields.push_back(fieldOf("active_count", kIntType));
    fields.push_back(fieldOf("event_count", kIntType));
    for (int row = 1; row <= kActiveRows; ++row) {
        for (const char* column : kActiveColumns)
            fields.push_back(fieldOf(cellName('a', row, column), kStringType));
    }
    for (int row = 1; row <= kEventRows; ++row) {
        for (const char* column : kEventColumns)
            fields.push_back(fieldOf(cellName('e', row, column), kStringType));
    }
    return fields;
}

std::map<std::string, kx::Variable> alarmFieldValues(const AlarmLog& log,
                                                     const AlarmCatalog& catalog) {
    std::map<std::string, kx::Variable> values;
    for (int index : catalog.alarmed()) {
        values[catalog.at(index)->name] =
            kx::Variable(static_cast<long long>(log.activeCode(index)));
    }
    values["active_count"] = kx::Variable(static_cast<long long>(log.active().size()));
    // The log keeps up to 32 events, so this count can exceed the 16 rows shown.
    values["event_count"] = kx::Variable(static_cast<long long>(log.recent().size()));
    for (int row = 1; row <= kActiveRows; ++row) {
        // Rows count from 1, the log from 0. With 3 active alarms, rows 1 to 3 take entries 0 to 2
        // and rows 4 to 8 get empty texts; these are written and not skipped, so that the old text
        // of a cleared alarm is overwritten.
        const bool shown = static_cast<std::size_t>(row) <= log.active().size();
        const AlarmEvent* event = shown ? &log.active()[row - 1] : nullptr;
        values[cellName('a', row, "variable")] =
            text(event ? variableText(catalog, event->variable) : L"");
        values[cellName('a', row, "condition")] =
            text(event ? catalog.condition(event->variable, event->code) : L"");
        values[cellName('a', row, "value")] = text(event ? alarmValueText(*event) : L"");
        values[cellName('a', row, "time")] = text(event ? alarmTimeText(event->time) : L"");
    }
    for (int row = 1; row <= kEventRows; ++row) {
        const bool shown = static_cast<std::size_t>(row) <= log.recent().size();
        const AlarmEvent* event = shown ? &log.recent()[row - 1] : nullptr;
        values[cellName('e', row, "time")] = text(event ? alarmTimeText(event->time) : L"");
        values[cellName('e', row, "kind")] =
            text(event ? (event->raised ? L"产生" : L"消除") : L"");
        values[cellName('e', row, "variable")] =
            text(event ? variableText(catalog, event->variable) : L"");
        values[cellName('e', row, "condition")] =
            text(event ? catalog.condition(event->variable, event->code) : L"");
        values[cellName('e', row, "value")] = text(event ? alarmValueText(*event) : L"");
    }
    return values;
}

}  // namespace kiv::dkmview1
