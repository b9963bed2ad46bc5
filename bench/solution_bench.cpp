// The solution manager: opening a solution of 20 projects of 5,000 nodes each (load, sort, copy
// and show into a recording record view) against loading the same solution file and sorting the
// same (type, name) keys with std::stable_sort; and one node command (a folder made in the first
// project: the new node placed in order in the solution tree and handed to the view alone, which
// renumbers the nodes after it), into the recording view and into the solution explorer's
// record view.
//
// Last measured (release build with the test bundles, pinned to one core, median of three;
// shared machine at load 8-17, so rough):
// - open a solution of 20 projects of 5,000 nodes (load, sort, copy, show into a recording record
//   view; against loading the same file and `std::stable_sort` of the same (type, name) keys):
//   361 / 515 ms against 15.2 / 16.6 ms, 24x-31x (goal 1.2x: missed; 483 / 426 ms against
//   12.4 / 12.6 ms the round before). Profile of the open: the recording view (a test double)
//   42% (its copy of the 100,000-node tree 25%, a store node for each 17%), the test projects
//   building their trees 31%, the manager's own work 26% (each project's tree copied into the
//   solution tree 15%, the copy's property maps copied node by node, and sorted 11%). The
//   heap merging the close's small blocks no longer shows. The doubles' work alone is some 20
//   times the reference, which builds no tree at all; of the manager's own, the copy is the
//   record copy itself and the sort reads each node's two keys once.
// - one node command: 26 / 29 us (goal 20 ms: met); it was 412 ms CPU (931 ms wall)
//   when every command copied the project's tree again, checked the order of all 100,000 nodes
//   and gave the whole tree to the view.
// - one node command into the record view ("kiv.grid3.RecordView", which takes the node alone,
//   builds the later siblings again under their new index paths with their fold state and lays
//   its rows out again): 26 / 44 us (goal 20 ms: met); 18.9 / 21.5 / 20.8 ms when the
//   same view was given the whole tree again instead (run alternately on one core).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>

#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"

namespace {

namespace fs = std::filesystem;

constexpr int kProjects = 20;

struct Fixture {
    Fixture() {
        static int argc = 1;
        static char name[] = "solution_bench";
        static char* argv[] = {name, nullptr};
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(kiv::toWString(run), L"bundles");
        const std::string test = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(kiv::toWString(test), L"test bundles");
        kiv::data::Record classes;
        classes.setValueByName("projectClass", std::string("kiv.designertest.Project"));
        classes.setValueByName("workbenchClass", std::string("kiv.designertest.Workbench"));
        classes.setValueByName("dialogClass", std::string("kiv.designertest.DialogUtil"));
        kiv::writeConfig("kiv.designer.ProjectManager", classes);
        folder = fs::temp_directory_path() / ("solution_bench" + std::to_string(::getpid()));
        fs::remove_all(folder);
        manager = kiv::createComponent(std::string("kiv.designer.ProjectManager"), nullptr);
        view = kiv::createComponent(std::string("kiv.designertest.RecordView"), nullptr);
        manager->installPlugToSlot("RecordView", view);
        std::wstring f = kiv::toWString(folder.string());
        std::wstring n = L"bench";
        std::wstring message;
        kiv::callProcedure(manager, "newSolution", f, n, message);
        for (int i = kProjects - 1; i >= 0; --i) {
            std::wstring project = L"big" + std::to_wstring(i);
            kiv::callProcedure(manager, "newProject", project, message);
        }
        kiv::callProcedure(manager, "closeSolution");
        solution = kiv::toWString((folder / "bench.ksln").string());
    }

    fs::path folder;
    std::wstring solution;
    kiv::IComponent* manager = nullptr;
    kiv::IComponent* view = nullptr;
};

Fixture& fixture() {
    static Fixture* made = new Fixture;
    return *made;
}

void BM_OpenSolution(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        std::wstring path = f.solution;
        std::wstring message;
        kiv::callProcedure(f.manager, "openSolution", path, message);
        state.PauseTiming();
        kiv::callProcedure(f.manager, "closeSolution");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSolution)->Unit(benchmark::kMillisecond);

// The same solution file loaded and the (type, name) keys of as many nodes sorted per folder.
void BM_LoadAndStableSort(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<std::pair<int, std::u16string>> keys;
    for (int d = 0; d < 50; ++d) {
        for (int i = 0; i < 99; ++i) {
            keys.emplace_back(1, kiv::unicodeToUtf16(L"f" + std::to_wstring(i)));
        }
        keys.emplace_back(0, kiv::unicodeToUtf16(L"d" + std::to_wstring(d)));
    }
    for (auto _ : state) {
        kiv::data::Record record;
        record.loadFromRecordFile(f.solution);
        for (int p = 0; p < kProjects; ++p) {
            std::vector<std::pair<int, std::u16string>> copy = keys;
            std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) {
                if ((a.first == 0) != (b.first == 0)) return a.first == 0;
                return a.second < b.second;
            });
            benchmark::DoNotOptimize(copy.data());
        }
    }
}
BENCHMARK(BM_LoadAndStableSort)->Unit(benchmark::kMillisecond);

// The manager's "create folder" action, aimed at the first project's root.
kiv::IComponent* createFolderAction(Fixture& f) {
    std::string id = "atelix.project.createfolder";
    kiv::IComponent* action = nullptr;
    kiv::callProcedure(f.manager, "getAction", id, action);
    kiv::data::Record record;
    record.setValueByName("oid", std::string("0.0"));
    kiv::callProcedure(action, "setRecord", record);
    return action;
}

// One node command on an open solution: a folder made in the first project.
void BM_NodeCommand(benchmark::State& state) {
    Fixture& f = fixture();
    std::wstring path = f.solution;
    std::wstring message;
    kiv::callProcedure(f.manager, "openSolution", path, message);
    kiv::IComponent* action = createFolderAction(f);
    for (auto _ : state) kiv::callProcedure(action, "runAction");
    kiv::callProcedure(f.manager, "closeSolution");
}
BENCHMARK(BM_NodeCommand)->Unit(benchmark::kMillisecond);

// Run-later work goes through the queue as the GUI's event loop would serve it.
void wakeNobody() {}

// The same command with the solution explorer's record view ("kiv.grid3.RecordView") plugged
// instead of the recording one: the view takes the node and lays its rows out again.
void BM_NodeCommandRecordView(benchmark::State& state) {
    Fixture& f = fixture();
    kiv_runlater_set_callback(&wakeNobody);
    kiv::IComponent* grid = kiv::createComponent(std::string("kiv.grid3.RecordView"), nullptr);
    f.manager->uninstallPlugFromSlot("RecordView", f.view);
    f.manager->installPlugToSlot("RecordView", grid);
    std::wstring path = f.solution;
    std::wstring message;
    kiv::callProcedure(f.manager, "openSolution", path, message);
    kiv_runlater_run();
    kiv::IComponent* action = createFolderAction(f);
    for (auto _ : state) {
        kiv::callProcedure(action, "runAction");
        kiv_runlater_run();
    }
    kiv::callProcedure(f.manager, "closeSolution");
    f.manager->uninstallPlugFromSlot("RecordView", grid);
    f.manager->installPlugToSlot("RecordView", f.view);
    grid->release();
}
BENCHMARK(BM_NodeCommandRecordView)->Unit(benchmark::kMillisecond);

}  // namespace
