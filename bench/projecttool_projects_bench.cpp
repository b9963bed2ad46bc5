// The second edition's default project on a project of 10,000 nodes (100 folders of 99 files):
// - `findNode` and `findNodeIdByPath` of nodes in turn, against a std::unordered_map from node
//   id to node; goal at most 2x;
// - saving the project file and reading it back as the manager opens it, against a bare
//   TinyXML parse and print of the same file; goal at most 1.5x.
//
// Last measured (release build with the test bundles, pinned to one core, median of three, the
// build before and after run alternately; shared machine at load 8-17, so rough):
// - `findNode` (against an `unordered_map` from node id to node): 180-218 ns against 128-164 ns
//   (1.3-1.4x; goal 2x: met).
// - 2026-12-31 (core 5 pinned, load 14-17, medians of three, three rounds alternating with the
//   bundle before; the table's run gave 339 ns against 143 ns, 2.37x): `findNode` 162-315 ns
//   against the `unordered_map` at 275-428 ns (0.44-0.87x; goal 2x: met), before 208-774 ns
//   against 215-361 ns (0.97-2.17x); `findNodeIdByPath` 281-337 ns against the same (0.79-1.02x,
//   unchanged code; before 240-386 ns, 0.91-1.12x). An id hit is checked (alive, still in the
//   tree: the walk up its parents) once per watched change count instead of on every look-up,
//   and the answer is the stored handle copied (one touch of its counted block) instead of a
//   handle made again from the record. What is left: the table's slot, entry and id text, and
//   the handle's count, each a likely miss over 10,000 nodes, as the reference's bucket, node,
//   key and record are; the swings are the other programs' use of the shared cache.
// - `findNodeIdByPath`: 221-457 ns against 144-409 ns (1.1-2.3x over six runs, median 1.5x;
//   goal 2x: met at the median), from 910 ns against 168 ns (5.4x). The project's tree is
//   watched: every change of a record in it (a value, a child, a keyword, a mutable reference
//   handed out) moves one process-wide count, and a path found once is answered from a table of
//   paths (text pool, open addressing) while the count holds; after a change the names are
//   placed anew on the next look-up. Profile of what is left: hashing the
//   path's text 40% (its first touch: two cache lines of wide characters, where the reference
//   hashes one line of narrow id), the table's slot and entry 40%, the id's copy 6%. The figures
//   swing with the other programs' use of the shared cache.
// - save and read of its project file (against a bare TinyXML parse and print of the same
//   file): 198-418 ms against 137-248 ms, median 1.46x (1.0-2.1x; goal 1.5x: met at the median,
//   the save's flush to disk makes the wall time noisy), from a median 1.71x before (the writer no
//   longer converts each name, keyword and narrow text through the wide form). Profile: the XML
//   parse 41% (the reference's own), the record built from it 18% and freed 10%, the writer 19%,
//   the heap merging the freed record's small blocks 12%.
// - 2026-12-31 (core 7 pinned, load 4-12, medians of three, rounds alternating with the bundle
//   before): `findNodeIdByPath` 153-719 ns against the `unordered_map` at 145-727 ns (0.26-1.51x
//   over six rounds; goal 2x: met), before 166-644 ns against 133-417 ns (0.91-2.04x over nine
//   rounds). A path found, its node and its id now lie together in one pool behind slots that
//   carry the hash and the path's length: a hit reads the path, one slot and one run of the pool,
//   where it read a slot, an entry, the key's text and the id's. What is left: the path's own
//   text (two cache lines of wide characters) and the two places of the table, each a likely miss
//   over 10,000 paths; the reference's swings (its bucket, node, key and record) make the range.
// - save and read, the same rounds (code unchanged): 177-288 ms against 133-237 ms CPU time
//   (1.06-1.93x, median 1.35x; goal 1.5x: met at the median). Instructions (callgrind): 1,177M
//   against 1,040M (1.13x); the rest of the time is the heap's. Profile: the TinyXML parse 52%
//   (the reference's own), the record built from the parsed document 21%, the writer 26% (the
//   reference's print 29% of its own), the record freed 9%. The writer and the reader are the
//   runtime's record XML form; the project tool adds nothing to either.
// - save and read, 2026-12-31 (core 12 pinned, load 8-20, medians of three, rounds alternating
//   with the runtime before): the final build 106-144 ms against 148-240 ms CPU time (0.60-0.72x
//   over three rounds; goal 1.5x: met), before 317-341 ms against 181-234 ms (1.35-1.88x); six
//   earlier rounds on the builds between gave 0.54-0.84x against 0.85-1.63x before.
//   Instructions (callgrind, one save and read): 400M against the reference's 1,040M (0.38x),
//   before 1,177M (1.13x). The project file holds a record-valued property (the project's
//   parameters), which sent the whole file through the document parser; the one-pass typed
//   reader now takes such properties (an element holding just its record), so the file is read
//   straight into records (the read 988M to 246M). The writer escapes and encodes a wide text
//   in one pass into room for its longest form, where it encoded, scanned the UTF-8 for the five
//   characters and copied; wide values read through one reused buffer; names checked by one
//   table look-up a byte, an ASCII name without the code page conversion (the write 153M to
//   108M). The text written is byte for byte the same. Profile of what is left (time): the heap
//   30% (the read record freed, its values' and names' blocks), the one-pass scan 9%, wide
//   values decoded and copied into their counted blocks 5%, the record's property inserts 4%,
//   the writer's texts 10%, the file's write and flush 5%.
// - `findNodeIdByPath`, 2026-12-31, last (core 11 pinned, load 7-10, medians of three, two rounds
//   alternating): tried and dropped, the found paths in the general text table
//   (`TextKeyTable<wchar_t, ...>`, the ids in a pool beside it) instead of `FoundPathTable`.
//   Wall: 78.1-88.3 ns against the `unordered_map` at 63.6-70.2 ns (1.20-1.27x), the path table
//   84.6-94.2 ns against 67.5-73.1 ns (1.24-1.29x), within the noise. Callgrind, a look-up of the
//   steady loop (simulated 1 MB last level): 669.5 instructions, 7.35 first-level and 6.22
//   last-level read misses, against the path table's 653.5, 7.01 and 6.33: the same misses and
//   16 instructions (2.5%) more (the entry's text compared apart from its slot, the id copied out
//   of a second pool). Goal 2x: met either way. Left as before: the path's own text and the
//   table's two places, each a likely miss over 10,000 paths.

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
