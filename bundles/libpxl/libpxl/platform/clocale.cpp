#include "platform/clocale.h"

namespace kx::platform {

namespace {

locale_t cUtf8Locale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(0));
        return l ? l : newlocale(LC_ALL_MASK, "C", locale_t(0));
    }();
    return locale;
}

}  // namespace

ScopedCLocale::ScopedCLocale() : previous_(uselocale(cUtf8Locale())) {}

ScopedCLocale::~ScopedCLocale() {
    uselocale(previous_);
}

}  // namespace kx::platform
