#pragma once
// The C number conventions with UTF-8 as the multibyte encoding, independent of the user's locale.

#include <locale.h>

namespace kivcommon {

// Made once per library and kept for the life of the process; "C" where "C.UTF-8" is missing,
// 0 when neither can be made.
inline locale_t cUtf8Locale() {
    static const locale_t locale = [] {
        locale_t l = ::newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (l == static_cast<locale_t>(0))
            l = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return l;
    }();
    return locale;
}

}  // namespace kivcommon
