#pragma once
// Numbers read by their value kind and converted to other number types: integers keep their
// own signedness and convert by keeping the low bits; floating values truncate toward zero as
// the processor's conversions do, out-of-range values and NaN included.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "kiv/data/variant.h"
#include "kivcommon/api.h"

namespace kiv {

// Out-of-range values and NaN give the processor's indefinite integer (the smallest one).
inline int32_t truncToInt32(double d) {
    if (!(d > -2147483649.0 && d < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}

inline int64_t truncToInt64(double d) {
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// Below 2^63 (NaN too) the signed conversion; above it the value less 2^63 with the top bit
// flipped, which leaves 0 for 2^64 and more.
inline uint64_t truncToUInt64(double d) {
    constexpr double kTwo63 = 9223372036854775808.0;
    if (!(d >= kTwo63)) return static_cast<uint64_t>(truncToInt64(d));
    return static_cast<uint64_t>(truncToInt64(d - kTwo63)) ^ (uint64_t{1} << 63);
}

namespace numbers {

// A number read from a value of kind 0 to 10.
struct Number {
    enum Class { kSigned, kUnsigned, kBool, kFloating } cls = kSigned;
    unsigned long long bits = 0;  // integers widened by their own signedness
    double d = 0;
};

// The number of the kind stored at `p` (a value slot or the value itself); false for kinds
// other than 0 to 10 and for a null pointer.
KIV_API bool readNumber(type::DATA_TYPE kind, const void* p, Number& out);

// A number read as T: any non-zero number (NaN too) is a true bool; floating targets take
// integers by their signedness; integer targets truncate floating values through a 32-bit
// signed integer, or a 64-bit one for unsigned int and long long, or unsigned for 64 bits.
template <class T>
T numberAs(const Number& n) {
    if constexpr (std::is_same_v<T, bool>) {
        return n.cls == Number::kFloating ? n.d != 0 : n.bits != 0;
    } else if constexpr (std::is_floating_point_v<T>) {
        switch (n.cls) {
            case Number::kSigned:
                return static_cast<T>(static_cast<long long>(n.bits));
            case Number::kFloating:
                return static_cast<T>(n.d);
            default:
                return static_cast<T>(n.bits);
        }
    } else {
        if (n.cls != Number::kFloating) return static_cast<T>(n.bits);
        if constexpr (std::is_same_v<T, unsigned long long>) {
            return truncToUInt64(n.d);
        } else if constexpr (std::is_same_v<T, unsigned int> || std::is_same_v<T, long long>) {
            return static_cast<T>(truncToInt64(n.d));
        } else {
            return static_cast<T>(truncToInt32(n.d));
        }
    }
}

}  // namespace numbers
}  // namespace kiv
