/*
 * Puts the calling thread on a C locale with UTF-8; if none is available, constructor and
 * destructor change nothing.
 */
#include "platform/clocale.h"

#include "kivcommon/clocale.h"

namespace kx::platform {

ScopedCLocale::ScopedCLocale() : previous_(static_cast<locale_t>(0)) {
    locale_t c = kivcommon::cUtf8Locale();
    if (c != static_cast<locale_t>(0)) previous_ = ::uselocale(c);
}

ScopedCLocale::~ScopedCLocale() {
    if (previous_ != static_cast<locale_t>(0)) ::uselocale(previous_);
}

}  // namespace kx::platform
