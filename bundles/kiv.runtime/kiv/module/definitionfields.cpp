/*
 * Reads single values out of a definition record, by exact kind or through the record's converting
 * getters.
 */
#include "kiv/module/definitionfields.h"

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace newmodule {

using kiv::data::Record;
using kiv::data::Variant;

const std::string* stringField(const Record& record, const std::string& name) {
    const Variant& value = record.getValueByName(name);
    // The pointer leads into the record's own value and must not be used after the record is gone.
    return value.type() == kiv::type::TYPE_STR ? &value.toString() : nullptr;
}

std::string textField(const Record& record, const std::string& name) {
    std::string text;
    if (!record.getValueByName(name, text)) text.clear();
    return text;
}

bool hasField(const Record& record, const std::string& name) {
    return record.getValueByName(name).isValid();
}

bool boolField(const Record& record, const std::string& name, bool fallback) {
    bool value = fallback;
    if (!record.getValueByName(name, value)) value = fallback;
    return value;
}

std::string partNameOf(const std::string& text) {
    // "a-b" gives "a", "-b" gives an empty name, and a text without '-' is returned whole.
    return text.substr(0, text.find('-'));
}

}  // namespace newmodule
