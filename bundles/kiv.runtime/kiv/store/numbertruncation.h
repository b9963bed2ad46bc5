#pragma once
// Truncation of floating values toward zero into integers, as the processor's conversions do.

#include <cmath>
#include <cstdint>
#include <limits>

namespace kiv {

// Out-of-range and NaN give the processor's indefinite integer.
inline int64_t truncToInt64(double d) {
    if (std::isnan(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

inline int32_t truncToInt32(double d) {
    if (std::isnan(d) || d >= 2147483648.0 || d <= -2147483649.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}

inline uint64_t truncToUInt64(double d) {
    if (d >= 9223372036854775808.0 && d < 18446744073709551616.0) return static_cast<uint64_t>(d);
    return static_cast<uint64_t>(truncToInt64(d));
}

}  // namespace kiv
