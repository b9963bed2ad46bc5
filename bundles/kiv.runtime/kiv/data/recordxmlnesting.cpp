#include "kiv/data/recordxmlnesting.h"

#include <cstring>

namespace kiv::data::xmlform {

namespace {

// Bytes that the parser accepts as the first character of an element name.
bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x7F;
}

bool startsWith(const char* p, const char* end, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return static_cast<std::size_t>(end - p) >= n && std::memcmp(p, prefix, n) == 0;
}

// "<?xml" in any letter case, which the parser reads as a declaration whose quoted values may
// hold '>'.
bool isDeclaration(const char* p, const char* end) {
    static const char kOpen[] = "<?xml";
    if (end - p < 5) return false;
    for (int i = 0; i < 5; ++i) {
        const char c = p[i] >= 'A' && p[i] <= 'Z' ? static_cast<char>(p[i] - 'A' + 'a') : p[i];
        if (c != kOpen[i]) return false;
    }
    return true;
}

// Position just past the first occurrence of `marker` at or after p; `end` when there is none.
const char* pastMarker(const char* p, const char* end, const char* marker) {
    const std::size_t n = std::strlen(marker);
    while (static_cast<std::size_t>(end - p) >= n) {
        const void* first = std::memchr(p, marker[0], static_cast<std::size_t>(end - p) - n + 1);
        if (first == nullptr) break;
        p = static_cast<const char*>(first);
        if (std::memcmp(p, marker, n) == 0) return p + n;
        ++p;
    }
    return end;
}

}  // namespace

// Counts element levels as the parser opens and closes them. Comments, CDATA sections, end
// tags and unknown markup end where the parser ends them; in start tags every quote opens a
// value, which is either where the parser reads one or where it stops with an error.
bool nestingWithin(const char* text, std::size_t size, int maxDepth) {
    const char* p = text;
    const char* const end = text + size;
    int depth = 0;
    while (p < end) {
        if (*p != '<') {
            const void* next = std::memchr(p, '<', static_cast<std::size_t>(end - p));
            p = next != nullptr ? static_cast<const char*>(next) : end;
            continue;
        }
        const char second = p + 1 < end ? p[1] : '\0';
        if (second == '!' && startsWith(p, end, "<!--")) {
            p = pastMarker(p + 4, end, "-->");
        } else if (second == '!' && startsWith(p, end, "<![CDATA[")) {
            p = pastMarker(p + 9, end, "]]>");
        } else if (second == '/') {
            if (depth > 0) --depth;
            p = pastMarker(p + 2, end, ">");
        } else if (p + 1 < end && isNameStart(static_cast<unsigned char>(second))) {
            // A start tag: skip quoted values; "/>" closes it empty, ">" opens a level.
            ++p;
            while (p < end) {
                const char c = *p;
                if (c == '"' || c == '\'') {
                    const void* close =
                        std::memchr(p + 1, c, static_cast<std::size_t>(end - p - 1));
                    p = close != nullptr ? static_cast<const char*>(close) + 1 : end;
                } else if (c == '/' && p + 1 < end && p[1] == '>') {
                    p += 2;
                    break;
                } else if (c == '>') {
                    if (++depth > maxDepth) return false;
                    ++p;
                    break;
                } else {
                    ++p;
                }
            }
        } else {
            // A declaration inside an element could hide end tags in its quoted values; at
            // document level anything it hides cannot lower the count below the parser's.
            if (depth > 0 && isDeclaration(p, end)) return false;
            // Declarations, processing instructions and other markup end at the next '>'.
            p = pastMarker(p + 1, end, ">");
        }
    }
    return true;
}

}  // namespace kiv::data::xmlform
