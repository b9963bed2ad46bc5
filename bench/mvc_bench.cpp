// kiv.mvc: a procedure called by name through the bundle's table against
// QMetaObject::invokeMethod of the same operation on a QObject (goal: at most 0.5x its time);
// a property set and read by name on a navigator against QObject::setProperty and property
// (goal: within 1.2x).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - a procedure called by name (`kiv.mvc` table ("getLabel" of an enumeration item); against
//   `QMetaObject::invokeMethod` of the same operation): 0.23-0.43x its time over runs (105-125 ns);
//   goal at most 0.5x: met
// - a property set and read by name ("Dataset" of a navigator through the kit's accessors; against
//   `QObject::setProperty` and `property`): 0.69-1.18x its time over six runs (145-160 ns the pair,
//   one run 257 ns against 217 ns; 1.41x and 3.2x, 215 and 433 ns, in two runs measured the same
//   way before a text set by name over a text kept its buffer instead of a new heap value each
//   time; 2.0x before the kit found names through a hashed table of case-folded names and lent the
//   record's text to the setter); goal within 1.2x: met, within the noise; what is left is the
//   kit's call frame, the name's hash and the record's key look-ups; median of three, release build
//   with the test bundles, one core pinned, load 9-13 of 15 cores

#include <benchmark/benchmark.h>

#include <QObject>
#include <QString>
#include <QVariant>
#include <string>

#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"

namespace {

// The reference: the enumeration item's label as a Qt invokable and the data set as a Qt
// property.
class QtItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString dataset READ dataset WRITE setDataset)

public:
    Q_INVOKABLE int getLabel(QString& label) {
        label = label_;
        return 3;
    }
    QString dataset() const { return dataset_; }
    void setDataset(const QString& dataset) { dataset_ = dataset; }

private:
    QString label_ = QStringLiteral("液位");
    QString dataset_;
};

kiv::IComponent* made(const char* id) {
    static const bool paths = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)paths;
    return kiv::createComponent(id, nullptr);
}

void BM_MvcCallByName(benchmark::State& state) {
    kiv::IComponent* item = made("kiv.mvc.EnumItemInfo");
    std::wstring label = L"液位";
    void* set[] = {kiv::ProcArgs::countSlot(1), &label};
    item->kpc("setLabel", set);
    std::wstring out;
    void* get[] = {kiv::ProcArgs::countSlot(1), &out};
    for (auto _ : state) {
        benchmark::DoNotOptimize(item->kpc("getLabel", get));
        benchmark::DoNotOptimize(out);
    }
    item->release();
}
BENCHMARK(BM_MvcCallByName);

void BM_QtInvokeMethod(benchmark::State& state) {
    QtItem item;
    QString out;
    int result = 0;
    for (auto _ : state) {
        QMetaObject::invokeMethod(&item, "getLabel", Qt::DirectConnection,
                                  Q_RETURN_ARG(int, result), Q_ARG(QString&, out));
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_QtInvokeMethod);

void BM_MvcPropertyByName(benchmark::State& state) {
    kiv::IComponent* view = made("kiv.mvc.DBNavigator");
    kiv::data::Record values;
    values.setValueByName("_dataset", std::string("orders"));
    kiv::data::Record read;
    for (auto _ : state) {
        benchmark::DoNotOptimize(view->setProperty("Dataset", values, kiv::Order::nil()));
        benchmark::DoNotOptimize(view->getProperty("Dataset", read, kiv::Order::nil()));
    }
    view->release();
}
BENCHMARK(BM_MvcPropertyByName);

void BM_QtProperty(benchmark::State& state) {
    QtItem item;
    const QVariant value(QStringLiteral("orders"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(item.setProperty("dataset", value));
        benchmark::DoNotOptimize(item.property("dataset"));
    }
}
BENCHMARK(BM_QtProperty);

}  // namespace

#include "mvc_bench.moc"
