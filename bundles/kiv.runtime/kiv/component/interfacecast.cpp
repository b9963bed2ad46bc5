#include "kiv/component/interfacecast.h"

#include <cstdint>

namespace kiv::detail {

// A few answers a thread, one a slot by the interface type's address: a caller that casts to two
// interfaces in turn keeps both.
CastAnswer& lastCastAnswer(const std::type_info& target) {
    constexpr std::size_t kSlots = 16;
    thread_local CastAnswer answers[kSlots];
    const auto key = reinterpret_cast<std::uintptr_t>(&target);
    return answers[(key >> 4) % kSlots];
}

}  // namespace kiv::detail
