#pragma once
// The hash of a pair of port records by their reference blocks (a live record has one, shared
// by every handle on it), for the open-addressed tables of port pairs.

#include <cstddef>
#include <cstdint>

#include "kiv/data/recordref.h"

namespace ds {

// The slot of the pair in a table of `size` slots, a power of two.
inline std::size_t portPairSlot(const kiv::data::WeakRef* first, const kiv::data::WeakRef* second,
                                std::size_t size) {
    const auto mix = (reinterpret_cast<std::uintptr_t>(first) >> 4) * 0x9E3779B97F4A7C15ull ^
                     (reinterpret_cast<std::uintptr_t>(second) >> 4);
    return std::size_t((mix * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

}  // namespace ds
