#pragma once
// Equality of property names without a library call. Property and cell names are short and
// mostly differ in their last characters ("a2", "body1"), so they are compared from the back a
// word at a time up to 16 bytes; the hot look-ups of records and views inline it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "kiv/base/hotinline.h"
#include "kiv/base/textwords.h"

namespace kiv::data {

namespace detail {

// Equal bytes in two names of `size` bytes, from 4 to 2 * sizeof(Word): the last word, then
// the first (the two overlap below 2 * sizeof(Word)).
template <class Word>
KIV_HOT_INLINE bool sameEnds(const char* x, const char* y, std::size_t size) noexcept {
    const std::size_t last = size - sizeof(Word);
    if (loadTextWord<Word>(x + last) != loadTextWord<Word>(y + last)) return false;
    return loadTextWord<Word>(x) == loadTextWord<Word>(y);
}

}  // namespace detail

KIV_HOT_INLINE bool samePropertyName(const std::string& a, const std::string& b) noexcept {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    if (size - 4 <= 4) return detail::sameEnds<std::uint32_t>(x, y, size);
    if (size - 9 <= 7) return detail::sameEnds<std::uint64_t>(x, y, size);
    // 0 to 3 bytes: the last, the middle and the first cover them all.
    if (size < 4) {
        return size == 0 ||
               (x[size - 1] == y[size - 1] && x[size / 2] == y[size / 2] && x[0] == y[0]);
    }
    return std::memcmp(x, y, size) == 0;
}

}  // namespace kiv::data
