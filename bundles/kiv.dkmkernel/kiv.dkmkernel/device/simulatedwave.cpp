/*
 * Turns a configuration record into a periodic wave and computes the wave's value at a given time.
 * readSimulatedWave checks the settings, so that level can divide by the period and compare with
 * the duty without checks of its own; valueAt then stretches the 0 to 1 result of level over the
 * configured limits or, where one is absent, the device's.
 */
#include "kiv.dkmkernel/device/simulatedwave.h"

#include <cmath>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::dkmkernel {

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct ShapeName {
    const wchar_t* name;
    SimulatedWave::Shape shape;
};

const ShapeName kShapeNames[] = {
    {L"正弦", SimulatedWave::Shape::Sine},
    {L"三角", SimulatedWave::Shape::Triangle},
    {L"方波", SimulatedWave::Shape::Square},
    {L"锯齿", SimulatedWave::Shape::Sawtooth},
};

// A number of the record into `out`; absent leaves it. False for a value that is not a finite
// number.
bool readNumber(const data::Record& record, const char* key, std::optional<double>& out,
                std::wstring& error) {
    // An absent key counts as success and leaves the caller's default standing; only a present
    // value that is not a finite number fails.
    const data::Variant& value = record.getValueByName(key);
    if (!value.isValid()) return true;
    double number = 0;
    if (!value.get(number) || !std::isfinite(number)) {
        error = L"模拟变量" + toWString(record.keyword()) + L"的" + toWString(key) + L"不是数值";
        return false;
    }
    out = number;
    return true;
}

}  // namespace

double SimulatedWave::level(double seconds) const {
    // Phase is in degrees. At 3 s with period 4 and phase 90 this is 0.75 + 0.25 = 1, which wraps
    // to 0; a phase of -90 at 0 s wraps from -0.25 to 0.75.
    double turn = seconds / period + phase / 360;
    turn -= std::floor(turn);  // 0 <= turn < 1
    switch (shape) {
        case Shape::Sine:
            return (std::sin(turn * kTwoPi) + 1) / 2;
        case Shape::Triangle:
            return turn < 0.5 ? turn * 2 : (1 - turn) * 2;
        case Shape::Square:
            // Since turn stays below 1, a duty of 1 is high throughout and a duty of 0 never is.
            return turn < duty ? 1 : 0;
        case Shape::Sawtooth:
            return turn;
    }
    return 0;
}

double SimulatedWave::valueAt(double seconds, double deviceMin, double deviceMax) const {
    const double from = low.value_or(deviceMin);
    const double to = high.value_or(deviceMax);
    return from + (to - from) * level(seconds);
}

bool readSimulatedWave(const data::Record& record, SimulatedWave& wave, std::wstring& error) {
    // Filled in place of the caller's wave, which is assigned only at the end, so a failed read
    // leaves it unchanged.
    SimulatedWave read;
    const std::wstring variable = toWString(record.keyword());
    if (const data::Variant& shape = record.getValueByName("波形"); shape.isValid()) {
        const std::wstring name = shape.toWString();
        bool known = false;
        for (const ShapeName& entry : kShapeNames) {
            if (name == entry.name) {
                read.shape = entry.shape;
                known = true;
            }
        }
        if (!known) {
            error = L"模拟变量" + variable + L"的波形未知: " + name;
            return false;
        }
    }
    std::optional<double> period;
    std::optional<double> phase;
    std::optional<double> duty;
    // Stops at the first bad number, so error describes that one alone.
    if (!readNumber(record, "周期", period, error) || !readNumber(record, "相位", phase, error) ||
        !readNumber(record, "占空比", duty, error) ||
        !readNumber(record, "下限", read.low, error) ||
        !readNumber(record, "上限", read.high, error)) {
        return false;
    }
    if (period) {
        if (*period <= 0) {
            error = L"模拟变量" + variable + L"的周期必须大于0";
            return false;
        }
        read.period = *period;
    }
    if (duty) {
        if (*duty < 0 || *duty > 1) {
            error = L"模拟变量" + variable + L"的占空比必须在0到1之间";
            return false;
        }
        read.duty = *duty;
    }
    read.phase = phase.value_or(0);
    wave = read;
    return true;
}

}  // namespace kiv::dkmkernel
