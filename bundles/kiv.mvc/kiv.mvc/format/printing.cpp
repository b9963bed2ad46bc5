/*
 * Prints a single number through a checked printf format and reads numbers back from typed text,
 * in C number conventions whatever locale the process runs in. A format from a definition should
 * pass holdsOneConversion before it reaches printInt, printUInt or printDouble, which hand it to
 * swprintf unchecked. The printers share one bounded stack buffer size, and printGeneral goes
 * through to_chars instead, with no format and no locale.
 */
#include "kiv.mvc/format/printing.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "kiv/base/codepage.h"
#include "platform/clocale.h"

namespace kiv::mvc {

namespace {

// T has to match the conversion in the format, because swprintf takes it as a variadic argument
// and cannot check it.
template <class T>
void printValue(const std::wstring& format, T value, std::wstring& text) {
    wchar_t buffer[kPrintCapacity];
    platform::ScopedCLocale scope;
    const int written = std::swprintf(buffer, kPrintCapacity, format.c_str(), value);
    // swprintf reports a result that does not fit as negative, which becomes an empty text, not a
    // truncated one.
    text.assign(buffer, written < 0 ? 0 : static_cast<std::size_t>(written));
}

bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

}  // namespace

// With "f" as conversions, "%05.2f%%" passes: one conversion, then a literal percent. "%ld" fails
// at the "l", so no length modifier can ask for a wider argument than the one passed.
bool holdsOneConversion(const std::wstring& format, const wchar_t* conversions) {
    int found = 0;
    const std::size_t size = format.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (format[i] != L'%') continue;
        if (i + 1 < size && format[i + 1] == L'%') {
            ++i;
            continue;
        }
        ++i;
        while (i < size && std::wcschr(L"-+ 0#", format[i]) != nullptr) ++i;
        while (i < size && isDigit(format[i])) ++i;
        if (i < size && format[i] == L'.') {
            ++i;
            // "%.f" is refused, although printf itself would read the missing digits as 0.
            if (i >= size || !isDigit(format[i])) return false;
            while (i < size && isDigit(format[i])) ++i;
        }
        if (i >= size || std::wcschr(conversions, format[i]) == nullptr) return false;
        ++found;
    }
    return found == 1;
}

void printInt(const std::wstring& format, int value, std::wstring& text) {
    printValue(format, value, text);
}

void printUInt(const std::wstring& format, unsigned value, std::wstring& text) {
    printValue(format, value, text);
}

void printDouble(const std::wstring& format, double value, std::wstring& text) {
    printValue(format, value, text);
}

void printGeneral(double value, int precision, std::wstring& text) {
    // Enough for DBL_MAX in full (309 digits) with a precision up to the capacity.
    char buffer[kPrintCapacity];
    const std::to_chars_result written = std::to_chars(buffer, buffer + kPrintCapacity - 1, value,
                                                       std::chars_format::general, precision);
    if (written.ec != std::errc()) {
        text.clear();
        return;
    }
    text.assign(buffer, written.ptr);
}

double readDouble(const std::wstring& text) {
    platform::ScopedCLocale scope;
    return std::wcstod(text.c_str(), nullptr);
}

int readInt(const std::wstring& text) {
    platform::ScopedCLocale scope;
    const long value = std::wcstol(text.c_str(), nullptr, 10);
    // Where long is 64 bits wide, "3000000000" arrives here intact and is clamped to 2147483647.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool readUInt(const std::wstring& text, unsigned& value) {
    std::string narrow;
    if (!unicodeToAnsi(text, narrow)) return false;
    platform::ScopedCLocale scope;
    // "0x10" gives 16 and "010" gives 8.
    value = static_cast<unsigned>(std::strtoul(narrow.c_str(), nullptr, 0));
    return true;
}

}  // namespace kiv::mvc
