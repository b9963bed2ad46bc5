// The frame merger and the variable manager's merge thread: tables of queued sample times
// against the frames that leave.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/frame/framemerger.h"
#include "kiv.dkmkernel/frame/frameobject.h"
#include "kiv.dkmkernel/frame/framesink.h"
#include "kiv.dkmkernel/frame/readblock.h"
#include "kiv.dkmkernel/frame/variablequeue.h"
#include "kiv.dkmkernel/model/modelvariablemanager.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kivtest/loglistener.h"

namespace {

namespace k = kiv::dkmkernel;
using Queues = std::map<std::string, std::unique_ptr<k::VariableQueue>>;

// The expected offsets count from this instant. The rig and the manager tests set it as base time
// and the sink subtracts it again, so a sample at 100 shows up as a frame with offset 100.
const kiv::DateTime kBase(2026, 3, 1, 8, 0, 0, 0);

// A frame as offset from the base time and the fields it carries ("a=1.5").
struct SeenFrame {
    int64_t offset;
    std::vector<std::string> fields;
    // Field order counts: "a=1", "b=3" differs from "b=3", "a=1". The sink lists fields by
    // ascending index, so the tables must do the same.
    bool operator==(const SeenFrame& o) const { return offset == o.offset && fields == o.fields; }
};

// gtest finds this operator by argument-dependent lookup and prints a failed comparison as "200:
// a=2 b=4" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const SeenFrame& frame) {
    out << frame.offset << ":";
    for (const auto& field : frame.fields) out << " " << field;
    return out;
}

// Turns posted frames into plain values a test can compare. Under the manager's own merge thread,
// frames arrive on one thread while the test waits and reads on another, so both lists are guarded
// by one mutex.
class RecordingSink : public k::FrameSink {
public:
    void postEvaluationFrame(k::FrameObject* frame) override { keep(frame, evaluation_); }
    void postDataFrame(k::FrameObject* frame) override { keep(frame, data_); }

    // Returns a copy made under the lock, so the test can walk it while further frames are being
    // posted.
    std::vector<SeenFrame> data() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return data_;
    }
    std::vector<SeenFrame> evaluation() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return evaluation_;
    }
    // Waits up to five seconds (the watchdog) for `count` data frames.
    bool waitForData(std::size_t count) {
        // The predicate is checked before the first sleep, so frames that came earlier count too.
        // An evaluation frame also wakes the wait, but just the number of data frames ends it; on
        // a timeout the result is false.
        std::unique_lock<std::mutex> hold(mutex_);
        return changed_.wait_for(hold, std::chrono::seconds(5),
                                 [&] { return data_.size() >= count; });
    }

private:
    void keep(k::FrameObject* frame, std::vector<SeenFrame>& into) {
        // The sink owns a posted frame from here on and deletes it when this method returns, so
        // nothing may keep a pointer to the frame or its fields.
        std::unique_ptr<k::FrameObject> owned(frame);
        SeenFrame seen{kiv::DateTime(owned->time()).sub(kBase), {}};
        for (int i = 0; i < owned->fieldCount(); ++i) {
            const k::IFrameVariableObject* field = owned->field(i);
            double value = 0;
            // A field that is absent or not numeric is left out of the list, which is how a frame
            // carrying just variable a becomes {"a=1"}.
            if (field != nullptr && k::numericValue(*field, value)) {
                std::string text = std::to_string(value);
                // std::to_string writes six decimals. 1.5 comes as "1.500000" and is cut to "1.5";
                // 10 comes as "10.000000", is cut to "10." because the dot stops the search, and
                // then loses the dot, keeping its own zero.
                text.erase(text.find_last_not_of('0') + 1);
                if (text.back() == '.') text.pop_back();
                seen.fields.push_back(std::string(1, static_cast<char>('a' + i)) + "=" + text);
            }
        }
        {
            // The text is built before the lock is taken, so the lock covers just the append. The
            // braces release it before the notification, and a woken waiter can take it at once.
            std::lock_guard<std::mutex> hold(mutex_);
            into.push_back(seen);
        }
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<SeenFrame> data_;
    std::vector<SeenFrame> evaluation_;
};

// A vector of samples (time, value) of variable a (index 0), b (1) or c (2).
std::unique_ptr<k::IVariableVector> vectorOf(char variable,
                                             std::vector<std::pair<int64_t, double>> samples) {
    // The letter gives the field index: 'c' - 'a' is 2. An empty sample list is allowed and gives
    // a vector without samples, which some cases below need.
    std::vector<k::io::IoSample<double>> made;
    for (auto [time, value] : samples) made.push_back({time, value, 0, 1});
    return std::make_unique<k::VariableVector<double, 2>>(variable - 'a', std::move(made));
}

// A merger over queues of the given names, sending to a recording sink.
struct MergerRig {
    // Field count, base time and the running flag are set before a test can call run(). The queues
    // live in a std::map, so `ordered` is in name order whatever order the names are given in; its
    // pointers are borrowed from `queues`.
    MergerRig(int fieldCount, std::initializer_list<const char*> names) {
        merger.setFieldCount(fieldCount);
        merger.setBaseTime(kBase);
        merger.setRunning(true);
        for (const char* name : names) queues[name] = std::make_unique<k::VariableQueue>(name);
        for (const auto& [name, queue] : queues) ordered.push_back(queue.get());
    }
    void run() { merger.run(ordered, handOver); }

    // Declared before the merger, which is built with a reference to it.
    RecordingSink sink;
    k::FrameMerger merger{sink};
    std::mutex handOver;
    Queues queues;
    std::vector<k::VariableQueue*> ordered;
};

struct Round {
    // Per variable, the vectors queued before the pass.
    std::vector<std::pair<char, std::vector<std::pair<int64_t, double>>>> vectors;
};

// The rounds of a case run on one rig, so the last frame time carries over from one pass to the
// next; the late sample case depends on that.
struct MergeCase {
    const char* name;
    std::vector<Round> rounds;  // one merge pass each
    std::vector<SeenFrame> data;
};

// Frame times must rise strictly. In the late sample case the first pass sends 100 and 200, so b's
// sample at 150 leaves at 201 in the second pass. In the last case a goes from 300 back to 100,
// and the second sample leaves at 301. Neither value is lost.
TEST(FrameMerger, SampleTimesBecomeIncreasingFramesWithoutEmptyOnes) {
    const MergeCase cases[] = {
        {"same offsets",
         {{{{'a', {{100, 1}, {200, 2}}}, {'b', {{100, 3}, {200, 4}}}}}},
         {{100, {"a=1", "b=3"}}, {200, {"a=2", "b=4"}}}},
        {"different offsets, from the smallest",
         {{{{'a', {{100, 1}, {300, 2}}}, {'b', {{200, 3}}}}}},
         {{100, {"a=1"}}, {200, {"b=3"}}, {300, {"a=2"}}}},
        {"a late sample joins the next free time",
         {{{{'a', {{100, 1}, {200, 2}}}}}, {{{'b', {{150, 3}}}}}},
         {{100, {"a=1"}}, {200, {"a=2"}}, {201, {"b=3"}}}},
        {"empty vectors are passed over",
         {{{{'a', {}}, {'a', {{100, 1}}}, {'b', {}}, {'c', {}}}}},
         {{100, {"a=1"}}}},
        {"only empty vectors", {{{{'a', {}}, {'b', {}}}}}, {}},
        {"two vectors of one variable in one pass",
         {{{{'a', {{100, 1}}}, {'a', {{200, 2}}}, {'b', {{100, 3}}}}}},
         {{100, {"a=1", "b=3"}}, {200, {"a=2"}}}},
        {"a device time going back",
         {{{{'a', {{300, 1}, {100, 2}}}}}},
         {{300, {"a=1"}}, {301, {"a=2"}}}},
    };
    for (const MergeCase& c : cases) {
        // A fresh rig per case, so no frame time or queued vector leaks into the next one. It has
        // three fields even where c stays unused.
        MergerRig rig(3, {"a", "b", "c"});
        for (const Round& round : c.rounds) {
            for (const auto& [variable, samples] : round.vectors) {
                rig.queues[std::string(1, variable)]->push(vectorOf(variable, samples));
            }
            rig.run();
        }
        EXPECT_EQ(rig.sink.data(), c.data) << c.name;
        // Vectors without samples must be consumed too. If they stayed queued, the frames could
        // still be right but the count here would not be zero.
        for (const auto& [name, queue] : rig.queues) EXPECT_EQ(queue->count(), 0u) << c.name;
    }
}

// One read cycle's double samples (variable, time, value), in name order, handed to the merger
// as one read block.
using CycleSamples = std::vector<std::tuple<char, int64_t, double>>;
// Imitates the end of a read cycle. A letter picks both the field index and the queue, so `queues`
// must start at "a" and have no gaps: 'b' is index 1 and takes queues[1].
void handOverCycle(k::FrameMerger& merger, const std::vector<k::VariableQueue*>& queues,
                   const CycleSamples& samples) {
    k::io::ReadSamples cycle;
    for (const auto& [variable, time, value] : samples) {
        std::vector<k::io::IoSample<double>>& doubles = cycle.samples<double>();
        // Taken before the push, so the entry closed below starts at the sample just added. Taken
        // afterwards it would point past that sample.
        const std::size_t begin = doubles.size();
        doubles.push_back({time, value, 0, 1});
        const int index = variable - 'a';
        cycle.close<double>(queues[static_cast<std::size_t>(index)], index, 2, begin);
    }
    // A block is borrowed from the merger, filled, and given back by move; the caller must not
    // touch it after the hand over.
    std::unique_ptr<k::ReadBlock> block = merger.takeSpareBlock();
    block->take(cycle);
    merger.handOver(std::move(block));
}

// One round takes at most one waiting vector per variable. In the first case round one takes a at
// 100 and b at 200. Round two takes a at 200 and b at 300; as 200 was already sent, a=2 leaves at
// 201. The evaluation frames show the rounds directly: {a=1, b=5}, then {a=2, b=6}.
TEST(FrameMerger, ReadCyclesAndQueuedVectorsTakeTheirTurnsRoundByRound) {
    struct Pass {
        std::vector<CycleSamples> cycles;  // handed over before the pass, oldest first
        std::vector<std::pair<char, std::vector<std::pair<int64_t, double>>>> queued;
    };
    struct Case {
        const char* name;
        std::vector<Pass> passes;
        std::vector<SeenFrame> data;
        std::vector<SeenFrame> evaluation;
    };
    // In the last case the second pass first pairs a=3 with b=5, leaving a=4 for a round of its
    // own. Its data frame moves to 301 because 300 is taken, while its evaluation frame keeps 300.
    const Case cases[] = {
        {"cycles waiting together give one vector a variable and round",
         {{{{{'a', 100, 1}}, {{'a', 200, 2}, {'b', 200, 5}}, {{'b', 300, 6}}}, {}}},
         {{100, {"a=1"}}, {200, {"b=5"}}, {201, {"a=2"}}, {300, {"b=6"}}},
         {{200, {"a=1", "b=5"}}, {300, {"a=2", "b=6"}}}},
        {"read blocks come before queued vectors",
         {{{{{'a', 100, 1}, {'b', 100, 3}}}, {{'b', {{150, 4}}}}}, {{{{'a', 200, 2}}}, {}}},
         {{100, {"a=1", "b=3"}}, {150, {"b=4"}}, {200, {"a=2"}}},
         {{100, {"a=1", "b=3"}}, {150, {"b=4"}}, {200, {"a=2"}}}},
        {"a vector left waiting at the end of a round is taken in the next",
         {{{{{'a', 100, 1}, {'b', 100, 2}}}, {}},
          {{{{'a', 200, 3}}, {{'a', 300, 4}, {'b', 300, 5}}}, {}},
          {{{{'b', 400, 6}}}, {}}},
         {{100, {"a=1", "b=2"}}, {200, {"a=3"}}, {300, {"b=5"}}, {301, {"a=4"}}, {400, {"b=6"}}},
         {{100, {"a=1", "b=2"}}, {300, {"a=3", "b=5"}}, {300, {"a=4"}}, {400, {"b=6"}}}},
    };
    for (const Case& c : cases) {
        std::size_t queued = 0;  // outlives the queues that count into it
        MergerRig rig(2, {"a", "b"});
        for (std::size_t i = 0; i < rig.ordered.size(); ++i) {
            rig.ordered[i]->setSlot(static_cast<int>(i));
            // The queues count into one shared number that is handed to run(). It has to be
            // attached before the first push, or that vector would not be counted.
            rig.ordered[i]->shareCount(&queued);
        }
        for (const Pass& pass : c.passes) {
            for (const CycleSamples& cycle : pass.cycles) {
                handOverCycle(rig.merger, rig.ordered, cycle);
            }
            for (const auto& [variable, samples] : pass.queued) {
                rig.queues[std::string(1, variable)]->push(vectorOf(variable, samples));
            }
            rig.merger.run(rig.ordered, rig.handOver, &queued);
        }
        EXPECT_EQ(rig.sink.data(), c.data) << c.name;
        EXPECT_EQ(rig.sink.evaluation(), c.evaluation) << c.name;
        // Back at zero: what the pushes added was taken off again as the vectors were consumed.
        EXPECT_EQ(queued, 0u) << c.name;
    }
}

// One evaluation frame comes out of the pass, with a=2 from the sample at 300 and b=3 from 200;
// a=1 is superseded. Its time is 200, not the 300 of a's last sample.
TEST(FrameMerger, TheEvaluationFrameHoldsEachVariablesLatestValue) {
    MergerRig rig(2, {"a", "b"});
    rig.queues["a"]->push(vectorOf('a', {{100, 1}, {300, 2}}));
    rig.queues["b"]->push(vectorOf('b', {{200, 3}}));
    rig.run();
    EXPECT_EQ(rig.sink.evaluation(), (std::vector<SeenFrame>{{200, {"a=2", "b=3"}}}));
}

// With two fields the valid indexes are 0 and 1, so c with index 2 is refused. Its sample at 100
// must not spoil a=1 in the same frame, and its sample at 200 must not produce a frame without
// fields.
TEST(FrameMerger, AFieldOutsideTheFrameIsRefusedAndTheOthersKept) {
    kivtest::LogListener listener(kiv::Log::instance());
    listener.connectAll();
    MergerRig rig(2, {"a", "c"});
    rig.queues["a"]->push(vectorOf('a', {{100, 1}}));
    rig.queues["c"]->push(vectorOf('c', {{100, 2}, {200, 3}}));  // index 2 of 2 fields
    rig.run();
    EXPECT_EQ(rig.sink.data(), (std::vector<SeenFrame>{{100, {"a=1"}}}));
    bool logged = false;
    for (const auto& event : listener.events) {
        if (event.channel == L"FrameObject" &&
            event.text.find(L"错误，字段索引出现错误。variableIndex=2, m_fieldCount=2") !=
                std::wstring::npos) {
            logged = true;
        }
    }
    EXPECT_TRUE(logged);
}

// A vector whose read position never moves: a fault the merger must not spin on.
class StuckVector : public k::IVariableVector {
public:
    StuckVector() : IVariableVector(0, 1, 100, 100) {}  // one sample at 100

private:
    // Puts nothing and does not advance the read position, so the vector never counts as used up.
    void putNext(k::FrameObject&) override {}
};

// The stuck vector shares its round with b's first vector, so b=1 at 300 is dropped with it. b's
// second vector belongs to the next round and still leaves at 400, which shows that merging goes
// on after the fault.
TEST(FrameMerger, AVectorThatDoesNotMoveIsDroppedWithTheOthersAndLogged) {
    kivtest::LogListener listener(kiv::Log::instance());
    listener.connectAll();
    MergerRig rig(2, {"a", "b"});
    rig.queues["a"]->push(std::make_unique<StuckVector>());
    rig.queues["b"]->push(vectorOf('b', {{300, 1}}));
    rig.queues["b"]->push(vectorOf('b', {{400, 2}}));
    rig.run();  // returns: no endless pass
    EXPECT_EQ(rig.sink.data(), (std::vector<SeenFrame>{{400, {"b=2"}}}));
    int logged = 0;
    for (const auto& event : listener.events) {
        if (event.kind == "add" && event.channel == L"ExportCache" &&
            event.text.find(L"bundles/kiv.dkmkernel/kiv.dkmkernel/ModelVariableManager") !=
                std::wstring::npos &&
            event.text.find(L"合并帧异常，缓存数据不能正常清空") != std::wstring::npos) {
            ++logged;
        }
    }
    // One record for the dropped round, not one per attempt.
    EXPECT_EQ(logged, 1);
}

// Runs the manager with its own merge thread, so the test waits for frame counts instead of
// calling a pass.
TEST(ModelVariableManager, TheMergeThreadSendsWhatIsQueuedAndStopsOnRequest) {
    RecordingSink sink;
    k::ModelVariableManager manager(sink);
    k::VariableQueue* a = manager.addQueue("a");
    k::VariableQueue* b = manager.addQueue("b");
    manager.setBaseTime(kBase);
    a->push(vectorOf('a', {{100, 1}}));  // queued before the start: merged at once
    manager.start(2);
    ASSERT_TRUE(sink.waitForData(1));
    for (int round = 1; round <= 20; ++round) {
        // a and b of a round go over as one pack with equal times and so share a frame. Pushed
        // singly, the thread could send a first, and b would need the next free time, making an
        // extra frame.
        k::ModelVariableManager::HandOver cycle;
        cycle.emplace_back(a, vectorOf('a', {{100 + round * 10, 1}}));
        cycle.emplace_back(b, vectorOf('b', {{100 + round * 10, 2}}));
        manager.handOver(std::move(cycle));
    }
    // One frame from before the start plus twenty rounds, at 110, 120 and so on up to 300.
    ASSERT_TRUE(sink.waitForData(21));
    manager.stop();
    const auto frames = sink.data();
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_LT(frames[i - 1].offset, frames[i].offset);
    }
    EXPECT_EQ(frames.back(), (SeenFrame{300, {"a=1", "b=2"}}));
}

// Had the vector at 100 survived, a=1 would be sent as well. The new sample lies earlier, at 50,
// and must keep that offset, so no frame time of the dropped vector may hold it back either.
TEST(ModelVariableManager, VectorsLeftAtAStopAreDroppedBeforeTheNextStart) {
    RecordingSink sink;
    k::ModelVariableManager manager(sink);
    k::VariableQueue* a = manager.addQueue("a");
    manager.setBaseTime(kBase);
    manager.start(1);
    manager.stop();
    a->push(vectorOf('a', {{100, 1}}));
    manager.clearPending();
    a->push(vectorOf('a', {{50, 2}}));
    manager.start(1);
    ASSERT_TRUE(sink.waitForData(1));
    manager.stop();
    EXPECT_EQ(sink.data(), (std::vector<SeenFrame>{{50, {"a=2"}}}));
}

// The manager's merge looks into its queues only while they hold vectors: every way of making
// them and of filling them must count.
TEST(ModelVariableManager, QueuedVectorsAreMergedWhicheverWayTheQueuesWereMadeAndFilled) {
    kiv::data::Record text;
    ASSERT_TRUE(text.loadFromString(R"(dict{ '名称'='站'
        variabledefine{ '变量名'='a' '变量类型'='I/O实数' '读写属性'='读写' }
        variabledefine{ '变量名'='b' '变量类型'='I/O实数' '读写属性'='读写' } })"));
    k::CVariableDefineMap dictionary;
    ASSERT_TRUE(dictionary.load(text, k::CVariableDefineMap::kClientMode));
    // The same steps run over queues added by name and queues built from a dictionary; the frames
    // must not differ.
    for (bool fromDictionary : {false, true}) {
        RecordingSink sink;
        // Manual driving: merging happens in runPass() on this thread, so no waiting is needed.
        k::ModelVariableManager manager(sink, k::Driving::Manual);
        if (fromDictionary) {
            manager.buildQueues(dictionary);
        } else {
            manager.addQueue("b");
            manager.addQueue("a");
        }
        k::VariableQueue* a = manager.findQueue("a");
        k::VariableQueue* b = manager.findQueue("b");
        ASSERT_TRUE(a != nullptr && b != nullptr) << fromDictionary;
        manager.setBaseTime(kBase);
        manager.start(2);
        a->push(vectorOf('a', {{100, 1}}));  // straight into the queue
        manager.runPass();
        k::ModelVariableManager::HandOver cycle;
        cycle.emplace_back(b, vectorOf('b', {{200, 2}}));
        manager.handOver(std::move(cycle));
        manager.runPass();
        // Goes in and is dropped before a pass sees it. The push to a that follows must still be
        // noticed, so clearing may not upset the count for later vectors.
        b->push(vectorOf('b', {{250, 9}}));
        manager.clearPending();  // dropped, and no longer counted
        a->push(vectorOf('a', {{300, 3}}));
        manager.runPass();
        EXPECT_EQ(sink.data(),
                  (std::vector<SeenFrame>{{100, {"a=1"}}, {200, {"b=2"}}, {300, {"a=3"}}}))
            << fromDictionary;
        EXPECT_EQ(a->count() + b->count(), 0u);
    }
}

}  // namespace
