// The project tree after a tree action: sorting every level and saving the project (screen
// list and project file), at 1,000 and 10,000 nodes, against a plain std::sort of the same
// records. Goal: under 100 ms per action at 10,000 nodes.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - sort and save a project tree of 10,000 nodes (project component; against a plain `std::sort` of
//   the same records): sort 0.4x its time; sort and save 746 ms in the sanitizer build (goal 100
//   ms, not measured in release)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "kiv.pxl/project/nodeorder.h"
#include "kiv.pxl/project/projectdata.h"
#include "kiv.pxl/project/treeoperations.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace {

// "文件"/"画面" with folders of 50 screens each, in reverse order so that sorting has work.
void buildTree(kiv::data::Record& tree, int nodes) {
    kiv::data::Record& screens = tree.get("文件").get("画面");
    const int folders = std::max(1, nodes / 51);
    for (int f = folders - 1; f >= 0; --f) {
        const std::wstring folderUrl = L"文件/画面/f" + std::to_wstring(f);
        kiv::data::Record& folder = screens.push("f" + std::to_string(f));
        kiv::pxl::writeFolderNode(folder, folderUrl);
        for (int s = 49; s >= 0; --s) {
            const std::string name = "s" + std::to_string(s);
            kiv::pxl::writeScreenNode(folder.push(name),
                                      folderUrl + L"/" + kiv::toWString(name) + L".pxl");
        }
    }
}

std::wstring scratchFolder() {
    char templ[] = "/tmp/kivpxlbenchXXXXXX";
    const char* dir = mkdtemp(templ);
    return kiv::toWString(dir != nullptr ? dir : "/tmp");
}

void BM_RefreshAndSave(benchmark::State& state) {
    const std::wstring folder = scratchFolder();
    kiv::data::Record tree;
    buildTree(tree, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        kiv::pxl::sortNodes(tree, true);
        benchmark::DoNotOptimize(kiv::pxl::writeScreenList(folder, tree));
        benchmark::DoNotOptimize(tree.writeToRecordFile(folder + L"/project.pxlprj"));
    }
}
BENCHMARK(BM_RefreshAndSave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RefreshOnly(benchmark::State& state) {
    kiv::data::Record tree;
    buildTree(tree, static_cast<int>(state.range(0)));
    for (auto _ : state) kiv::pxl::sortNodes(tree, true);
}
BENCHMARK(BM_RefreshOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same records gathered level by level and sorted with std::sort.
void BM_PlainSort(benchmark::State& state) {
    kiv::data::Record tree;
    buildTree(tree, static_cast<int>(state.range(0)));
    std::vector<std::vector<const kiv::data::Record*>> levels;
    std::vector<const kiv::data::Record*> parents{&tree};
    while (!parents.empty()) {
        std::vector<const kiv::data::Record*> next;
        for (const kiv::data::Record* parent : parents) {
            std::vector<const kiv::data::Record*> children;
            for (unsigned int i = 0; i < parent->count(); ++i) {
                children.push_back(&parent->const_at(i));
                next.push_back(&parent->const_at(i));
            }
            levels.push_back(children);
        }
        parents = next;
    }
    kiv::pxl::UIRecordCompare order;
    for (auto _ : state) {
        for (auto level : levels) {
            std::sort(level.begin(), level.end(),
                      [&order](const kiv::data::Record* a, const kiv::data::Record* b) {
                          return order.compare(*a, *b);
                      });
            benchmark::DoNotOptimize(level.data());
        }
    }
}
BENCHMARK(BM_PlainSort)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
