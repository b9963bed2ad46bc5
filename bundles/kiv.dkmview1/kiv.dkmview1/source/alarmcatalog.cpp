/*
 * Turns an alarm definition into operator texts, looked up by field index and fault code. load
 * fills the catalog from the definition, with readConditions walking a fixed key table for each
 * field that has a "warning" record. at and condition then answer from that stored state, so they
 * reflect the last load.
 */
#include "kiv.dkmview1/source/alarmcatalog.h"

#include <charconv>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv/base/result.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

namespace kiv::dkmview1 {

namespace {

// One alarm code key of an alarm definition: the kind's record, the code's key, the key of the
// value it is tested against (none for a switch) and the condition's words before that value.
struct ConditionKey {
    const char* kind;
    const char* code;
    // Null means no value is looked up and the words stand alone.
    const char* limit;
    // Ends in a space where a limit follows, as the number is appended directly.
    const wchar_t* words;
};

const ConditionKey kConditionKeys[] = {
    {"报警限", "低低报警故障编号", "低低界限值", L"低低限 "},
    {"报警限", "低报警故障编号", "低界限值", L"低于 "},
    {"报警限", "高报警故障编号", "高界限值", L"高于 "},
    {"报警限", "高高报警故障编号", "高高界限值", L"高高限 "},
    {"偏差报警", "小偏差值报警故障编号", "小偏差值", L"偏差超过 "},
    {"偏差报警", "大偏差值报警故障编号", "大偏差值", L"大偏差超过 "},
    {"变化率报警", "变化率报警故障编号", "变化率", L"变化率超过 "},
    {"开关量报警", "关断报警故障编号", nullptr, L"关断"},
    {"开关量报警", "开通报警故障编号", nullptr, L"开通"},
    {"开关量报警", "由开变为关报警故障编号", nullptr, L"由开变为关"},
    {"开关量报警", "由关变为开报警故障编号", nullptr, L"由关变为开"},
};

std::wstring faultText(int code) {
    return L"故障 " + std::to_wstring(code);
}

}  // namespace

std::wstring shortNumberText(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::wstring(buffer, end);
}

void AlarmCatalog::readConditions(const data::Record& warning, std::map<int, std::wstring>& out) {
    for (const ConditionKey& key : kConditionKeys) {
        const data::Record& kind = warning.const_at(key.kind);
        if (!kind.isValid()) continue;
        int code = 0;
        if (!kind.getValueByName(key.code, code)) continue;
        std::wstring text = key.words;
        double limit = 0;
        if (key.limit != nullptr && kind.getValueByName(key.limit, limit)) {
            text += shortNumberText(limit);
        }
        // A high limit of 80 with code 12 gives "高于 80 (故障 12)". emplace keeps the first entry, so
        // when two conditions share a code the earlier table row wins.
        out.emplace(code, text + L" (" + faultText(code) + L")");
    }
}

void AlarmCatalog::load(dkmcommon::IDataDefine& define) {
    variables_.clear();
    alarmed_.clear();
    int count = 0;
    // A definition that cannot tell its count leaves the catalog empty.
    if (define.fieldCount(count) != RESULT_OK) count = 0;
    for (int index = 0; index < count; ++index) {
        Variable variable;
        std::string type;
        if (define.fieldAt(index, variable.name, type) != RESULT_OK) continue;
        data::RecordRef record;
        const bool described = define.fieldRecord(index, record) == RESULT_OK && !record.isEmpty();
        // The variable's description names it for the operator; else its label, else its name.
        if ((!described || !record->getValueByName("变量描述", variable.label) ||
             variable.label.empty()) &&
            (define.fieldLabel(index, variable.label) != RESULT_OK || variable.label.empty())) {
            variable.label = toWString(variable.name);
        }
        if (described) {
            const data::Record& warning = record->const_at("warning");
            if (warning.isValid()) {
                readConditions(warning, variable.conditions);
                // Listed as soon as a warning record exists, even if no condition could be read
                // from it.
                alarmed_.push_back(index);
            }
        }
        // Keyed by field index, so a field skipped above leaves a gap and does not shift the
        // others.
        variables_.emplace(index, std::move(variable));
    }
}

// The pointer goes into the map and lasts only until the next load.
const AlarmCatalog::Variable* AlarmCatalog::at(int index) const {
    const auto found = variables_.find(index);
    return found != variables_.end() ? &found->second : nullptr;
}

// An unknown index or code still yields a text, such as "故障 12".
std::wstring AlarmCatalog::condition(int index, int code) const {
    if (const Variable* variable = at(index)) {
        const auto found = variable->conditions.find(code);
        if (found != variable->conditions.end()) return found->second;
    }
    return faultText(code);
}

}  // namespace kiv::dkmview1
