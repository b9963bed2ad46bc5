/*
 * Builds the JSON text of a frame by appending to one string: the stamp first, then each field
 * under its index. Numbers go through std::to_chars, which ignores the locale and adds no
 * terminator, so the returned end pointer sets the length.
 */
#include "kiv.dkmcommon/framejson.h"

#include <charconv>
#include <cmath>

#include "kiv.dkmcommon/framewriterimpl.h"

namespace kiv::dkmcommon {

namespace {

constexpr int kMaxPrecision = 30;

template <class T>
void appendInteger(std::string& text, T value) {
    // The longest 64-bit integer, the lowest negative one, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

void appendFixed(std::string& text, double value, int precision) {
    if (!std::isfinite(value)) {
        text += "null";
        return;
    }
    // Up to 309 integer digits, a point and the decimals.
    char buffer[320 + kMaxPrecision];
    // The worst case is a sign, 309 digits, a point and 30 decimals, 341 characters in a buffer of
    // 350; this holds only because frameJson limits the precision first.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    text.append(buffer, result.ptr);
}

}  // namespace

std::string frameJson(long long stamp, const std::vector<FrameField>& fields, int precision) {
    precision = precision < 0 ? 0 : (precision > kMaxPrecision ? kMaxPrecision : precision);
    std::string text = "{\"_time_stamp_\":";
    appendInteger(text, stamp);
    // The stamp is already there, so every field can start with a comma. Stamp 5, a double 1.5 at
    // index 0 and a true bool at index 1 give {"_time_stamp_":5,"0":1.50,"1":1} at precision 2.
    for (const FrameField& field : fields) {
        text += ",\"";
        appendInteger(text, field.index);
        text += "\":";
        switch (field.value.type()) {
            case type::TYPE_DOUBLE:
            case type::TYPE_FLOAT:
                appendFixed(text, field.value.toDouble(), precision);
                break;
            case type::TYPE_BOOL:
                text += field.value.toBool() ? '1' : '0';
                break;
            default:
                appendInteger(text, field.value.toInt64());
                break;
        }
    }
    text += '}';
    return text;
}

}  // namespace kiv::dkmcommon
