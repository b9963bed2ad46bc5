#include "kiv/support/format.h"

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "platform/clocale.h"

namespace kiv {

namespace {

constexpr std::size_t kStackChars = 1024;
// Wide results longer than this are refused.
constexpr std::size_t kMaxWideChars = std::size_t(1) << 26;

}  // namespace

std::string formatStringV(const char* format, va_list args) {
    if (format == nullptr) return std::string();
    platform::ScopedCLocale cLocale;
    char buffer[kStackChars];
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (needed < 0) return std::string();
    if (static_cast<std::size_t>(needed) < sizeof buffer) {
        return std::string(buffer, static_cast<std::size_t>(needed));
    }
    std::string result(static_cast<std::size_t>(needed), '\0');
    va_copy(copy, args);
    std::vsnprintf(&result[0], result.size() + 1, format, copy);
    va_end(copy);
    return result;
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string result = formatStringV(format, args);
    va_end(args);
    return result;
}

std::wstring formatWStringV(const wchar_t* format, va_list args) {
    if (format == nullptr) return std::wstring();
    platform::ScopedCLocale cLocale;
    // vswprintf answers -1 both for a text that does not fit and for a failure; only a
    // failure sets errno.
    std::vector<wchar_t> grown;
    wchar_t buffer[kStackChars];
    wchar_t* target = buffer;
    for (std::size_t size = kStackChars; size <= kMaxWideChars; size *= 4) {
        if (size > kStackChars) {
            grown.resize(size);
            target = grown.data();
        }
        va_list copy;
        va_copy(copy, args);
        errno = 0;
        const int written = std::vswprintf(target, size, format, copy);
        va_end(copy);
        if (written >= 0) return std::wstring(target, static_cast<std::size_t>(written));
        if (errno != 0) break;
    }
    return std::wstring();
}

std::wstring formatWString(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::wstring result = formatWStringV(format, args);
    va_end(args);
    return result;
}

void appendFormatWString(std::wstring& out, const wchar_t* format, ...) {
    if (format == nullptr) return;
    constexpr std::size_t kShortChars = 128;
    wchar_t buffer[kShortChars];
    va_list args;
    va_start(args, format);
    int written;
    {
        platform::ScopedCLocale cLocale;
        va_list copy;
        va_copy(copy, args);
        written = std::vswprintf(buffer, kShortChars, format, copy);
        va_end(copy);
    }
    if (written >= 0) {
        out.append(buffer, static_cast<std::size_t>(written));
    } else {
        out += formatWStringV(format, args);
    }
    va_end(args);
}

}  // namespace kiv
