// Qt events of a plain widget re-sent as framework signals: mouse moves and paints (a grab of
// the widget) per second with 0, 1 and 10 listeners, against a bare QWidget that handles the
// same events itself.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "guibundles.h"
#include "kiv.gui/signals.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"

namespace {

// The slot name of a catalogue signal on the test bundle's spy.
std::string spySlot(const kiv::gui::SignalDef& signal) {
    for (std::size_t i = 0; i < kiv::gui::kSignalCount; ++i) {
        // Compares text, and both id and key must match. The position found becomes the slot
        // number, so the entry at index 4 gives "heard4".
        if (std::string(kiv::gui::kSignalCatalogue[i].id) == signal.id &&
            std::string(kiv::gui::kSignalCatalogue[i].key) == signal.key) {
            return "heard" + std::to_string(i);
        }
    }
    // A signal outside the catalogue yields an empty slot name.
    return std::string();
}

struct Gui {
    Gui() {
        kivbench::loadGuiBundles();
        // The bundles must be loaded first, since they supply this class; a null result is what
        // the benchmarks test before they run.
        application = kiv::createComponent(std::string("kiv.gui.Application"), nullptr);
    }
    kiv::IComponent* application = nullptr;
};

Gui& gui() {
    // Made on the first call and shared by all benchmarks here; it is never deleted, so no
    // destructor runs for it at exit.
    static Gui* made = new Gui();
    return *made;
}

// A widget component with `listeners` spies on one of its signals.
struct Listened {
    Listened(int listeners, const kiv::gui::SignalDef& signal) {
        widget = kiv::createComponent(std::string("kiv.gui.Widget"), nullptr);
        // Leaves the spies empty and the widget null, a state the destructor handles.
        if (widget == nullptr) return;
        const std::string slot = spySlot(signal);
        for (int i = 0; i < listeners; ++i) {
            kiv::IComponent* spy = kiv::createComponent(std::string("kiv.guitest.Spy"), nullptr);
            kiv::connectSignal(widget, kiv::EventId(signal.id, signal.key), spy, slot.c_str(),
                               false);
            spies.push_back(spy);
        }
    }
    ~Listened() {
        // Spies go before the widget they listen to.
        for (kiv::IComponent* spy : spies) spy->release();
        if (widget != nullptr) widget->release();
        // The Qt widget goes now, before the application at exit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* qt() const {
        // The component hands out its Qt widget's address as an integer. The pointer is borrowed
        // and must not outlive this object.
        return reinterpret_cast<QWidget*>(static_cast<uintptr_t>(widget->owner()));
    }
    void clearSpies() {
        // A call without arguments still passes an array, holding just the count 0.
        void* none[] = {kiv::ProcArgs::countSlot(0)};
        for (kiv::IComponent* spy : spies) spy->kpc("clear", none);
    }

    kiv::IComponent* widget = nullptr;
    std::vector<kiv::IComponent*> spies;
};

// The baseline: its handlers do nothing but count, so the measured time is nearly all Qt's own
// delivery or painting.
class BareWidget : public QWidget {
public:
    int moves = 0;
    int paints = 0;

protected:
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void paintEvent(QPaintEvent*) override { ++paints; }
};

void BM_MouseMoveForwarded(benchmark::State& state) {
    if (gui().application == nullptr) return state.SkipWithError("kiv.gui did not load");
    Listened listened(static_cast<int>(state.range(0)), kiv::gui::kMouseMoveSignal);
    QWidget* widget = listened.qt();
    // Without tracking, Qt drops a move that has no button pressed before it reaches the widget,
    // and this event has none.
    widget->setMouseTracking(true);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    int64_t sent = 0;
    for (auto _ : state) {
        // sendEvent delivers at once and doesn't take ownership, so one event on the stack serves
        // every round.
        QCoreApplication::sendEvent(widget, &move);
        // Clears the spies after moves 4,096, 8,192 and so on, with the clock stopped so that the
        // clearing isn't measured.
        if (++sent % 4096 == 0) {
            state.PauseTiming();
            listened.clearSpies();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(sent);
}
// The argument is the listener count read through state.range(0); 0 shows the cost of forwarding
// with nobody connected.
BENCHMARK(BM_MouseMoveForwarded)->Arg(0)->Arg(1)->Arg(10);

void BM_MouseMoveBare(benchmark::State& state) {
    // The bare case also goes through gui() first, so both cases run with the same bundles loaded.
    if (gui().application == nullptr) return state.SkipWithError("kiv.gui did not load");
    BareWidget widget;
    widget.setMouseTracking(true);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    for (auto _ : state) QCoreApplication::sendEvent(&widget, &move);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MouseMoveBare);

void BM_PaintForwarded(benchmark::State& state) {
    if (gui().application == nullptr) return state.SkipWithError("kiv.gui did not load");
    Listened listened(static_cast<int>(state.range(0)), kiv::gui::kPaintEventSignal);
    QWidget* widget = listened.qt();
    // Same size as in the bare case, so both grabs render equally many pixels.
    widget->resize(64, 64);
    int64_t painted = 0;
    for (auto _ : state) {
        // grab() paints synchronously into a new pixmap, so the widget needn't be shown; the
        // pixmap's cost is part of both paint benchmarks.
        benchmark::DoNotOptimize(widget->grab());
        if (++painted % 1024 == 0) {
            state.PauseTiming();
            listened.clearSpies();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(painted);
}
BENCHMARK(BM_PaintForwarded)->Arg(0)->Arg(1)->Arg(10);

void BM_PaintBare(benchmark::State& state) {
    if (gui().application == nullptr) return state.SkipWithError("kiv.gui did not load");
    BareWidget widget;
    widget.resize(64, 64);
    for (auto _ : state) benchmark::DoNotOptimize(widget.grab());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintBare);

}  // namespace
