/*
 * Looks up one value in an attribute record and hands it over only when its stored kind fits the
 * caller's type. The readers share settingValue for the lookup and return false for an absent or
 * unfit value.
 */
#include "kiv.mvc/format/settings.h"

namespace kiv::mvc {

const data::Variant* settingValue(const data::Record& settings, const char* key,
                                  const char* index) {
    const data::Record& child = settings.const_at(key);
    if (!child.isValid()) return nullptr;
    const data::Variant& value = child.getValueByName(index);
    // An absent value comes back as the shared nil object, so it is recognised by address, not by
    // content.
    return &value == &data::Variant::nil() ? nullptr : &value;
}

bool readSetting(const data::Record& settings, const char* key, std::wstring& out,
                 const char* index) {
    const data::Variant* value = settingValue(settings, key, index);
    if (value == nullptr || value->type() != type::TYPE_WSTR) return false;
    return value->get(out);
}

bool readSetting(const data::Record& settings, const char* key, int& out, const char* index) {
    const data::Variant* value = settingValue(settings, key, index);
    // The output stays untouched on failure, so a caller's default survives.
    if (value == nullptr || value->type() != type::TYPE_INT32) return false;
    out = value->const_value().i32;
    return true;
}

bool readNumberSetting(const data::Record& settings, const char* key, double& out,
                       const char* index) {
    const data::Variant* value = settingValue(settings, key, index);
    if (value == nullptr) return false;
    // An int32 fits a double exactly, so widening loses nothing.
    if (value->type() == type::TYPE_INT32) {
        out = value->const_value().i32;
        return true;
    }
    if (value->type() != type::TYPE_DOUBLE) return false;
    out = value->const_value().d;
    return true;
}

}  // namespace kiv::mvc
