// The solution manager: opening a solution of 20 projects of 5,000 nodes (the projects' trees
// loaded and sorted, and shown in a recording view below the solution node) against building
// the same trees and `std::stable_sort` of their (type, name) keys (goal: within 1.2x); and one
// node command (a new folder: the new node found in the project's tree and handed to the view
// alone) against 20 ms. The projects and the view are the doubles of the designer's test bundle.
//
// Last measured 2026-12-31 (release build with the test bundles, pinned to one core, median of
// three, alternating with the build before the change; shared machine at load 9-17):
// - open: 210-234 ms against 137-181 ms for the reference (1.23-1.58x in the three rounds;
//   goal 1.2x: missed); before, 286-349 ms against 130-220 ms (1.37-2.68x). Callgrind: 1,271 M
//   instructions an open (1,602 M before) against 627 M a reference run.
//   The manager no longer copies each project's tree into the solution tree: it keeps an
//   outline (the solution node and one node per project) and hands the view a tree whose
//   project nodes are the projects' own roots, moved in for the call and given back; node
//   types, urls and the nodes a command made are read in the projects' trees. The project
//   double sorts the tree it builds, as the application project sorts what it loads.
//   Profile of the open: the project doubles 59% (their fields 31%, the sort 9%), the
//   recording view 40% (its copy of the tree 26%, a store node for each 14%), the manager
//   under 1%.
//   What is left: two trees made an open, the project's and the view's copy (a view keeps a
//   copy of what it is shown), against one built by the reference; the doubles' tree with its
//   five fields and its sort (756 M) is more than the whole reference and the view's copy
//   (330 M) half of it again, so 1.2x is out of reach while the view copies what it shows.
// - one node command: 16-18 us (goal 20 ms: met).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"

namespace {

constexpr int kProjects = 20;

struct Solution {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("solution_bench" + std::to_string(::getpid()));
    std::wstring file;
    kiv::IComponent* manager = nullptr;
    kiv::IComponent* view = nullptr;

    Solution() {
        kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"bench bundles");
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
        kiv::data::Record classes;
        classes.setValueByName("projectClass", std::string("kiv.designertest.Project"));
        classes.setValueByName("workbenchClass", std::string("kiv.designertest.Workbench"));
        classes.setValueByName("dialogClass", std::string("kiv.designertest.DialogUtil"));
        kiv::writeConfig("kiv.designer.ProjectManager", classes);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        manager = kiv::createComponent(std::string("kiv.designer.ProjectManager"), nullptr);
        view = kiv::createComponent(std::string("kiv.designertest.RecordView"), nullptr);
        if (manager == nullptr || view == nullptr) return;
        manager->installPlugToSlot("RecordView", view);
        std::wstring where = folder.wstring();
        std::wstring name = L"bench";
        std::wstring message;
        kiv::callProcedure(manager, "newSolution", where, name, message);
        for (int i = 0; i < kProjects; ++i) {
            std::wstring project = L"big" + std::to_wstring(i);
            kiv::callProcedure(manager, "newProject", project, message);
        }
        kiv::callProcedure(manager, "closeSolution");
        file = (folder / "bench.ksln").wstring();
    }
    ~Solution() {
        if (manager != nullptr) manager->release();
        if (view != nullptr) view->release();
        std::filesystem::remove_all(folder);
    }
    bool ready() const { return manager != nullptr && view != nullptr; }
    kiv::RESULT open() {
        std::wstring path = file;
        std::wstring message;
        return kiv::callProcedure(manager, "openSolution", path, message);
    }
};

void BM_OpenSolution(benchmark::State& state) {
    Solution solution;
    if (!solution.ready()) return state.SkipWithError("kiv.designer or its test bundle missing");
    for (auto _ : state) {
        if (solution.open() != kiv::RESULT_OK) return state.SkipWithError("openSolution failed");
        state.PauseTiming();
        kiv::callProcedure(solution.manager, "closeSolution");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSolution)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same 20 trees of 5,000 nodes built as records, and their (type, name) keys sorted stably.
void BM_TreesAndStableSort(benchmark::State& state) {
    for (auto _ : state) {
        kiv::data::Record trees;
        std::vector<std::pair<int, std::wstring>> keys;
        for (int p = 0; p < kProjects; ++p) {
            kiv::data::Record& root = trees.push("p" + std::to_string(p));
            for (int f = 49; f >= 0; --f) {
                kiv::data::Record& folder = root.push("d" + std::to_string(f));
                folder.setValueByName("name", L"d" + std::to_wstring(f));
                folder.setValueByName("nodetype", 0);
                keys.emplace_back(0, L"d" + std::to_wstring(f));
                for (int i = 98; i >= 0; --i) {
                    kiv::data::Record& node = folder.push("f" + std::to_string(i));
                    const std::wstring name = L"f" + std::to_wstring(i) + L".jm";
                    node.setValueByName("name", name);
                    node.setValueByName("nodetype", 1);
                    keys.emplace_back(1, name);
                }
            }
        }
        std::stable_sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_TreesAndStableSort)->Unit(benchmark::kMillisecond)->Iterations(5);

// A new folder in the first project through its node command (goal: under 20 ms).
void BM_NodeCommand(benchmark::State& state) {
    Solution solution;
    if (!solution.ready() || solution.open() != kiv::RESULT_OK) {
        return state.SkipWithError("the solution did not open");
    }
    std::string id = "atelix.project.createfolder";
    kiv::IComponent* action = nullptr;
    kiv::callProcedure(solution.manager, "getAction", id, action);
    if (action == nullptr) return state.SkipWithError("no createfolder action");
    kiv::data::Record record;
    record.setValueByName("oid", std::string("0.0"));
    kiv::callProcedure(action, "setRecord", record);
    for (auto _ : state) kiv::callProcedure(action, "runAction");
}
BENCHMARK(BM_NodeCommand)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
