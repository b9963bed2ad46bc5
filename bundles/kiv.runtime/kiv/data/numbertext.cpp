#include "kiv/data/numbertext.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace kiv::data::numbertext {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

namespace {

size_t skipBlanks(std::string_view text, size_t i) {
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Sign and decimal magnitude; `overflow` is set when the magnitude exceeds 64 bits.
bool scanMagnitude(std::string_view text, bool& negative, unsigned long long& magnitude,
                   bool& overflow) {
    size_t i = skipBlanks(text, 0);
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t start = i;
    magnitude = 0;
    overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        if (magnitude > (ULLONG_MAX - digit) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + digit;
    }
    return i > start;
}

// With `saturate` a number beyond the type's range reads as infinity or zero (as strtod
// answers); without it such a number fails (as stream extraction does).
template <class T>
bool scanFloating(std::string_view text, bool saturate, T& out) {
    size_t i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A second sign is not a number.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return false;
    T value{};
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ptr == first) return false;
    if (result.ec == std::errc::result_out_of_range) {
        if (!saturate) return false;
        // Too large gives infinity, too small zero, as strtod answers.
        const char* exponent =
            std::find_if(first, result.ptr, [](char c) { return c == 'e' || c == 'E'; });
        const bool tiny = exponent != result.ptr ? exponent[1] == '-'
                                                 : std::find_if(first, result.ptr, [](char c) {
                                                       return c >= '1' && c <= '9';
                                                   }) > std::find(first, result.ptr, '.');
        value = tiny ? T(0) : T(HUGE_VAL);
    }
    out = negative ? -value : value;
    return true;
}

void appendChars(std::string& out, const char* first, const char* last) {
    out.append(first, static_cast<size_t>(last - first));
}

}  // namespace

bool scanDecimal(std::string_view text, long long& out) {
    bool negative = false;
    bool overflow = false;
    unsigned long long magnitude = 0;
    if (!scanMagnitude(text, negative, magnitude, overflow)) return false;
    if (negative) {
        out = overflow || magnitude > static_cast<unsigned long long>(LLONG_MAX) + 1
                  ? LLONG_MIN
                  : static_cast<long long>(0ULL - magnitude);
    } else {
        out = overflow || magnitude > static_cast<unsigned long long>(LLONG_MAX)
                  ? LLONG_MAX
                  : static_cast<long long>(magnitude);
    }
    return true;
}

bool scanHex(std::string_view text, unsigned long long& out) {
    size_t i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        i + 2 < text.size() && hexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    const size_t start = i;
    unsigned long long value = 0;
    bool overflow = false;
    for (int digit; i < text.size() && (digit = hexDigit(text[i])) >= 0; ++i) {
        if (value > (ULLONG_MAX >> 4)) overflow = true;
        if (!overflow) value = (value << 4) | static_cast<unsigned>(digit);
    }
    if (i == start) return false;
    if (overflow) value = ULLONG_MAX;
    out = negative ? 0ULL - value : value;
    return true;
}

bool scanDouble(std::string_view text, double& out) {
    return scanFloating(text, true, out);
}

bool scanFloat(std::string_view text, float& out) {
    return scanFloating(text, true, out);
}

bool extractDouble(std::string_view text, double& out) {
    return scanFloating(text, false, out);
}

bool extractFloat(std::string_view text, float& out) {
    return scanFloating(text, false, out);
}

bool extractSigned(std::string_view text, long long min, long long max, long long& out) {
    bool negative = false;
    bool overflow = false;
    unsigned long long magnitude = 0;
    if (!scanMagnitude(text, negative, magnitude, overflow) || overflow) return false;
    long long value;
    if (negative) {
        if (magnitude > static_cast<unsigned long long>(LLONG_MAX) + 1) return false;
        value = static_cast<long long>(0ULL - magnitude);
    } else {
        if (magnitude > static_cast<unsigned long long>(LLONG_MAX)) return false;
        value = static_cast<long long>(magnitude);
    }
    if (value < min || value > max) return false;
    out = value;
    return true;
}

bool extractUnsigned(std::string_view text, unsigned long long max, unsigned long long& out) {
    bool negative = false;
    bool overflow = false;
    unsigned long long magnitude = 0;
    if (!scanMagnitude(text, negative, magnitude, overflow) || overflow || magnitude > max) {
        return false;
    }
    out = negative && magnitude != 0 ? (max - magnitude + 1) & max : magnitude;
    return true;
}

std::string asciiOf(const std::wstring& text) {
    std::string out(text.size(), '\x7f');
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] > 0 && text[i] < 0x7f) out[i] = static_cast<char>(text[i]);
    }
    return out;
}

void appendDecimal(std::string& out, long long v) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    appendChars(out, buffer, result.ptr);
}

void appendDouble(std::string& out, double v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    appendChars(out, buffer, result.ptr);
}

void appendFloat(std::string& out, float v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    appendChars(out, buffer, result.ptr);
}

}  // namespace kiv::data::numbertext
