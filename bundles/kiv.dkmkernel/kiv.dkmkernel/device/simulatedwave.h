#pragma once
// One variable's signal on the simulated device, as the device's configuration record sets it:
// a shape repeating with its period, shifted by its phase, swinging between two bounds in
// device units (the variable's device range unless given).
//
// A variable's record in the device's "configure" record, named after the variable:
//   '波形'   '正弦' (sine, the default), '三角' (triangle: from the lower bound up and back),
//            '方波' (square: at the upper bound for the duty part of the period, first),
//            '锯齿' (sawtooth: from the lower bound up, then back at once)
//   '周期'   period in seconds (> 0; default 72, the unconfigured sine's)
//   '相位'   phase in degrees of the period, added to the time (default 0)
//   '占空比' square only: the part of the period at the upper bound, 0 to 1 (default 0.5)
//   '下限', '上限'  the bounds, device units (default the device range)
// A switch is on while its wave is in the upper half of its swing.

#include <optional>
#include <string>

namespace kiv::data {
class Record;
}

namespace kiv::dkmkernel {

struct SimulatedWave {
    enum class Shape { Sine, Triangle, Square, Sawtooth };

    Shape shape = Shape::Sine;
    double period = 72;
    double phase = 0;
    double duty = 0.5;
    std::optional<double> low;
    std::optional<double> high;

    // Where the wave stands `seconds` after the start, 0 (lower bound) to 1 (upper bound).
    double level(double seconds) const;
    // The value `seconds` after the start, between the bounds; the device range stands in for
    // a bound that is not given.
    double valueAt(double seconds, double deviceMin, double deviceMax) const;
    // A switch's state: the wave in the upper half of its swing.
    bool isOn(double seconds) const { return level(seconds) > 0.5; }
};

// Reads a variable's wave from its record; false with the reason when a value is missing its
// kind, out of bounds or unknown, and the wave is then not to be used.
bool readSimulatedWave(const data::Record& record, SimulatedWave& wave, std::wstring& error);

}  // namespace kiv::dkmkernel
