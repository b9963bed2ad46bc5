// The local-folder explorer part against Qt's own folder models:
// - a listing and its merge into the tree for a folder of 1,000, 10,000 and 100,000 files,
//   against QDir::entryList of the same folder; goal at most 1.5x;
// - 1,000 files created in one watched folder until the tree holds them all (counter:
//   listings issued, goal one per folder and batch), against a QFileSystemModel on the same
//   folder reaching the same row count; goal faster;
// - findNodeByUrl on a tree of 10,100 nodes, against a std::unordered_map from url to node;
//   goal at most 2x.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - listing and merge of a folder of 1,000 / 10,000 / 100,000 entries / 1,000 files created in a
//   watched folder / `findNodeByUrl` on 10,100 nodes (the project tool's local-folder part; against
//   `QDir::entryList` / a `QFileSystemModel` reaching the same row count / an `unordered_map`):
//   3.44 / 27.3 / 362 ms against 2.40 / 24.7 / 264 ms (1.1-1.45x; goal 1.5x: met, since the file
//   service takes each entry's type from the listing instead of a stat an entry: its listing alone
//   is 0.82 / 10.3 / 83 ms, under QDir's; 2026-12-30, loaded machine) / 43.1 ms with 1.07 listings
//   a burst against 47.5 ms (goal faster: met; 61.7 against 56.6 ms before) / 185 ns; median of
//   three, release build with the test bundles
// - 2026-12-31 (core 13 pinned, load 7-12, medians of three, three rounds alternating with the
//   bundle before): `findNodeByUrl` 132-149 ns against the `unordered_map` at 92.3-99.5 ns
//   (1.38-1.50x; goal 2.0x: met), before 171-182 ns against 92.4-99.3 ns (1.79-1.85x; 2.04x in
//   the table's run, 2.6x in a single run here): the look-up's instructions are the map's own
//   on both sides, the time is its misses. The index's entries of a listing are now made after
//   the listing's records instead of between them, so that a folder's entries (node, key text,
//   path) lie together as the reference's do. The listing and merge of 10,000 entries 15.5-16.7
//   ms against `QDir::entryList` at 14.3-20.2 ms (0.83-1.08x; goal 1.5x: met), before 17.4-20.7
//   ms against 14.4-16.8 ms (1.2-1.23x); 1,000 entries 1.43-1.60 ms against 1.29-1.54 ms (before
//   1.59-1.75 ms); 100,000 entries 251-273 ms against 228-272 ms (before 252-270 ms). The merge
//   of 10,000 entries 67.1 M instructions against 89.5 M (callgrind): a listed name's keyword is
//   made from its UTF-8 bytes when they are well-formed instead of from its wide form made back
//   into UTF-8, the entries are sorted as pointers, a url is built in one allocation. The table's
//   run (programs side by side on one memory bus) gave 2.06x for 10,000 entries: what is left is
//   memory, ~9 heap blocks an entry (the record, its url and label values, the url index's node
//   and key, the listed name), malloc ~30% of the merge's instructions, the sort by keyword 10%.
// - 2026-12-31 (core 5 pinned, load 14-17, medians of three, three rounds alternating with the
//   bundles before; the table's run gave 2.3 ms against 1.53 ms, 1.51x, and 55.8 ms against
//   46.9 ms, 1.19x): the listing and merge of 1,000 entries 1.53-2.13 ms against
//   `QDir::entryList` at 1.79-2.36 ms (0.79-0.90x; goal 1.5x: met), before 2.97-3.05 ms
//   against 1.87-2.58 ms (1.15-1.63x); 10,000 entries 16.2-19.4 ms against 21.3-25.9 ms
//   (0.72-0.80x), before 32.8-33.6 ms against 22.5-29.8 ms (1.10-1.47x). The file service
//   reads the folder with readdir and writes each name as it comes, where the directory
//   iterator made and split a path an entry: its listing of 1,000 entries 0.41 ms from 1.34
//   ms. 1,000 files into a watched folder 44.8-55.2 ms against the `QFileSystemModel` at
//   50.5-68.7 ms (0.65-0.93x; goal 1.0x: met), before 53.0-59.3 ms against 51.6-70.0 ms
//   (0.81-1.09x): the folder watcher, while the changes it told before still wait to be
//   taken, lets the next ones gather for a millisecond instead of waking for each (a burst
//   on the benchmark's core cost a thread switch a file); a change told to a receiver that
//   took the last ones still goes at once (fileservice_bench's write-to-delivery 20.8 us
//   against 21.5 us before). Listings a burst now 1.9-2 (before 1-1.08): the last changes
//   gathered come after the first listing was asked for, and the folder is listed again, as
//   its changes require. What is left (perf): in the listing and merge, the records' values
//   and heap blocks; in the burst, the benchmark's own file creation is most of the time on
//   both sides.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "guibundles.h"
#include "kiv.tmk/interfaces.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::IComponent;
using kiv::tmk::ILocalFolderExplorerPart;

bool folderBundlesReady() {
    static const bool ok = [] {
        if (!kivbench::guiReady()) return false;
        kiv_bundle_get("kiv.fileservice");
        kiv_bundle_get("kiv.grid");
        kiv_bundle_get("kiv.tmk");
        return true;
    }();
    return ok;
}

struct PartHolder {
    explicit PartHolder(IComponent* made) : component(made) {}
    ~PartHolder() {
        if (component != nullptr) component->release();
    }
    ILocalFolderExplorerPart* part() const { return ILocalFolderExplorerPart::cast(component); }
    IComponent* component;
};

std::unique_ptr<PartHolder> makePart(const std::string& folder) {
    auto holder = std::make_unique<PartHolder>(
        kiv::createComponent(std::string("kiv.tmk.LocalFolderExplorerPart"), nullptr));
    if (holder->part() != nullptr)
        holder->part()->setMonitorPath(std::filesystem::path(folder).wstring());
    return holder;
}

std::string scratchFolder(const std::string& name) {
    const std::string folder = std::filesystem::temp_directory_path().string() + "/kivbench_" +
                               name + "_" + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return std::filesystem::canonical(folder).string();
}

// The folders of files by size, removed when the program ends.
struct FileFolders {
    ~FileFolders() {
        for (const auto& [files, folder] : made) std::filesystem::remove_all(folder);
    }
    std::map<int, std::string> made;
};

// A folder of `files` files, made once per size.
const std::string& folderOf(int files) {
    static FileFolders folders;
    auto found = folders.made.find(files);
    if (found != folders.made.end()) return found->second;
    const std::string folder = scratchFolder("files" + std::to_string(files));
    for (int i = 0; i < files; ++i) std::ofstream(folder + "/file" + std::to_string(i) + ".txt");
    return folders.made.emplace(files, folder).first->second;
}

void BM_ListingMerge(benchmark::State& state) {
    if (!folderBundlesReady()) return state.SkipWithError("bundles");
    const std::string& folder = folderOf(static_cast<int>(state.range(0)));
    IComponent* service = kiv::createComponent(std::string("kiv.fileservice.FileService"), nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        auto holder = makePart(folder);
        state.ResumeTiming();
        std::string tag;
        std::wstring wide = std::filesystem::path(folder).wstring();
        std::string tagOut;
        std::wstring folderOut;
        kiv::ByteArray folders;
        kiv::ByteArray files;
        kiv::callProcedure(service, "requestSubFilesAndFolders", tag, wide, tagOut, folderOut,
                           folders, files);
        holder->part()->onRequestSubFoldersAndFiles(tagOut, folderOut, folders, files);
        int count = 0;
        holder->part()->childCount("", count);
        if (count != state.range(0)) return state.SkipWithError("not merged");
        state.PauseTiming();
        holder.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListingMerge)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The file service's listing alone, the part of BM_ListingMerge that is not the merge.
void BM_FileServiceListing(benchmark::State& state) {
    if (!folderBundlesReady()) return state.SkipWithError("bundles");
    const std::string& folder = folderOf(static_cast<int>(state.range(0)));
    IComponent* service = kiv::createComponent(std::string("kiv.fileservice.FileService"), nullptr);
    for (auto _ : state) {
        std::string tag;
        std::wstring wide = std::filesystem::path(folder).wstring();
        std::string tagOut;
        std::wstring folderOut;
        kiv::ByteArray folders;
        kiv::ByteArray files;
        kiv::callProcedure(service, "requestSubFilesAndFolders", tag, wide, tagOut, folderOut,
                           folders, files);
        benchmark::DoNotOptimize(files.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileServiceListing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_QDirEntryList(benchmark::State& state) {
    const QString folder = QString::fromStdString(folderOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        benchmark::DoNotOptimize(names.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QDirEntryList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

constexpr int kBurst = 1000;

void serveUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < end) {
        kiv_runlater_run();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void BM_BurstIntoWatchedFolder(benchmark::State& state) {
    if (!folderBundlesReady()) return state.SkipWithError("bundles");
    kivtest::RunLaterHost host;
    int listings = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = scratchFolder("burst" + std::to_string(round++));
        auto holder = makePart(folder);
        holder->part()->startMonitoring();
        int count = 0;
        holder->part()->childCount("", count);
        serveUntil([&] { return holder->part()->childCount("", count) == kiv::RESULT_OK; });
        int before = 0;
        kiv::callProcedure(holder->component, "listingCount", before);
        state.ResumeTiming();
        for (int i = 0; i < kBurst; ++i) std::ofstream(folder + "/n" + std::to_string(i));
        serveUntil([&] {
            return holder->part()->childCount("", count) == kiv::RESULT_OK && count == kBurst;
        });
        state.PauseTiming();
        int after = 0;
        kiv::callProcedure(holder->component, "listingCount", after);
        listings += after - before;
        holder.reset();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["listings"] = benchmark::Counter(listings, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BurstIntoWatchedFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QFileSystemModelBurst(benchmark::State& state) {
    if (!folderBundlesReady()) return state.SkipWithError("bundles");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = scratchFolder("model" + std::to_string(round++));
        auto model = std::make_unique<QFileSystemModel>();
        const QModelIndex root = model->setRootPath(QString::fromStdString(folder));
        serveUntil([&] { return !model->canFetchMore(root); });
        state.ResumeTiming();
        for (int i = 0; i < kBurst; ++i) std::ofstream(folder + "/n" + std::to_string(i));
        serveUntil([&] {
            const QModelIndex index = model->index(QString::fromStdString(folder));
            if (model->canFetchMore(index)) model->fetchMore(index);
            return model->rowCount(index) == kBurst;
        });
        state.PauseTiming();
        model.reset();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QFileSystemModelBurst)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 folders of 100 files each, merged from made-up listings.
constexpr int kFolders = 100;
constexpr int kFilesEach = 100;

kiv::ByteArray namesOf(const std::string& stem, int count) {
    kiv::ByteArray names;
    for (int i = 0; i < count; ++i) names.writeString(stem + std::to_string(i));
    names.setPosition(0);
    return names;
}

std::vector<std::wstring> fillTree(ILocalFolderExplorerPart& part, const std::wstring& root) {
    std::vector<std::wstring> urls;
    part.onRequestSubFoldersAndFiles("", root, namesOf("d", kFolders), kiv::ByteArray());
    for (int d = 0; d < kFolders; ++d) {
        const std::string keyword = "d" + std::to_string(d);
        const std::wstring folder = root + L"/d" + std::to_wstring(d);
        part.onRequestSubFoldersAndFiles(keyword, folder, kiv::ByteArray(),
                                         namesOf("f", kFilesEach));
        for (int f = 0; f < kFilesEach; ++f) urls.push_back(folder + L"/f" + std::to_wstring(f));
    }
    return urls;
}

void BM_FindNodeByUrl(benchmark::State& state) {
    if (!folderBundlesReady()) return state.SkipWithError("bundles");
    const std::string root = "/bench/tree";
    auto holder = makePart(root);
    const std::vector<std::wstring> urls =
        fillTree(*holder->part(), std::filesystem::path(root).wstring());
    size_t i = 0;
    for (auto _ : state) {
        std::wstring url = urls[i++ % urls.size()];
        std::string path;
        kiv::callProcedure(holder->component, "findNodeByUrl", url, path);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_FindNodeByUrl);

void BM_UnorderedMapByUrl(benchmark::State& state) {
    std::unordered_map<std::wstring, std::string> byUrl;
    std::vector<std::wstring> urls;
    for (int d = 0; d < kFolders; ++d) {
        for (int f = 0; f < kFilesEach; ++f) {
            const std::wstring url =
                L"/bench/tree/d" + std::to_wstring(d) + L"/f" + std::to_wstring(f);
            byUrl[url] = "d" + std::to_string(d) + ".f" + std::to_string(f);
            urls.push_back(url);
        }
    }
    size_t i = 0;
    for (auto _ : state) {
        const std::wstring url = urls[i++ % urls.size()];
        std::string path = byUrl.find(url)->second;
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_UnorderedMapByUrl);

}  // namespace
