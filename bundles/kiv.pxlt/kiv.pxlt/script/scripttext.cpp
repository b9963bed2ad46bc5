/*
 * Works on text and byte positions alone and keeps no state between calls. The call tip scan walks
 * left to an unmatched "(" and hands its position to the expression scan, which cuts out the text
 * before it. Indentation, UTF-8 offsets and member sorting each stand alone.
 */
#include "kiv.pxlt/script/scripttext.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/log/log.h"

namespace kiv::pxlt {

namespace {

// strchr also finds the terminating zero of its set, so a NUL character needs its own test. "." is
// no delimiter, which keeps "a.b" one expression.
bool endsExpression(char c) {
    return std::strchr("\t\n\r ()*+,-/[]{}", c) != nullptr && c != '\0';
}

bool isBlank(char c) {
    return std::strchr(" \t\r\n\v\f", c) != nullptr && c != '\0';
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool lessWithoutCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned, UTF-8 bytes from 0x80 up sort after ASCII even where char is
        // signed.
        return static_cast<unsigned char>(lowerAscii(x)) <
               static_cast<unsigned char>(lowerAscii(y));
    });
}

bool expressionBefore(const std::string& text, int n, std::string& out) {
    // A delimiter directly before n still succeeds, with an empty expression.
    if (n - 1 < 0 || n > static_cast<int>(text.size())) return false;
    int start = n;
    while (start > 0 && !endsExpression(text[static_cast<size_t>(start - 1)])) --start;
    out = text.substr(static_cast<size_t>(start), static_cast<size_t>(n - start));
    return true;
}

CallTipRequest scanCallTip(const std::string& text, int p) {
    CallTipRequest request;
    int index = -1;
    // Going left, a finished inner call takes the depth to -1 and back to 0, so its commas are
    // skipped; the first "(" that reaches 1 opens the enclosing call.
    int depth = 0;
    for (int i = std::min(p, static_cast<int>(text.size())) - 1; i >= 0; --i) {
        const char c = text[static_cast<size_t>(i)];
        if (c == '\t' || c == '\n' || c == '\r') return request;
        if (c == ')') --depth;
        if (c == '(') ++depth;
        // For "f(a, b, c" scanned from its end, the first comma met gives 1 and the second 2, the
        // index of "c".
        if (c == ',' && depth == 0) index = index < 0 ? 1 : index + 1;
        if (c == '(' && depth == 1) {
            if (index < 0) index = 0;
            if (!expressionBefore(text, i, request.expression)) return request;
            request.requested = true;
            request.parameterIndex = index;
            return request;
        }
    }
    return request;
}

int indentationAfter(const std::string& previousLine, int previousIndentation) {
    for (auto it = previousLine.rbegin(); it != previousLine.rend(); ++it) {
        if (isBlank(*it)) continue;
        return std::strchr("{([<", *it) != nullptr ? previousIndentation + 4 : previousIndentation;
    }
    return previousIndentation;
}

// Counts lead bytes and skips their continuations: in "aéb", character 2 starts at byte 3.
int utf8Offset(const std::string& utf8, int characters) {
    int offset = 0;
    const int length = static_cast<int>(utf8.size());
    for (int counted = 0; counted < characters && offset < length; ++counted) {
        ++offset;
        // Continuation bytes (10xxxxxx) belong to the character before.
        while (offset < length && (static_cast<unsigned char>(utf8[offset]) & 0xC0) == 0x80)
            ++offset;
    }
    return offset;
}

std::string sortMemberList(const std::string& entries, MemberOrder less) {
    try {
        std::vector<std::string> parts;
        splitString(entries, ' ', parts);
        if (parts.size() < 3) return entries;
        // Names differing only in ASCII case compare equal and keep their incoming order.
        std::stable_sort(parts.begin(), parts.end(), less);
        std::string joined;
        for (const std::string& part : parts) {
            if (!joined.empty()) joined += ' ';
            joined += part;
        }
        return joined;
    } catch (const std::exception&) {
        logWriteRecord(L"Script", L"error at line number:618: std::stable_sort", 1);
        return entries;
    }
}

}  // namespace kiv::pxlt
