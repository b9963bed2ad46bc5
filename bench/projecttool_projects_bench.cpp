// The second edition's default project on a project of 10,000 nodes (100 folders of 99 files):
// - `findNode` and `findNodeIdByPath` of nodes in turn, against a std::unordered_map from node
//   id to node; goal at most 2x;
// - saving the project file and reading it back as the manager opens it, against a bare
//   TinyXML parse and print of the same file; goal at most 1.5x.
//
// Last measured (release build with the test bundles, pinned to one core, median of three, runs
// on a quiet core and on a shared one; machine at load 7-18, so rough):
// - `findNode` / `findNodeIdByPath` on a 10,000-node project (the second edition's default
//   project; against an `unordered_map` from node id to node, the same three runs): 206 / 283 /
//   330 ns (1.5x / 1.3x / 0.9x; goal 2x: met) / 1,530 / 1,957 / 2,370 ns (11x / 9.1x / 6.5x;
//   goal 2x: missed; the same as the build before, run alternately: 1,763 / 1,873 / 2,602 ns)
//   against 135 / 215 / 362 ns. Before, the id hit read "nodeid" back from the
//   node's property map and the ids sat in a node-based hash map filled as the nodes were made
//   (1,584 ns, 5.6x); the ids now sit in flat arrays and are the project's to write, so a hit
//   checks only that the node lives and hangs in the tree. The path look-up hands out the id it
//   indexed instead of reading it back (2,594 ns, 9.1x before), and each part's node must hang
//   in the node the part before found (a node moved away from outside is no longer found under
//   its old folder). Profile of what is left of it: each part's node checked (its weak
//   reference and its entry 36%, its "name" found in its property map 23%), the path's text
//   scanned (17%, the first touch of the text) and the id copied out (9%). Remembering whole
//   paths was tried and was no faster: the names' lists stay in cache while the per-node checks
//   miss it. The name check is what finds a name changed from outside; without a change stamp
//   on the records it reads each node's property map, about five cache misses a node on a
//   10,000-node tree, which a reference that answers one hash look-up does not pay.
// - save and read of its project file (against a bare TinyXML parse and print of the same
//   file): 273 / 313 ms against 156 / 220 ms (1.4-1.7x; goal 1.5x: missed, the record XML code
//   dominates; not touched here)

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "guibundles.h"
#include "kiv.tmk2/idefaultproject.h"
#include "kiv.tmk2/iprojectmanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/recordxml.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;

struct BenchProject {
    kivtest::TempDir folder;
    kiv::tmk2::IDefaultProject* project = nullptr;
    std::vector<std::string> ids;
    std::vector<std::wstring> paths;
    std::unordered_map<std::string, Record*> byId;
    std::wstring file;
};

// The project, made once: the real kiv.tmk2 before the test bundles (the application project).
BenchProject* benchProject() {
    static BenchProject* made = [] {
        auto* bench = new BenchProject;
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
        if (!kivbench::guiReady()) return bench;
        kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"bench test bundles");
        auto* manager = kiv::tmk2::IProjectManager::cast(
            kiv::createComponent(std::string("kiv.tmk2.ProjectManager"), nullptr));
        if (manager == nullptr) return bench;
        const std::wstring w = std::filesystem::path(bench->folder.path()).wstring();
        manager->setWorkingLocation(w);
        manager->registerProjectType(L"bench", L"kiv.tmktest.AppProject2", L"类", L"", L"基准", L"",
                                     L"");
        kiv::tmk2::ProjectTypeInfo type;
        manager->findProjectType(L"bench", type);
        Record data;
        data.setValueByName("projectName", std::wstring(L"Bench"));
        bool ok = false;
        std::wstring message;
        manager->createProject(type, data, ok, message);
        Record file;
        bench->file = w + L"/Bench/Bench.prj";
        kiv::readXML(bench->file, true, true, file);
        std::wstring id;
        file.getValueByName("projectid", id);
        kiv::Feature feature("kiv.tmk2.feature.Project", nullptr);
        manager->getProject(id, feature);
        bench->project = kiv::tmk2::IDefaultProject::cast(feature.component());
        if (bench->project == nullptr) return bench;
        std::string rootId;
        bench->project->findNodeIdByPath(L"Bench", rootId);
        for (int f = 0; f < 100; ++f) {
            kiv::data::RecordRef root;
            bench->project->findNode(rootId, root);
            const std::wstring folderName = L"folder" + std::to_wstring(f);
            std::string folderId;
            bench->project->createFolder(root.record(), folderName, folderId);
            bench->ids.push_back(folderId);
            bench->paths.push_back(L"Bench/" + folderName);
            for (int i = 0; i < 99; ++i) {
                kiv::data::RecordRef folder;
                bench->project->findNode(folderId, folder);
                const std::wstring fileName = L"file" + std::to_wstring(i) + L".b.jm";
                std::string fileId;
                bench->project->createFile(folder.record(), fileName, L"", fileId);
                bench->ids.push_back(fileId);
                bench->paths.push_back(L"Bench/" + folderName + L"/" + fileName);
            }
        }
        for (const std::string& nodeId : bench->ids) {
            kiv::data::RecordRef node;
            bench->project->findNode(nodeId, node);
            bench->byId[nodeId] = &node.record();
        }
        bench->project->save();
        return bench;
    }();
    return made;
}

void BM_DefaultProjectFindNode(benchmark::State& state) {
    BenchProject* bench = benchProject();
    if (bench->project == nullptr) return state.SkipWithError("no project");
    std::size_t next = 0;
    for (auto _ : state) {
        kiv::data::RecordRef node;
        benchmark::DoNotOptimize(bench->project->findNode(bench->ids[next], node));
        next = (next + 7919) % bench->ids.size();
    }
}
BENCHMARK(BM_DefaultProjectFindNode);

void BM_DefaultProjectFindNodeIdByPath(benchmark::State& state) {
    BenchProject* bench = benchProject();
    if (bench->project == nullptr) return state.SkipWithError("no project");
    std::size_t next = 0;
    for (auto _ : state) {
        std::string id;
        benchmark::DoNotOptimize(bench->project->findNodeIdByPath(bench->paths[next], id));
        next = (next + 7919) % bench->paths.size();
    }
}
BENCHMARK(BM_DefaultProjectFindNodeIdByPath);

void BM_UnorderedMapFindNode(benchmark::State& state) {
    BenchProject* bench = benchProject();
    if (bench->project == nullptr) return state.SkipWithError("no project");
    std::size_t next = 0;
    for (auto _ : state) {
        kiv::data::RecordRef node;
        const auto it = bench->byId.find(bench->ids[next]);
        node = *it->second;
        benchmark::DoNotOptimize(node);
        next = (next + 7919) % bench->ids.size();
    }
}
BENCHMARK(BM_UnorderedMapFindNode);

void BM_DefaultProjectSaveAndRead(benchmark::State& state) {
    BenchProject* bench = benchProject();
    if (bench->project == nullptr) return state.SkipWithError("no project");
    for (auto _ : state) {
        bench->project->save();
        Record read;
        benchmark::DoNotOptimize(kiv::readXML(bench->file, true, true, read));
    }
}
BENCHMARK(BM_DefaultProjectSaveAndRead)->Unit(benchmark::kMillisecond);

void BM_TinyXmlParseAndPrint(benchmark::State& state) {
    BenchProject* bench = benchProject();
    if (bench->project == nullptr) return state.SkipWithError("no project");
    const std::string path = std::filesystem::path(bench->file).string();
    const std::string copy = bench->folder.file("copy.xml");
    for (auto _ : state) {
        TiXmlDocument document;
        document.LoadFile(path.c_str());
        benchmark::DoNotOptimize(document.SaveFile(copy.c_str()));
    }
}
BENCHMARK(BM_TinyXmlParseAndPrint)->Unit(benchmark::kMillisecond);

}  // namespace
