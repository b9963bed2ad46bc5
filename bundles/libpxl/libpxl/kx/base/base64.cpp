#include "kx/base/base64.h"

namespace kx {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of an alphabet character, -1 for '=' and -2 for anything else.
int digitOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return c == '=' ? -1 : -2;
}

}  // namespace

bool Base64Encode(const void* bytes, uint32_t length, std::string& out) {
    if (!bytes || length == 0) return true;
    const auto* p = static_cast<const unsigned char*>(bytes);
    out.clear();
    out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    uint32_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (length - i == 1) {
        const uint32_t v = p[i] << 16;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (length - i == 2) {
        const uint32_t v = (p[i] << 16) | (p[i + 1] << 8);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return true;
}

bool Base64Decode(const void* text, uint32_t length, std::string& out) {
    if (!text || length == 0) return true;
    const auto* p = static_cast<const unsigned char*>(text);
    uint32_t accumulator = 0;
    int digits = 0;
    int outputCount = 3;
    for (uint32_t i = 0; i < length; ++i) {
        int d = digitOf(p[i]);
        if (d == -2) continue;
        if (d == -1) {
            d = 0;
            --outputCount;
        }
        accumulator = (accumulator << 6) | static_cast<uint32_t>(d);
        if (++digits == 4) {
            out += static_cast<char>((accumulator >> 16) & 0xFF);
            if (outputCount > 1) out += static_cast<char>((accumulator >> 8) & 0xFF);
            if (outputCount > 2) out += static_cast<char>(accumulator & 0xFF);
            accumulator = 0;
            digits = 0;
        }
    }
    return true;
}

}  // namespace kx
