#pragma once
// Base64 text (RFC 4648 alphabet, '=' padding, no line breaks) of byte buffers.

#include <cstddef>
#include <string>

namespace kivcommon {

namespace base64detail {

inline constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Symbol value of a character; -1 for characters outside the alphabet, -2 for '='.
inline int symbolValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return -2;
    return -1;
}

}  // namespace base64detail

// Replaces text by the Base64 text of the bytes; no bytes leave text as it was.
inline void base64Encode(const unsigned char* data, size_t length, std::string& text) {
    using base64detail::kAlphabet;
    if (data == nullptr || length == 0) return;
    text.clear();
    text.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const unsigned b0 = data[i], b1 = data[i + 1], b2 = data[i + 2];
        text.push_back(kAlphabet[b0 >> 2]);
        text.push_back(kAlphabet[((b0 & 3) << 4) + (b1 >> 4)]);
        text.push_back(kAlphabet[((b1 & 15) << 2) + (b2 >> 6)]);
        text.push_back(kAlphabet[b2 & 63]);
    }
    if (length - i == 1) {
        const unsigned b0 = data[i];
        text.push_back(kAlphabet[b0 >> 2]);
        text.push_back(kAlphabet[(b0 & 3) << 4]);
        text.append("==");
    } else if (length - i == 2) {
        const unsigned b0 = data[i], b1 = data[i + 1];
        text.push_back(kAlphabet[b0 >> 2]);
        text.push_back(kAlphabet[((b0 & 3) << 4) + (b1 >> 4)]);
        text.push_back(kAlphabet[(b1 & 15) << 2]);
        text.push_back('=');
    }
}

// Appends the bytes decoded from the Base64 text, skipping characters outside the alphabet.
// Every '=' shortens the groups that follow it by one byte.
inline void base64Decode(const unsigned char* text, size_t length, std::string& bytes) {
    if (text == nullptr || length == 0) return;
    int bytesPerGroup = 3;
    unsigned group = 0;
    int symbols = 0;
    for (size_t i = 0; i < length; ++i) {
        int v = base64detail::symbolValue(text[i]);
        if (v == -1) continue;
        if (v == -2) {
            v = 0;
            --bytesPerGroup;
        }
        group = (group << 6) | static_cast<unsigned>(v);
        if (++symbols == 4) {
            bytes.push_back(static_cast<char>((group >> 16) & 0xFF));
            if (bytesPerGroup > 1) bytes.push_back(static_cast<char>((group >> 8) & 0xFF));
            if (bytesPerGroup > 2) bytes.push_back(static_cast<char>(group & 0xFF));
            group = 0;
            symbols = 0;
        }
    }
}

}  // namespace kivcommon
