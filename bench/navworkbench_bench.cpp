// The navigation workbench's run up to its window shown, with the 200-module site map of the
// site-map benchmark as its site-map file, against the GUI bundle's site-map window given the
// same file and shown directly. Each iteration is timed from its start to the first turn of the
// event loop after the showing, which then ends; what follows (the run's saving of the window
// state) and the hiding of the window are not timed.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 2026-12-30, after the window settings store skips a save of the bytes a key already holds
//   (two cores pinned, load 25-43, repetitions 3, seven rounds of the old and the new GUI bundle
//   alternated, medians in ms run / direct): before 12.2/8.41, 5.79/5.56, 5.48/3.89, 6.02/4.36,
//   6.60/10.1, 7.29/3.60, 10.2/3.77 (0.65-2.71x, median 1.41x, goal met in two); after
//   4.45/4.92, 5.56/5.00, 4.32/4.87, 3.93/4.45, 5.93/4.06, 7.07/6.01, 3.96/4.26 (0.88-1.46x,
//   median 0.93x; goal 1.1x: met in four of seven). The run's CPU time an iteration, which takes
//   in the untimed save, fell from 10.1-13.1 ms to 5.9-10.8 ms. The run's saves now write the
//   settings file on the first iterations only (strace: 3 renames in a process of 14 runs,
//   against two a run before), as the geometry and the state stay the same. What is left: the
//   load's noise, and a save that changes both values still writes the file twice, as the
//   workbench saves them through two calls
// - 2026-12-30 (release build, one core pinned, load 12-25): `run` 0.92-1.43x the direct showing
//   over twenty runs of three to five repetitions (3.2-7.8 ms against 3.0-7.6 ms); goal 1.1x: met
//   in seven. Clock marks in a throw-away build split the medians of one run (ms, run /
//   direct): file load 0.86 / 0.87, site-map application 4.65 / 4.34, showing 0.96 / 0.96, the
//   event loop's first turn 0.03 / 0.03; the run's own steps (resource path, log line, run-later
//   item) 0.05 in all. Callgrind counts fewer instructions in the run's timed part than in the
//   direct one (26.6M against 34.9M an iteration, the direct window paints more in its loop).
//   What is left is the site-map application running slower inside the run, and the likeliest
//   cause is the run's untimed end: the window's geometry and its state are saved through two
//   settings-file writes, each a lock file, a temporary file, `fdatasync` and a rename (5-10 ms
//   of blocking), so the next iteration starts on a core another process had meanwhile. With the
//   saving switched off in that throw-away build the run took 0.68-1.06x the direct showing
//   (1.11-1.32x with it, alternated). A cure lies in the window's settings writes (one write for
//   both values, or none for unchanged ones), not in the workbench
// - `run` up to the window shown with that site map as its file (timed to the event loop's first
//   turn) ("kiv.bworkbench.NavWorkbench"; against the site-map window given the same file and shown
//   directly): 44 ms against 33 ms (1.3x; goal 1.1x: missed; under perf nearly all of the run is
//   the same file load and site-map application as the direct showing, its own relays and log line
//   about 4% of it, yet both take longer inside the run: not explained yet; medians of 5 in
//   separate processes, sanitizer build at -O0, load 12 of 15 cores)

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <string>

#include "guibundles.h"
#include "kiv.gui/navigation/isitemapmainwindow.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "procedurecall.h"
#include "sitemaprecord.h"

namespace {

using kivbench::siteMapFile;

// The workbench's bundle and a settings folder of its own, once, before Qt reads any setting.
bool navigationReady() {
    static const bool ok = [] {
        const std::string folder = kivbench::siteMapFolder().path().toStdString();
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        if (!kivbench::guiReady() || siteMapFile().empty()) return false;
        kiv::appendResourceAlias(L"navbench", kiv::toWString(folder));
        kiv_bundle_get("kiv.guitest");
        return kiv_bundle_get("kiv.bworkbench") != nullptr;
    }();
    return ok;
}

using Clock = std::chrono::steady_clock;

// Notes when the event loop first turns and ends it.
void endLoopAtOnce(Clock::time_point& turned) {
    QTimer::singleShot(0, QCoreApplication::instance(), [&turned] {
        turned = Clock::now();
        QCoreApplication::quit();
    });
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void hide(kiv::gui::ISiteMapMainWindow& window) {
    window.setVisible(false);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_NavWorkbenchRunShowsTheWindow(benchmark::State& state) {
    if (!navigationReady()) return state.SkipWithError("the bundles did not load");
    kiv::IComponent* workbench =
        kiv::createComponent(std::string("kiv.bworkbench.NavWorkbench"), nullptr);
    if (workbench == nullptr) return state.SkipWithError("no navigation workbench");
    auto* window = kiv::gui::ISiteMapMainWindow::cast(workbench->getPlug("SiteMapMainWindow"));
    std::wstring url = L":navbench/bench.sitemap";
    if (window == nullptr || kivbench::call(workbench, "setSiteMapURL", {&url}) != kiv::RESULT_OK) {
        workbench->release();
        return state.SkipWithError("no site-map window");
    }
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Clock::time_point shown = start;
        endLoopAtOnce(shown);
        if (kivbench::call(workbench, "run", {}) != kiv::RESULT_OK) {
            state.SkipWithError("run failed");
            break;
        }
        state.SetIterationTime(secondsBetween(start, shown));
        hide(*window);
    }
    workbench->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_NavWorkbenchRunShowsTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SiteMapWindowShownDirectly(benchmark::State& state) {
    if (!navigationReady()) return state.SkipWithError("the bundles did not load");
    kiv::IComponent* component =
        kiv::createComponent(std::string("kiv.gui.SiteMapMainWindow"), nullptr);
    auto* window = kiv::gui::ISiteMapMainWindow::cast(component);
    kiv::IComponent* application =
        kiv::createComponent(std::string("kiv.gui.Application"), nullptr);
    if (window == nullptr || application == nullptr) {
        return state.SkipWithError("no site-map window");
    }
    // Placed as the workbench's first showing places its window when nothing was saved.
    window->setGeometry(30, 50, 1024, 768);
    window->showMaximized();
    hide(*window);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Clock::time_point shown = start;
        endLoopAtOnce(shown);
        kiv::data::Record map;
        map.loadFromRecordFile(siteMapFile());
        if (window->setSiteMap(map) != kiv::RESULT_OK || window->show() != kiv::RESULT_OK) {
            state.SkipWithError("not shown");
            break;
        }
        kivbench::call(application, "exec", {});
        state.SetIterationTime(secondsBetween(start, shown));
        hide(*window);
    }
    component->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SiteMapWindowShownDirectly)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
