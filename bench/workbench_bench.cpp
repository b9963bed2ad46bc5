// The desktop's full rebuild of 10 menus and 3 tool bars over 50 actions, offscreen, against
// building the same menus and tool bars directly with QMenuBar and QToolBar; and the time from
// the desktop's run to its main window shown.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kiv.workbench/desktopuiimpl.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/workbenchimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/resources/resourcepath.h"
#include "procedurecall.h"

// Last: Qt's keyword macros would reach the headers above.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

constexpr int kActions = 50;
constexpr int kMenus = 10;
constexpr int kToolBars = 3;

using kiv::workbench::DesktopUiImpl;
using kiv::workbench::IPerspective;
using kiv::workbench::WorkbenchImpl;

using kivbench::call;

// Settings written by the desktop's run and close stay out of the user's home.
void useTemporaryHome() {
    const auto home = std::filesystem::temp_directory_path() /
                      ("kiv-workbench-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("KIV_DATA_DIR", (home / "data").c_str(), 1);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static const struct Cleanup {
        std::filesystem::path path;
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } cleanup{home};
}

WorkbenchImpl* workbench() {
    static WorkbenchImpl* made = [] {
        useTemporaryHome();
        kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"bench bundles");
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
        auto* typed = dynamic_cast<WorkbenchImpl*>(
            kiv::createComponent(std::string("kiv.workbench.Workbench"), nullptr));
        if (typed == nullptr ||
            kiv::createComponent(std::string("kiv.gui.Application"), nullptr) == nullptr) {
            return static_cast<WorkbenchImpl*>(nullptr);
        }
        return typed;
    }();
    return made;
}

std::string actionId(int i) {
    return "a" + std::to_string(i);
}

// Runs the posted events, then the deletions they left behind.
void turnLoop() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A desktop with one perspective of 10 menus and 3 tool bars over 50 actions; released with it.
class BenchDesktop {
public:
    BenchDesktop() {
        WorkbenchImpl* bench = workbench();
        application_ = kiv::createComponent(std::string("kiv.workbenchtest.Application"), nullptr);
        if (application_ == nullptr) return;
        bench->installApplication(application_);
        desktop_ = dynamic_cast<DesktopUiImpl*>(
            kiv::createComponent(std::string("kiv.workbench.DesktopUi"), bench));
        if (desktop_ == nullptr) return;
        bench->installUi(desktop_);
        perspective_ = kiv::createComponent(std::string("kiv.workbench.Perspective"), nullptr);
        IPerspective* typed = IPerspective::cast(perspective_);
        if (typed == nullptr) return;
        typed->init("bench", L"透视", "", application_);
        fill(typed);
        ready_ = desktop_->addPerspective(perspective_) == kiv::RESULT_OK;
    }
    ~BenchDesktop() {
        WorkbenchImpl* bench = workbench();
        if (desktop_ != nullptr) {
            bench->uninstallUi();
            desktop_->release();
        }
        for (auto& action : actions_) action->destroy();
        if (perspective_ != nullptr) perspective_->release();
        if (application_ != nullptr) {
            bench->uninstallApplication(application_);
            application_->release();
        }
        kiv_runlater_run();
        turnLoop();
    }
    bool ready() const { return ready_; }
    DesktopUiImpl* desktop() const { return desktop_; }

private:
    void fill(IPerspective* perspective) {
        kiv::IComponent* resource = perspective->resource();
        kiv::IComponent* menu = nullptr;
        std::string main;
        call(resource, "createMenuDefine", {&main, &menu});
        std::vector<kiv::IComponent*> toolBars;
        for (int t = 0; t < kToolBars; ++t) {
            kiv::IComponent* toolBar = nullptr;
            std::string name = "t" + std::to_string(t);
            call(resource, "createToolBarDefine", {&name, &toolBar});
            toolBars.push_back(toolBar);
        }
        for (int m = 0; m < kMenus; ++m) {
            std::string path = "m" + std::to_string(m);
            std::wstring title = kiv::toWString(path);
            call(menu, "appendMenu", {&path, &title});
        }
        for (int i = 0; i < kActions; ++i) {
            std::string id = actionId(i);
            std::wstring label = kiv::toWString(id);
            std::string icon;
            std::string path = "m" + std::to_string(i % kMenus);
            actions_.push_back(std::make_unique<kiv::Action>());
            actions_.back()->create(id, label, nullptr, "");
            perspective->addAction(actions_.back().get(), nullptr);
            call(menu, "appendAction", {&path, &id});
            call(toolBars[i % kToolBars], "addActionItem", {&id, &label, &icon});
        }
    }

    kiv::IComponent* application_ = nullptr;
    kiv::IComponent* perspective_ = nullptr;
    DesktopUiImpl* desktop_ = nullptr;
    std::vector<std::unique_ptr<kiv::Action>> actions_;
    bool ready_ = false;
};

void BM_DesktopFullRebuild(benchmark::State& state) {
    if (workbench() == nullptr) return state.SkipWithError("kiv.workbench did not load");
    BenchDesktop bench;
    if (!bench.ready()) return state.SkipWithError("the desktop was not assembled");
    if (bench.desktop()->run() != kiv::RESULT_OK) return state.SkipWithError("run failed");
    turnLoop();
    if (!bench.desktop()->rebuild(true, true, true, false)) {
        return state.SkipWithError("no menu bar or tool bar was built");
    }
    for (auto _ : state) {
        bench.desktop()->rebuild(true, true, true, false);
        turnLoop();
    }
}
BENCHMARK(BM_DesktopFullRebuild)->Unit(benchmark::kMicrosecond);

void BM_QMenuBarAndToolBarsDirectly(benchmark::State& state) {
    if (workbench() == nullptr) return state.SkipWithError("kiv.workbench did not load");
    QMainWindow window;
    std::vector<QToolBar*> toolBars;
    for (int t = 0; t < kToolBars; ++t) {
        toolBars.push_back(new QToolBar(QString::number(t), &window));
        window.addToolBar(toolBars.back());
    }
    window.show();
    turnLoop();
    for (auto _ : state) {
        window.menuBar()->clear();
        for (QToolBar* toolBar : toolBars) toolBar->clear();
        std::vector<QMenu*> menus;
        for (int m = 0; m < kMenus; ++m) {
            menus.push_back(window.menuBar()->addMenu(QString::number(m)));
        }
        for (int i = 0; i < kActions; ++i) {
            const QString text = QString::fromStdString(actionId(i));
            menus[i % kMenus]->addAction(text);
            toolBars[i % kToolBars]->addAction(text);
        }
        turnLoop();
    }
}
BENCHMARK(BM_QMenuBarAndToolBarsDirectly)->Unit(benchmark::kMicrosecond);

// From the desktop's run to its main window shown with the first perspective built; a fresh
// desktop each round, made and released outside the timing.
void BM_DesktopRunToWindowShown(benchmark::State& state) {
    if (workbench() == nullptr) return state.SkipWithError("kiv.workbench did not load");
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchDesktop>();
        if (!bench->ready()) {
            state.ResumeTiming();
            return state.SkipWithError("the desktop was not assembled");
        }
        state.ResumeTiming();
        bench->desktop()->run();
        turnLoop();
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DesktopRunToWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace
