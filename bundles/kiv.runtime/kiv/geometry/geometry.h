#pragma once
// Constants and angle conventions shared by the plane geometry of kiv::geo.

#include "kivcommon/api.h"

namespace kiv::geo {

// Coordinates, angles or parameters closer than this count as equal.
constexpr double TOLERANCE = 1e-7;

extern KIV_API const double PI;  // atan2(0, -1)
extern const double PI2;         // 2 pi
extern const double HALF_PI;     // pi / 2
extern const double DEG_TO_RAD;  // pi / 180

// Brings the angle into [0, 2 pi); values within the tolerance of 0 or 2 pi become exactly 0.
// A NaN or infinite angle is left as it is.
KIV_API void normalizeAngle(double& angle);

// The angle raised by whole turns while it is below `floor` (unchanged when not finite).
double liftAngle(double angle, double floor);

}  // namespace kiv::geo
