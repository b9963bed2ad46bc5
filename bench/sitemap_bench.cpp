// The site-map main window loading a site-map record file: three bars of 50 items, 200 module
// definitions of which 10 are made in advance ("init_module", kept for the site map, so each
// load makes them again), against reading the same record file alone.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - a site-map window loading its file (3 bars of 50 items, 200 modules, 10 made in advance)
//   (site-map main window; against reading the same record file alone): 6.7 ms (18x its time)

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "guibundles.h"
#include "kiv.gui/navigation/isitemapmainwindow.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"
#include "sitemaprecord.h"

namespace {

using kivbench::siteMapFile;

void BM_SiteMapWindowLoadsTheFile(benchmark::State& state) {
    if (!kivbench::guiReady()) return state.SkipWithError("kiv.gui did not load");
    if (siteMapFile().empty()) return state.SkipWithError("no site-map file");
    kiv::IComponent* component =
        kiv::createComponent(std::string("kiv.gui.SiteMapMainWindow"), nullptr);
    auto* window = kiv::gui::ISiteMapMainWindow::cast(component);
    if (window == nullptr) return state.SkipWithError("no site-map window");
    for (auto _ : state) {
        kiv::data::Record map;
        map.loadFromRecordFile(siteMapFile());
        if (window->setSiteMap(map) != kiv::RESULT_OK) {
            state.SkipWithError("load refused");
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    component->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SiteMapWindowLoadsTheFile)->Unit(benchmark::kMillisecond);

void BM_RecordFileAlone(benchmark::State& state) {
    if (siteMapFile().empty()) return state.SkipWithError("no site-map file");
    for (auto _ : state) {
        kiv::data::Record map;
        benchmark::DoNotOptimize(map.loadFromRecordFile(siteMapFile()));
    }
}
BENCHMARK(BM_RecordFileAlone)->Unit(benchmark::kMillisecond);

}  // namespace
