// Signal dispatch against Qt signal-slot connections, and run-later throughput from four
// producer threads against boost::asio::post.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// Figures of one run with `--benchmark_repetitions=5` (median of five; CPU time for one thread,
// real time where threads work together) unless a figure says otherwise.
// - signal to 10 listeners (`EventSlot`; against a Qt signal to 10 slots): 0.6-0.8x its time (7-9
//   ns a listener, 67-93 ns against 109-114 ns); goal 1x: met. Each slot calls the procedure kept
//   from its first delivery and the table remembers the last event sent; what is left is one
//   pointer chase a listener (weak reference, slot) and the procedure call
// - run-later, 4 producers of 20,000 items (run-later queue; against `boost::asio::post` to one
//   `io_context`): 0.58x its time; goal 1x: met
//   Again 2026-12-31, all five threads on one pinned core, median of three, six alternating runs
//   of the build before and after: 7.6-10.6 ms against 6.9-8.0 ms (1.00-1.38x, the median of the
//   six 1.18x; before, 12.2-13.7 ms, 1.68-1.95x); goal 1x: missed. On one core most runs deliver
//   one to four items and a few deliver tens of thousands; the index that finds an equal queued
//   value grew from nothing in each, so a run's index is now kept emptied for the next (a large one
//   only while runs fill an eighth of it, freed after a second without). Left (perf): the index's
//   look-up 45% (one cache miss a value in a queue of tens of thousands), the list nodes'
//   malloc and free 17%, the lock 5%, the entry map 2%
//   Again 2026-12-31 (core 6 pinned, all five threads on it, three busy loops on other cores
//   and other builds, load 13-15, medians of three, three rounds alternating with the build
//   before): 9.9-11.2 ms against 12.8-14.5 ms (0.74-0.81x); the build before 18.2-31.8 ms
//   against 11.5-17.2 ms (1.58-2.03x). On four cores (6, 12-14): 25.1-31.7 ms against
//   43.6-48.4 ms (0.52-0.81x), the build before 0.62-0.85x. A value's hash is its number
//   offset by its kind, and the index folds a hash's high bits into its low ones, so numbers
//   counted up land in neighbouring slots: a burst walks the table instead of missing the
//   cache at each value (the look-up from 39% to 9% of the samples). Goal 1x: met. Left
//   (perf, one core): the list nodes' malloc and free 24%, the look-up and insert 14%, the
//   lock 9%, the entry map and the component's mark 9%
// - run-later, 4 producers, 2026-12-31 again, no change of its own (four cores pinned, three busy
//   loops and a build on others, load 16-18, medians of three, three runs alternating with the
//   build before): 22.6-33.0 ms against 32.1-42.7 ms (0.53-0.90x); the build before 32.2-42.5
//   ms against 29.0-36.8 ms (0.90-1.43x); both sides spread by a third from run to run, so the
//   table's 1.16x is within that spread. Left as above: the index look-up's cache miss under the
//   lock, the list nodes' malloc and free
//   Again 2026-12-31 (core 14 pinned, all five threads on it, builds of others on it and
//   around, load 9-13, medians of three, three rounds alternating with the build before):
//   6.8-7.2 ms against 10.4-17.0 ms (0.41-0.68x); the build before 12.4-22.6 ms against
//   10.6-21.6 ms (1.05-1.17x). On four cores (11-14, others' compilers on them): 31.3-40.0 ms
//   against 51.1-59.4 ms (0.54-0.67x), the build before 30.2-37.1 ms against 48.1-53.5 ms
//   (0.58-0.77x). Two cuts. The index had gone back to a cache miss at each second value (its
//   pairs placed by the mix, find 38% of the samples): a hash now fills its group of eight in
//   turn and, when another run holds that group, goes on to further groups a mixed odd step
//   apart instead of shifting along the table. And the delivered values' list nodes are kept,
//   emptied, in a pool (as many as the kept index takes): each adding thread takes one under
//   the lock it holds anyway, for its next value, so malloc, the consumer's cross-thread free
//   and malloc_consolidate (20% before) are gone. Goal 1x: met. Left (perf, one core): the
//   index's first probe of a small run, a miss in the large kept table, 25%; emptying the
//   delivered values 7%; the lock 14%; the component's mark 7%; the list splices 5%. On four
//   cores the futex wait and wake of the contended lock (some 60%, in the kernel)
//   Again 2026-12-31, the queue's lock a mutex whose waiter spins a while before it sleeps (not
//   re-entrant; nothing under it calls back into the queue): four cores (11-14), three rounds
//   alternating with the build before (the pool, the old lock): 26.1-27.9 ms against 41.4-42.1
//   ms (0.62-0.66x); the build before 27.2-44.4 ms against 44.6-45.3 ms (0.61-0.99x). One core
//   (14), two rounds: 5.5-5.6 ms against 6.8-6.9 ms (0.80-0.81x), the build before 0.75-0.80x.
//   Goal 1x: met. Left (perf, four cores): the spinning and the lock's calls 33%, the kernel
//   (wake-ups of the consumer and of the waiters that slept) some 28%, emptying the delivered
//   values 6%, the list splices 5%, the component's mark 5%
//   Again 2026-12-31 (load 5-9): a new entry takes the small kept index
//   and moves into the large one only when it outgrows it, so a run of a few values probes a
//   table in the cache instead of one of some 4 MB; the component's mark is written only when
//   not set (one locked write an item less). Against the build before all of this day's cuts
//   (the commit these started from), three rounds each, alternating: one core (14) 5.5-5.6 ms
//   against 7.7-11.3 ms (0.49-0.72x), the build before 10.7-11.9 ms against 7.9-8.9 ms
//   (1.33-1.44x); four cores (11-14) 25.2-31.4 ms against 41.8-44.4 ms (0.60-0.71x), the build
//   before 33.2-39.0 ms against 46.1-53.1 ms (0.63-0.77x). Goal 1x: met. Left (perf, one
//   core): the index's first probe of each group of eight in the large table, a cache miss,
//   15%; the lock's calls 23%; the list splices 6%; the thread's ready node (TLS) 4%; emptying
//   the delivered values 7%. Four cores: waiting for the lock 46% (spinning 37%, the kernel's
//   wake-ups 17% of the whole), the splices and emptying 12%: the producers queue faster than
//   one lock lets them in, so what is left is the time under it
// - run-later, 4 producers, 2027-01-01 (cores 13-14, load 3-7 elsewhere, medians of three,
//   rounds alternating with the build before): the index's re-placing loop is one for its
//   growth and its move into the kept large table, and it says when an insert grows it; the
//   node pool gives back what a burst left past the bound once the large index is freed and a
//   run leaves the queue empty (never within a burst: the benchmark's runs keep their nodes).
//   One core (14), three rounds: 5.30-5.82 ms against 8.7-15.0 ms (0.37-0.67x), the build
//   before 5.34-6.83 ms against 10.0-11.6 ms; two cores (13-14), two rounds: 13.2-13.6 ms
//   against 17.6-21.5 ms, the build before 15.7-17.2 ms against 18.1-20.0 ms. No cost; goal 1x:
//   met. Left as above

// The runtime's headers use the names signals and slots.
#define QT_NO_KEYWORDS

#include <benchmark/benchmark.h>

#include <QObject>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace {

// A component whose slot "onInt" (key "#l") adds its argument, and which counts the run-later
// values it receives.
class Counter : public kiv::BasicComponent {
public:
    explicit Counter(kiv::MetaObject* meta) { runtimeData().create(meta, this, nullptr, true); }

    kiv::RESULT onRunLater(const std::list<kiv::data::Variant>& items) override {
        received.fetch_add(items.size(), std::memory_order_relaxed);
        return kiv::RESULT_OK;
    }

    static kiv::RESULT onInt(kiv::IComponent* c, void** args) {
        static_cast<Counter*>(c)->sum += *static_cast<int*>(args[1]);
        return kiv::RESULT_OK;
    }

    long long sum = 0;
    std::atomic<size_t> received{0};
};

const kiv::EventId kPing("kiv.bench.signal.counter.ping", "#l");

kiv::MetaObject* counterClass() {
    static kiv::MetaObject* meta = [] {
        auto* m =
            new kiv::MetaObject(nullptr, "kiv.bench.Counter", "kiv.bench.ICounter", nullptr, false);
        m->incRef();
        m->registerKpcCallBack("onInt", "#l", Counter::onInt);
        m->addSignal(kPing, false);
        return m;
    }();
    return meta;
}

void BM_KivSignalDispatch(benchmark::State& state) {
    Counter sender(counterClass());
    std::vector<std::unique_ptr<Counter>> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<Counter>(counterClass()));
        sender.runtimeData().connectEventListener(kPing, listeners.back().get(), "onInt", false);
    }
    int value = 1;
    void* args[2] = {kiv::ProcArgs::countSlot(1), &value};
    for (auto _ : state) {
        benchmark::DoNotOptimize(sender.runtimeData().sendEvent(kPing, args));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (auto& listener : listeners) {
        sender.runtimeData().disconnectEventListener(listener.get());
        listener->runtimeData().prepareToRelease();
    }
    sender.runtimeData().prepareToRelease();
}
BENCHMARK(BM_KivSignalDispatch)->Arg(1)->Arg(10)->Arg(100);

class QtSender : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void ping(int value);
};

class QtReceiver : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void onPing(int value) { sum += value; }

public:
    long long sum = 0;
};

void BM_QtSignalEmit(benchmark::State& state) {
    QtSender sender;
    std::vector<std::unique_ptr<QtReceiver>> receivers;
    for (int i = 0; i < state.range(0); ++i) {
        receivers.push_back(std::make_unique<QtReceiver>());
        QObject::connect(&sender, &QtSender::ping, receivers.back().get(), &QtReceiver::onPing,
                         Qt::DirectConnection);
    }
    for (auto _ : state) {
        Q_EMIT sender.ping(1);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QtSignalEmit)->Arg(1)->Arg(10)->Arg(100);

constexpr int kProducers = 4;
constexpr int kItemsPerProducer = 20000;

// Wakes the consuming thread when the run-later queue becomes non-empty.
struct Wakeup {
    std::mutex mutex;
    std::condition_variable signal;
    bool woken = false;
};
Wakeup wakeup;

void wakeConsumer() {
    {
        std::lock_guard<std::mutex> hold(wakeup.mutex);
        wakeup.woken = true;
    }
    wakeup.signal.notify_one();
}

void BM_KivRunLaterFourProducers(benchmark::State& state) {
    Counter target(counterClass());
    kiv_runlater_set_callback(wakeConsumer);
    const size_t total = static_cast<size_t>(kProducers) * kItemsPerProducer;
    for (auto _ : state) {
        target.received = 0;
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p) {
            producers.emplace_back([&target, p] {
                for (int i = 0; i < kItemsPerProducer; ++i) {
                    kiv::data::Variant value(p * kItemsPerProducer + i);
                    add_runlater(&target, &value);
                }
            });
        }
        while (target.received.load(std::memory_order_relaxed) < total) {
            std::unique_lock<std::mutex> hold(wakeup.mutex);
            wakeup.signal.wait(hold, [] { return wakeup.woken; });
            wakeup.woken = false;
            hold.unlock();
            kiv_runlater_run();
        }
        for (auto& producer : producers) producer.join();
    }
    state.SetItemsProcessed(state.iterations() * total);
    kiv_runlater_set_callback(nullptr);
    target.runtimeData().prepareToRelease();
}
BENCHMARK(BM_KivRunLaterFourProducers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AsioPostFourProducers(benchmark::State& state) {
    const size_t total = static_cast<size_t>(kProducers) * kItemsPerProducer;
    for (auto _ : state) {
        boost::asio::io_context context;
        auto guard = boost::asio::make_work_guard(context);
        size_t received = 0;
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p) {
            producers.emplace_back([&, p] {
                for (int i = 0; i < kItemsPerProducer; ++i) {
                    kiv::data::Variant value(p * kItemsPerProducer + i);
                    boost::asio::post(context, [&received, &guard, total, value] {
                        benchmark::DoNotOptimize(value.toInt32());
                        if (++received == total) guard.reset();
                    });
                }
            });
        }
        context.run();
        for (auto& producer : producers) producer.join();
    }
    state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_AsioPostFourProducers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#include "dispatch_bench.moc"
