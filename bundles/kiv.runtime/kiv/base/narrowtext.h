#pragma once
// How much of a counted text a narrow string keeps.

#include <cstring>

namespace kiv {

// The text ends at its first zero byte when one follows its first byte; else it keeps all
// `length` bytes (a lone leading zero byte included).
inline unsigned narrowTextLength(const char* text, unsigned length) {
    if (length < 2 || std::memchr(text + 1, 0, length - 1) == nullptr) return length;
    return text[0] == 0 ? 0 : static_cast<unsigned>(std::strlen(text));
}

}  // namespace kiv
