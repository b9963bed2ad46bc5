// The data kernel's road of a live value: driver pushes through the I/O variables, the read
// cycle and the merge into data frames, cycle by cycle and with the stages overlapping
// (against a mutex + std::vector hand-over of the same samples); merge frames per second;
// alarm evaluation per variable; and the latency from a pushed sample to its data frame with
// the I/O threads running.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 1,000 / 10,000 variable updates per cycle through driver pushes, read cycle and merge into data
//   frames, cycle by cycle / with the stages overlapping; a merge pass of 1,000 variables x 100
//   samples (the kernel's live-value road (per-channel claims; the read cycle takes the samples
//   straight out of the channels into typed arrays that become the merger's read block by a swap of
//   storage; one pass over the variables per frame; frame fields in the frame's own blocks);
//   against a mutex and `std::vector` hand-over of the same samples on one thread (110 M/s)): 5.9 /
//   8.7 M/s cycle by cycle (5.4 / 4.5 M/s before, measured in the same runs; 8.5 / 3.3 M/s in the
//   last table on a quieter machine), 15.7 / 20.0 M/s overlapped (10.6 / 7.3 M/s before); merge
//   pass 1.7 ms (2.9 ms before); goal 10 M/s: met with the stages overlapping as a running kernel's
//   do, missed cycle by cycle; median of three runs of three, release build with the test bundles,
//   three cores pinned, load 5-8 of 15 cores (runs vary by 30%); perf: a cycle now goes over the
//   variables twice on the read side (the driver's push, the read cycle's take) and the merge
//   thread over its slots three times (hand-out, evaluation frame, data frame); at 10,000 variables
//   the read side is 61% of the samples, each pass missing the cache on the variable's first line,
//   its channel's line and its pending sample (about 1.9 MB a pass, past a core's 1 MB second-level
//   cache), the merge thread 37%; at 1,000 variables the benchmark thread's CPU is 57 of 170 us a
//   cycle (78 before), the merge thread's about as much, and the rest the two thread wake-ups a
//   cycle by cycle run waits for (a quarter of all samples are the scheduler's); going further
//   cycle by cycle needs fewer than the two hand-offs between threads per cycle or a driver push
//   for many variables in one bracket
// - In the hot-path run of 2026-12-20 (release build with the test bundles, median of three
//   repetitions, one core pinned, three for the kernel and the task pool, a quiet machine; a second
//   run right after for the spread): 1,000 / 10,000 variables 6.7 / 10.8 M/s cycle by cycle, 18.4 /
//   24.0 M/s overlapped, second run 5.5 / 8.5 and 8.5 / 8.8 M/s; goal 10 M/s: met overlapped; cycle
//   by cycle at 10,000 in the first run (two thread wake-ups a cycle).
// - 2026-12-30 (release build, cores 12-14, load 2-17, runs of three): 1,000 variables cycle by
//   cycle 5.2-11.0 M/s (90-194 us a cycle; 9.6 M/s before the change, in the first run), 10,000
//   7.1-9.9 M/s; overlapped 6.6-18.6 / 8.7-19.8 M/s; goal 10 M/s cycle by cycle: met only in the
//   quiet runs. perf at 1,000: the benchmark thread 52% of the samples (taking a variable's
//   sample 12%, most of it the load of the pending sample from its own heap block and the claim's
//   exchange; the driver's push with its bracket 15%), the merge thread 33% (filling the slots,
//   the evaluation and the data frame); a merge thread that watched for the next hand-over for
//   200 us after each pass before sleeping was tried and measured no better, so it was dropped
// - 2026-12-30, later (release build, three cores pinned, load 7-12): the read cycle fetches
//   each variable's lines eight variables ahead of the claim's exchange that waited for them,
//   and a producer closes its bracket with a store: 1,000 variables cycle by cycle 5.5-10.7
//   M/s (94-180 us a cycle; the same build without the fetching 6.2-9.0 M/s in the runs
//   alternating with it), overlapped 10.6-15.7 M/s; goal 10 M/s cycle by cycle: met only in
//   the quiet runs. perf at 1,000: the benchmark thread 61% (the take of a variable's sample
//   37%, still the exchange on the channel's claim; the push 6%), the merge thread 38%
//   (takeBlocks, fillCurrent, the samples' virtual takes, the evaluation frame), the scheduler
//   8%; the two thread wake-ups a cycle stay
// - 2026-12-30, last (release build, four cores pinned, load 9-13): 1,000 variables cycle by
//   cycle 6.2-10.1 M/s (99-161 us a cycle), overlapped 9.3-18.9 M/s; goal 10 M/s cycle by cycle:
//   met only in quiet runs. perf at 1,000: the benchmark thread 48% (the take of a variable's
//   sample 16%, half of it on the claim's exchange, which waits for the loads and stores before
//   it; the push 8%), the merge thread 51% (takeBlocks, fillCurrent, the samples' virtual calls
//   18%). Fetching each variable's slot of the cycle's arrays for writing ahead of the take was
//   tried and made the exchange wait longer (67% of the take); telling the merge thread after
//   leaving its lock measured no different: both dropped
// - 2026-12-30, later (same machine, load 9-14): a cycle's samples are moved into the merge
//   block's own storage instead of swapping storage with it, so the read cycle writes into lines
//   its own core holds: the claim's exchange went from 58% of the take to 17-23%, the benchmark
//   thread's CPU from 82-106 to 54-77 us a cycle. 1,000 variables cycle by cycle 7.2-8.3 M/s
//   against 5.7-10.4 M/s for the build before, alternated (new ahead in 6 of 8 pairs); 10,000
//   unchanged within the noise (7.7-11.4 M/s); goal 10 M/s cycle by cycle: missed at this load.
//   Left at 1,000: the push 8% (its own claim's exchange), the take 12%, the merge thread 38%
//   (takeBlocks and fillCurrent 15%, the samples' virtual calls 19%), the scheduler 6% (the two
//   wake-ups a cycle)
// - 2026-12-30, last (cores 11-14, load 5-12, 15 alternated runs of three a build, 11 for the
//   swap): the samples move into the spare block with the hand-over lock released (it is held
//   only to take the spare and to hand the block over): 1,000 variables cycle by cycle median
//   134 us a cycle (7.5 M/s; 108-153 us) against 135 us (113-156 us) with the move under the
//   lock, and 152 us (101-193 us) for a swap of storage under the lock; overlapped median
//   14.6 M/s for both. Goal 10 M/s cycle by cycle: missed at this load. Left: the take 10%, the
//   push 8%, takeBlocks and fillCurrent 16%, the move of the cycle's samples 5%, the lock and
//   wake-ups about 3%
// - 2026-12-30, evening (cores 10,12,13, load 6-13, 10 alternated runs of three a build): a
//   vector keeps its counts, times and read position and puts its samples into frames by its
//   value type, with no virtual call per sample; a pushed sample is written in place; a vector
//   read to its end leaves its slot at once, an idle slot takes its block vector as the block
//   comes in and a round with nothing left looks only at slots with vectors waiting; a slot is
//   24 bytes instead of 72; the take is one virtual call a variable; the merge thread is woken
//   only while it sleeps, after the lock is left. 1,000 variables cycle by cycle median 108.5 us
//   a cycle (9.2 M/s; 72-134 us) against 133 us (7.5 M/s; 107-155 us) for the build before,
//   10,000 998 us (10.0 M/s; 553-1,118) against 1,333 us (7.5 M/s); overlapped 18.2 / 21.3
//   M/s against 14.9 / 15.7 M/s; in the quieter runs 61-77 us (13-16 M/s) and 553-650 us
//   (15-18 M/s). Goal 10 M/s cycle by cycle: met at 10,000 and in the quieter runs, missed
//   at 1,000 under load. perf at 1,000: the benchmark thread 45% (the take 15%, a quarter of it the
//   claim's exchange and a sixth the load of the pending sample; the push 10%, mostly its claim's
//   exchange; the bracket 8%, mostly the first touch of the variable's line), the merge thread 38%
//   (takeBlocks 14%, most of it the loads of the entries and sample times the read core wrote,
//   the data frame 14%, the evaluation frame 11%), the scheduler 10%. Tried and dropped:
//   fetching the pending samples or the cycle's appends ahead, reserving the pending samples
//   with the variable (slower), fetching the block's entries ahead, a merge thread spinning
//   150 us before it sleeps (no better)
// - 2026-12-30, late (cores 10,12,13, load 12-19, 8 alternated runs of three a build): a
//   vector's take dispatches on its value type once, with no test for a missing sample array,
//   and a cycle's samples move into the block with move iterators alone (GCC emits the same
//   memmove as the byte copy did). 1,000 variables cycle by cycle median 92.9 us (10.8 M/s;
//   73-105 us) against 100.7 us (9.9 M/s; 77-140 us) for the build before, 10,000 851 us
//   (11.8 M/s) against 899 us (11.1 M/s); overlapped 73.6 / 758 us (13.6 / 13.2 M/s) against
//   72.8 / 669 us (13.7 / 14.9 M/s), both spread 2-3 times over by the load
// - 2026-12-31, 1,000 variables cycle by cycle, no change of its own (four cores pinned, three busy
//   loops and a build on others, load 16-18, two runs alternating with the build before): 8.1-15.6
//   M/s (64-123 us a cycle); the build before 10.1-13.7 M/s (73-99 us). Goal 10 M/s: met in three
//   runs of four; the spread is the two thread wake-ups a cycle under load, as above
// - 2027-01-01 (cores 13-14, two alternated runs of three a build, quiet = load 3-5 elsewhere,
//   loaded = a busy loop on each of the two cores as well): the cost was the hand-over itself: on
//   one core a cycle took 37 us, on two 74-88 us, the CPU of a cycle near doubled by the samples
//   read on the other core and the wake-ups of an idle core, and under load each wake-up waited
//   for the busy core. A read cycle of at most 4,096 samples that finds the merge thread idle is
//   now merged on the read thread (no wake-up, no samples read on another core); larger ones,
//   and any that come while the merge thread works, go to it as before. 1,000 variables cycle
//   by cycle quiet 33.1 / 34.3 us (30.2 / 29.1 M/s) against 82.1 / 87.6 us (12.2 / 11.4 M/s)
//   before, loaded 67.5 / 66.0 us (14.8 / 15.1 M/s) against 171 / 165 us (5.9 / 6.1 M/s);
//   overlapped quiet 34.4 / 36.2 us (29.1 / 27.7 M/s) against 24.7 / 25.5 us (40.5 / 39.3
//   M/s; the two threads no longer overlap), loaded 66.3 / 68.0 us against 82.9 / 75.5 us;
//   10,000 unchanged (the merge thread's; 420-496 us quiet, 664-772 us loaded). Goal 10 M/s
//   cycle by cycle: met at 1,000 quiet and loaded. perf at 1,000, all on one thread now: the
//   take 26%, the push and its bracket 21%, exportFrames 13%, takeBlocks 11%, the evaluation
//   frame 9%, the scheduler 4%. Again with the day's other changes in (load 6-12 elsewhere, two
//   rounds): 1,000 cycle by cycle 35.0 / 35.9 us (28 M/s) against 85.2 / 99.1 us (10.1-11.7
//   M/s) before; loaded 69.6 / 71.0 us (14 M/s) against 79.4 / 87.2 us; 10,000 on one core
//   399-416 us against 399-417 us before (the same path)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bundleroot.h"
#include "kiv.dkmkernel/dictionary/variabledefine.h"
#include "kiv.dkmkernel/dictionary/warningmanager.h"
#include "kiv.dkmkernel/dictionary/warningprocess.h"
#include "kiv.dkmkernel/frame/framemerger.h"
#include "kiv.dkmkernel/frame/frameobject.h"
#include "kiv.dkmkernel/frame/framesink.h"
#include "kiv.dkmkernel/frame/variablequeue.h"
#include "kiv.dkmkernel/idevice.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/model/modelvariablemanager.h"
#include "kiv/data/record.h"
#include "managerfeed.h"
#include "nulldevice.h"

namespace {

namespace k = kiv::dkmkernel;
namespace io = kiv::dkmkernel::io;

// Counts data frames and their fields; wakes a waiter on each data frame.
class CountingSink : public k::FrameSink {
public:
    void postEvaluationFrame(k::FrameObject* frame) override { delete frame; }
    void postDataFrame(k::FrameObject* frame) override {
        std::unique_ptr<k::FrameObject> owned(frame);
        std::lock_guard<std::mutex> hold(mutex);
        ++frames;
        arrived.notify_all();
    }

    std::mutex mutex;
    std::condition_variable arrived;
    long frames = 0;
};

// A clock the benchmark moves by hand.
class StepClock : public k::KernelClock {
public:
    int64_t steadyMs() const override { return now; }
    kiv::DateTime wallNow() const override { return kiv::DateTime(2026, 1, 1, 0, 0, 0, 0); }
    int64_t now = 1000;
};

// Waits until the sink has counted `count` data frames.
void waitForFrames(CountingSink& sink, long count) {
    std::unique_lock<std::mutex> hold(sink.mutex);
    sink.arrived.wait(hold, [&] { return sink.frames >= count; });
}

// `count` double variables on the I/O control, read cycles driven by hand into the variable
// manager and its merge thread.
struct KernelRoad {
    explicit KernelRoad(int count) {
        kivbench::addBundleRoot();
        for (int i = 0; i < count; ++i) {
            const std::string name = "v" + std::to_string(i);
            variables.push_back(static_cast<io::Variable<double>*>(control.createVariable(
                manager.addQueue(name), i, name, k::kValueDouble, &device, 11, true, false, 1, 1)));
        }
        control.start();
        manager.setBaseTime(kiv::DateTime(2026, 1, 1, 0, 0, 0, 0));
        manager.start(count);
    }
    ~KernelRoad() {
        manager.stop();
        control.stop();
    }
    // One sample (time and value t) pushed into every variable, then one read cycle.
    void pushAndRead(int64_t t) {
        for (io::Variable<double>* variable : variables) {
            variable->beginReadProduce();
            variable->pushRead(t, static_cast<double>(t), 0, 1);
            variable->endReadProduce();
        }
        clock.now += 11;
        control.readCycle(clock.now);
    }

    CountingSink sink;
    k::ModelVariableManager manager{sink};
    kivtest::ManagerFeed owner{manager};
    StepClock clock;
    kivtest::NullDevice device;
    io::IoControl control{&owner, clock, io::IoControl::Driving::Manual};
    std::vector<io::Variable<double>*> variables;
};

// One sample pushed into every variable, one read cycle, merged by the merge thread into one
// data frame: N updates per iteration.
void BM_UpdatesThroughTheKernel(benchmark::State& state) {
    KernelRoad road(static_cast<int>(state.range(0)));
    int64_t t = 0;
    for (auto _ : state) {
        road.pushAndRead(++t);
        waitForFrames(road.sink, t);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdatesThroughTheKernel)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The same road with the stages overlapping, as a running kernel's do: the next cycle is
// pushed and read while the merge thread still works on the last one (at most two cycles
// ahead of the frames).
void BM_UpdatesThroughTheKernelOverlapped(benchmark::State& state) {
    constexpr long kAhead = 2;
    KernelRoad road(static_cast<int>(state.range(0)));
    int64_t t = 0;
    for (auto _ : state) {
        road.pushAndRead(++t);
        if (t > kAhead) waitForFrames(road.sink, t - kAhead);
    }
    waitForFrames(road.sink, t);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdatesThroughTheKernelOverlapped)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The same samples handed over through a mutex and a std::vector into a row of values.
void BM_MutexVectorHandOver(benchmark::State& state) {
    struct Sample {
        int index;
        int64_t time;
        double value;
    };
    const int count = static_cast<int>(state.range(0));
    std::mutex lock;
    std::vector<Sample> pending;
    std::vector<Sample> taken;
    std::vector<double> row(static_cast<std::size_t>(count));
    int64_t t = 0;
    for (auto _ : state) {
        ++t;
        for (int i = 0; i < count; ++i) {
            std::lock_guard<std::mutex> hold(lock);
            pending.push_back({i, t, static_cast<double>(t)});
        }
        {
            std::lock_guard<std::mutex> hold(lock);
            taken.swap(pending);
        }
        for (const Sample& sample : taken)
            row[static_cast<std::size_t>(sample.index)] = sample.value;
        taken.clear();
        benchmark::DoNotOptimize(row.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MutexVectorHandOver)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1,000 variables with 100 samples each per cycle: 100 data frames per merge pass.
void BM_MergeFrames(benchmark::State& state) {
    constexpr int kVariables = 1000;
    constexpr int kSamples = 100;
    CountingSink sink;
    k::FrameMerger merger(sink);
    merger.setFieldCount(kVariables);
    merger.setBaseTime(kiv::DateTime(2026, 1, 1, 0, 0, 0, 0));
    merger.setRunning(true);
    std::vector<std::unique_ptr<k::VariableQueue>> owned;
    std::vector<k::VariableQueue*> queues;
    for (int i = 0; i < kVariables; ++i) {
        owned.push_back(std::make_unique<k::VariableQueue>("v" + std::to_string(i)));
        queues.push_back(owned.back().get());
    }
    std::mutex handOver;
    int64_t base = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int index = 0;
        for (k::VariableQueue* queue : queues) {
            std::vector<io::IoSample<double>> samples;
            for (int s = 0; s < kSamples; ++s) samples.push_back({base + s, 1.0 * s, 0, 1});
            queue->push(
                std::make_unique<k::VariableVector<double, 2>>(index++, std::move(samples)));
        }
        base += kSamples;
        state.ResumeTiming();
        merger.run(queues, handOver);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    state.counters["frames"] = static_cast<double>(sink.frames);
}
BENCHMARK(BM_MergeFrames)->Unit(benchmark::kMillisecond);

// 10,000 variables with a high limit, evaluated against one frame (no alarm changes).
void BM_Evaluation(benchmark::State& state) {
    constexpr int kVariables = 10000;
    k::WarningManager manager(nullptr);
    for (int i = 0; i < kVariables; ++i) {
        k::VariableDefine define;
        define.fullName = "v" + std::to_string(i);
        define.index = i;
        define.valueKind = k::kValueDouble;
        define.warningEnabled = true;
        define.warning.kind = k::kAlarmLimit;
        k::LimitSetting& high = define.warning.limits[k::kHigh];
        high.present = true;
        high.enter = 90;
        high.leave = 88;
        high.code = 1;
        manager.addProcess(
            std::unique_ptr<k::IVariableWarningProcess>(k::createWarningProcess(define, &manager)));
    }
    k::FrameObject frame(kiv::DateTime(2026, 1, 1, 0, 0, 0, 0).value(), kVariables);
    for (int i = 0; i < kVariables; ++i) {
        frame.setField(i, std::make_unique<k::DoubleFieldObject>(i, 50.0));
    }
    for (auto _ : state) manager.evaluate(frame);
    state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_Evaluation)->Unit(benchmark::kMicrosecond);

// From a pushed sample to its data frame with the I/O threads running at the base interval.
void BM_SampleToFrameLatency(benchmark::State& state) {
    const int interval = static_cast<int>(state.range(0));
    CountingSink sink;
    k::ModelVariableManager manager(sink);
    kivtest::ManagerFeed owner(manager);
    kivtest::NullDevice device;
    io::IoControl control(&owner);
    control.setInterval(interval);
    auto* variable = static_cast<io::Variable<double>*>(control.createVariable(
        manager.addQueue("v"), 0, "v", k::kValueDouble, &device, 11, true, false, 1, 1));
    control.start();
    manager.setBaseTime(control.startTime());
    manager.start(1);
    std::vector<double> latencies;
    long expected = 0;
    for (auto _ : state) {
        const auto pushed = std::chrono::steady_clock::now();
        variable->beginReadProduce();
        variable->pushRead(io::NO_TIME, 1.0, 0, 1);
        variable->endReadProduce();
        waitForFrames(sink, ++expected);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - pushed;
        state.SetIterationTime(took.count());
        latencies.push_back(took.count() * 1000.0);
    }
    manager.stop();
    control.stop();
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        state.counters["p50_ms"] = latencies[latencies.size() / 2];
        state.counters["p99_ms"] = latencies[(latencies.size() * 99) / 100];
    }
}
BENCHMARK(BM_SampleToFrameLatency)
    ->Arg(50)
    ->Arg(500)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
