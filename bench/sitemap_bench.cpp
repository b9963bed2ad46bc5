// The site-map main window loading a site-map record file: three bars of 50 items, 200 module
// definitions of which 10 are made in advance ("init_module", kept for the site map, so each
// load makes them again), against reading the same record file alone.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <string>

#include "guibundles.h"
#include "kiv.gui/navigation/isitemapmainwindow.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"

namespace {

constexpr int kBarItems = 50;
constexpr int kModules = 200;
constexpr int kMadeInAdvance = 10;

void fillSiteMap(kiv::data::Record& map) {
    map.setValueByName("name", std::string("bench"));
    for (const char* bar : {"top", "left", "right"}) {
        kiv::data::Record& define = map.push(bar);
        for (int i = 0; i < kBarItems; ++i) {
            const std::string id = std::string(bar) + std::to_string(i);
            kiv::data::Record& item = define.push(i % 10 == 9 ? "spliter" : "command");
            item.setValueByName("id", id);
            item.setValueByName("label", kiv::toWString(id));
        }
    }
    kiv::data::Record& modules = map.push("modules");
    kiv::data::Record& init = map.push("init_module");
    for (int i = 0; i < kModules; ++i) {
        const std::string id = "module" + std::to_string(i);
        kiv::data::Record& module = modules.push("module");
        module.setValueByName("id", id);
        module.setValueByName("module", std::wstring(L"kiv.guitest.SiteModuleA"));
        module.setValueByName("cached", std::string("sitemap"));
        if (i < kMadeInAdvance) init.push("item").setValueByName("id", id);
    }
}

// The record file, written once.
const std::wstring& siteMapFile() {
    static QTemporaryDir folder;
    static const std::wstring path = [] {
        const std::wstring file = folder.filePath(QStringLiteral("bench.sitemap")).toStdWString();
        kiv::data::Record map("sitemap");
        fillSiteMap(map);
        return map.writeToRecordFile(file) ? file : std::wstring();
    }();
    return path;
}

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
