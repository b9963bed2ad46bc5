// The simulation worker: the values of one step for an injected phase and random generator,
// the phase's progress, and starting and stopping the worker.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionaryfixtures.h"
#include "kiv.pxl/source/pxldatasource.h"
#include "kiv.pxl/source/simulatethread.h"
#include "kiv/data/record.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::data::Record;
using kiv::pxl::PxlDataSource;
using kiv::pxl::SimulateThread;
using pxltest::dictionary;
using pxltest::field;

class Simulation : public ::testing::Test {
protected:
    void load(const std::vector<std::string>& fields) {
        pxltest::writeFile(folder.file("d.tdic"), dictionary("sim", fields));
        ASSERT_TRUE(source.load(folder.wfile("d.tdic")));
    }
    // Random numbers taken in turn from the list.
    SimulateThread::Random sequence(std::vector<int> numbers) {
        return
            [numbers, next = std::size_t{0}]() mutable { return numbers[next++ % numbers.size()]; };
    }
    template <class T>
    std::vector<T> steps(SimulateThread& thread, const char* name, int count) {
        std::vector<T> seen;
        for (int i = 0; i < count; ++i) {
            Record values;
            thread.makeValues(values);
            T value{};
            EXPECT_TRUE(values.at(name).getValueByName("value", value)) << name << " step " << i;
            seen.push_back(value);
        }
        return seen;
    }

    kivtest::TempDir folder;
    pxltest::RecordingOwner owner;
    PxlDataSource source{&owner};
};

TEST_F(Simulation, ARealFieldFollowsTheSineWaveOverItsRange) {
    load({field("a", "type=2 minValue=0.0 maxValue=100.0")});
    SimulateThread thread(source, sequence({0}));
    const std::vector<double> seen = steps<double>(thread, "a", 31);
    EXPECT_DOUBLE_EQ(seen[0], 50.0);
    EXPECT_NEAR(seen[1], 52.617, 0.0005);
    EXPECT_NEAR(seen[30], 99.99999999996, 1e-10);
    EXPECT_LT(seen[30], 100.0);
}

TEST_F(Simulation, AnIntFieldTakesTheTruncatedWave) {
    load({field("i", "type=1 minValue=0.0 maxValue=10.0")});
    SimulateThread thread(source, sequence({0}));
    EXPECT_EQ(steps<long long>(thread, "i", 6), (std::vector<long long>{5, 5, 5, 5, 6, 6}));
}

TEST_F(Simulation, FieldsAreOneDegreeApartInNameOrder) {
    // b is defined first, but a comes first in the field map.
    load({field("b", "type=2 minValue=0.0 maxValue=100.0"),
          field("a", "type=2 minValue=0.0 maxValue=100.0")});
    SimulateThread thread(source, sequence({0}), 30);
    Record values;
    thread.makeValues(values);
    double a = 0;
    double b = 0;
    ASSERT_TRUE(values.at("a").getValueByName("value", a));
    ASSERT_TRUE(values.at("b").getValueByName("value", b));
    EXPECT_NEAR(a, 75.0, 0.001);  // 30 degrees
    EXPECT_GT(b, a);
}

TEST_F(Simulation, BoolAndStringFieldsDrawFromTheGeneratorInFieldOrder) {
    load({field("b1", "type=3"), field("b2", "type=3"), field("s", "type=4"),
          field("t", "type=15")});
    SimulateThread thread(source, sequence({65, 166, 99}));
    Record values;
    thread.makeValues(values);
    EXPECT_EQ(values.keyword(), "sim");
    long long time = 0;
    EXPECT_TRUE(values.getValueByName("datetime", time));
    EXPECT_GT(time, 0);
    bool flag = true;
    std::string type;
    ASSERT_TRUE(values.at("b1").getValueByName("value", flag));
    EXPECT_FALSE(flag) << "65 is not above 65";
    ASSERT_TRUE(values.at("b2").getValueByName("value", flag));
    EXPECT_TRUE(flag) << "166 % 100 is 66";
    values.at("b2").getValueByName("type", type);
    EXPECT_EQ(type, "bool");
    std::string text;
    ASSERT_TRUE(values.at("s").getValueByName("value", text));
    EXPECT_EQ(text, "t100");
    EXPECT_FALSE(values.at("t").isValid()) << "time fields get no value";
}

TEST_F(Simulation, ThePhaseGrowsByThreeAndStartsAgainBelowTheTop) {
    load({});
    SimulateThread thread(source, sequence({0}), 4294967292u);
    Record values;
    thread.makeValues(values);
    EXPECT_EQ(thread.phase(), 0u);
    EXPECT_EQ(values.count(), 0u);
    thread.makeValues(values);
    EXPECT_EQ(thread.phase(), 3u);
}

TEST_F(Simulation, AStopEndsTheWorkerAndNoStepFollows) {
    load({field("a", "type=2 minValue=0.0 maxValue=100.0")});
    source.startSimulation(sequence({0}), 0);
    ASSERT_TRUE(owner.waitForQueued(1));
    EXPECT_TRUE(source.isSimulating());
    source.stopSimulation();  // wakes the pause: returns without waiting out 300 ms
    EXPECT_FALSE(source.isSimulating());
    const std::size_t after = owner.queued().size();
    source.stopSimulation();
    EXPECT_EQ(owner.queued().size(), after);
    double first = 0;
    ASSERT_TRUE(owner.queued()[0]->at("a").getValueByName("value", first));
    EXPECT_DOUBLE_EQ(first, 50.0);
}

TEST_F(Simulation, ASecondStartReplacesTheRunningWorkerFromPhaseZero) {
    load({field("a", "type=2 minValue=0.0 maxValue=100.0")});
    source.startSimulation(sequence({0}), 90);  // values near 100
    ASSERT_TRUE(owner.waitForQueued(1));
    const std::size_t before = owner.queued().size();
    source.startSimulation(sequence({0}), 0);
    ASSERT_TRUE(owner.waitForQueued(before + 1));
    source.stopSimulation();
    std::vector<double> fresh;
    for (const auto& values : owner.queued()) {
        double value = 0;
        values->at("a").getValueByName("value", value);
        if (value < 99) fresh.push_back(value);
    }
    ASSERT_FALSE(fresh.empty());
    EXPECT_DOUBLE_EQ(fresh[0], 50.0);
}

TEST_F(Simulation, StoppingBeforeAnyStartDoesNothing) {
    load({});
    source.stopSimulation();
    EXPECT_FALSE(source.isSimulating());
    EXPECT_TRUE(owner.queued().empty());
}

}  // namespace
