// kiv.utility: the template engine writing a 1 MB template with a 10,000-row loop against the
// same output built with std::string appends in a bare loop (MB/s); and 1,000 timer components
// of 10 ms for one second against 1,000 bare QTimers connected to a counting slot (CPU time).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - a 10,000-row template loop into a reserved string (1.1 MB) (`kiv.utility` template engine;
//   against `std::string` appends in a bare loop): 1.6x its time (1.0 GB/s); goal within 2x: met
//   Again 2026-12-31 (one core pinned, median of three, five alternating runs): 0.52-0.82 ms
//   against 0.39-0.43 ms (1.27-2.01x, four runs of five at most 1.41x; before, 0.67-0.73 ms,
//   1.59-1.89x; goal within 2x: met). A literal text is searched for a backslash once, when the
//   template is read, not at every row. Left (perf): the node walk and the copies into the
//   output block 55%, the copies themselves 28% (block, then stream), the rows' variable
//   look-ups 13%
//   Again 2026-12-31, after the rows' names are compared by size and first byte before the rest
//   (no call to memcmp for a one-byte name): 0.44-0.45 ms against 0.38-0.41 ms over three
//   alternating runs (1.10-1.17x; the build before, 0.53-0.57 ms, 1.25-1.50x; goal within 2x:
//   met); 5.70 -> 5.48 million instructions a call (callgrind; the reference 3.31 million). Left:
//   the node walk, some 260 instructions a row of the engine's own, and the copies into the
//   output block and on to the stream
// - 1,000 timer components of 10 ms for one second ("kiv.utility.QTimer" with a listener component;
//   against 1,000 bare `QTimer`s and a counting slot): 1.2-1.35x its CPU time (46-49 ms against
//   34-41 ms); goal within 1.5x: met. Left (perf): Qt's timer and event delivery (both sides pay
//   it), and in the runtime (about 20%) the cache misses of each expiry's send: the sender's
//   runtime data, its table, the target list, the slot and the listener's weak reference
//   2026-12-31, the structural cause of the load sensitivity: the CPU time is mostly wake-ups and
//   expiries, and the component timers wake the event loop about 2.5 times as often (821 against
//   336 context switches in three seconds) because making 1,000 of them takes 1.4-1.7 ms against
//   0.4-0.6 ms for the bare timers, so their expiries spread over more milliseconds of the 10 ms
//   period. A timer component's QTimer is now the Qt object itself (one QObject and its private
//   data a timer instead of two, one pointer less from the expiry to the component) and the
//   runtime's procedure look-up reaches its per-thread cache once. Three rounds alternating with
//   the build before (one core pinned, medians of three, three busy loops on other cores, load
//   16-17): 32.5-40.7 ms against 28.3-34.7 ms (1.11-1.17x); the build before 36.3-50.9 ms against
//   31.5-34.8 ms (1.15-1.51x); two more rounds at a higher load (the bare timers 38-40 ms):
//   54.1-55.0 ms (1.39-1.41x) against the build before's 53.2-56.1 ms (1.32-1.48x); goal 1.5x:
//   met in every round, narrowly at the higher load. Instructions (callgrind): an expiry's own
//   229 -> 215, making a timer component 1,834 -> 1,385 (its constructor 870 -> 418). Left:
//   making, connecting and starting a timer component some 8.5K instructions (connecting the
//   listener 4.7K: its event table, the slot's map entry and name, and the slot's cache-line
//   aligned allocation, some 800 of them in memalign), an expiry's own 215 instructions against
//   Qt's signal to a lambda, and the wake-ups that follow from the spread
//   2026-12-31, later: a connect asks the meta object for the signal's response flag and the
//   slot's key without copying an event id or a key, and finishing a creation looks the
//   translate feature up by a name made once. Callgrind, per timer component (three iterations
//   of 1,000): connecting the listener 4.8K -> 3.8K instructions; making it 2.2-2.4K, starting
//   it 1.1K (Qt's timer registration) and releasing it 4.5-5.0K as before (the heap's cost
//   varies with its state); an expiry 215 as before. Time, core 6 pinned, alternating with the
//   base build: eight single runs 56.0-63.3 ms against 54.9-69.8 ms (ahead in six), and three
//   rounds of medians of three 37.7-47.9 ms against 32.8-38.4 ms for the bare timers
//   (0.98-1.46x), the base build 44.8-56.2 ms against 36.3-38.7 ms (1.16-1.55x); load 6-13, the
//   bare side alone swinging by a third; goal 1.5x: met in these rounds, narrowly at times.
//   Tried and dropped: the event tables and their slots from a pool of cache-line blocks
//   (connect 2.4K instructions, the heap's aligned allocation gone) measured 8-11% more CPU
//   time (medians) in eighteen alternating runs, behind in seventeen, with an expiry's instructions
//   equal (likely: the pool parts a component's blocks from its others, so an expiry reads more
//   pages).
//   Context switches (perf stat, both benchmarks of a run): the bare timers about 410 a run, the
//   components about 900. Left: those wake-ups (the components' expiries spread over more
//   milliseconds of the period, as making 1,000 of them takes some 7K instructions each against the
//   bare side's 4K: the table's maps and their heap blocks some 2.5K with the event's name, the
//   aligned blocks of the table and the slot some 800 each, the live-object table's entry 650-780,
//   the factory's look-up by class name 320), and in release the table's maps and the live-object
//   table (about 2K)
//   2026-12-31, last, no change (release build, core 8 pinned, medians of three, three runs,
//   load about 13): 47.9-51.1 ms against 38.9-43.3 ms for the bare timers (1.13-1.27x; goal 1.5x:
//   met). Left (perf): Qt's timer and event delivery, which both sides pay (activating the
//   timers 12%, the event's way through notify and the filters 13%), and the runtime's send of
//   each expiry 17% (the table's delivery 9.5%, its targets 4%, the send 3%), mostly its misses.
//   Tried and dropped: the table remembering the last event's target list itself (held as a
//   user), so that a send no longer reads the event's connections: five rounds alternating
//   with the build before, 37.2-54.3 ms against 36.7-47.1 ms (0.96-1.45x against 1.09-1.32x),
//   no gain seen
//   2027-01-01: the table remembers the last event's target list itself (forgotten whenever
//   that event's connections change; nothing held as a user), so a send reads no connections
//   any more. Callgrind with caches sized as this machine's core (48 KB L1, 1 MB L2): an expiry
//   475 instructions from the timer event on (476 before), 6.98 L1 misses (7.96), 0.143 misses
//   of the 1 MB cache (0.145). Time, core 8 pinned, medians of three, load 1.6-4.6, seven rounds
//   with the libraries of the two builds swapped between two copies of one tree: 19.0-32.1 ms
//   against 21.9-37.4 ms for the bare timers (0.63-1.17x); the base build 16.8-64.0 ms against
//   16.8-41.3 ms (0.93-2.21x); ahead in six, level in one; goal 1.5x: met in these rounds. The
//   figure is bound by the 1,000 components' memory against the core's 1 MB L2: every period walks
//   all of it, and a few more bytes a component cost more than instructions save. Tried and
//   dropped, each with fewer instructions and fewer simulated L1 misses but slower in time in
//   nearly every round (the 1 MB cache's misses foretold it): the table and its slot without
//   cache-line alignment (connect 3.8K -> 2.65K instructions; an expiry one L1 miss
//   more; 1.09-2.35x against 0.73-1.34x); the live components in a hashed set (making 160 and
//   releasing 510 instructions fewer; 0.145 -> 0.181 misses of the 1 MB cache an expiry; 1.36-2.56x
//   against 0.83-0.93x); the table and its slot as line-aligned blocks cut from ordinary blocks a
//   line larger (connect 3.8K -> 2.7K, its 28 L1 misses, memalign's search of its bins, down to 2;
//   0.37 misses of the 1 MB cache an expiry; 0.95-2.77x); the target list line-aligned (a fifth
//   of an L1 miss more a send). A copy of the same base tree in another folder measured up to a
//   third apart from the first, so compare builds by swapping their libraries between two copies.
//   Left: connect 3.8K instructions (memalign 825 for each of the table and the slot, six map nodes
//   and the event name's copy), making 2.1K, starting 1.1K (Qt's), releasing 4.8-4.9K, against the
//   bare side's 4K; the wake-ups (components 1,320-2,080 context switches in nine seconds, the
//   bare timers 930-980; making 1,000 takes 0.7-3.2 ms against 0.23-0.6 ms); and any cut that
//   makes a component's memory larger

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "kiv.utility/templates/templateengine.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"

namespace {

constexpr int kRows = 10000;
// Both sides write into a string reserved up front: the page faults of a growing string depend
// on the allocator's state, not on who writes.
constexpr std::size_t kReserve = std::size_t{2} << 20;
// About 100 bytes of literal text per row, so that the written result is about 1 MB.
const std::string kRowText =
    "<tr><td class=\"name\">row</td><td class=\"value\">value of the row</td><td>-</td></tr>\n";

struct EngineInput {
    std::string text;
    kiv::utility::TemplateVarList* vars = nullptr;
    std::vector<std::pair<std::string, std::string>> rows;
};

const EngineInput& engineInput() {
    static const EngineInput* made = [] {
        auto* input = new EngineInput();
        input->text = "<html><body><table>\n<TMPL_LOOP name=\"rows\">" + kRowText +
                      "<td><TMPL_VAR name=\"n\"></td><td><TMPL_VAR name=\"v\"></td>\n"
                      "</TMPL_LOOP></table></body></html>\n";
        kiv::utility::TemplateLoop* loop = nullptr;
        for (int i = 0; i < kRows; ++i) {
            input->rows.emplace_back(std::to_string(i), "value " + std::to_string(i * 7));
            loop = kiv::utility::appendTemplateRow(
                loop,
                kiv::utility::addTemplateVars(nullptr, {{"n", input->rows.back().first.c_str()},
                                                        {"v", input->rows.back().second.c_str()}}));
        }
        input->vars = kiv::utility::attachTemplateLoop(nullptr, "rows", loop);
        return input;
    }();
    return *made;
}

// A stream that appends to a std::string, so that both sides build the same kind of string.
class StringSink : public std::streambuf {
public:
    std::string text;

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        text.append(bytes, static_cast<std::size_t>(count));
        return count;
    }
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) text.push_back(static_cast<char>(c));
        return c;
    }
};

void BM_TemplateEngineLoop(benchmark::State& state) {
    const EngineInput& input = engineInput();
    std::size_t bytes = 0;
    for (auto _ : state) {
        StringSink sink;
        sink.text.reserve(kReserve);
        std::ostream out(&sink);
        kiv::utility::writeTemplate(nullptr, input.text.c_str(), nullptr, input.vars, out, nullptr);
        bytes += sink.text.size();
        benchmark::DoNotOptimize(sink.text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_TemplateEngineLoop)->Unit(benchmark::kMillisecond);

void BM_StringAppendsLoop(benchmark::State& state) {
    const EngineInput& input = engineInput();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        out.reserve(kReserve);
        out += "<html><body><table>\n";
        for (const auto& [n, v] : input.rows) {
            out += kRowText;
            out += "<td>";
            out += n;
            out += "</td><td>";
            out += v;
            out += "</td>\n";
        }
        out += "</table></body></html>\n";
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_StringAppendsLoop)->Unit(benchmark::kMillisecond);

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "utility_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* made = new QCoreApplication(argc, argv);
    return *made;
}

// Runs the event loop for one second.
void runOneSecond() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

constexpr int kTimers = 1000;

// Counts the timeout signals of the timers it listens to.
class TimeoutCounter : public kiv::BasicComponent {
public:
    TimeoutCounter() {
        auto* meta = new kiv::MetaObject(nullptr, "kiv.bench.TimeoutCounter",
                                         "kiv.bench.ITimeoutCounter", nullptr, false);
        meta->registerKpcCallBack("onTimeout", "!ZEkiv.IComponent", &TimeoutCounter::onTimeout);
        runtimeData().create(meta, this, nullptr, false);
    }
    ~TimeoutCounter() override { runtimeData().release(); }
    void listenTo(kiv::IComponent* timer) {
        timer->runtimeData().connectEventListener(
            kiv::EventId("kiv.utility.signal.timer.timeout", "!ZEkiv.IComponent"), this,
            "onTimeout", false);
    }
    long long count = 0;

private:
    static kiv::RESULT onTimeout(kiv::IComponent* self, void**) {
        ++static_cast<TimeoutCounter*>(self)->count;
        return kiv::RESULT_OK;
    }
};

void BM_TimerComponents(benchmark::State& state) {
    application();
    static const bool added = [] {
        const std::string root = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bundles");
        return true;
    }();
    (void)added;
    TimeoutCounter counter;
    for (auto _ : state) {
        std::vector<kiv::IComponent*> timers;
        for (int i = 0; i < kTimers; ++i) {
            kiv::IComponent* timer = kiv::createComponent("kiv.utility.QTimer", nullptr);
            counter.listenTo(timer);
            int interval = 10;
            kivtest::call(timer, "start", interval);
            timers.push_back(timer);
        }
        runOneSecond();
        for (kiv::IComponent* timer : timers) timer->release();
    }
    state.counters["timeouts"] =
        benchmark::Counter(static_cast<double>(counter.count), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TimerComponents)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BareQTimers(benchmark::State& state) {
    application();
    long long count = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<QTimer>> timers;
        for (int i = 0; i < kTimers; ++i) {
            auto timer = std::make_unique<QTimer>();
            QObject::connect(timer.get(), &QTimer::timeout, [&count] { ++count; });
            timer->start(10);
            timers.push_back(std::move(timer));
        }
        runOneSecond();
    }
    state.counters["timeouts"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareQTimers)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
