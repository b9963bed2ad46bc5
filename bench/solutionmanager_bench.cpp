// The solution manager: opening a solution of 20 projects of 5,000 nodes (the projects' trees
// loaded and sorted, and shown in a recording view below the solution node) against building
// the same trees and `std::stable_sort` of their (type, name) keys (goal: within 1.2x); and one
// node command (a new folder: the new node found in the project's tree and handed to the view
// alone) against 20 ms. The projects and the view are the doubles of the designer's test bundle.
//
// Last measured 2026-12-31 (release build with the test bundles, pinned to one core, median of
// three, three rounds alternating with the build before the change; shared machine at load
// 13-15, so the wall times spread widely and the instructions tell more):
// - open: 98.6-173 ms against 134-183 ms for the reference (0.62-0.95x in the three rounds;
//   goal 1.2x: met); before, 224-313 ms against 147-174 ms (1.45-1.80x). Callgrind: 744 M
//   instructions an open (1,264 M before) against 627 M a reference run (1.19x; the reference
//   also frees its trees inside the timing, the open's close is not timed).
//   The view is no longer given a copy of the whole tree to show it all and have it folded
//   after: an opened solution goes to a view that takes it folded below the solution node
//   ("setRecordFolded"), and the recording view then makes store nodes for the solution node
//   and the project nodes alone, holding the records it loaded and reading the projects' nodes
//   in place (the manager keeps the tree's top levels while they are shown); a folded node's
//   children are made from its record when it opens or a node below it is looked up, and
//   getTree makes all of them first, so the manager's fold state walks see the whole tree.
//   The solution explorer's record view takes it too (solution_bench), from a copy of the
//   records. Before: the doubles' trees 59%, the view's copy of the tree 26% and its
//   store nodes 14%.
//   The project double makes each folder's wide name and url stem once for its 99 files
//   (769 M an open before that).
//   Profile of the open: the project doubles 97% (their five fields a node 53%, most of it the
//   runtime's property slots and wide texts; the sort 16%, the pushes 9%, the names and urls
//   11%), loading the solution file 2%, the view and the manager under 0.1%.
//   What is left: the open is now the doubles' own trees, which make five fields a node (four
//   of them wide texts, each a heap block of its own) where the reference sets two.
// - one node command: 13-18 us (17-22 us before; goal 20 ms: met); the new folder's parent
//   is folded in the view, which makes nothing for it until it opens.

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
