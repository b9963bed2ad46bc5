#pragma once
// Number formatting and reading independent of the user's locale.

#include <locale.h>

namespace kx::platform {

// Switches the calling thread to the C number conventions, with UTF-8 as the multibyte
// encoding, for the scope's lifetime; the thread's previous locale comes back on destruction.
class ScopedCLocale {
public:
    ScopedCLocale();
    ~ScopedCLocale();
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

}  // namespace kx::platform
