// The GUI bundle on its hot paths, each against the Qt way of doing the same:
// - a widget operation called by name (IComponent::kpc through the kit stub) against a virtual
//   call of the interface and QMetaObject::invokeMethod of the Qt widget's slot;
// - a property set and read by name through the accessor rows against QObject::setProperty and
//   QObject::property;
// - run-later items from 1 and 4 producer threads delivered on the Qt loop, idle or busy with
//   other events: items per second and latency (p50, p99) against one queued
//   QMetaObject::invokeMethod per item.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - widget operation called by name (`IComponent::kpc` through the GUI's stub; against a virtual
//   call / `QMetaObject::invokeMethod`): 7x / 0.35x its time (92 ns)
// - geometry set / read by name (the GUI's accessors; against `QObject::setProperty` /
//   `QObject::property`): 0.9-1.1x / 1.1-1.3x its time over three runs (1.24x / 1.38x before the
//   hashed name table); median of three, release build with the test bundles, one core pinned,
//   machine loaded
// - run-later items, 1 and 4 producers, idle and busy loop (the GUI's run-later bridge; against one
//   queued `QMetaObject::invokeMethod` per item): 4-21x its items/s (1.5-2.7 million/s); p50 1.3-2
//   ms, p99 4-12 ms (theirs 0.1-33 ms, 7-107 ms)

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QRect>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "guibundles.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace {

// The application and one widget, made once for the whole run.
struct Gui {
    Gui() {
        kivbench::loadGuiBundles();
        application = kiv::createComponent(std::string("kiv.gui.Application"), nullptr);
        widget = kiv::createComponent(std::string("kiv.gui.Widget"), nullptr);
        stopwatch = kiv::createComponent(std::string("kiv.guitest.Stopwatch"), nullptr);
    }
    QWidget* qtWidget() const {
        return reinterpret_cast<QWidget*>(static_cast<uintptr_t>(widget->owner()));
    }

    kiv::IComponent* application = nullptr;
    kiv::IComponent* widget = nullptr;
    kiv::IComponent* stopwatch = nullptr;
};

Gui& gui() {
    static Gui* made = new Gui();
    return *made;
}

bool ready(benchmark::State& state) {
    if (gui().widget != nullptr && gui().stopwatch != nullptr) return true;
    state.SkipWithError("kiv.gui or kiv.guitest did not load");
    return false;
}

void BM_CallByName(benchmark::State& state) {
    if (!ready(state)) return;
    bool enabled = true;
    void* args[] = {kiv::ProcArgs::countSlot(1), &enabled};
    const std::string name = "setEnabled";
    for (auto _ : state) benchmark::DoNotOptimize(gui().widget->kpc(name, args));
}
BENCHMARK(BM_CallByName);

void BM_VirtualCall(benchmark::State& state) {
    if (!ready(state)) return;
    auto* widget = dynamic_cast<kiv::gui::IWidget*>(gui().widget);
    for (auto _ : state) benchmark::DoNotOptimize(widget->setEnabled(true));
}
BENCHMARK(BM_VirtualCall);

void BM_QtInvokeMethod(benchmark::State& state) {
    if (!ready(state)) return;
    QWidget* widget = gui().qtWidget();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QMetaObject::invokeMethod(
            widget, "setEnabled", Qt::DirectConnection, Q_ARG(bool, true)));
    }
}
BENCHMARK(BM_QtInvokeMethod);

void BM_SetPropertyByName(benchmark::State& state) {
    if (!ready(state)) return;
    kiv::data::Record values;
    values.setValueByName("_left", 10);
    values.setValueByName("_top", 20);
    values.setValueByName("_width", 300);
    values.setValueByName("_height", 200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gui().widget->setProperty("Geometry", values, kiv::Order::nil()));
    }
}
BENCHMARK(BM_SetPropertyByName);

void BM_QtSetProperty(benchmark::State& state) {
    if (!ready(state)) return;
    QWidget* widget = gui().qtWidget();
    const QVariant geometry(QRect(10, 20, 300, 200));
    for (auto _ : state) benchmark::DoNotOptimize(widget->setProperty("geometry", geometry));
}
BENCHMARK(BM_QtSetProperty);

void BM_GetPropertyByName(benchmark::State& state) {
    if (!ready(state)) return;
    kiv::data::Record out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gui().widget->getProperty("Geometry", out, kiv::Order::nil()));
    }
}
BENCHMARK(BM_GetPropertyByName);

void BM_QtGetProperty(benchmark::State& state) {
    if (!ready(state)) return;
    QWidget* widget = gui().qtWidget();
    for (auto _ : state) benchmark::DoNotOptimize(widget->property("geometry"));
}
BENCHMARK(BM_QtGetProperty);

// Run-later delivery ---------------------------------------------------------------------------

constexpr int kItems = 200000;

long long nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Which way the items travel.
enum class Road { RunLater, QtQueued };

// The receiver of the Qt road: keeps latencies on the GUI thread.
class QtReceiver : public QObject {
public:
    std::vector<long long> latencies;
};

void reportLatencies(benchmark::State& state, std::vector<long long> latencies, double seconds) {
    if (latencies.empty()) return;
    std::sort(latencies.begin(), latencies.end());
    state.counters["items_per_s"] = latencies.size() / seconds;
    state.counters["p50_us"] = latencies[latencies.size() / 2] / 1000.0;
    state.counters["p99_us"] = latencies[latencies.size() * 99 / 100] / 1000.0;
}

void deliver(benchmark::State& state, Road road) {
    if (!ready(state)) return;
    const int producers = static_cast<int>(state.range(0));
    const bool busy = state.range(1) != 0;
    kiv::IComponent* stopwatch = gui().stopwatch;
    for (auto _ : state) {
        QtReceiver receiver;
        void* none[] = {kiv::ProcArgs::countSlot(0)};
        stopwatch->kpc("reset", none);
        auto count = [&] {
            if (road == Road::QtQueued) return static_cast<int>(receiver.latencies.size());
            int n = 0;
            void* args[] = {kiv::ProcArgs::countSlot(1), &n};
            stopwatch->kpc("received", args);
            return n;
        };
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (count() >= kItems) loop.quit();
        });
        poll.start(1);
        // A busy loop: other events keep the GUI thread at work between deliveries.
        QTimer work;
        QObject::connect(&work, &QTimer::timeout, [] {
            const long long until = nowNanoseconds() + 20000;
            while (nowNanoseconds() < until) {
            }
        });
        if (busy) work.start(0);
        std::vector<std::thread> threads;
        const auto started = std::chrono::steady_clock::now();
        for (int p = 0; p < producers; ++p) {
            threads.emplace_back([&, p] {
                for (int i = p; i < kItems; i += producers) {
                    const long long stamp = (nowNanoseconds() << 3) | p;
                    if (road == Road::RunLater) {
                        const kiv::data::Variant value(stamp);
                        add_runlater(stopwatch, &value);
                    } else {
                        QMetaObject::invokeMethod(
                            &receiver,
                            [&receiver, stamp] {
                                receiver.latencies.push_back(nowNanoseconds() - (stamp >> 3));
                            },
                            Qt::QueuedConnection);
                    }
                }
            });
        }
        loop.exec();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        for (std::thread& thread : threads) thread.join();
        state.SetIterationTime(seconds);
        if (road == Road::QtQueued) {
            reportLatencies(state, receiver.latencies, seconds);
        } else {
            std::vector<long long> latencies;
            void* args[] = {kiv::ProcArgs::countSlot(1), &latencies};
            stopwatch->kpc("latencies", args);
            reportLatencies(state, latencies, seconds);
        }
    }
}

void BM_RunLater(benchmark::State& state) {
    deliver(state, Road::RunLater);
}
BENCHMARK(BM_RunLater)
    ->ArgsProduct({{1, 4}, {0, 1}})
    ->ArgNames({"producers", "busy"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_QtQueuedInvoke(benchmark::State& state) {
    deliver(state, Road::QtQueued);
}
BENCHMARK(BM_QtQueuedInvoke)
    ->ArgsProduct({{1, 4}, {0, 1}})
    ->ArgNames({"producers", "busy"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
