/*
 * Formats text under the C locale, and splits, replaces and changes case character by character.
 * formatWString first has wideFormat rewrite its format, so that the C library's own reading of
 * "%s" doesn't matter, and then prints through vformatWide. Both formatters try a stack buffer
 * first and turn to the heap when it doesn't suffice; a failed conversion gives an empty string.
 * The split and replace templates serve the narrow and the wide functions alike.
 */
#include "kx/base/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "platform/clocale.h"

namespace kx {

namespace {

constexpr int kStackBuffer = 1024;

bool isLengthModifier(wchar_t c) {
    return c == L'h' || c == L'l' || c == L'L' || c == L'q' || c == L'j' || c == L'z' || c == L't';
}

// Rewrites a wide format so that "%s"/"%c" take wide arguments and "%hs"/"%S" narrow ones,
// whatever the C library's own wide-format rule is.
std::wstring wideFormat(const wchar_t* format) {
    // "%s" becomes "%ls", "%hs" and "%S" become "%s", and "%-5.2f" stays as it is.
    std::wstring out;
    for (const wchar_t* p = format; *p;) {
        if (*p != L'%') {
            out.push_back(*p++);
            continue;
        }
        out.push_back(*p++);
        if (*p == L'%') {
            out.push_back(*p++);
            continue;
        }
        while (*p && std::wcschr(L"-+ #0'", *p)) out.push_back(*p++);
        while (*p && (std::iswdigit(*p) || *p == L'*' || *p == L'.' || *p == L'$'))
            out.push_back(*p++);
        std::wstring length;
        while (*p && isLengthModifier(*p)) length.push_back(*p++);
        // The format ended inside a conversion; what was read is kept, and the loop stops before p
        // passes the terminator.
        if (!*p) {
            out += length;
            break;
        }
        const wchar_t conversion = *p++;
        if (conversion == L's' || conversion == L'c') {
            if (length.empty())
                length = L"l";
            else if (length == L"h")
                length.clear();
        } else if (conversion == L'S' || conversion == L'C') {
            out += (conversion == L'S') ? L's' : L'c';
            continue;
        }
        out += length;
        out.push_back(conversion);
    }
    return out;
}

std::wstring vformatWide(const wchar_t* format, va_list args) {
    wchar_t buffer[kStackBuffer];
    // A va_list can't be read twice, so each attempt works on its own copy.
    va_list first;
    va_copy(first, args);
    const int n = std::vswprintf(buffer, kStackBuffer, format, first);
    va_end(first);
    // Unlike vsnprintf, vswprintf answers a too small buffer with a negative value instead of the
    // needed length, so the size for a second try isn't known.
    if (n >= 0) return std::wstring(buffer, static_cast<size_t>(n));

    // Too long for the buffer (or not formattable): format into a growing stream.
    wchar_t* data = nullptr;
    size_t size = 0;
    FILE* stream = open_wmemstream(&data, &size);
    if (!stream) return std::wstring();
    va_list second;
    va_copy(second, args);
    const int written = std::vfwprintf(stream, format, second);
    va_end(second);
    // Closing flushes the stream and brings data and size up to date; they must not be read
    // before.
    std::fclose(stream);
    std::wstring result;
    if (written > 0 && data) result.assign(data, size);
    // open_wmemstream allocates the buffer and leaves freeing it to the caller, even after a
    // failed print.
    std::free(data);
    return result;
}

template <typename String, typename Char>
void split(const String& text, Char separator, std::vector<String>& out) {
    // Runs of separators are skipped whole, so ",a,,b" split at ',' gives "a" and "b".
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && text[i] == separator) ++i;
        if (i >= n) break;
        size_t j = i;
        while (j < n && text[j] != separator) ++j;
        out.push_back(text.substr(i, j - i));
        i = j;
    }
}

template <typename String, typename Char>
String replace(const String& text, Char from, Char to) {
    String out = text;
    for (auto& c : out)
        if (c == from) c = to;
    return out;
}

}  // namespace

std::string formatString(const char* format, ...) {
    // Stays in force until the function returns, so it covers the second pass too.
    platform::ScopedCLocale cLocale;
    char buffer[kStackBuffer];
    va_list args;
    va_start(args, format);
    va_list first;
    va_copy(first, args);
    const int n = std::vsnprintf(buffer, kStackBuffer, format, first);
    va_end(first);
    std::string result;
    if (n >= 0 && n < kStackBuffer) {
        result.assign(buffer, static_cast<size_t>(n));
    } else if (n >= kStackBuffer) {
        // n excludes the terminator: 1500 characters need a size of 1501 below, and the extra zero
        // lands on the string's own terminator.
        result.resize(static_cast<size_t>(n));
        const int again = std::vsnprintf(&result[0], static_cast<size_t>(n) + 1, format, args);
        if (again <= 0) result.clear();
    }
    va_end(args);
    return result;
}

std::wstring formatWString(const wchar_t* format, ...) {
    platform::ScopedCLocale cLocale;
    const std::wstring rewritten = wideFormat(format);
    va_list args;
    va_start(args, format);
    std::wstring result = vformatWide(rewritten.c_str(), args);
    va_end(args);
    return result;
}

void splitString(const std::string& text, char separator, std::vector<std::string>& out) {
    split(text, separator, out);
}

void splitWString(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& out) {
    split(text, separator, out);
}

std::string replaceString(const std::string& text, char from, char to) {
    return replace(text, from, to);
}

std::wstring replaceWString(const std::wstring& text, wchar_t from, wchar_t to) {
    return replace(text, from, to);
}

std::string& toLower(std::string& text) {
    // The UTF-8 bytes of non-ASCII letters lie outside A to Z and pass unchanged.
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string& toUpper(std::string& text) {
    for (auto& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace kx
