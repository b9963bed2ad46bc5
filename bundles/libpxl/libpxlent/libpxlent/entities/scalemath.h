#pragma once
// Arithmetic shared by the dial and the scales: division and tick counts, tick kinds, values of
// the graduations and the texts of their numbers.

#include <QString>
#include <cstdint>

#include "kivcommon/api.h"

namespace kx {
namespace scale {

// The most divisions, ticks or numbers one scale lays out; larger counts are cut to it.
constexpr int64_t kMaxDivisions = 10000;
// The most decimals a scale number shows.
constexpr int kMaxDecimals = 30;

// A division count brought into [-kMaxDivisions, kMaxDivisions].
int64_t limitCount(int64_t count);
// The tick count of major divisions each split into minor ones: the product in 64 bits, limited
// as limitCount does (also when the product overflows).
KIV_API int64_t tickCount(int64_t major, int64_t minor);
// Tick k is a major tick: a multiple of minor; every tick is major when minor is 0.
KIV_API bool isMajorTick(int64_t k, int64_t minor);
// The span of one of count equal steps; 0 when there are none.
KIV_API double stepOf(double span, int64_t count);
// The value of graduation index of major divisions from min to max; min without divisions.
KIV_API double divisionValue(double minValue, double maxValue, int64_t major, int64_t index);
// Where value lies between min (0) and max (1); 0 for an empty range or a result that is not
// finite.
KIV_API double rangeFraction(double value, double minValue, double maxValue);
// The decimals a precision asks for: its low 32 bits, at most kMaxDecimals.
KIV_API int decimals(int64_t precision);
// The value in fixed notation with the precision's decimals.
KIV_API QString numberText(double value, int64_t precision);
// The value truncated towards zero, limited to the int range; 0 for NaN.
KIV_API int truncated(double value);

}  // namespace scale
}  // namespace kx
