// The form designer's layer:
// - a module scene of 2,000 labels built through the UI view's "addNode" (the layer's nodes,
//   records and placement), against creating the same components with their widgets and
//   setting the same property alone, as the view did before it had a layer (goal: within 1.3x);
// - name generation for 2,000 "Button" creations against std::set<std::string> inserts
//   (goal: within 2x).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "guibundles.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace {

constexpr int kWidgets = 2000;

void fillGeometry(kiv::data::Record& geometry, int i) {
    geometry.setValueByName("_left", (i % 40) * 30);
    geometry.setValueByName("_top", (i / 40) * 20);
    geometry.setValueByName("_width", 28);
    geometry.setValueByName("_height", 18);
}

// The events a scene left posted, untimed, as an event loop sends them between scenes: left
// queued, each delete scans the whole queue. Outside a loop the plain call re-posts the
// released widgets' deferred deletes, so they are sent by their type.
void deleteReleasedWidgets(benchmark::State& state) {
    state.PauseTiming();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
}

kiv::IComponent* runModeView() {
    kiv::IComponent* view = kiv::createComponent(std::string("kiv.gui.UiView"), nullptr);
    kiv::data::Record mode;
    mode.setValueByName("_mode", 0);
    view->setProperty("Mode", mode, kiv::Order::nil());
    return view;
}

void BM_SceneThroughAddNode(benchmark::State& state) {
    if (!kivbench::guiReady()) {
        state.SkipWithError("kiv.gui not loaded");
        return;
    }
    std::vector<std::string> paths;
    for (int i = 0; i < kWidgets; ++i) paths.push_back("scene.w" + std::to_string(i));
    std::string classId = "kiv.gui.Label";
    for (auto _ : state) {
        kiv::IComponent* view = runModeView();
        for (int i = 0; i < kWidgets; ++i) {
            kiv::data::Record properties;
            fillGeometry(properties.push("Geometry"), i);
            int index = -1;
            kiv::IComponent* node = nullptr;
            kiv::ProcArgs args;
            args.push(&paths[i]);
            args.push(&classId);
            args.push(&properties);
            args.push(&index);
            args.push(&node);
            benchmark::DoNotOptimize(view->kpc("addNode", args.data()));
        }
        view->release();
        deleteReleasedWidgets(state);
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_SceneThroughAddNode)->Unit(benchmark::kMillisecond);

void BM_SceneByCreateAndSetProperty(benchmark::State& state) {
    if (!kivbench::guiReady()) {
        state.SkipWithError("kiv.gui not loaded");
        return;
    }
    for (auto _ : state) {
        kiv::IComponent* view = runModeView();
        std::vector<kiv::IComponent*> made;
        for (int i = 0; i < kWidgets; ++i) {
            kiv::IComponent* label = kiv::createComponent(std::string("kiv.gui.Label"), view);
            kiv::gui::IWidget::cast(label)->create(view);
            kiv::data::Record geometry;
            fillGeometry(geometry, i);
            label->setProperty("Geometry", geometry, kiv::Order());
            made.push_back(label);
        }
        for (auto it = made.rbegin(); it != made.rend(); ++it) (*it)->release();
        view->release();
        deleteReleasedWidgets(state);
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_SceneByCreateAndSetProperty)->Unit(benchmark::kMillisecond);

void BM_NameGeneration(benchmark::State& state) {
    if (!kivbench::guiReady()) {
        state.SkipWithError("kiv.gui not loaded");
        return;
    }
    for (auto _ : state) {
        QWidget surface;
        kiv::gui::ui::DesignLayer layer(&surface, nullptr);
        for (int i = 0; i < kWidgets; ++i) layer.holdName(layer.generatedName("Button"));
        benchmark::DoNotOptimize(layer.nameInUse("Button2000"));
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_NameGeneration)->Unit(benchmark::kMicrosecond);

void BM_NameSetInserts(benchmark::State& state) {
    for (auto _ : state) {
        std::set<std::string> names;
        for (int i = 0; i < kWidgets; ++i) names.insert("Button" + std::to_string(i + 1));
        benchmark::DoNotOptimize(names.count("Button2000"));
    }
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_NameSetInserts)->Unit(benchmark::kMicrosecond);

}  // namespace
