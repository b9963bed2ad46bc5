// The road of a live value with the I/O control and the variable manager wired as the model
// object wires them: a read cycle's samples handed over in one block, the frames they become,
// producers and the read cycle on two threads, the merge on the read thread or the merge thread,
// and the frame's own field storage.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "iodoubles.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/frame/frameobject.h"
#include "kiv.dkmkernel/frame/framesink.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/model/modelvariablemanager.h"
#include "managerfeed.h"

namespace {

namespace k = kiv::dkmkernel;
namespace io = kiv::dkmkernel::io;

// A field as text: its variable's letter ('a' for index 0), "=", its value.
std::string roadFieldText(const k::IFrameVariableObject& field) {
    std::string value;
    switch (field.type()) {
        case k::kValueDouble:
            value = std::to_string(static_cast<const k::DoubleFieldObject&>(field).value);
            value.erase(value.find_last_not_of('0') + 1);
            if (value.back() == '.') value.pop_back();
            break;
        case k::kValueBool:
            value = static_cast<const k::BoolFieldObject&>(field).value ? "true" : "false";
            break;
        case k::kValueInt32:
            value = std::to_string(static_cast<const k::IntFieldObject&>(field).value);
            break;
        case k::kValueUInt32:
            value = std::to_string(static_cast<const k::UIntFieldObject&>(field).value) + "u";
            break;
        case k::kValueString:
            value = "'" + static_cast<const k::StringFieldObject&>(field).value + "'";
            break;
        default:
            value = "?";
    }
    return std::string(1, static_cast<char>('a' + field.variableIndex)) + "=" + value;
}

struct RoadFrame {
    int64_t time;  // packed date-time
    std::vector<std::string> fields;
};

// Keeps every frame as texts; a waiter can wait for a number of data fields.
class RoadSink : public k::FrameSink {
public:
    void postEvaluationFrame(k::FrameObject* frame) override { keep(frame, evaluation_); }
    void postDataFrame(k::FrameObject* frame) override {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            dataThreads_.push_back(std::this_thread::get_id());
        }
        keep(frame, data_);
    }

    std::vector<RoadFrame> data() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return data_;
    }
    std::vector<RoadFrame> evaluation() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return evaluation_;
    }
    // The data frames' fields in the order sent.
    std::vector<std::vector<std::string>> dataFields() const {
        std::vector<std::vector<std::string>> fields;
        for (const RoadFrame& frame : data()) fields.push_back(frame.fields);
        return fields;
    }
    std::size_t dataFieldCount() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return fieldCount_;
    }
    // The thread that sent each data frame.
    std::vector<std::thread::id> dataThreads() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return dataThreads_;
    }

private:
    void keep(k::FrameObject* frame, std::vector<RoadFrame>& into) {
        std::unique_ptr<k::FrameObject> owned(frame);
        RoadFrame seen{owned->time(), {}};
        for (int i = 0; i < owned->fieldCount(); ++i) {
            if (const k::IFrameVariableObject* field = owned->field(i)) {
                seen.fields.push_back(roadFieldText(*field));
            }
        }
        std::lock_guard<std::mutex> hold(mutex_);
        if (&into == &data_) fieldCount_ += seen.fields.size();
        into.push_back(std::move(seen));
    }

    mutable std::mutex mutex_;
    std::vector<RoadFrame> data_;
    std::vector<RoadFrame> evaluation_;
    std::vector<std::thread::id> dataThreads_;
    std::size_t fieldCount_ = 0;
};

constexpr int kRoadPeriod = 11;

// The I/O control driven by hand and the variable manager driven by hand (or by its merge
// thread); variables are named by their index's letter.
class LiveRoadTest : public ::testing::Test {
protected:
    explicit LiveRoadTest(k::Driving merging = k::Driving::Manual) : manager_(sink_, merging) {}
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }
    ~LiveRoadTest() override {
        manager_.stop();
        control_.stop();
    }

    template <class T>
    io::Variable<T>* add(int type, int depth = 1) {
        const int index = count_++;
        const std::string name(1, static_cast<char>('a' + index));
        return static_cast<io::Variable<T>*>(
            control_.createVariable(manager_.addQueue(name), index, name, type, &device_,
                                    kRoadPeriod, true, false, depth, 1));
    }
    void start() {
        ASSERT_TRUE(control_.start());
        manager_.setBaseTime(control_.startTime());
        manager_.start(count_);
    }
    // One read cycle, handed over; the merge pass only when asked.
    void readCycle() {
        clock_.steady += kRoadPeriod;
        control_.readCycle(clock_.steady.load());
    }
    void cycle() {
        readCycle();
        manager_.runPass();
    }
    template <class T>
    static void produce(io::Variable<T>* variable, std::vector<std::pair<int64_t, T>> samples) {
        ASSERT_TRUE(variable->beginReadProduce());
        for (auto& [time, value] : samples) ASSERT_TRUE(variable->pushRead(time, value, 0, 1));
        variable->endReadProduce();
    }

    RoadSink sink_;
    k::ModelVariableManager manager_;
    kivtest::ManagerFeed feed_{manager_};
    kivtest::ManualClock clock_;
    kivtest::NullDevice device_;
    io::IoControl control_{&feed_, clock_, io::IoControl::Driving::Manual};
    int count_ = 0;
};

using Fields = std::vector<std::vector<std::string>>;

TEST_F(LiveRoadTest, EveryValueOfACycleArrivesInItsFrameCycleAfterCycle) {
    auto* a = add<double>(k::kValueDouble);
    auto* b = add<bool>(k::kValueBool);
    auto* c = add<int>(k::kValueInt32);
    auto* d = add<unsigned int>(k::kValueUInt32);
    auto* e = add<std::string>(k::kValueString);
    start();
    const std::string longText(200, 'x');  // past any inline text
    Fields expected;
    for (int round = 0; round < 3; ++round) {
        produce<double>(a, {{io::NO_TIME, 1.5 + round}});
        produce<bool>(b, {{io::NO_TIME, round % 2 == 0}});
        produce<int>(c, {{io::NO_TIME, -7 - round}});
        produce<unsigned int>(d, {{io::NO_TIME, 4000000000u + round}});
        produce<std::string>(e,
                             {{io::NO_TIME, round == 1 ? longText : "t" + std::to_string(round)}});
        cycle();
        expected.push_back({"a=" + std::to_string(round + 1) + ".5",
                            std::string("b=") + (round % 2 == 0 ? "true" : "false"),
                            "c=" + std::to_string(-7 - round),
                            "d=" + std::to_string(4000000000u + round) + "u",
                            "e='" + (round == 1 ? longText : "t" + std::to_string(round)) + "'"});
    }
    EXPECT_EQ(sink_.dataFields(), expected);
    const std::vector<RoadFrame> evaluation = sink_.evaluation();
    ASSERT_EQ(evaluation.size(), 3u);
    for (std::size_t i = 0; i < evaluation.size(); ++i) {
        EXPECT_EQ(evaluation[i].fields, expected[i]) << i;
    }
}

TEST_F(LiveRoadTest, SamplesLeaveInTimeOrderAndTheLatestOfEachVariableIsEvaluated) {
    auto* a = add<double>(k::kValueDouble, 4);
    auto* b = add<double>(k::kValueDouble, 4);
    auto* c = add<double>(k::kValueDouble, 1);
    start();
    produce<double>(a, {{100, 1}, {300, 3}});
    produce<double>(b, {{200, 2}, {300, 4}});
    produce<double>(c, {{100, 7}, {200, 8}, {300, 9}});  // depth 1: the last one stays
    cycle();
    const std::vector<RoadFrame> data = sink_.data();
    EXPECT_EQ(sink_.dataFields(), (Fields{{"a=1"}, {"b=2"}, {"a=3", "b=4", "c=9"}}));
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(kiv::DateTime(data[1].time).sub(kiv::DateTime(data[0].time)), 100);
    EXPECT_EQ(kiv::DateTime(data[2].time).sub(kiv::DateTime(data[0].time)), 200);
    const std::vector<RoadFrame> evaluation = sink_.evaluation();
    ASSERT_EQ(evaluation.size(), 1u);
    EXPECT_EQ(evaluation[0].fields, (std::vector<std::string>{"a=3", "b=4", "c=9"}));
}

TEST_F(LiveRoadTest, CyclesWaitingTogetherAreMergedOneVectorPerVariableAndRound) {
    auto* a = add<double>(k::kValueDouble);
    auto* b = add<double>(k::kValueDouble);
    start();
    produce<double>(a, {{io::NO_TIME, 1}});
    readCycle();
    produce<double>(a, {{io::NO_TIME, 2}});
    produce<double>(b, {{io::NO_TIME, 5}});
    readCycle();
    produce<double>(b, {{io::NO_TIME, 6}});
    readCycle();
    manager_.runPass();
    // Round 1: a of the first cycle, b of the second; round 2: a and b of the next ones.
    EXPECT_EQ(sink_.dataFields(), (Fields{{"a=1"}, {"b=5"}, {"a=2"}, {"b=6"}}));
    const std::vector<RoadFrame> data = sink_.data();
    for (std::size_t i = 1; i < data.size(); ++i) EXPECT_LT(data[i - 1].time, data[i].time);
    std::vector<std::vector<std::string>> evaluated;
    for (const RoadFrame& frame : sink_.evaluation()) evaluated.push_back(frame.fields);
    EXPECT_EQ(evaluated, (Fields{{"a=1", "b=5"}, {"a=2", "b=6"}}));
}

// Runs read cycles and merge passes on its own thread until told to stop.
class RoadCycler {
public:
    explicit RoadCycler(std::function<void()> cycle)
        : thread_([this, cycle = std::move(cycle)] {
              while (!stop_) {
                  cycle();
                  std::this_thread::yield();
              }
          }) {}
    ~RoadCycler() { join(); }
    void join() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Cycles until the sink holds `fields` data fields or five seconds pass.
bool cycleUntil(const RoadSink& sink, std::size_t fields, const std::function<void()>& cycle) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sink.dataFieldCount() < fields) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        cycle();
    }
    return true;
}

// Each variable's values over the data frames, in the order sent.
std::map<char, std::vector<std::string>> valuesByVariable(const RoadSink& sink) {
    std::map<char, std::vector<std::string>> values;
    for (const auto& fields : sink.dataFields()) {
        for (const std::string& field : fields) values[field[0]].push_back(field.substr(2));
    }
    return values;
}

// The values 0 to count - 1 as texts, as a variable sent them in turn.
std::vector<std::string> valuesCountingTo(int count) {
    std::vector<std::string> values;
    for (int s = 0; s < count; ++s) values.push_back(std::to_string(s));
    return values;
}

TEST_F(LiveRoadTest, NothingIsLostWithTheProducerAndTheReadCycleOnTwoThreads) {
    constexpr int kSamples = 3000;
    constexpr int kVariables = 3;
    std::vector<io::Variable<int>*> variables;
    for (int i = 0; i < kVariables; ++i) variables.push_back(add<int>(k::kValueInt32, 1 << 20));
    start();
    {
        RoadCycler reader([this] { cycle(); });
        for (int s = 0; s < kSamples; ++s) {
            for (io::Variable<int>* variable : variables) {
                ASSERT_TRUE(variable->beginReadProduce());
                ASSERT_TRUE(variable->pushRead(io::NO_TIME, s, 0, 1));
                variable->endReadProduce();
            }
        }
        reader.join();
    }
    ASSERT_TRUE(cycleUntil(sink_, kSamples * kVariables, [this] { cycle(); }));
    const std::vector<std::string> expected = valuesCountingTo(kSamples);
    const auto values = valuesByVariable(sink_);
    for (char name : {'a', 'b', 'c'}) EXPECT_EQ(values.at(name), expected) << name;
}

TEST_F(LiveRoadTest, ABracketLeftOpenIsClosedWhileItsProducerGoesOnPushing) {
    constexpr int kSamples = 3000;
    auto* a = add<std::string>(k::kValueString, 1 << 20);
    start();
    ASSERT_TRUE(a->beginReadProduce());  // never ended
    {
        // Every cycle finds the bracket older than the stale limit and closes it again.
        RoadCycler reader([this] {
            clock_.steady += io::kStaleBracketMs;
            cycle();
        });
        for (int s = 0; s < kSamples; ++s) {
            ASSERT_TRUE(a->pushRead(100 + s, "sample " + std::to_string(s), 0, 1));
        }
        reader.join();
    }
    a->endReadProduce();
    ASSERT_TRUE(cycleUntil(sink_, kSamples, [this] { cycle(); }));
    std::vector<std::string> expected;
    for (int s = 0; s < kSamples; ++s) expected.push_back("'sample " + std::to_string(s) + "'");
    EXPECT_EQ(valuesByVariable(sink_).at('a'), expected);
}

// The same road with the variable manager's merge thread running.
class LiveRoadOnThreadsTest : public LiveRoadTest {
protected:
    LiveRoadOnThreadsTest() : LiveRoadTest(k::Driving::Threads) {}

    // Waits (up to five seconds) until the sink holds `fields` data fields.
    bool waitForFields(std::size_t fields) const {
        return cycleUntil(sink_, fields,
                          [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    }
};

TEST_F(LiveRoadOnThreadsTest, ASmallCycleIsMergedOnTheReadThreadWhileTheMergeThreadIdles) {
    auto* a = add<double>(k::kValueDouble);
    start();
    // A cycle that comes while the merge thread still starts or finishes a pass is its; once it
    // idles, the cycle's frame is sent before the hand-over returns, from the read thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool mergedHere = false;
    for (int round = 1; !mergedHere && std::chrono::steady_clock::now() < deadline; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        produce<double>(a, {{io::NO_TIME, 1.0 * round}});
        readCycle();
        const std::vector<std::thread::id> threads = sink_.dataThreads();
        mergedHere = threads.size() == static_cast<std::size_t>(round) &&
                     threads.back() == std::this_thread::get_id();
        ASSERT_TRUE(waitForFields(static_cast<std::size_t>(round)));
    }
    EXPECT_TRUE(mergedHere);
    std::vector<std::string> expected;
    for (std::size_t i = 1; i <= sink_.dataFields().size(); ++i) {
        expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(valuesByVariable(sink_).at('a'), expected);
}

TEST_F(LiveRoadOnThreadsTest, ALargeCycleIsMergedOnTheMergeThread) {
    constexpr int kSamples = static_cast<int>(k::ModelVariableManager::kCallerPassSamples) + 1;
    auto* a = add<double>(k::kValueDouble, kSamples);
    start();
    std::vector<std::pair<int64_t, double>> samples;
    for (int s = 0; s < kSamples; ++s) samples.emplace_back(100 + s, s);
    produce<double>(a, samples);
    readCycle();
    ASSERT_TRUE(waitForFields(kSamples));
    const std::vector<std::thread::id> threads = sink_.dataThreads();
    ASSERT_EQ(threads.size(), static_cast<std::size_t>(kSamples));
    EXPECT_NE(threads.front(), std::this_thread::get_id());
    const std::vector<std::string> values = valuesByVariable(sink_).at('a');
    EXPECT_EQ(values.front(), "0");
    EXPECT_EQ(values.back(), std::to_string(kSamples - 1));
}

TEST_F(LiveRoadOnThreadsTest, ACycleHandedOverWhileStoppedIsMergedOnTheNextStart) {
    auto* a = add<double>(k::kValueDouble);
    start();
    produce<double>(a, {{io::NO_TIME, 1}});
    readCycle();
    ASSERT_TRUE(waitForFields(1));
    manager_.stop();
    produce<double>(a, {{io::NO_TIME, 2}});
    readCycle();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(sink_.dataFieldCount(), 1u);
    manager_.start(count_);
    ASSERT_TRUE(waitForFields(2));
    EXPECT_EQ(valuesByVariable(sink_).at('a'), (std::vector<std::string>{"1", "2"}));
}

TEST_F(LiveRoadOnThreadsTest, NothingIsLostWithReadCyclesMergedOnBothThreads) {
    // Bursts past the caller's limit go to the merge thread; the small cycles between them go
    // to it while it works on a burst and are merged where they are read once it idles.
    constexpr int kBursts = 4;
    constexpr int kBurst = static_cast<int>(k::ModelVariableManager::kCallerPassSamples) + 8;
    constexpr int kSmall = 40;
    auto* a = add<int>(k::kValueInt32, kBurst);
    start();
    int next = 0;
    for (int burst = 0; burst < kBursts; ++burst) {
        std::vector<std::pair<int64_t, int>> samples;
        for (int s = 0; s < kBurst; ++s, ++next) samples.emplace_back(next + 1, next);
        produce<int>(a, samples);
        readCycle();
        for (int s = 0; s < kSmall; ++s, ++next) {
            produce<int>(a, {{next + 1, next}});
            readCycle();
        }
    }
    ASSERT_TRUE(waitForFields(static_cast<std::size_t>(next)));
    const std::vector<std::string> expected = valuesCountingTo(next);
    EXPECT_EQ(valuesByVariable(sink_).at('a'), expected);
}

// Read cycles on their own thread while the merge thread is stopped and started
// again and again (a pause and resume each).
TEST_F(LiveRoadOnThreadsTest, NothingIsLostWhileTheMergeThreadStopsAndStartsUnderReadCycles) {
    constexpr int kCycles = 4000;
    auto* a = add<int>(k::kValueInt32, 64);
    start();
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (int s = 0; s < kCycles; ++s) {
            produce<int>(a, {{s + 1, s}});
            readCycle();
        }
        done = true;
    });
    while (!done) {
        manager_.stop();
        std::this_thread::yield();
        manager_.start(count_);
        std::this_thread::yield();
    }
    reader.join();
    ASSERT_TRUE(waitForFields(static_cast<std::size_t>(kCycles)));
    const std::vector<std::string> expected = valuesCountingTo(kCycles);
    EXPECT_EQ(valuesByVariable(sink_).at('a'), expected);
}

TEST(FrameObjectFields, FieldsMadeInTheFrameKeepTheirValuesOverManyBlocks) {
    constexpr int kFields = 2000;
    k::FrameObject frame(0, kFields);
    EXPECT_TRUE(frame.isEmpty());
    for (int i = 0; i < kFields; ++i) {
        if (i % 2 == 0) {
            ASSERT_TRUE((frame.emplaceField<std::string, 6>(
                i, std::string(40, static_cast<char>('a' + i % 26)))));
        } else {
            ASSERT_TRUE((frame.emplaceField<double, 2>(i, i * 0.5)));
        }
    }
    // Replaced fields: by one handed in, by one made again, and emptied.
    ASSERT_TRUE(frame.setField(1, std::make_unique<k::IntFieldObject>(1, 42)));
    ASSERT_TRUE((frame.emplaceField<std::string, 6>(2, "again")));
    ASSERT_TRUE(frame.setField(3, nullptr));
    EXPECT_FALSE((frame.emplaceField<double, 2>(kFields, 1.0)));
    EXPECT_FALSE((frame.emplaceField<double, 2>(-1, 1.0)));

    EXPECT_EQ(static_cast<k::IntFieldObject*>(frame.field(1))->value, 42);
    EXPECT_EQ(static_cast<k::StringFieldObject*>(frame.field(2))->value, "again");
    EXPECT_EQ(frame.field(3), nullptr);
    for (int i = 4; i < kFields; ++i) {
        const k::IFrameVariableObject* field = frame.field(i);
        ASSERT_NE(field, nullptr) << i;
        EXPECT_EQ(field->variableIndex, i);
        EXPECT_EQ(field->status, 1);
        if (i % 2 == 0) {
            EXPECT_EQ(static_cast<const k::StringFieldObject*>(field)->value,
                      std::string(40, static_cast<char>('a' + i % 26)));
        } else {
            EXPECT_EQ(static_cast<const k::DoubleFieldObject*>(field)->value, i * 0.5);
        }
    }
    EXPECT_FALSE(frame.isEmpty());
    k::FrameObject emptied(0, 2);
    ASSERT_TRUE((emptied.emplaceField<int, 4>(0, 1)));
    ASSERT_TRUE(emptied.setField(0, nullptr));
    EXPECT_TRUE(emptied.isEmpty());
}

}  // namespace
