#include "kx/data/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace kx::numtext {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

const char* skipSpace(const char* p, const char* end) {
    while (p < end && isSpace(*p)) ++p;
    return p;
}

bool numberIsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool readInt64(const char* begin, const char* end, long long& out) {
    const char* p = skipSpace(begin, end);
    if (p < end && *p == '+') {
        ++p;
        if (p < end && *p == '-') return false;
    }
    long long v = 0;
    auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || next == p) return false;
    out = v;
    return true;
}

bool readReal(const char* begin, const char* end, double& out) {
    const char* p = skipSpace(begin, end);
    const char* digits = p;
    if (digits < end && (*digits == '+' || *digits == '-')) ++digits;
    // Only decimal numbers: no "inf", "nan" or hexadecimal forms.
    if (digits >= end || !(numberIsDigit(*digits) || *digits == '.')) return false;
    if (*p == '+') ++p;
    double v = 0;
    auto [next, ec] = std::from_chars(p, end, v, std::chars_format::general);
    if (ec != std::errc() || next == p || !std::isfinite(v)) return false;
    out = v;
    return true;
}

int atoiClamped(const char* begin, const char* end) {
    const char* p = skipSpace(begin, end);
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = (*p++ == '-');
    long long v = 0;
    for (; p < end && numberIsDigit(*p); ++p) {
        // Saturate past the 32-bit range; the clamp below gives the final value.
        if (v <= INT_MAX) v = v * 10 + (*p - '0');
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double atofDecimal(const char* begin, const char* end) {
    double v = 0;
    if (readReal(begin, end, v)) return v;
    return 0;
}

void appendReal(std::string& out, double v) {
    char buf[64];
    auto [next, ec] = std::to_chars(buf, buf + sizeof(buf), v);
    if (ec == std::errc()) out.append(buf, next);
}

void appendInt(std::string& out, long long v) {
    char buf[24];
    auto [next, ec] = std::to_chars(buf, buf + sizeof(buf), v);
    if (ec == std::errc()) out.append(buf, next);
}

std::string formatFixed(double v) {
    char buf[400];
    auto [next, ec] = std::to_chars(buf, buf + sizeof(buf), v, std::chars_format::fixed, 6);
    if (ec != std::errc()) return std::string();
    return std::string(buf, next);
}

}  // namespace kx::numtext
