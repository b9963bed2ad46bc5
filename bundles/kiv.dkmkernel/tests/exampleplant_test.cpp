// The example project's plant for three minutes of simulated time: its dictionary and the
// simulated device with the example's configuration, the model driven by hand on a clock of
// the test's own. Every alarm of the example is raised and cleared in its expected order and
// time, an alarm is active exactly while its value is beyond its limit, the tank levels move
// with the pumps and no two analogue variables follow the same curve; the frames come at the
// sampling rate.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kerneltesting.h"
#include "kiv.dkmkernel/device/simulatedeviceimpl.h"
#include "kiv.dkmkernel/dictionary/warningmanager.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/io/kernelclock.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/model/modelobject.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"
#include "modelobjectowner.h"
#include "modelserverdouble.h"

namespace {

namespace k = kiv::dkmkernel;
using kiv::data::Record;

const std::string kExampleFolder = std::string(KIV_DKMKERNEL_TEST_DIR) + "/../../../examples/demo";
constexpr int64_t kPlantCycleMs = 100;  // the example's base interval
constexpr int64_t kPlantStepMs = k::SimulateDeviceImpl::kStep;

// Steady and wall time both move only when the test moves them.
class PlantClock : public k::KernelClock {
public:
    int64_t steadyMs() const override { return steady.load(); }
    kiv::DateTime wallNow() const override { return start.add(steady.load() - 1000); }

    std::atomic<int64_t> steady{1000};
    kiv::DateTime start{2026, 3, 1, 8, 0, 0, 0};
};

// One alarm event as the server received it; `seconds` after the start of the run.
struct PlantEvent {
    std::string variable;
    bool raised;
    double seconds;
    int code;
    double value;
};

class ExamplePlantTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    // Loads the example's dictionary into a model driven by hand, its device record's
    // configuration into a simulated device of the test's own; the project's device is a
    // scripted one that does nothing, so that only the test's steps make samples.
    void SetUp() override {
        kiv::appendResourceAlias(L"prj", kiv::toWString(project_.path()));
        std::filesystem::create_directories(project_.path() + "/demo/设备");
        std::ofstream(project_.path() + "/demo/设备/DeviceConfig.rec")
            << "devices{ sim{ '驱动工业件'='kiv.dkmtest.ScriptedDevice' } }";
        Record dictionary;
        ASSERT_TRUE(dictionary.loadFromRecordFile(
            kiv::toWString(kExampleFolder + "/数据模型/Dictionary.rec")));
        Record devices;
        ASSERT_TRUE(
            devices.loadFromRecordFile(kiv::toWString(kExampleFolder + "/设备/DeviceConfig.rec")));
        const Record& configure = devices.const_at("sim").const_at("configure");
        ASSERT_TRUE(configure.isValid());
        ASSERT_EQ(simulator_.configure(configure), kiv::RESULT_OK);

        server_ = dynamic_cast<kiv::dkmtest::IModelServerDouble*>(
            k::IModelServer::cast(made_.make(kiv::dkmtest::kModelServerClass)));
        ASSERT_NE(server_, nullptr);
        k::IModel* definition = k::IModel::cast(made_.make(k::kModelClass));
        ASSERT_NE(definition, nullptr);
        ASSERT_EQ(definition->loadDefine(dictionary), kiv::RESULT_OK);
        owner_ = std::make_unique<kivtest::ModelObjectTestOwner>(definition, server_);
        object_ = std::make_unique<k::ModelObject>(*owner_, clock_, k::Driving::Manual);
        object_->createFrameWriters();
        ASSERT_TRUE(object_->load(dictionary));
        ASSERT_TRUE(object_->start());
        for (unsigned int i = 0; i < dictionary.count(); ++i) {
            std::string name;
            dictionary.const_at(i).getValueByName("变量名", name);
            int index = 0;
            std::string shortName;
            ASSERT_TRUE(object_->dictionary().indexOf(name, index, shortName)) << name;
            indexes_[name] = index;
            k::io::IVariable* variable = object_->ioControl().getVariable(name);
            ASSERT_NE(variable, nullptr) << name;
            ASSERT_EQ(simulator_.addVariable(variable->reader(), Record("device")), kiv::RESULT_OK);
        }
        simulator_.open();
    }
    void TearDown() override {
        if (object_) object_->stop();
    }

    // `seconds` of simulated time: a device step every 200 ms, a read cycle, a pass and a delay
    // tick every 100 ms.
    void run(int seconds) {
        int step = 0;
        for (int64_t elapsed = kPlantCycleMs; elapsed <= seconds * 1000; elapsed += kPlantCycleMs) {
            clock_.steady += kPlantCycleMs;
            if (elapsed % kPlantStepMs == 0) simulator_.generate(++step);
            object_->ioControl().readCycle(clock_.steady.load());
            object_->runPass();
            object_->warningManager()->countDown(static_cast<int>(kPlantCycleMs));
            object_->runPass();
        }
    }

    std::vector<PlantEvent> events() {
        Record frames;
        Record alarms;
        server_->received(frames, alarms);
        std::map<int, std::string> names;
        for (const auto& [name, index] : indexes_) names[index] = name;
        std::vector<PlantEvent> out;
        for (unsigned int i = 0; i < alarms.count(); ++i) {
            const Record& alarm = alarms.const_at(i);
            int type = 0;
            int variable = 0;
            long long time = 0;
            PlantEvent event;
            alarm.getValueByName("warningType", type);
            alarm.getValueByName("variableIndex", variable);
            alarm.getValueByName("time", time);
            alarm.getValueByName("warningCode", event.code);
            event.value = alarm.getValueByName("value").toDouble();
            event.variable = names[variable];
            event.raised = type == 1;
            event.seconds = static_cast<double>(kiv::DateTime(time).sub(clock_.start)) / 1000;
            out.push_back(event);
        }
        return out;
    }

    // The value of a variable in every data frame that carries it.
    struct Sample {
        double seconds;
        double value;
    };
    std::map<std::string, std::vector<Sample>> samples() {
        Record frames;
        Record alarms;
        server_->received(frames, alarms);
        std::map<std::string, std::vector<Sample>> out;
        for (unsigned int i = 0; i < frames.count(); ++i) {
            const Record& frame = frames.const_at(i);
            long long time = 0;
            frame.getValueByName("time", time);
            const double seconds =
                static_cast<double>(kiv::DateTime(time).sub(object_->ioControl().startTime())) /
                1000;
            for (const auto& [name, index] : indexes_) {
                const kiv::data::Variant& value = frame.getValueByName("v" + std::to_string(index));
                if (!value.isValid()) continue;
                out[name].push_back(Sample{seconds, value.toDouble()});
            }
        }
        return out;
    }

    kivtest::TempDir project_;
    kivtest::MadeComponents made_;
    PlantClock clock_;
    kiv::dkmtest::IModelServerDouble* server_ = nullptr;
    std::unique_ptr<kivtest::ModelObjectTestOwner> owner_;
    std::unique_ptr<k::ModelObject> object_;
    k::SimulateDeviceImpl simulator_;
    std::map<std::string, int> indexes_;
};

// The read cycle runs every 100 ms, the variables and the device every 200 ms: a cycle with
// nothing sampled sends no frame, so the frames come 5 a second, each with every variable and
// 200 ms after the last (a chart's 3000 points are its last 10 minutes).
TEST_F(ExamplePlantTest, FramesComeAtTheSamplingRateNotAtTheCycleRate) {
    run(60);
    Record frames;
    Record alarms;
    server_->received(frames, alarms);
    ASSERT_GE(frames.count(), 299u);
    EXPECT_LE(frames.count(), 300u);
    long long previous = 0;
    for (unsigned int i = 0; i < frames.count(); ++i) {
        const Record& frame = frames.const_at(i);
        long long time = 0;
        ASSERT_TRUE(frame.getValueByName("time", time)) << i;
        if (i > 0) {
            EXPECT_EQ(kiv::DateTime(time).sub(kiv::DateTime(previous)), 200) << i;
        }
        previous = time;
        for (const auto& [name, index] : indexes_) {
            EXPECT_TRUE(frame.getValueByName("v" + std::to_string(index)).isValid())
                << name << " in frame " << i;
        }
    }
}

TEST_F(ExamplePlantTest, EveryAlarmIsRaisedAndClearedInOrderInTheFirstThreeMinutes) {
    run(180);
    struct Expected {
        double seconds;
        const char* variable;
        bool raised;
        int code;
    };
    // From the waves of the example's device configuration and the dictionary's limits.
    const Expected expected[] = {
        {0.2, "level_clear", true, 21},   {0.2, "level_raw", true, 12},
        {6.2, "temperature", true, 11},   {8.2, "level_raw", false, 12},
        {10.2, "level_clear", false, 21}, {30.0, "pump2_fault", true, 31},
        {39.0, "temperature", false, 11}, {45.2, "pump2_fault", false, 31},
        {70.0, "level_clear", true, 21},  {72.2, "level_raw", true, 12},
        {88.0, "level_raw", false, 12},   {90.2, "level_clear", false, 21},
        {96.2, "temperature", true, 11},  {129.0, "temperature", false, 11},
        {130.0, "pump2_fault", true, 31}, {145.2, "pump2_fault", false, 31},
        {150.0, "level_clear", true, 21}, {152.2, "level_raw", true, 12},
        {168.0, "level_raw", false, 12},  {170.2, "level_clear", false, 21},
    };
    const std::vector<PlantEvent> got = events();
    ASSERT_EQ(got.size(), std::size(expected));
    double previous = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const PlantEvent& event = got[i];
        EXPECT_EQ(event.variable, expected[i].variable) << i;
        EXPECT_EQ(event.raised, expected[i].raised) << i;
        EXPECT_EQ(event.code, expected[i].code) << i;
        EXPECT_NEAR(event.seconds, expected[i].seconds, 0.25) << i << " " << event.variable;
        EXPECT_GE(event.seconds, previous) << i;
        previous = event.seconds;
    }
    // The values that raised and cleared them lie on the right side of the limits.
    for (const PlantEvent& event : got) {
        if (event.variable == "temperature") {
            EXPECT_EQ(event.value >= 55, event.raised);
        }
        if (event.variable == "level_raw") {
            EXPECT_EQ(event.value >= 3.0, event.raised);
        }
        if (event.variable == "level_clear") {
            EXPECT_EQ(event.value <= 2.85, event.raised);
        }
        if (event.variable == "pump2_fault") {
            EXPECT_EQ(event.value != 0, event.raised);
        }
    }
}

TEST_F(ExamplePlantTest, BetweenItsRaiseAndItsClearAnAlarmedValueStaysBeyondItsLimit) {
    run(180);
    struct Limit {
        const char* variable;
        bool (*beyond)(double value);
    };
    const Limit limits[] = {
        {"temperature", [](double v) { return v >= 55; }},
        {"level_raw", [](double v) { return v >= 3.0; }},
        {"level_clear", [](double v) { return v <= 2.85; }},
        {"pump2_fault", [](double v) { return v != 0; }},
    };
    const std::vector<PlantEvent> all = events();
    const auto series = samples();
    for (const Limit& limit : limits) {
        std::vector<PlantEvent> mine;
        for (const PlantEvent& event : all) {
            if (event.variable == limit.variable) mine.push_back(event);
        }
        ASSERT_GE(mine.size(), 2u) << limit.variable;
        int beyond = 0;
        for (const Sample& sample : series.at(limit.variable)) {
            // The state the events give at the sample's time; samples next to an event are
            // left out (events are stamped at the pass that evaluated them).
            bool active = false;
            bool nearEvent = false;
            for (const PlantEvent& event : mine) {
                if (std::abs(event.seconds - sample.seconds) < 0.3) nearEvent = true;
                if (event.seconds <= sample.seconds) active = event.raised;
            }
            if (nearEvent) continue;
            EXPECT_EQ(limit.beyond(sample.value), active)
                << limit.variable << " at " << sample.seconds << " s: " << sample.value;
            beyond += active;
        }
        EXPECT_GT(beyond, 10) << limit.variable;
    }
}

TEST_F(ExamplePlantTest, TheTankLevelsMoveWithThePumpsAndNoTwoCurvesAreAlike) {
    run(180);
    const auto all = samples();
    const std::vector<Sample>& pump1 = all.at("pump1");
    const std::vector<Sample>& pump2 = all.at("pump2");
    const std::vector<Sample>& raw = all.at("level_raw");
    const std::vector<Sample>& clear = all.at("level_clear");
    ASSERT_EQ(raw.size(), pump1.size());
    ASSERT_EQ(clear.size(), pump2.size());
    int pump1Running = 0;
    int pump2Running = 0;
    for (std::size_t i = 1; i < raw.size(); ++i) {
        if (pump1[i].value != pump1[i - 1].value) continue;  // the pumps switch here
        const double rawChange = raw[i].value - raw[i - 1].value;
        const double clearChange = clear[i].value - clear[i - 1].value;
        // Pump 1 moves raw water on to the clear-water tank; pump 2 supplies the town from it.
        if (pump1[i].value == 1) {
            ++pump1Running;
            EXPECT_LT(rawChange, 0) << raw[i].seconds << " s";
            EXPECT_GT(clearChange, 0) << clear[i].seconds << " s";
            EXPECT_EQ(pump2[i].value, 0) << pump2[i].seconds << " s";
        } else {
            EXPECT_GT(rawChange, 0) << raw[i].seconds << " s";
            EXPECT_LT(clearChange, 0) << clear[i].seconds << " s";
        }
        pump2Running += pump2[i].value == 1;
    }
    EXPECT_GT(pump1Running, 300);
    EXPECT_GT(pump2Running, 300);

    // Each analogue variable as a share of its range: every two differ somewhere by a fifth.
    struct Range {
        const char* variable;
        double low;
        double high;
    };
    const Range ranges[] = {{"chlorine", 0, 2},      {"flow_in", 0, 120}, {"flow_out", 0, 100},
                            {"level_clear", 0, 5},   {"level_raw", 0, 5}, {"pressure", 0, 1},
                            {"temperature", 0, 100}, {"turbidity", 0, 5}};
    for (const Range& a : ranges) {
        for (const Range& b : ranges) {
            if (std::string(a.variable) >= b.variable) continue;
            const std::vector<Sample>& left = all.at(a.variable);
            const std::vector<Sample>& right = all.at(b.variable);
            double widest = 0;
            for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
                const double x = (left[i].value - a.low) / (a.high - a.low);
                const double y = (right[i].value - b.low) / (b.high - b.low);
                widest = std::max(widest, std::abs(x - y));
            }
            EXPECT_GT(widest, 0.2) << a.variable << " and " << b.variable;
        }
    }
}

}  // namespace
