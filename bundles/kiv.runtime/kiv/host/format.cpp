/*
 * Turns printf-style formats and arguments into narrow or wide strings of the needed length. The
 * variadic functions only collect their arguments and pass them to the va_list versions, which try
 * a stack buffer first and use the heap for longer text. A null format or a failed conversion
 * gives an empty string.
 */
#include "kiv/host/format.h"

#include <cstdio>
#include <cwchar>
#include <vector>

#include "platform/clocale.h"

namespace kiv {

namespace {

constexpr std::size_t kStackChars = 1024;
// A wide result larger than this is taken as a failed format rather than grown further.
constexpr std::size_t kMaxWideChars = std::size_t(1) << 26;

}  // namespace

std::string formatStringV(const char* format, va_list args) {
    if (format == nullptr) return std::string();
    platform::ScopedCLocale cLocale;
    char buffer[kStackChars];
    va_list copy;
    // A va_list can't be read twice, so each pass gets its own copy and args stays untouched for
    // the second one.
    va_copy(copy, args);
    int needed = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (needed < 0) return std::string();
    // The returned length leaves out the terminating null, so 1023 characters still fit the buffer
    // and 1024 need the second pass.
    if (static_cast<std::size_t>(needed) < sizeof buffer) {
        return std::string(buffer, static_cast<std::size_t>(needed));
    }
    std::string result(static_cast<std::size_t>(needed), '\0');
    va_copy(copy, args);
    // The extra one admits the terminator, which lands on the string's own closing null.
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
    wchar_t buffer[kStackChars];
    va_list copy;
    va_copy(copy, args);
    int written = std::vswprintf(buffer, kStackChars, format, copy);
    va_end(copy);
    if (written >= 0) return std::wstring(buffer, static_cast<std::size_t>(written));
    // vswprintf does not report the length it needs: grow until the text fits.
    std::vector<wchar_t> grown;
    // The sizes run from 4096 up to exactly the limit in eight tries. An encoding error also comes
    // back negative, so it goes through all of them before the empty result.
    for (std::size_t size = kStackChars * 4; size <= kMaxWideChars; size *= 4) {
        grown.resize(size);
        va_copy(copy, args);
        written = std::vswprintf(grown.data(), size, format, copy);
        va_end(copy);
        if (written >= 0) return std::wstring(grown.data(), static_cast<std::size_t>(written));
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

}  // namespace kiv
