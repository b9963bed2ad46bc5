/*
 * Turns division counts, value ranges and precisions into bounded tick counts, graduation values
 * and number texts. The functions keep no state, and a zero count or an empty range gets a fixed
 * answer instead of a division.
 */
#include "libpxlent/entities/scalemath.h"

#include <QLatin1Char>
#include <climits>
#include <cmath>

namespace kx {
namespace scale {

int64_t limitCount(int64_t count) {
    if (count > kMaxDivisions) return kMaxDivisions;
    if (count < -kMaxDivisions) return -kMaxDivisions;
    return count;
}

int64_t tickCount(int64_t major, int64_t minor) {
    int64_t product = 0;
    if (__builtin_mul_overflow(major, minor, &product))
        return (major < 0) != (minor < 0) ? -kMaxDivisions : kMaxDivisions;
    return limitCount(product);
}

bool isMajorTick(int64_t k, int64_t minor) {
    return minor == 0 || k % minor == 0;
}

double stepOf(double span, int64_t count) {
    return count == 0 ? 0.0 : span / static_cast<double>(count);
}

double divisionValue(double minValue, double maxValue, int64_t major, int64_t index) {
    if (major == 0) return minValue;
    // For 0 to 100 in 10 divisions, index 3 gives 30.
    return (maxValue - minValue) / static_cast<double>(major) * static_cast<double>(index) +
           minValue;
}

double rangeFraction(double value, double minValue, double maxValue) {
    const double range = maxValue - minValue;
    if (range == 0) return 0;
    const double fraction = (value - minValue) / range;
    return std::isfinite(fraction) ? fraction : 0;
}

int decimals(int64_t precision) {
    // A precision of 4294967298, which is 2^32 + 2, gives 2.
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(precision));
    return low > kMaxDecimals ? kMaxDecimals : low;
}

QString numberText(double value, int64_t precision) {
    return QStringLiteral("%1").arg(value, 0, 'f', decimals(precision), QLatin1Char(' '));
}

int truncated(double value) {
    // NaN fails both comparisons below, and converting it or an out-of-range double to int is
    // undefined in C++.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace scale
}  // namespace kx
