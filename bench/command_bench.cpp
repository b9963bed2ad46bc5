// Calls per second of procedure calls by name (`command`), against a plain virtual call and
// QMetaObject::invokeMethod on an equivalent QObject.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// Figures of one run with `--benchmark_repetitions=5` (median of five; CPU time for one thread,
// real time where threads work together) unless a figure says otherwise.
// - call by name with three scalars (`IComponent::command`; against `QMetaObject::invokeMethod`):
//   0.34x its time (99 ns; 0.73x, 219 ns, before the redesign in the same run); goal 0.5x: met:
//   each key is decoded once, the procedure found through a per-thread cache and arguments of the
//   parameter's kind passed without conversion; a record argument 0.30x (83 ns); median of 3, load
//   17
// - In the hot-path run of 2026-12-20 (release build with the test bundles, median of three
//   repetitions, one core pinned, three for the kernel and the task pool, a quiet machine; a second
//   run right after for the spread): three scalars 0.39x `QMetaObject::invokeMethod`, second run
//   0.37x; goal 0.5x: met.

// The runtime's headers use `signals` as a name.
#define QT_NO_KEYWORDS

#include <benchmark/benchmark.h>

#include <QMetaObject>
#include <QObject>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"

namespace {

// The component called by name: sums three int32s, or reads one property of a record.
class Summer : public kiv::BasicComponent {
public:
    long long total = 0;

    static kiv::RESULT add(kiv::IComponent* c, void** args) {
        static_cast<Summer*>(c)->total +=
            *static_cast<int*>(args[1]) + *static_cast<int*>(args[2]) + *static_cast<int*>(args[3]);
        return kiv::RESULT_OK;
    }
    static kiv::RESULT touch(kiv::IComponent* c, void** args) {
        static_cast<Summer*>(c)->total +=
            static_cast<kiv::data::Record*>(args[1])->getValueByName("n").toInt32();
        return kiv::RESULT_OK;
    }
};

}  // namespace

// The same work behind a plain virtual interface.
class PlainSummer {
public:
    virtual ~PlainSummer() = default;
    virtual void add(int a, int b, int c) { total += a + b + c; }
    virtual void touch(const kiv::data::Record& record) {
        total += record.getValueByName("n").toInt32();
    }
    long long total = 0;
};

// The same work as invokable methods of a QObject.
class QtSummer : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void add(int a, int b, int c) { total += a + b + c; }
    Q_INVOKABLE void touch(kiv::data::Record* record) {
        total += record->getValueByName("n").toInt32();
    }
    long long total = 0;
};

namespace {

// One Summer component of a class with the two procedures; the class lives for the process.
struct SummerFixture {
    SummerFixture() {
        kiv::installCommandDispatch();
        static kiv::MetaObject* meta = [] {
            auto* m = new kiv::MetaObject(nullptr, "kiv.bench.Summer", "kiv.bench.ISummer", nullptr,
                                          false);
            m->incRef();
            m->registerKpcCallBack("add", "!l !l !l", Summer::add);
            m->registerKpcCallBack("touch", "#x", Summer::touch);
            return m;
        }();
        summer = new Summer;
        summer->runtimeData().create(meta, summer, nullptr, false);
    }
    ~SummerFixture() { summer->release(); }

    Summer* summer;
};

PlainSummer* makePlain() {
    static PlainSummer plain;
    return &plain;
}

void BM_CommandThreeScalars(benchmark::State& state) {
    SummerFixture fixture;
    kiv::VariantIO a(1), b(2), c(3);
    kiv::VariantIO* args[] = {&a, &b, &c};
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.summer->command("add", args, 3));
    }
    benchmark::DoNotOptimize(fixture.summer->total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommandThreeScalars);

void BM_CommandRecord(benchmark::State& state) {
    SummerFixture fixture;
    kiv::data::Record record("r");
    record.setValueByName("n", 4);
    kiv::VariantIO r(record);
    kiv::VariantIO* args[] = {&r};
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.summer->command("touch", args, 1));
    }
    benchmark::DoNotOptimize(fixture.summer->total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommandRecord);

void BM_VirtualThreeScalars(benchmark::State& state) {
    PlainSummer* plain = makePlain();
    benchmark::DoNotOptimize(plain);
    int a = 1, b = 2, c = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plain);
        benchmark::DoNotOptimize(a);
        plain->add(a, b, c);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VirtualThreeScalars);

void BM_VirtualRecord(benchmark::State& state) {
    PlainSummer* plain = makePlain();
    benchmark::DoNotOptimize(plain);
    kiv::data::Record record("r");
    record.setValueByName("n", 4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(plain);
        plain->touch(record);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VirtualRecord);

void BM_QtInvokeThreeScalars(benchmark::State& state) {
    QtSummer summer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QMetaObject::invokeMethod(
            &summer, "add", Qt::DirectConnection, Q_ARG(int, 1), Q_ARG(int, 2), Q_ARG(int, 3)));
    }
    benchmark::DoNotOptimize(summer.total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QtInvokeThreeScalars);

void BM_QtInvokeRecord(benchmark::State& state) {
    QtSummer summer;
    kiv::data::Record record("r");
    record.setValueByName("n", 4);
    kiv::data::Record* pointer = &record;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QMetaObject::invokeMethod(&summer, "touch", Qt::DirectConnection,
                                                           Q_ARG(kiv::data::Record*, pointer)));
    }
    benchmark::DoNotOptimize(summer.total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QtInvokeRecord);

}  // namespace

#include "command_bench.moc"
