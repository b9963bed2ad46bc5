// The I/O variables and the I/O control: channels, scaling through the reader component,
// the cycles driven by hand, write grouping and failures, and the threads on a wall clock
// that jumps back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "iodoubles.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/frame/variablequeue.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/io/readsamples.h"
#include "kiv.dkmkernel/ivariablereader.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/log/log.h"
#include "kivtest/loglistener.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
namespace io = kiv::dkmkernel::io;
namespace k = kiv::dkmkernel;

// Records on a channel, without their origin prefix.
std::vector<std::wstring> textsOn(const kivtest::LogListener& listener,
                                  const std::wstring& channel) {
    // Keeps "add" events of the exact channel and cuts each text behind its first "] ", so "[x] y"
    // becomes "y". A text without that mark is kept whole.
    std::vector<std::wstring> texts;
    for (const auto& event : listener.events) {
        if (event.kind != "add" || event.channel != channel) continue;
        const std::size_t end = event.text.find(L"] ");
        texts.push_back(end != std::wstring::npos ? event.text.substr(end + 2) : event.text);
    }
    return texts;
}

// The control is driven by hand: nothing is read or written until a test calls readCycle() or
// writeCycle() with a time of its choice, so due times can be checked without sleeping.
class IoControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }
    IoControlTest() : listener_(kiv::Log::instance()) { listener_.connectAll(); }

    // The index goes up with each call, even a refused one, so it numbers the attempts and not the
    // variables that exist.
    io::IVariable* make(const std::string& name, int type, k::IDevice* device, int period = 100,
                        int readDepth = 1, int writeDepth = 1, bool readable = true,
                        bool writable = true) {
        return control_.createVariable(nullptr, index_++, name, type, device, period, readable,
                                       writable, readDepth, writeDepth);
    }
    static k::IVariableReader* readerOf(io::IVariable* variable) {
        return k::IVariableReader::cast(variable->reader());
    }

    kivtest::LogListener listener_;
    kivtest::ManualClock clock_;
    kivtest::RecordingOwner owner_;
    kivtest::FakeDevice device_{"dev"};
    // Declared after the owner, clock and device it works with, so it is destroyed before them.
    io::IoControl control_{&owner_, clock_, io::IoControl::Driving::Manual};
    int index_ = 0;
};

TEST(IoChannel, PendingKeepsTheNewestSamplesUpToItsDepth) {
    struct Case {
        int depth;
        std::vector<int64_t> pushed;
        std::vector<int64_t> kept;
    };
    // With depth 3, pushing 1 to 4 pushes out the oldest sample and keeps 2, 3, 4. The push still
    // reports true then, so its result does not tell that a sample was displaced.
    const Case cases[] = {
        {3, {1, 2, 3, 4}, {2, 3, 4}},
        {1, {1, 2, 3}, {3}},
        {0, {7, 8}, {8}},  // depth below 1 acts as 1
        {4, {5, 6}, {5, 6}},
    };
    for (const Case& c : cases) {
        io::IoChannel<double> channel;
        channel.setDepth(c.depth);
        for (int64_t t : c.pushed) ASSERT_TRUE(channel.push({t, 1.0, 0, 1}));
        std::vector<int64_t> kept;
        for (const auto& sample : channel.pending()) kept.push_back(sample.time);
        EXPECT_EQ(kept, c.kept) << "depth " << c.depth;
    }
}

// An open producer or a consumer makes the swap busy even with samples waiting. A disabled channel
// answers empty although it holds one. The batch is filled just when the answer is done.
TEST(IoChannel, SwapAnswersEmptyDoneOrBusy) {
    struct Case {
        bool producer;
        bool consumer;
        bool pending;
        bool enabled;
        int answer;
        std::size_t batchAfter;
    };
    const Case cases[] = {
        {false, false, true, true, io::kSwapDone, 1},
        {false, false, false, true, io::kSwapEmpty, 0},
        {true, false, true, true, io::kSwapBusy, 0},
        {false, true, true, true, io::kSwapBusy, 0},
        {false, false, true, false, io::kSwapEmpty, 0},
    };
    for (const Case& c : cases) {
        io::IoChannel<std::string> channel;
        // The sample goes in before the marks and the enabled flag are set, so a case differs from
        // the others in the state the swap meets and not in how the channel was filled.
        if (c.pending) channel.push({5, "v", 0, 1});
        if (c.producer) channel.markProducing(0);
        if (c.consumer) channel.markConsuming();
        channel.setEnabled(c.enabled);
        EXPECT_EQ(channel.swap(), c.answer);
        EXPECT_EQ(channel.batch().size(), c.batchAfter);
        // A refused swap leaves pending as it was.
        if (c.answer == io::kSwapBusy) {
            EXPECT_EQ(channel.pending().size(), 1u);
        }
    }
}

// Taking pending samples out answers as the swap does, appends after what the target holds
// and leaves a refused channel's samples where they were.
TEST(IoChannel, TakingPendingAnswersAsTheSwapAndAppends) {
    struct Case {
        bool producer;
        bool consumer;
        int pending;
        bool enabled;
    };
    const Case cases[] = {
        {false, false, 1, true}, {false, false, 3, true}, {false, false, 0, true},
        {true, false, 2, true},  {false, true, 1, true},  {false, false, 2, false},
    };
    // Two channels are brought into the same state; one is swapped and serves as the model for
    // what takePending() must answer and deliver on the other.
    for (const Case& c : cases) {
        io::IoChannel<std::string> swapped;
        io::IoChannel<std::string> taken;
        for (io::IoChannel<std::string>* channel : {&swapped, &taken}) {
            // Deep enough for the three samples of the largest case, so none is displaced before
            // the comparison.
            channel->setDepth(4);
            // Time, text and aux1 all follow i, so a mixed up order or a lost member shows in the
            // comparison below.
            for (int i = 0; i < c.pending; ++i) channel->push({i, "v" + std::to_string(i), i, 1});
            if (c.producer) channel->markProducing(0);
            if (c.consumer) channel->markConsuming();
            channel->setEnabled(c.enabled);
        }
        // A sample already in the target. It must stay in front, which tells appending from
        // overwriting.
        std::vector<io::IoSample<std::string>> into{{-1, "before", 0, 0}};
        const int answer = swapped.swap();
        EXPECT_EQ(taken.takePending(into), answer) << c.pending << c.producer << c.consumer;
        // For the busy, empty and disabled cases the swapped batch is empty, so the target must
        // still hold just its first sample.
        ASSERT_EQ(into.size(), 1 + swapped.batch().size());
        EXPECT_EQ(into[0].value, "before");
        for (std::size_t i = 0; i < swapped.batch().size(); ++i) {
            EXPECT_EQ(into[i + 1].time, swapped.batch()[i].time);
            EXPECT_EQ(into[i + 1].value, swapped.batch()[i].value);
            EXPECT_EQ(into[i + 1].aux1, swapped.batch()[i].aux1);
        }
        // Covers both outcomes: after a successful take nothing is pending on either side, after a
        // refusal both still hold what was pushed.
        EXPECT_EQ(taken.pending().size(), swapped.pending().size());
    }
}

// What a cycle hands over replaces what the target held; the cycle's own arrays are left empty.
TEST(ReadSamples, MovingIntoAnotherReplacesItsSamplesAndEmptiesTheSource) {
    const std::string longText(40, 'x');  // held on the heap
    io::ReadSamples cycle;
    io::ReadSamples target;
    // The target starts with two doubles and one string under indexes 7 and 8. The source brings
    // one of each under 3 and 4, so leftovers would show in the sizes as well as in the indexes.
    target.samples<double>().push_back({1, 1.0, 0, 0});
    target.samples<double>().push_back({2, 2.0, 0, 0});
    // The begin of 0 makes this entry cover both doubles pushed above.
    target.close<double>(nullptr, 7, k::kValueDouble, 0);
    target.samples<std::string>().push_back({3, "old", 0, 0});
    target.close<std::string>(nullptr, 8, k::kValueString, 0);

    cycle.samples<double>().push_back({5, 5.5, 1, 2});
    cycle.close<double>(nullptr, 3, k::kValueDouble, 0);
    cycle.samples<std::string>().push_back({6, longText, 0, 0});
    cycle.close<std::string>(nullptr, 4, k::kValueString, 0);
    cycle.moveInto(target);

    // The entries and the sample arrays are checked separately: a source that lost its entries but
    // kept its samples would mix them into its next cycle.
    EXPECT_TRUE(cycle.isEmpty());
    EXPECT_TRUE(cycle.samples<double>().empty());
    EXPECT_TRUE(cycle.samples<std::string>().empty());
    ASSERT_EQ(target.entries().size(), 2u);
    EXPECT_EQ(target.entries()[0].variableIndex, 3);
    EXPECT_EQ(target.entries()[1].variableIndex, 4);
    ASSERT_EQ(target.samples<double>().size(), 1u);
    EXPECT_EQ(target.samples<double>()[0].time, 5);
    EXPECT_EQ(target.samples<double>()[0].value, 5.5);
    EXPECT_EQ(target.samples<double>()[0].aux2, 2);
    ASSERT_EQ(target.samples<std::string>().size(), 1u);
    EXPECT_EQ(target.samples<std::string>()[0].value, longText);
}

// Periods of 0 and 10 become 200, while 11 stays. A range whose maximum is not above its minimum
// gets minimum + 32000 as maximum: 5..5 becomes 5..32005, and 100..0 becomes 100..32100. The scale
// is the configured span over the device span, after the repair: 1000 / 100 = 10.
TEST_F(IoControlTest, PeriodsAndRangesAreRepaired) {
    struct Case {
        int period;
        double range[4];
        int periodAfter;
        double rangeAfter[4];
        double scale;
    };
    const Case cases[] = {
        {10, {0, 100, 0, 1000}, 200, {0, 100, 0, 1000}, 10.0},
        {11, {5, 5, 0, 32000}, 11, {5, 32005, 0, 32000}, 1.0},
        {0, {0, 32000, 100, 0}, 200, {0, 32000, 100, 32100}, 1.0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs a name of its own, because creating a variable under a known name
        // returns the existing one with its old period and ranges.
        io::IVariable* v = control_.createVariable(
            nullptr, 0, "v" + std::to_string(n++), k::kValueDouble, &device_, c.period, true, true,
            1, 1, c.range[0], c.range[1], c.range[2], c.range[3]);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->period(), c.periodAfter);
        EXPECT_EQ(v->deviceMin(), c.rangeAfter[0]);
        EXPECT_EQ(v->deviceMax(), c.rangeAfter[1]);
        EXPECT_EQ(v->configMin(), c.rangeAfter[2]);
        EXPECT_EQ(v->configMax(), c.rangeAfter[3]);
        EXPECT_DOUBLE_EQ(v->scale(), c.scale);
    }
    // One record per repaired range, from the second and third case in that order. The replaced
    // periods leave no record on this channel.
    EXPECT_EQ(textsOn(listener_, L"dkmkernel"),
              (std::vector<std::wstring>{L"错误的变量设备数据范围", L"错误的变量组态数据范围"}));
}

// Walks the control through its states and checks at each one which calls are refused.
TEST_F(IoControlTest, CreationIsRefusedOutsideIdleOrWithoutDeviceAccessOrType) {
    EXPECT_FALSE(control_.start());  // no variable yet
    EXPECT_EQ(control_.state(), io::IoControl::kIdle);
    // Three refusals in turn: no device, a type that is not accepted, and a variable neither
    // readable nor writable. They must leave nothing behind under the name "a", or the creation
    // that follows would return it.
    EXPECT_EQ(make("a", k::kValueDouble, nullptr), nullptr);
    EXPECT_EQ(make("a", 7, &device_), nullptr);
    EXPECT_EQ(make("a", k::kValueDouble, &device_, 100, 1, 1, false, false), nullptr);
    io::IVariable* a = make("a", k::kValueDouble, &device_, 300);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(make("a", k::kValueInt32, &device_, 50), a);  // the existing one, unchanged
    EXPECT_EQ(a->period(), 300);
    EXPECT_EQ(a->type(), k::kValueDouble);

    // Pausing works from the running state and resuming from the paused one. Here the control is
    // idle, and the resume below comes while it is running; both must be refused.
    EXPECT_FALSE(control_.pause());
    ASSERT_TRUE(control_.start());
    EXPECT_EQ(make("b", k::kValueDouble, &device_), nullptr);
    EXPECT_FALSE(control_.resume());
    EXPECT_TRUE(control_.pause());
    EXPECT_TRUE(control_.resume());
    control_.stop();
    // A stop drops the variables, so they have to be created again before another start; `a` is
    // not used past this point.
    EXPECT_EQ(control_.variableCount(), 0u);
    control_.stop();  // a second stop does nothing
}

TEST_F(IoControlTest, ReaderScalesBetweenDeviceAndConfiguredUnits) {
    // A write depth of 5 lets both values set below wait for one cycle. Device 0..100 against
    // configured 0..1000 gives a scale of 10: reads are multiplied by it, writes divided.
    io::IVariable* number = control_.createVariable(nullptr, 0, "n", k::kValueInt32, &device_, 100,
                                                    true, true, 1, 5, 0, 100, 0, 1000);
    io::IVariable* real = control_.createVariable(nullptr, 1, "r", k::kValueDouble, &device_, 100,
                                                  true, true, 1, 1, 0, 100, 0, 1000);
    io::IVariable* text = make("s", k::kValueString, &device_);
    ASSERT_TRUE(number && real && text);
    k::IVariableReader* n = readerOf(number);
    k::IVariableReader* r = readerOf(real);
    k::IVariableReader* s = readerOf(text);
    ASSERT_TRUE(n && r && s);

    EXPECT_EQ(r->setDouble(1.0), RESULT_NONE);  // not running
    ASSERT_TRUE(control_.start());
    // Without a time the value is handed out with time -1. 7 / 10 is 0.7 and reaches the device as
    // 0.
    EXPECT_EQ(n->setInt(7), RESULT_OK);
    // The time comes first: 15 at time 42. 15 / 10 is 1.5 and is written as 1, so the whole number
    // is cut off and not rounded.
    EXPECT_EQ(n->setIntAt(42, 15), RESULT_OK);
    EXPECT_EQ(n->setDouble(1.0), RESULT_NONE);  // wrong type
    EXPECT_EQ(r->beginRead(), RESULT_OK);
    // A real variable takes an integer from the device and scales it: 50 * 10 gives the 500.0
    // expected at the owner. The string variable below refuses the same call.
    EXPECT_EQ(r->pushInt(io::NO_TIME, 50, 0, 1), RESULT_OK);
    EXPECT_EQ(r->endRead(), RESULT_OK);
    EXPECT_EQ(s->pushInt(io::NO_TIME, 50, 0, 1), RESULT_NONE);

    std::vector<std::pair<long long, int>> written;
    // The values to write are fetched back through the reader while the device's write call is
    // running, as a real device would do it.
    device_.onWrite = [&](const std::vector<std::string>&) {
        int count = 0;
        ASSERT_EQ(n->getWriteCount(count), RESULT_OK);
        for (int i = 0; i < count; ++i) {
            long long time = 0;
            int value = 0;
            ASSERT_EQ(n->getWriteInt(i, time, value), RESULT_OK);
            written.emplace_back(time, value);
        }
        // One past the last value is refused instead of giving a stale one.
        long long time = 0;
        int value = 0;
        EXPECT_EQ(n->getWriteInt(count, time, value), RESULT_NONE);
    };
    control_.writeCycle(clock_.steady);
    EXPECT_EQ(written, (std::vector<std::pair<long long, int>>{{-1, 0}, {42, 1}}));

    control_.readCycle(clock_.steady);
    // Just r was read into. n had values to write, and those must not turn up as reads.
    auto reads = owner_.reads();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].name, "r");
    EXPECT_EQ(reads[0].values, std::vector<double>{500.0});

    // A paused control refuses new values and read brackets in the same way as one not yet
    // started.
    control_.pause();
    EXPECT_EQ(r->setDouble(1.0), RESULT_NONE);
    EXPECT_EQ(r->beginRead(), RESULT_NONE);
}

// b is created and set before a, yet the device sees {"a", "b"}. d has nothing queued and is not
// named in the call, and c goes to its own device in a call of its own.
TEST_F(IoControlTest, WritesAreGroupedPerDeviceInNameOrder) {
    kivtest::FakeDevice other("other");
    io::IVariable* b = make("b", k::kValueDouble, &device_);
    io::IVariable* a = make("a", k::kValueDouble, &device_);
    io::IVariable* c = make("c", k::kValueBool, &other);
    io::IVariable* quiet = make("d", k::kValueDouble, &device_);
    ASSERT_TRUE(a && b && c && quiet);
    ASSERT_TRUE(control_.start());
    ASSERT_EQ(readerOf(b)->setDouble(1), RESULT_OK);
    ASSERT_EQ(readerOf(a)->setDouble(2), RESULT_OK);
    ASSERT_EQ(readerOf(c)->setBool(true), RESULT_OK);
    control_.writeCycle(clock_.steady);
    EXPECT_EQ(device_.calls(), (std::vector<std::vector<std::string>>{{"a", "b"}}));
    EXPECT_EQ(other.calls(), (std::vector<std::vector<std::string>>{{"c"}}));
    // Emptied after the call: the next due cycle has nothing to write.
    control_.writeCycle(clock_.steady + 1000);
    EXPECT_EQ(device_.calls().size(), 1u);
}

TEST_F(IoControlTest, WritesFollowThePeriodUnlessRequested) {
    io::IVariable* a = make("a", k::kValueDouble, &device_, 500);
    ASSERT_TRUE(control_.start());
    const int64_t t = clock_.steady;
    control_.writeCycle(t);  // nothing queued: due again at t + 500
    ASSERT_EQ(readerOf(a)->setDouble(1), RESULT_OK);
    // Before t + 500, so the queued value has to wait.
    control_.writeCycle(t + 100);
    EXPECT_TRUE(device_.calls().empty());
    // A requested write goes out in the next cycle, here at t + 200, without waiting for the
    // period to end.
    ASSERT_EQ(readerOf(a)->requestWrite(true), RESULT_OK);
    control_.writeCycle(t + 200);
    EXPECT_EQ(device_.calls().size(), 1u);
}

TEST_F(IoControlTest, LookingAVariableUpLeavesItsWritesFlowing) {
    io::IVariable* a = make("a", k::kValueDouble, &device_);
    ASSERT_TRUE(control_.start());
    EXPECT_EQ(control_.getVariable("a"), a);
    EXPECT_EQ(control_.getVariable("zz"), nullptr);
    ASSERT_EQ(readerOf(a)->setDouble(3), RESULT_OK);
    // Looked up again with a value already queued. The lookup must not hold the variable or take
    // its value, or the cycle below would have nothing to write.
    EXPECT_EQ(control_.getVariable("a"), a);
    control_.writeCycle(clock_.steady);
    EXPECT_EQ(device_.calls().size(), 1u);
}

TEST_F(IoControlTest, FailedWritesAreReportedAndLoggedOncePerStartOrResume) {
    struct Case {
        int failWith;
    };
    // Both failure codes must be treated alike, so the whole course runs once for each.
    for (const Case& c : {Case{1}, Case{2}}) {
        // The listener belongs to the fixture and still holds the records of the previous run,
        // which would spoil the counts below.
        listener_.events.clear();
        kivtest::RecordingOwner owner;
        kivtest::FakeDevice device("泵站");
        io::IoControl control(&owner, clock_, io::IoControl::Driving::Manual);
        io::IVariable* a = control.createVariable(nullptr, 0, "a", k::kValueDouble, &device, 100,
                                                  true, true, 1, 1);
        ASSERT_TRUE(control.start());
        device.failWith = c.failWith;
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(readerOf(a)->setDouble(i), RESULT_OK);
            // Steps of 1000 exceed the period of 100, so the variable is due in each pass and the
            // device is called three times. A failure does not stop later attempts; just its
            // report is held back.
            control.writeCycle(clock_.steady + 1000 * i);
        }
        EXPECT_EQ(device.calls().size(), 3u);
        EXPECT_EQ(textsOn(listener_, L"dkmkernel"),
                  std::vector<std::wstring>{L"写设备数据失败: 泵站"});
        EXPECT_EQ(owner.statuses(), std::vector<bool>{false});
        // Resuming allows one more log record, making two. The status list gets no second false,
        // because the state has not changed since the first one.
        ASSERT_TRUE(control.pause());
        ASSERT_TRUE(control.resume());
        ASSERT_EQ(readerOf(a)->setDouble(9), RESULT_OK);
        control.writeCycle(clock_.steady + 5000);
        EXPECT_EQ(textsOn(listener_, L"dkmkernel").size(), 2u);
        // Writing again works: the status says so once.
        device.failWith = 0;
        ASSERT_EQ(readerOf(a)->setDouble(10), RESULT_OK);
        control.writeCycle(clock_.steady + 6000);
        EXPECT_EQ(owner.statuses(), (std::vector<bool>{false, true}));
    }
}

// The first stamp of a device is tied to the time since the start: 1000 arrives at 250, so the
// offset is -750 and 1010 and 1005 become 260 and 255. The step back is kept as it is and just
// logged.
TEST_F(IoControlTest, ReadTimesLandOnTheControlsTimeBase) {
    // A read depth of 5 has room for the four samples pushed below.
    io::IVariable* a = make("a", k::kValueDouble, &device_, 100, 5);
    ASSERT_TRUE(control_.start());
    clock_.steady += 250;  // 250 ms after the start
    k::IVariableReader* reader = readerOf(a);
    ASSERT_EQ(reader->beginRead(), RESULT_OK);
    for (long long t : {1000LL, 1010LL, 1005LL}) reader->pushDouble(t, 1.0, 0, 1);
    // A sample without a time gets the elapsed 250. That lies before the preceding 255, hence the
    // second log record.
    reader->pushDouble(io::NO_TIME, 2.0, 0, 1);
    reader->endRead();
    control_.readCycle(clock_.steady);
    auto reads = owner_.reads();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].times, (std::vector<int64_t>{250, 260, 255, 250}));
    EXPECT_EQ(textsOn(listener_, L"IO"), (std::vector<std::wstring>{L"260 > 255 , offset = -750",
                                                                    L"255 > 250 , offset = -750"}));
}

TEST_F(IoControlTest, AReadBracketLeftOpenIsClosedAfterAWhile) {
    io::IVariable* a = make("a", k::kValueDouble, &device_);
    io::IVariable* b = make("b", k::kValueDouble, &device_);
    ASSERT_TRUE(control_.start());
    k::IVariableReader* stuck = readerOf(a);
    ASSERT_EQ(stuck->beginRead(), RESULT_OK);
    stuck->pushDouble(io::NO_TIME, 1.0, 0, 1);  // and never endRead
    ASSERT_EQ(readerOf(b)->beginRead(), RESULT_OK);
    readerOf(b)->pushDouble(io::NO_TIME, 2.0, 0, 1);
    readerOf(b)->endRead();
    // At this time a's bracket is still fresh, so its channel is passed over and b is delivered
    // alone.
    control_.readCycle(clock_.steady);
    auto reads = owner_.reads();
    ASSERT_EQ(reads.size(), 1u);  // the other variable is not held up
    EXPECT_EQ(reads[0].name, "b");
    // One past the limit: the control closes the bracket itself and delivers the sample pushed
    // into it, so a device that never ends its read delays its data but does not lose it.
    control_.readCycle(clock_.steady + io::kStaleBracketMs + 1);
    reads = owner_.reads();
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[1].name, "a");
    EXPECT_EQ(reads[1].values, std::vector<double>{1.0});
}

// Uses the control's own threads, with a short interval and period, and waits on the owner and the
// device with their counts.
TEST_F(IoControlTest, ReadsAndWritesGoOnWhenTheWallClockIsSetBack) {
    kivtest::ManualClock clock;
    clock.followSteady = true;
    kivtest::RecordingOwner owner;
    kivtest::FakeDevice device;
    {
        // Without a driving argument the control runs its threads. The block destroys it before
        // the reads are looked at and before the owner and device go.
        io::IoControl control(&owner, clock);
        io::IVariable* a =
            control.createVariable(nullptr, 0, "a", k::kValueDouble, &device, 20, true, true, 1, 1);
        ASSERT_NE(a, nullptr);
        control.setInterval(10);
        ASSERT_TRUE(control.start());
        // One hour back, after the start. Due times taken from the wall clock would now lie an
        // hour ahead, and the waits below would fail.
        clock.wallShiftMs = -3600 * 1000;
        for (int round = 1; round <= 3; ++round) {
            k::IVariableReader* reader = readerOf(a);
            ASSERT_EQ(reader->beginRead(), RESULT_OK);
            reader->pushDouble(io::NO_TIME, round, 0, 1);
            reader->endRead();
            // The read depth is 1, so the sample has to be taken before the next round pushes
            // another one, which would displace it. The wait for the device call does the same for
            // the write side.
            ASSERT_TRUE(owner.waitForReads(static_cast<std::size_t>(round))) << round;
            ASSERT_EQ(reader->setDouble(round), RESULT_OK);
            ASSERT_TRUE(device.waitForCalls(static_cast<std::size_t>(round))) << round;
        }
        control.stop();
    }
    // Sample times count from the start on the steady clock. Based on the wall clock they would be
    // near -3600000.
    for (const auto& read : owner.reads()) EXPECT_GE(read.times.at(0), 0);
    // Stopping the threads is no news for the log.
    EXPECT_EQ(textsOn(listener_, L"iocontrol"), std::vector<std::wstring>());
}

// The first pair is pending samples with the producer flag, the second the batch with the consumer
// flag, followed by the given time against the due time. "Read[2(1) - 0(0)], t: 1000 > 0" is thus
// two samples pending in an open bracket, nothing swapped, and overdue.
TEST_F(IoControlTest, StateLinesShowCountsFlagsAndTheDueTime) {
    io::IVariable* a = make("a", k::kValueDouble, &device_, 100, 3, 3);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(control_.start());
    k::IVariableReader* reader = readerOf(a);
    ASSERT_EQ(reader->beginRead(), RESULT_OK);
    reader->pushDouble(io::NO_TIME, 1.0, 0, 1);
    reader->pushDouble(io::NO_TIME, 2.0, 0, 1);
    a->logReadState(1000);  // bracket open, nothing swapped, due at 0
    ASSERT_EQ(reader->endRead(), RESULT_OK);
    // This is no mere query: it swaps the two samples into the batch and moves the due time to
    // 1000 + 100, which the next line shows as 1050 < 1100.
    ASSERT_TRUE(a->readDue(1000));
    a->logReadState(1050);  // swapped: due again at 1100
    ASSERT_EQ(reader->setDouble(3.0), RESULT_OK);
    // Time and due time are both 0 here, and equal times are printed with "<".
    a->logWriteState(0);
    EXPECT_EQ(textsOn(listener_, L"iocontrol"),
              (std::vector<std::wstring>{L"Read[2(1) - 0(0)], t: 1000 > 0",
                                         L"Read[0(0) - 2(0)], t: 1050 < 1100",
                                         L"Write[1(0) - 0(0)], t: 0 < 0"}));
    control_.stop();
}

}  // namespace

namespace {

// The read cycle of an owner that takes the samples straight out of the channels.
class TakingReadCycleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kivtest::addKernelBundleFolders(); }

    // The variables are readable but not writable, so no write cycle is involved. A null queue is
    // accepted at creation.
    io::IVariable* make(const std::string& name, k::VariableQueue* queue, int readDepth = 1) {
        return control_.createVariable(queue, index_++, name, k::kValueDouble, &device_, 100, true,
                                       false, readDepth, 1);
    }
    // Works on the channel directly, without the reader component, and so needs a variable of type
    // double, as make() creates. With `end` false the read bracket stays open.
    static void produce(io::IVariable* variable,
                        const std::vector<std::pair<int64_t, double>>& samples, bool end = true) {
        auto* typed = static_cast<io::Variable<double>*>(variable);
        ASSERT_TRUE(typed->beginReadProduce());
        for (const auto& [time, value] : samples) ASSERT_TRUE(typed->pushRead(time, value, 0, 1));
        if (end) typed->endReadProduce();
    }

    kivtest::LogListener listener_{kiv::Log::instance()};
    kivtest::ManualClock clock_;
    kivtest::SampleOwner owner_;
    kivtest::FakeDevice device_{"dev"};
    // The variables hold on to these queues, so they are declared before the control and outlive
    // it.
    k::VariableQueue queueA_{"a"};
    k::VariableQueue queueB_{"b"};
    io::IoControl control_{&owner_, clock_, io::IoControl::Driving::Manual};
    int index_ = 0;
};

TEST_F(TakingReadCycleTest, SamplesLandOnTheTimeBaseInNameOrderAndQueuelessOnesAreDropped) {
    listener_.connectAll();
    // Created in the order b, c, a, giving the indexes 0, 1 and 2. The expected entries come in
    // name order but keep these indexes: a with 2 first, then b with 0.
    io::IVariable* b = make("b", &queueB_);
    io::IVariable* none = make("c", nullptr);
    io::IVariable* a = make("a", &queueA_, 5);
    ASSERT_TRUE(control_.start());
    clock_.steady += 250;  // 250 ms after the start
    produce(b, {{io::NO_TIME, 7.0}});
    produce(none, {{io::NO_TIME, 8.0}});
    // The first stamp, 1000, falls on the elapsed 250, so the offset is -750 and the times become
    // 250, 260 and 255.
    produce(a, {{1000, 1.0}, {1010, 2.0}, {1005, 3.0}});
    control_.readCycle(clock_.steady);
    ASSERT_EQ(owner_.cycles().size(), 1u);
    const auto& reads = owner_.cycles()[0];
    // c was created without a queue, so its sample has nowhere to go and leaves no entry, not even
    // an empty one.
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].queue, &queueA_);
    EXPECT_EQ(reads[0].variableIndex, 2);
    EXPECT_EQ(reads[0].times, (std::vector<int64_t>{250, 260, 255}));
    EXPECT_EQ(reads[0].values, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(reads[1].queue, &queueB_);
    EXPECT_EQ(reads[1].variableIndex, 0);
    EXPECT_EQ(reads[1].times, (std::vector<int64_t>{250}));
    // One device: its time base goes over its variables in name order.
    EXPECT_EQ(textsOn(listener_, L"IO"), (std::vector<std::wstring>{L"260 > 255 , offset = -750",
                                                                    L"255 > 250 , offset = -750"}));
    // Taken means gone: the channels are empty for the next cycle.
    control_.readCycle(clock_.steady + 100);
    EXPECT_EQ(owner_.cycles().size(), 1u);
}

TEST_F(TakingReadCycleTest, ACycleHandsOverOnlyItsOwnSamplesWhateverTheOwnerKept) {
    // Once the owner moves the samples out, once it leaves them where they are. In the second case
    // the control itself has to clear them before the next cycle fills in new ones.
    for (bool takeOut : {true, false}) {
        kivtest::SampleOwner owner;
        owner.takeOut = takeOut;
        io::IoControl control(&owner, clock_, io::IoControl::Driving::Manual);
        // A read depth of 4 holds the two samples of a round; with depth 1 the first would be
        // displaced.
        io::IVariable* a = control.createVariable(&queueA_, 0, "a", k::kValueDouble, &device_, 100,
                                                  true, false, 4, 1);
        ASSERT_TRUE(control.start());
        int64_t t = clock_.steady;
        for (double round : {1.0, 2.0, 3.0}) {
            produce(a, {{io::NO_TIME, round}, {io::NO_TIME, round + 0.5}});
            // Moves on by exactly one period, so the variable is due again in each round.
            control.readCycle(t += 100);
        }
        ASSERT_EQ(owner.cycles().size(), 3u) << takeOut;
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_EQ(owner.cycles()[i].size(), 1u);
            // Cycle 1 must carry 2.0 and 2.5 alone. Leftovers from cycle 0 would put 1.0 and 1.5
            // in front.
            EXPECT_EQ(owner.cycles()[i][0].values, (std::vector<double>{i + 1.0, i + 1.5}))
                << takeOut << " cycle " << i;
        }
    }
}

TEST_F(TakingReadCycleTest, ABracketLeftOpenHoldsOnlyItsVariableUntilItIsClosed) {
    io::IVariable* a = make("a", &queueA_);
    io::IVariable* b = make("b", &queueB_);
    ASSERT_TRUE(control_.start());
    // Left open on purpose: a's samples may not be taken while its producer could still be adding
    // to them.
    produce(a, {{io::NO_TIME, 1.0}}, false);  // never ended
    produce(b, {{io::NO_TIME, 2.0}});
    control_.readCycle(clock_.steady);
    ASSERT_EQ(owner_.cycles().size(), 1u);
    // Just b is in the first cycle; a is neither delivered half filled nor does it hold up the
    // others.
    ASSERT_EQ(owner_.cycles()[0].size(), 1u);
    EXPECT_EQ(owner_.cycles()[0][0].queue, &queueB_);
    // Past the limit the open bracket is closed by the cycle, and the sample of 1.0 arrives after
    // all. b was emptied before and does not appear again.
    control_.readCycle(clock_.steady + io::kStaleBracketMs + 1);
    ASSERT_EQ(owner_.cycles().size(), 2u);
    ASSERT_EQ(owner_.cycles()[1].size(), 1u);
    EXPECT_EQ(owner_.cycles()[1][0].queue, &queueA_);
    EXPECT_EQ(owner_.cycles()[1][0].values, std::vector<double>{1.0});
}

}  // namespace
