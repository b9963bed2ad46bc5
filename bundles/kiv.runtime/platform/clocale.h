#pragma once
// Number formatting independent of the user's locale.

#include <locale.h>

#include "kivcommon/api.h"

namespace kiv::platform {

// Switches the calling thread to the C number conventions with UTF-8 as the multibyte
// encoding for the scope's lifetime; the previous thread locale comes back on destruction.
class KIV_API ScopedCLocale {
public:
    ScopedCLocale();
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

}  // namespace kiv::platform
