#pragma once
// The number format a bound value is shown in: one numeric conversion and literal text.

#include <cstddef>
#include <string>
#include <string_view>

namespace kivcommon {

// The end of the format's one numeric conversion (flags, width and precision of at most two
// digits each, an optional 'l', then f, e, E, g or G), the rest being literal text and "%%";
// 0 for any other format, which a bound value is not printed with.
inline std::size_t numberConversionEnd(const std::wstring& format) {
    const auto isFlag = [](wchar_t c) {
        return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0';
    };
    std::size_t end = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%') continue;
        ++i;
        if (i < format.size() && format[i] == L'%') continue;
        if (end != 0) return 0;
        while (i < format.size() && isFlag(format[i])) ++i;
        const auto digits = [&format, &i]() {
            std::size_t count = 0;
            for (; i < format.size() && format[i] >= L'0' && format[i] <= L'9'; ++i) ++count;
            return count;
        };
        if (digits() > 2) return 0;
        if (i < format.size() && format[i] == L'.') {
            ++i;
            if (digits() > 2) return 0;
        }
        if (i < format.size() && format[i] == L'l') ++i;
        if (i >= format.size() ||
            std::wstring_view(L"feEgG").find(format[i]) == std::wstring_view::npos)
            return 0;
        end = i + 1;
    }
    return end;
}

inline bool isNumberFormat(const std::wstring& format) {
    return numberConversionEnd(format) != 0;
}

}  // namespace kivcommon
