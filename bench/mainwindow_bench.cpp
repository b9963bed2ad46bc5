// The main window's rebuild of its menu bar and tool bars from 20 menu and 20 tool-bar defines of
// 200 actions each, after one action changed visibility (the run-later item delivered on the
// event loop), against building the same QMenus and QToolBars directly.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - rebuild of 20 menus and 20 tool bars of 200 actions after one visibility change (main window;
//   against the same `QMenu`s and `QToolBar`s built directly): 1.3x its time

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <memory>
#include <string>
#include <vector>

#include "guibundles.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "procedurecall.h"

namespace {

constexpr int kDefines = 20;
constexpr int kActions = 200;

using kivbench::call;

bool loaded() {
    static const bool ok = [] {
        kivbench::loadGuiBundles();
        return kiv::createComponent(std::string("kiv.gui.Application"), nullptr) != nullptr;
    }();
    return ok;
}

std::string actionId(int define, int i) {
    return "a" + std::to_string(define) + "_" + std::to_string(i);
}

// Runs the posted run-later wake-up, then the deletions it left behind.
void turnLoop() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_MainWindowRebuildAfterVisibilityChange(benchmark::State& state) {
    if (!loaded()) return state.SkipWithError("kiv.gui did not load");
    kiv::IComponent* window = kiv::createComponent(std::string("kiv.gui.MainWindow"), nullptr);
    kiv::IComponent* resource = window->getPlug("resource");
    std::vector<std::unique_ptr<kiv::Action>> actions;
    kiv::IComponent* menu = nullptr;
    std::string main;
    call(resource, "createMenuDefine", {&main, &menu});
    for (int d = 0; d < kDefines; ++d) {
        std::string path = "m" + std::to_string(d);
        std::wstring title = kiv::toWString(path);
        call(menu, "appendMenu", {&path, &title});
        kiv::IComponent* toolBar = nullptr;
        std::string name = "t" + std::to_string(d);
        call(resource, "createToolBarDefine", {&name, &toolBar});
        for (int i = 0; i < kActions; ++i) {
            std::string id = actionId(d, i);
            std::wstring label = kiv::toWString(id);
            std::string icon;
            actions.push_back(std::make_unique<kiv::Action>());
            actions.back()->create(id, label, nullptr, "");
            kiv::Action* handle = actions.back().get();
            call(window, "addAction", {&handle});
            call(menu, "appendAction", {&path, &id});
            call(toolBar, "addActionItem", {&id, &label, &icon});
        }
    }
    std::string all;
    call(window, "updateMenuBar", {});
    call(window, "updateToolBars", {&all});
    bool visible = true;
    for (auto _ : state) {
        visible = !visible;
        actions.front()->setVisible(visible);
        turnLoop();
    }
    for (auto& action : actions) action->destroy();
    window->release();
    turnLoop();
}
BENCHMARK(BM_MainWindowRebuildAfterVisibilityChange)->Unit(benchmark::kMillisecond);

void BM_QMenusAndToolBarsDirectly(benchmark::State& state) {
    if (!loaded()) return state.SkipWithError("kiv.gui did not load");
    QMainWindow window;
    std::vector<QToolBar*> toolBars;
    for (int d = 0; d < kDefines; ++d) {
        toolBars.push_back(new QToolBar(QString::number(d), &window));
        window.addToolBar(toolBars.back());
    }
    for (auto _ : state) {
        window.menuBar()->clear();
        for (int d = 0; d < kDefines; ++d) {
            QMenu* menu = window.menuBar()->addMenu(QString::number(d));
            toolBars[d]->clear();
            for (int i = 0; i < kActions; ++i) {
                const QString text = QString::fromStdString(actionId(d, i));
                menu->addAction(text);
                toolBars[d]->addAction(text);
            }
        }
        turnLoop();
    }
}
BENCHMARK(BM_QMenusAndToolBarsDirectly)->Unit(benchmark::kMillisecond);

}  // namespace
