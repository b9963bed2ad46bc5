/*
 * Swaps the calling thread's locale for one shared C locale in the constructor and puts the
 * earlier one back in the destructor, so nested scopes must end in reverse order.
 */
#include "platform/clocale.h"

namespace kiv::platform {

namespace {

locale_t cUtf8Locale() {
    // Created once and kept for the life of the process.
    static const locale_t locale = [] {
        locale_t l = ::newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (l == static_cast<locale_t>(0))
            l = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return l;
    }();
    return locale;
}

}  // namespace

ScopedCLocale::ScopedCLocale() : previous_(static_cast<locale_t>(0)) {
    locale_t c = cUtf8Locale();
    // previous_ stays zero when no switch took place, and the destructor then restores nothing.
    if (c != static_cast<locale_t>(0)) previous_ = ::uselocale(c);
}

ScopedCLocale::~ScopedCLocale() {
    if (previous_ != static_cast<locale_t>(0)) ::uselocale(previous_);
}

}  // namespace kiv::platform
