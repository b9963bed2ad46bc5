// The simulated device against a running I/O control: sine values by name order, range repair,
// skipped strings, duplicate names and a new start counting from the first step again.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "iodoubles.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/idevice.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/data/record.h"

namespace {

namespace io = kiv::dkmkernel::io;
namespace k = kiv::dkmkernel;

// The device value of a step and a position in name order.
double sine(int step, int position, double deviceMin, double deviceMax) {
    return (std::sin((step + position) * 3.14159265 / 180) + 1) * ((deviceMax - deviceMin) * 0.5) +
           deviceMin;
}

class SimulateDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    // The first value read of a variable, or NaN.
    static double firstValueOf(const std::vector<kivtest::RecordingOwner::Read>& reads,
                               const std::string& name) {
        for (const auto& read : reads) {
            if (read.name == name && !read.values.empty()) return read.values.front();
        }
        return std::nan("");
    }

    kivtest::MadeComponents made_;
};

TEST_F(SimulateDeviceTest, SinesFollowNameOrderAndTheRepairedRanges) {
    kiv::IComponent* component = made_.make(k::kSimulateDeviceClass);
    k::IDevice* sim = k::IDevice::cast(component);
    ASSERT_NE(sim, nullptr);
    kivtest::RecordingOwner owner;
    io::IoControl control(&owner);
    control.setInterval(10);
    struct Row {
        const char* name;
        int type;
        double range[4];
    };
    const Row rows[] = {
        {"a", k::kValueDouble, {0, 100, 0, 1000}},
        {"b", k::kValueString, {0, 32000, 0, 32000}},
        {"c", k::kValueDouble, {5, 5, 5, 32005}},  // the device range becomes [5, 32005]
    };
    const kiv::data::Record address("device");
    for (const Row& row : rows) {
        io::IVariable* v =
            control.createVariable(nullptr, 0, row.name, row.type, sim, 50, true, true, 1, 1,
                                   row.range[0], row.range[1], row.range[2], row.range[3]);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(sim->addVariable(v->reader(), address), kiv::RESULT_OK);
    }
    io::IVariable* a = control.getVariable("a");
    EXPECT_EQ(sim->addVariable(a->reader(), address), kiv::RESULT_NONE);  // the name is taken

    for (int run = 0; run < 2; ++run) {
        bool open = true;
        ASSERT_EQ(sim->isOpen(open), kiv::RESULT_OK);
        EXPECT_FALSE(open);
        const std::size_t before = owner.reads().size();
        ASSERT_TRUE(control.start());
        sim->open();
        sim->start(component);
        ASSERT_TRUE(owner.waitForReads(before + 2));
        sim->close();
        control.stop();
        // Stopping dropped the variables: make them again for the next run.
        const auto reads = owner.reads();
        std::vector<kivtest::RecordingOwner::Read> thisRun(
            reads.begin() + static_cast<std::ptrdiff_t>(before), reads.end());
        EXPECT_NEAR(firstValueOf(thisRun, "a"), sine(1, 0, 0, 100) * 10, 1e-6) << run;
        EXPECT_NEAR(firstValueOf(thisRun, "c"), sine(1, 2, 5, 32005), 1e-6) << run;
        sim->clearVariables();
        for (const Row& row : rows) {
            io::IVariable* v =
                control.createVariable(nullptr, 0, row.name, row.type, sim, 50, true, true, 1, 1,
                                       row.range[0], row.range[1], row.range[2], row.range[3]);
            sim->addVariable(v->reader(), address);
        }
    }
}

TEST_F(SimulateDeviceTest, WithoutVariablesItOnlyWaits) {
    k::IDevice* sim = k::IDevice::cast(made_.make(k::kSimulateDeviceClass));
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->open(), kiv::RESULT_OK);
    EXPECT_EQ(sim->start(sim), kiv::RESULT_OK);
    EXPECT_EQ(sim->write({"nothing"}), kiv::RESULT_OK);
    EXPECT_EQ(sim->stop(), kiv::RESULT_OK);
    bool open = false;
    sim->isOpen(open);
    EXPECT_TRUE(open);  // open until closed, thread or not
    EXPECT_EQ(sim->close(), kiv::RESULT_OK);
}

}  // namespace
