#include "kiv/geometry/geometry.h"

#include <cmath>

namespace kiv::geo {

const double PI = std::atan2(0.0, -1.0);
const double PI2 = PI * 2;
const double HALF_PI = PI * 0.5;
const double DEG_TO_RAD = PI / 180;

namespace {

// Beyond this many turns whole turns are removed at once instead of one by one.
constexpr double STEPWISE_TURNS = 64;

}  // namespace

void normalizeAngle(double& angle) {
    if (!std::isfinite(angle)) return;
    if (std::fabs(angle) > STEPWISE_TURNS * PI2) angle = std::fmod(angle, PI2);
    while (angle >= PI2) angle -= PI2;
    while (angle < 0) angle += PI2;
    if (std::fabs(angle - PI2) <= TOLERANCE || angle < TOLERANCE) angle = 0;
}

double liftAngle(double angle, double floor) {
    if (!std::isfinite(angle) || !std::isfinite(floor)) return angle;
    if (floor - angle > STEPWISE_TURNS * PI2) {
        angle += std::floor((floor - angle) / PI2) * PI2;
    }
    while (angle < floor) angle += PI2;
    return angle;
}

}  // namespace kiv::geo
