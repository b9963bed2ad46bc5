/*
 * Converts a double to int without overflow: 3.9 gives 3, -3.9 gives -3, NaN gives 0.
 */
#include "kiv.dkmview1/gauge/gaugecomponent.h"

#include <climits>

namespace kiv::dkmview1 {

int truncatedInt(double value) {
    // The negated test also catches NaN, whose cast to int would be undefined.
    if (!(value > INT_MIN)) return value != value ? 0 : INT_MIN;
    if (!(value < INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace kiv::dkmview1
