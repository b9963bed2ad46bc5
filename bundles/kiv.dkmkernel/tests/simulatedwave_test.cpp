// The simulated device's configured waves: each shape's level over its period with phase and
// duty, the bounds, the configuration values refused, and a device whose configuration names
// some of its variables.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "iodoubles.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/device/simulatedeviceimpl.h"
#include "kiv.dkmkernel/device/simulatedwave.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/data/record.h"

namespace {

namespace io = kiv::dkmkernel::io;
namespace k = kiv::dkmkernel;
using kiv::data::Record;

// Reads a wave from the record in text form.
bool readWaveText(const std::string& text, k::SimulatedWave& wave, std::wstring& error) {
    Record record;
    EXPECT_TRUE(record.loadFromString(text)) << text;
    return k::readSimulatedWave(record, wave, error);
}

TEST(SimulatedWave, EachShapeStandsWhereItsPeriodPhaseAndDutyPutIt) {
    struct Case {
        const char* record;
        double seconds;
        double level;
    };
    const Case cases[] = {
        {"v{ '波形'='正弦' '周期'=40 }", 0, 0.5},
        {"v{ '波形'='正弦' '周期'=40 }", 10, 1},
        {"v{ '波形'='正弦' '周期'=40 }", 30, 0},
        {"v{ '周期'=40 '相位'=90 }", 0, 1},  // sine by default; a quarter period ahead
        {"v{ '波形'='三角' '周期'=10 }", 0, 0},
        {"v{ '波形'='三角' '周期'=10 }", 2.5, 0.5},
        {"v{ '波形'='三角' '周期'=10 }", 5, 1},
        {"v{ '波形'='三角' '周期'=10 }", 7.5, 0.5},
        {"v{ '波形'='三角' '周期'=10 '相位'=180 }", 0, 1},
        {"v{ '波形'='三角' '周期'=10 '相位'=180 }", 5, 0},
        {"v{ '波形'='三角' '周期'=10 }", 25, 1},  // periods repeat
        {"v{ '波形'='方波' '周期'=10 '占空比'=0.3 }", 2.9, 1},
        {"v{ '波形'='方波' '周期'=10 '占空比'=0.3 }", 3.1, 0},
        {"v{ '波形'='方波' '周期'=10 }", 4.9, 1},  // duty one half by default
        {"v{ '波形'='方波' '周期'=10 }", 5.1, 0},
        {"v{ '波形'='方波' '周期'=10 '占空比'=0 }", 0, 0},
        {"v{ '波形'='方波' '周期'=10 '相位'=-36 }", 0.5, 0},  // a negative phase lags
        {"v{ '波形'='锯齿' '周期'=8 }", 2, 0.25},
        {"v{ '波形'='锯齿' '周期'=8 }", 8, 0},
    };
    for (const Case& c : cases) {
        k::SimulatedWave wave;
        std::wstring error;
        ASSERT_TRUE(readWaveText(c.record, wave, error)) << c.record;
        EXPECT_NEAR(wave.level(c.seconds), c.level, 1e-9) << c.record << " at " << c.seconds;
        EXPECT_EQ(wave.isOn(c.seconds), c.level > 0.5) << c.record << " at " << c.seconds;
    }
}

TEST(SimulatedWave, ValuesSwingBetweenTheBoundsOrTheDeviceRange) {
    k::SimulatedWave wave;
    std::wstring error;
    ASSERT_TRUE(readWaveText("v{ '波形'='三角' '周期'=10 '下限'=1.4 '上限'=3.4 }", wave, error));
    EXPECT_NEAR(wave.valueAt(0, 0, 5), 1.4, 1e-9);
    EXPECT_NEAR(wave.valueAt(5, 0, 5), 3.4, 1e-9);
    ASSERT_TRUE(readWaveText("v{ '波形'='三角' '周期'=10 '上限'=2 }", wave, error));
    EXPECT_NEAR(wave.valueAt(0, -1, 5), -1, 1e-9);  // the lower bound from the device range
    EXPECT_NEAR(wave.valueAt(5, -1, 5), 2, 1e-9);
}

TEST(SimulatedWave, ValuesItCannotUseAreRefusedWithTheirReason) {
    struct Case {
        const char* record;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"v{ '波形'='脉冲' }", L"模拟变量v的波形未知: 脉冲"},
        {"v{ '周期'=0 }", L"模拟变量v的周期必须大于0"},
        {"v{ '周期'=-5 }", L"模拟变量v的周期必须大于0"},
        {"v{ '周期'='快' }", L"模拟变量v的周期不是数值"},
        {"v{ '占空比'=1.5 }", L"模拟变量v的占空比必须在0到1之间"},
        {"v{ '上限'='高' }", L"模拟变量v的上限不是数值"},
    };
    for (const Case& c : cases) {
        k::SimulatedWave wave;
        wave.period = 7;
        std::wstring error;
        EXPECT_FALSE(readWaveText(c.record, wave, error)) << c.record;
        EXPECT_EQ(error, c.reason) << c.record;
        EXPECT_EQ(wave.period, 7) << c.record;  // left as it was
    }
}

// A device driven by hand against an I/O control driven by hand: the named variable follows
// its wave, one whose wave was refused and one not named keep the sine of their position.
TEST(SimulatedWave, TheDeviceFeedsConfiguredVariablesTheirWavesAndTheOthersTheSine) {
    kivtest::addKernelBundleFolders();  // the variables' classes answer their interfaces
    kivtest::ManualClock clock;
    kivtest::RecordingOwner owner;
    io::IoControl control(&owner, clock, io::IoControl::Driving::Manual);
    control.setInterval(200);
    k::SimulateDeviceImpl sim;
    const Record address("device");
    for (const char* name : {"a", "b", "c"}) {
        io::IVariable* v = control.createVariable(nullptr, 0, name, k::kValueDouble, &sim, 200,
                                                  true, false, 1, 1, 0, 10, 0, 100);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(sim.addVariable(v->reader(), address), kiv::RESULT_OK);
    }
    Record configure;
    ASSERT_TRUE(configure.loadFromString(
        "configure{ a{ '波形'='三角' '周期'=2 '下限'=2 '上限'=6 } b{ '波形'='脉冲' } }"));
    ASSERT_EQ(sim.configure(configure), kiv::RESULT_OK);
    ASSERT_TRUE(control.start());
    sim.open();
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> c;
    for (int step = 1; step <= 10; ++step) {
        sim.generate(step);
        clock.steady += 200;
        const std::size_t before = owner.reads().size();
        control.readCycle(clock.steady.load());
        const auto reads = owner.reads();
        for (std::size_t i = before; i < reads.size(); ++i) {
            if (reads[i].values.empty()) continue;
            std::vector<double>& into = reads[i].name == "a" ? a : reads[i].name == "b" ? b : c;
            into.push_back(reads[i].values.back());
        }
    }
    control.stop();
    ASSERT_EQ(a.size(), 10u);
    ASSERT_EQ(b.size(), 10u);
    ASSERT_EQ(c.size(), 10u);
    for (int step = 1; step <= 10; ++step) {
        const double turn = std::fmod(step * 0.2 / 2, 1.0);
        const double level = turn < 0.5 ? turn * 2 : (1 - turn) * 2;
        // Device values scaled from 0-10 to 0-100.
        EXPECT_NEAR(a[step - 1], (2 + 4 * level) * 10, 1e-6) << step;
        for (int position : {1, 2}) {
            const double sine = (std::sin((step + position) * 3.14159265 / 180) + 1) * 5;
            EXPECT_NEAR((position == 1 ? b : c)[step - 1], sine * 10, 1e-6) << step;
        }
    }
}

}  // namespace
