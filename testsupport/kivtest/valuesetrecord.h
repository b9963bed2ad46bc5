#pragma once

// Fills `record` as a value type that is a set: its items as (value, label) pairs in set order.
#include <initializer_list>
#include <string>
#include <utility>

#include "kiv/data/record.h"

namespace kivtest {

inline kiv::data::Record& valueSetRecord(
    kiv::data::Record& record, const std::wstring& name, const char* valuetype,
    std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> items) {
    record.setValueByName("name", name);
    record.setValueByName("valuetype", std::string(valuetype));
    record.setValueByName("type", std::string("set"));
    kiv::data::Record& set = record.push("set");
    for (const auto& [value, label] : items) {
        kiv::data::Record& item = set.push("i");
        item.setValueByName("value", std::wstring(value));
        item.setValueByName("label", std::wstring(label));
    }
    return record;
}

}  // namespace kivtest
