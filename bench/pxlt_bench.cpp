// Calls into the component designer's bundle: a procedure by name through its table against a
// direct virtual call and against QMetaObject::invokeMethod, and a property set and read by
// name against QObject::setProperty / property.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - a procedure by name / a property set and read by name on "kiv.pxlt.PxlUtil" (the bundle's
//   procedure table and generated accessors; against `QMetaObject::invokeMethod` /
//   `QObject::setProperty` + `property`): 0.45x its time (60 ns against 134 ns; goal 2-3x: met) /
//   1.5-1.9x its time over three runs (184-234 ns against 120-124 ns; 1.8x, 221 ns, in the run
//   before the hashed name table; what is left: the record and the order the get appends to, both
//   made anew each time by the caller, and the checked stub); median of three, release build,
//   machine loaded

#include <benchmark/benchmark.h>

#include <QObject>
#include <QVariant>
#include <string>

#include "kiv.pxlt/ipxlutil.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"

namespace {

// The Qt reference: an invokable and a property of the same shape.
class AppTypeHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(int appType READ appType WRITE setAppType)

public:
    Q_INVOKABLE int appType() const { return type_; }
    Q_INVOKABLE void setAppType(int type) { type_ = type; }

private:
    int type_ = 255;
};

kiv::IComponent* utility() {
    static kiv::IComponent* made = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return kiv::createComponent("kiv.pxlt.PxlUtil", nullptr);
    }();
    return made;
}

void BM_CallByName(benchmark::State& state) {
    kiv::IComponent* util = utility();
    if (util == nullptr) {
        state.SkipWithError("kiv.pxlt.PxlUtil is not available");
        return;
    }
    int type = 0;
    void* args[] = {kiv::ProcArgs::countSlot(1), &type};
    const std::string name = "getPxlAppType";
    for (auto _ : state) benchmark::DoNotOptimize(util->kpc(name, args));
}
BENCHMARK(BM_CallByName);

void BM_DirectVirtualCall(benchmark::State& state) {
    kiv::pxlt::IPxlUtil* util = kiv::pxlt::IPxlUtil::cast(utility());
    if (util == nullptr) {
        state.SkipWithError("kiv.pxlt.PxlUtil is not available");
        return;
    }
    int type = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(util->getAppType(type));
        benchmark::DoNotOptimize(type);
    }
}
BENCHMARK(BM_DirectVirtualCall);

void BM_QtInvokeMethod(benchmark::State& state) {
    AppTypeHolder holder;
    int type = 0;
    for (auto _ : state) {
        QMetaObject::invokeMethod(&holder, "appType", Qt::DirectConnection,
                                  Q_RETURN_ARG(int, type));
        benchmark::DoNotOptimize(type);
    }
}
BENCHMARK(BM_QtInvokeMethod);

void BM_PropertySetAndGetByName(benchmark::State& state) {
    kiv::IComponent* util = utility();
    if (util == nullptr) {
        state.SkipWithError("kiv.pxlt.PxlUtil is not available");
        return;
    }
    kiv::data::Record in;
    in.setValueByName("_type", 1, true);
    kiv::data::Record out;
    for (auto _ : state) {
        kiv::Order setOrder;
        kiv::Order getOrder;
        benchmark::DoNotOptimize(util->setProperty("PxlAppType", in, setOrder));
        benchmark::DoNotOptimize(util->getProperty("PxlAppType", out, getOrder));
    }
}
BENCHMARK(BM_PropertySetAndGetByName);

void BM_QtSetAndGetProperty(benchmark::State& state) {
    AppTypeHolder holder;
    const QVariant one(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(holder.setProperty("appType", one));
        benchmark::DoNotOptimize(holder.property("appType"));
    }
}
BENCHMARK(BM_QtSetAndGetProperty);

}  // namespace

BENCHMARK_MAIN();

#include "pxlt_bench.moc"
