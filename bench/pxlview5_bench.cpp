// The screen control's data exchange: setData_Double called by name through a control against
// kx::setData directly, and the latency (p50, p99) of a change a drawing makes on another
// thread until the control raises it on its own thread.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - `setData_Double` by name through a control / a drawing's change on another thread until the
//   control raises it (the screen control `pxlview5`; against `kx::setData` directly): 695 ns
//   against 129 ns per call (5.4x) / p50 95 us, p99 459 us; release build, loaded machine

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "kx/base/resource.h"
#include "kx/model/blockref.h"
#include "kx/object/dbobject.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/variable.h"
#include "kx/widget/qpxlview.h"
#include "pxlview5/pxlfactory.h"

namespace {

void writeText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

// One PxlView5 showing a drawing whose text "t1" is bound to plant.level (real) and "t2" to
// plant.label (string).
struct ControlFixture {
    ControlFixture() {
        static int argc = 1;
        static char name[] = "pxlview5_bench";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr) new QApplication(argc, argv);
        const QString root = folder.path();
        writeText(root + "/p/project.data", "project{ dict{ entry{ file=\"plant.dat\" } } }");
        writeText(root + "/p/plant.dat",
                  "source{ name=\"plant\"; field{ name=\"level\"; type=2; minValue=0; "
                  "maxValue=100 } field{ name=\"label\"; type=4 } }");
        writeText(root + "/p/s/main.pxl",
                  "r{ define{ singleton=false } content{ text{ id=\"t1\" } text{ id=\"t2\" } } "
                  "bind{ t1{ text{ source=\"plant\"; field=\"level\" } } "
                  "t2{ text{ source=\"plant\"; field=\"label\" } } } }");
        control.reset(pxlview5_factory()->createObject(QStringLiteral("PxlView5")));
        kx::appendResourceAlias(L"prj", root.toStdWString());
        control->setProperty("url", QStringLiteral(":prj/p/s/main.pxl"));
    }
    QTemporaryDir folder;
    std::unique_ptr<QWidget> control;
};

ControlFixture& fixture() {
    static ControlFixture* instance = new ControlFixture;
    return *instance;
}

void BM_SetDataDoubleThroughControl(benchmark::State& state) {
    QWidget* control = fixture().control.get();
    double value = 0;
    for (auto _ : state) {
        bool ok = false;
        QMetaObject::invokeMethod(control, "setData_Double", Q_RETURN_ARG(bool, ok),
                                  Q_ARG(QString, QStringLiteral("plant")),
                                  Q_ARG(QString, QStringLiteral("level")), Q_ARG(double, value));
        value += 1;
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetDataDoubleThroughControl);

void BM_SetDataDirect(benchmark::State& state) {
    fixture();
    double value = 0;
    for (auto _ : state) {
        const bool ok = kx::setData("plant", "level", kx::Variable(value), 0, 0);
        value += 1;
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetDataDirect);

void BM_DrawingChangeLatency(benchmark::State& state) {
    ControlFixture& f = fixture();
    auto* view = qobject_cast<QPxlView*>(f.control.get());
    kx::DbObject* text = view->kxmodel().block().find("t2");
    // The control's string event triggers an action, which counts it on this thread.
    QAction arrival(nullptr);
    QObject::connect(f.control.get(), SIGNAL(DataChanged_String(QString, QString, QString, bool)),
                     &arrival, SLOT(trigger()));
    int arrived = 0;
    QObject::connect(&arrival, &QAction::triggered, [&] { ++arrived; });
    std::vector<double> micros;
    int round = 0;
    for (auto _ : state) {
        const int before = arrived;
        const std::string value = std::to_string(++round);
        const auto start = std::chrono::steady_clock::now();
        std::thread worker([text, value] { text->submit("text", kx::Variable(value)); });
        worker.join();
        while (arrived == before &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
            QCoreApplication::processEvents();
        }
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}
BENCHMARK(BM_DrawingChangeLatency)->Iterations(2000);

}  // namespace
