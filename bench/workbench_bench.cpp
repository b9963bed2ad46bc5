// The desktop's full rebuild of 10 menus and 3 tool bars over 50 actions, offscreen, against
// building the same menus and tool bars directly with QMenuBar and QToolBar; the time from
// the desktop's run to its main window shown; and the application designer's run to its desktop
// shown with its menus and tool bar, against the same QMenus and QToolBar built directly (goal:
// within 2x).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - full desktop rebuild (50 actions, 10 menus, 3 tool bars) / `run` to the window shown (workbench
//   desktop; against `QMenuBar` and `QToolBar`s built directly): 2.2x its time / 2.5 ms

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kiv.workbench/desktopuiimpl.h"
#include "kiv.workbench/iapplication.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/workbenchimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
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

// The application designer in the workbench with its three locations set (no option dialog).
kiv::IComponent* designerApplication(WorkbenchImpl* bench) {
    kiv::data::Record option;
    const auto home = std::filesystem::temp_directory_path() /
                      ("kiv-workbench-bench-" + std::to_string(getpid()));
    for (const char* key : {"ksln", "kprj", "cprj"}) {
        const auto folder = home / key;
        std::filesystem::create_directories(folder);
        option.setValueByName(key, kiv::toWString(folder.string()));
    }
    kiv::writeConfig("kiv.designer.option", option);
    return kiv::createComponent(std::string("kiv.designer.DesignerApplication"), bench);
}

// From the desktop's run to its main window shown with the designer's perspective, menus and
// project tool bar; the application and desktop are made and released outside the timing.
void BM_DesignerRunToDesktopShown(benchmark::State& state) {
    WorkbenchImpl* bench = workbench();
    if (bench == nullptr) return state.SkipWithError("kiv.workbench did not load");
    for (auto _ : state) {
        state.PauseTiming();
        kiv::IComponent* application = designerApplication(bench);
        auto* desktop = dynamic_cast<DesktopUiImpl*>(
            kiv::createComponent(std::string("kiv.workbench.DesktopUi"), bench));
        if (application == nullptr || desktop == nullptr) {
            state.ResumeTiming();
            return state.SkipWithError("kiv.designer or the desktop did not load");
        }
        bench->installApplication(application);
        bench->installUi(desktop);
        state.ResumeTiming();
        // The workbench's assembly: views and editors registered, menus, tool bar and
        // perspective handed to the desktop, then the window shown.
        auto* designer = kiv::workbench::IApplication::cast(application);
        designer->createViews(bench->sharedRegistry());
        designer->createActions(bench->sharedRegistry(), desktop);
        desktop->run();
        turnLoop();
        state.PauseTiming();
        bench->uninstallUi();
        desktop->release();
        bench->uninstallApplication(application);
        application->release();
        kiv_runlater_run();
        turnLoop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DesignerRunToDesktopShown)->Unit(benchmark::kMillisecond);

// The designer's menus (file with its two sub-menus, solution, debug, help) and project tool bar
// built directly on a shown main window.
void BM_DesignerMenusDirectly(benchmark::State& state) {
    if (workbench() == nullptr) return state.SkipWithError("kiv.workbench did not load");
    for (auto _ : state) {
        QMainWindow window;
        QMenu* file = window.menuBar()->addMenu(QStringLiteral("文件"));
        QMenu* created = file->addMenu(QStringLiteral("新建"));
        for (int i = 0; i < 3; ++i) created->addAction(QString::number(i));
        file->addSeparator();
        QMenu* opened = file->addMenu(QStringLiteral("打开文件"));
        for (int i = 0; i < 3; ++i) opened->addAction(QString::number(i));
        for (int i = 0; i < 8; ++i) {
            if (i % 2 == 0) file->addSeparator();
            file->addAction(QString::number(i));
        }
        window.menuBar()->addMenu(QStringLiteral("解决方案"))->addAction(QStringLiteral("s"));
        QMenu* debug = window.menuBar()->addMenu(QStringLiteral("调试"));
        for (int i = 0; i < 5; ++i) debug->addAction(QString::number(i));
        QMenu* help = window.menuBar()->addMenu(QStringLiteral("帮助"));
        for (int i = 0; i < 2; ++i) help->addAction(QString::number(i));
        QToolBar* toolBar = window.addToolBar(QStringLiteral("project"));
        toolBar->addAction(QStringLiteral("open"));
        toolBar->addSeparator();
        toolBar->addAction(QStringLiteral("save"));
        toolBar->addAction(QStringLiteral("saveall"));
        toolBar->setMovable(true);
        window.show();
        turnLoop();
    }
}
BENCHMARK(BM_DesignerMenusDirectly)->Unit(benchmark::kMillisecond);

}  // namespace
