// A procedure call by name (MetaObject::kpc) through a kit stub (checked cast, count and
// element checks) against one through a hand-written callback that trusts its component and
// array.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - procedure call by name through a kit stub (`kiv::kit::procedureStub`; against hand-written
//   callback without checks): 1.8x its time (18.5 ns against 10.2 ns: +8 ns, the argument checks;
//   the checked cast keeps its last answer per thread); median of 3, one core pinned, machine
//   loaded

#include <benchmark/benchmark.h>

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/stub.h"

namespace {

class IAdder : public kiv::BasicComponent {
public:
    virtual kiv::RESULT add(int a, int b, int& sum) = 0;
};

class Adder : public IAdder {
public:
    kiv::RESULT add(int a, int b, int& sum) override {
        sum = a + b;
        return kiv::RESULT_OK;
    }
};

kiv::RESULT handWritten(kiv::IComponent* component, void** args) {
    return static_cast<IAdder*>(component)->add(
        *static_cast<int*>(args[1]), *static_cast<int*>(args[2]), *static_cast<int*>(args[3]));
}

void call(benchmark::State& state, kiv::KpcCallback callback) {
    auto* meta =
        new kiv::MetaObject(nullptr, "kiv.bench.Adder", "kiv.bench.IAdder", nullptr, false);
    meta->incRef();
    meta->registerKpcCallBack("add", "!l !l )l", callback);
    Adder adder;
    int a = 1;
    int b = 2;
    int sum = 0;
    void* args[] = {kiv::ProcArgs::countSlot(3), &a, &b, &sum};
    const std::string name = "add";
    for (auto _ : state) {
        benchmark::DoNotOptimize(meta->kpc(name, &adder, args));
        ++a;
    }
    benchmark::DoNotOptimize(sum);
    meta->decRef();
}

void BM_HandWrittenCallback(benchmark::State& state) {
    call(state, handWritten);
}
BENCHMARK(BM_HandWrittenCallback);

void BM_KitStub(benchmark::State& state) {
    call(state, kiv::kit::procedureStub<&IAdder::add>);
}
BENCHMARK(BM_KitStub);

}  // namespace
