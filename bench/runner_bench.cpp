// The screen runner on the example project, offscreen: (a) from making the screen module to the
// first painted frame of its drawing view, against a bare QPxlView loading the same drawing file
// to its first paint; (b) a kernel frame carrying the example's simulated double to the repaint
// of the text entity that shows it, as p50 and p99 counters; (c) the process's CPU time per second
// of wall time while the overview runs at the example's sampling rate, as a share of one core.
//
// The runtime and the graphics library start once per process, as the runner's end-to-end test
// does; main stops them after the benchmarks.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - screen module made to its first painted frame / kernel frame to the repainted value / CPU of
//   the running overview per second (screen runner on the example's 1280 x 800 overview; against a
//   bare `QPxlView` loading the same drawing): 28.7 ms against 5.9 ms (the runner also starts the
//   kernel model and builds the dialog; before 38.6 against 16.4 ms at another load); frame to
//   repaint p50 5.1-6.0 ms, p99 9.6-9.9 ms (goal 20 ms: met; before 8.2-8.9 / 9.8-20.4 ms); CPU
//   4.5-5.0% of a core at p50, 5.1-6.1% at most (goal 5%: met at p50, before 7.4-7.5% / 8.4-8.8%
//   in the same session) since a changed member repaints only the rectangle it was and is painted
//   in: the three pipes' flow steps (every 200 ms each) paint their strips, and a kernel frame
//   (every 200 ms) paints the bounds of what it changed (tanks, bars, digits, texts, dials: 1189 x
//   630 of the 1280 x 800); what is left is that frame paint: rectangles' fills 18%, the LED
//   matrices 12%, texts 7%; load 6-18 of 15 cores
// - 2027-01-01, no timed figure (the data cache now keeps one subscription per bound property of
//   an object, and still calls the object once per value): `BM_KernelFrameToRepaint` alone under
//   callgrind, core 9, collecting `Field::sendDataChanged` and what it calls, two runs each
//   alternating with the build before: the cache's own instructions per field delivery (the
//   delivery and the subscription copies it makes) 281.7 -> 263.4, since it copies only the
//   property, format and mark instead of the whole subscription; with all it calls (mostly the
//   drawings' Lua set scripts) 36.0-36.3 k before, 36.0-36.1 k after, equal within what the
//   scripts vary. Left: those scripts, as above
// - 2027-01-01, no timed figure (the delivery now keeps its place in the subscription list
//   through every change a call makes, nested rounds included, and touches no object a call
//   dropped or destroyed): `BM_KernelFrameToRepaint` alone under callgrind, collecting
//   `Cache::deliverValues` and what it calls, two runs each alternating with the build before
//   (the same benchmark binary, the library swapped): 600 field deliveries a run;
//   `Field::sendDataChanged`'s self instructions (the string copies it calls left out) 187.1 ->
//   193.6 per field delivery (the walk's link and the check after the call); with all it calls
//   36.35-36.43 k before, 36.30 k after, equal within what the scripts vary. Left: those
//   scripts, as above

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <time.h>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/resources/resourcepath.h"
#include "ksui_runner/screenrunner.h"

// The runtime's headers name members signals and slots: Qt's headers come after them.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/object/dbobject.h"
#include "kx/value/variable.h"
#include "kx/widget/qpxlview.h"

namespace {

namespace dc = kiv::dkmcommon;
using Clock = std::chrono::steady_clock;

const char kDrawing[] = "画面/总览.pxl";
const char kValueEntity[] = "temperature_value";
constexpr int kWaitMs = 5000;

double microsecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Spins the event loop until `done` answers true or the time is up; answers `done`.
bool spinUntil(const std::function<bool()>& done, int milliseconds = kWaitMs) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;  // bounds each wait for events
    wake.start(5);
    while (!done()) {
        if (clock.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

std::unique_ptr<kiv::runner::ScreenRunner> runner;
bool runnerStarted = false;

// The runner started once, with the example's command line.
kiv::runner::ScreenRunner* startedRunner() {
    if (runner) return runnerStarted ? runner.get() : nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string run = KIV_RUN_DIR;
    kiv::appendResourcePath(kiv::toWString(run + "/bundles"), L"bundles");
    static std::vector<std::string> arguments = {"ksui_runner",
                                                 "-kivlib",
                                                 run + "/share/kivlib",
                                                 "-pxllib",
                                                 run + "/share/pxllib",
                                                 "-pxlsys",
                                                 run + "/share/pxlsys",
                                                 "-t",
                                                 "qel",
                                                 "-a",
                                                 "1",
                                                 "-r",
                                                 std::string(KIV_SOURCE_DIR) + "/examples",
                                                 "-p",
                                                 "demo",
                                                 "-f",
                                                 kDrawing};
    static std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    runner = std::make_unique<kiv::runner::ScreenRunner>();
    runnerStarted = runner->start(static_cast<int>(arguments.size()), argv.data()) &&
                    QCoreApplication::instance() != nullptr;
    return runnerStarted ? runner.get() : nullptr;
}

void finishRunner() {
    if (!runner) return;
    runner->finish();
    runner.reset();
}

std::string entityText(QPxlView& view, const char* id) {
    kx::DbObject* entity = view.kxmodel().block().find(id);
    kx::Variable value;
    std::string text;
    if (entity == nullptr || entity->get("text", value) != kx::RES_SUCCESS || !value.get(text))
        return std::string();
    return text;
}

// Notes every finished paint of drawing views: its time and the text the watched entity showed.
class PaintWatcher : public QObject {
public:
    struct Paint {
        Clock::time_point at;
        std::string text;
    };

    PaintWatcher() { qApp->installEventFilter(this); }
    ~PaintWatcher() override { qApp->removeEventFilter(this); }

    const std::vector<Paint>& paints() const { return paints_; }
    QPxlView* lastView() const { return view_; }
    void clear() {
        paints_.clear();
        view_ = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (painting_ || event->type() != QEvent::Paint) return false;
        auto* view = qobject_cast<QPxlView*>(watched);
        if (view == nullptr) return false;
        const std::string text = entityText(*view, kValueEntity);
        // Paints here so that the time taken is that of the finished frame.
        painting_ = true;
        static_cast<QObject*>(view)->event(event);
        painting_ = false;
        paints_.push_back({Clock::now(), text});
        view_ = view;
        return true;
    }

private:
    std::vector<Paint> paints_;
    QPxlView* view_ = nullptr;
    bool painting_ = false;
};

void closeDialogLater() {
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
}

QSize viewSize(800, 600);  // the runner's view size, taken by the bare program once known

void BM_RunnerToFirstPaint(benchmark::State& state) {
    kiv::runner::ScreenRunner* screens = startedRunner();
    if (screens == nullptr) {
        state.SkipWithError("the runner did not start");
        return;
    }
    PaintWatcher watcher;
    for (auto _ : state) {
        watcher.clear();
        const Clock::time_point begin = Clock::now();
        Clock::time_point painted;
        bool seen = false;
        QTimer watchdog;
        watchdog.setInterval(1);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (watcher.paints().empty() || seen) return;
            seen = true;
            painted = watcher.paints().front().at;
            if (QPxlView* view = watcher.lastView()) viewSize = view->size();
            watchdog.stop();
            closeDialogLater();
        });
        QElapsedTimer limit;
        limit.start();
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (!seen && limit.elapsed() > kWaitMs) closeDialogLater();
        });
        watchdog.start();
        screens->showScreen();  // returns once the dialog is closed
        watchdog.stop();
        if (!seen) {
            state.SkipWithError("the screen painted no frame");
            return;
        }
        state.SetIterationTime(microsecondsBetween(begin, painted) / 1e6);
    }
}

void BM_BareViewToFirstPaint(benchmark::State& state) {
    if (startedRunner() == nullptr) {
        state.SkipWithError("the runtime did not start");
        return;
    }
    // The graphics library reads drawings by alias: "prj" is the example root the runner set.
    const std::wstring path = kiv::toWString(std::string(":prj/demo/") + kDrawing);
    PaintWatcher watcher;
    for (auto _ : state) {
        watcher.clear();
        const Clock::time_point begin = Clock::now();
        QPxlView view;
        view.setAntialias(true);
        view.resize(viewSize);
        if (!view.load(path, kx::Data::none(), false)) {
            state.SkipWithError("the drawing did not load");
            return;
        }
        view.show();
        if (!spinUntil([&] { return !watcher.paints().empty(); })) {
            state.SkipWithError("the view painted no frame");
            return;
        }
        state.SetIterationTime(microsecondsBetween(begin, watcher.paints().front().at) / 1e6);
    }
}

kiv::IComponent* partOf(kiv::IComponent* module, const std::string& name) {
    std::string path = name;
    kiv::IComponent* part = nullptr;
    kiv::ProcArgs args;
    args.push(&path);
    args.push(&part);
    if (module == nullptr || module->kpc("getComponentByPath", args.data()) != kiv::RESULT_OK)
        return nullptr;
    return part;
}

// Notes the time and the "temperature" value of each frame the model server announces, on
// whichever thread announces it.
class FrameClock : public kiv::BasicComponent {
public:
    struct Arrival {
        Clock::time_point at;
        double value = 0;
    };

    explicit FrameClock(kiv::IComponent* server)
        : meta_(new kiv::MetaObject(nullptr, "kiv.bench.FrameClock", "kiv.bench.IFrameClock",
                                    nullptr, false)),
          server_(server) {
        meta_->incRef();
        meta_->registerKpcCallBack("onFrame", event().mask(), &FrameClock::onFrame);
        meta_->addSignalSlot("onFrame", event());
        runtimeData().create(meta_, this, nullptr, false);
        connected_ = kiv::connectSignal(server, event(), this, "onFrame", false);
    }
    ~FrameClock() override {
        if (server_.get() != nullptr) kiv::disconnectSignal(server_.get(), event(), this, nullptr);
        runtimeData().release();
        meta_->decRef();
    }
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    bool isConnected() const { return connected_; }
    // The oldest arrival not yet taken.
    bool take(Arrival& out) {
        std::lock_guard<std::mutex> hold(mutex_);
        if (arrivals_.empty()) return false;
        out = arrivals_.front();
        arrivals_.pop_front();
        return true;
    }

private:
    static kiv::EventId event() {
        return kiv::EventId(dc::kFrameDataChangedSignal, dc::kFrameDataChangedKey);
    }
    static kiv::RESULT onFrame(kiv::IComponent* component, void** args) {
        const Clock::time_point at = Clock::now();
        auto* self = static_cast<FrameClock*>(component);
        if (kiv::ProcArgs::countOf(args) < 1 || args[1] == nullptr) return kiv::RESULT_NONE;
        auto* frame = dc::IFrame::cast(*static_cast<kiv::IComponent**>(args[1]));
        double value = 0;
        int status = 0;
        int tag = 0;
        if (frame != nullptr &&
            frame->getDouble("temperature", value, status, tag) == kiv::RESULT_OK) {
            std::lock_guard<std::mutex> hold(self->mutex_);
            self->arrivals_.push_back({at, value});
        }
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    kiv::ComponentWeakHandle server_;
    bool connected_ = false;
    std::mutex mutex_;
    std::deque<Arrival> arrivals_;
};

std::string shownAs(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank),
                     samples.end());
    return samples[rank];
}

// One frame's latency: the first paint after its arrival that shows its value. False when the
// frame changes nothing shown, or when a later frame overtook it.
bool frameToPaint(FrameClock& frames, PaintWatcher& watcher, double& microseconds,
                  std::string& error) {
    FrameClock::Arrival arrival;
    if (!spinUntil([&] { return frames.take(arrival); })) {
        error = "no kernel frame arrived";
        return false;
    }
    const std::string expected = shownAs(arrival.value);
    const auto& paints = watcher.paints();
    const auto shownBefore = std::find_if(paints.rbegin(), paints.rend(),
                                          [&](const auto& paint) { return paint.at < arrival.at; });
    if (shownBefore != paints.rend() && shownBefore->text == expected) return false;
    auto painted = paints.end();
    spinUntil(
        [&] {
            painted = std::find_if(paints.begin(), paints.end(), [&](const auto& paint) {
                return paint.at >= arrival.at && paint.text == expected;
            });
            return painted != paints.end();
        },
        1000);
    if (painted == paints.end()) return false;
    microseconds = microsecondsBetween(arrival.at, painted->at);
    return true;
}

void BM_KernelFrameToRepaint(benchmark::State& state) {
    kiv::runner::ScreenRunner* screens = startedRunner();
    if (screens == nullptr) {
        state.SkipWithError("the runner did not start");
        return;
    }
    PaintWatcher watcher;
    std::vector<double> latencies;
    bool measured = false;
    // Measures inside the modal dialog's event loop, once the dialog is up.
    QTimer dialogUp;
    dialogUp.setInterval(10);
    QObject::connect(&dialogUp, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == nullptr) return;
        dialogUp.stop();
        measured = true;
        std::unique_ptr<FrameClock> frames;
        if (spinUntil([&] { return partOf(screens->module(), "server") != nullptr; }))
            frames = std::make_unique<FrameClock>(partOf(screens->module(), "server"));
        if (!frames || !frames->isConnected()) {
            state.SkipWithError("the module has no model server");
        } else {
            for (auto _ : state) {
                double microseconds = 0;
                std::string error;
                int tries = 0;
                while (error.empty() && !frameToPaint(*frames, watcher, microseconds, error)) {
                    if (++tries > 50) error = "no frame was repainted";
                }
                if (!error.empty()) {
                    state.SkipWithError(error.c_str());
                    break;
                }
                latencies.push_back(microseconds);
                state.SetIterationTime(microseconds / 1e6);
            }
        }
        frames.reset();
        closeDialogLater();
    });
    dialogUp.start();
    screens->showScreen();
    dialogUp.stop();
    if (!measured) {
        state.SkipWithError("the screen did not show");
        return;
    }
    state.counters["p50_us"] = percentile(latencies, 0.50);
    state.counters["p99_us"] = percentile(latencies, 0.99);
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs the event loop as the runner's dialog does, with no polling of its own.
void runEventsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Each iteration is one second of the running screen; its time is the CPU the process used in it.
void BM_RunnerCpuPerSecond(benchmark::State& state) {
    kiv::runner::ScreenRunner* screens = startedRunner();
    if (screens == nullptr) {
        state.SkipWithError("the runner did not start");
        return;
    }
    std::vector<double> shares;
    bool measured = false;
    QTimer dialogUp;
    dialogUp.setInterval(10);
    QObject::connect(&dialogUp, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() == nullptr) return;
        dialogUp.stop();
        measured = true;
        // The first second settles the kernel and the first paints.
        runEventsFor(1000);
        for (auto _ : state) {
            const double before = processCpuSeconds();
            runEventsFor(1000);
            const double used = processCpuSeconds() - before;
            shares.push_back(used);
            state.SetIterationTime(used);
        }
        closeDialogLater();
    });
    dialogUp.start();
    screens->showScreen();
    dialogUp.stop();
    if (!measured) {
        state.SkipWithError("the screen did not show");
        return;
    }
    state.counters["core_percent_p50"] = percentile(shares, 0.50) * 100;
    state.counters["core_percent_max"] = percentile(shares, 1.0) * 100;
}

BENCHMARK(BM_RunnerToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareViewToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_KernelFrameToRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(40);
BENCHMARK(BM_RunnerCpuPerSecond)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The runner stops the runtime and the graphics library while Qt is still whole.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    finishRunner();
    return 0;
}
