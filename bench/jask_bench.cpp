// The workspace deploy worker's copy of a template tree (5,000 files, 200 MB) against a
// recursive, overwriting std::filesystem::copy of the same tree, with the share of the time the
// owner spends on its run-later items; the workspace scan of 50,000 files against a bare
// recursive_directory_iterator walk with the same depth limits and patterns.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - a template tree of 5,000 files (200 MB) deployed into a workspace root
//   (`kiv::jask::SystemDeployThread` (a "root" job, its items served by the bench loop); against a
//   recursive, overwriting `std::filesystem::copy` of the same tree): 995 ms against 1833 ms
//   (0.54x; goal 1.1x: met; the worker removes the old target first, the reference overwrites file
//   by file); 5,105 run-later items, 1.1% of the copy's time in `onRunLater` (goal under 5%: met);
//   release build, load 10
// - the scan of a 50,000-file workspace (`kiv::jask::scanWorkspace` (four kinds, their depth limits
//   and patterns); against a bare `recursive_directory_iterator` walk with the same limits and
//   patterns): 88 ms against 103 ms (median of 3, 0.9x; goal 1.2x: met)
// - the workspace scan, 2026-12-31 (core 7 pinned, load 4-12, medians of three, three rounds
//   alternating with the build before): 28.6-44.9 ms against the bare walk at 53.8-92.7 ms
//   (0.48-0.73x; goal 1.2x: met), before 57.8-104 ms against 49.7-64.1 ms (0.95-1.95x);
//   instructions a scan (callgrind) 288M before, 50.8M now, the bare walk 272M. The scan listed
//   through `directory_iterator`, which builds a path (split into its parts) for every entry, and
//   took each name's text from it; it now reads the listing of an open folder (names and types
//   as the system gives them) and opens a subfolder by its name in its parent. What is left: the
//   pattern match 24% (every one of the 50,000 names), the listings 21% (their system calls and
//   the names kept), the wide texts of the 5,000 matches and their check 16%, the children and
//   their "path" values 20%.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <string>
#include <thread>

#include "kiv.jask/solutionscan.h"
#include "kiv.jask/systemdeploythread.h"
#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path benchFolder(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return fs::path(tmp != nullptr ? tmp : "/tmp") / name;
}

// 5,000 files of 40 KB in 50 folders, made once.
const fs::path& templateTree() {
    static const fs::path folder = [] {
        const fs::path root = benchFolder("kiv_jask_bench_template");
        if (!fs::exists(root / "done")) {
            fs::remove_all(root);
            const std::string block(40 * 1024, 'x');
            for (int f = 0; f < 50; ++f) {
                const fs::path sub = root / ("folder" + std::to_string(f));
                fs::create_directories(sub);
                for (int i = 0; i < 100; ++i) {
                    std::ofstream(sub / ("file" + std::to_string(i) + ".pxl"), std::ios::binary)
                        << block;
                }
            }
            std::ofstream(root / "done") << "";
        }
        return root;
    }();
    return folder;
}

// 50,000 files in the four kind folders of a workspace, made once.
const fs::path& workspaceTree() {
    static const fs::path folder = [] {
        const fs::path root = benchFolder("kiv_jask_bench_workspace");
        if (!fs::exists(root / "done")) {
            fs::remove_all(root);
            const char* kinds[][2] = {{"kivcomponent/bundles", ".sln"},
                                      {"tulkproject", ".mprj"},
                                      {"ksln", ".ksln"},
                                      {"pxlproject", ".qelprj"}};
            for (const auto& kind : kinds) {
                for (int f = 0; f < 125; ++f) {
                    const fs::path sub = root / "ws" / kind[0] / ("p" + std::to_string(f)) / "d";
                    fs::create_directories(sub);
                    for (int i = 0; i < 100; ++i) {
                        const bool match = i % 10 == 0;
                        std::ofstream(sub.parent_path() /
                                      ("f" + std::to_string(i) + (match ? kind[1] : ".txt")));
                    }
                }
            }
            std::ofstream(root / "done") << "";
        }
        return root / "ws";
    }();
    return folder;
}

// The owner: counts the items and the time spent on them.
class TimedOwner : public kiv::BasicComponent {
public:
    TimedOwner()
        : meta_(
              new kiv::MetaObject(nullptr, "kiv.bench.Owner", "kiv.bench.IOwner", nullptr, false)) {
        meta_->incRef();
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~TimedOwner() override {
        runtimeData().release();
        meta_->decRef();
    }
    kiv::RESULT onRunLater(const std::list<kiv::data::Variant>& items) override {
        const auto start = Clock::now();
        for (const kiv::data::Variant& item : items) {
            ++this->items;
            kiv::data::Record record;
            if (item.get(record)) {
                std::wstring text;
                record.getValueByName("value", text);
                benchmark::DoNotOptimize(text);
            }
        }
        busy += Clock::now() - start;
        return kiv::RESULT_OK;
    }
    Clock::duration busy{};
    int items = 0;

private:
    kiv::MetaObject* meta_;
};

// The host's wake-up: the bench loop drains the queue itself.
void wakeNobody() {}

void BM_DeployWorkerCopy(benchmark::State& state) {
    kiv::RunLaterManager::instance().setCallback(&wakeNobody);
    const fs::path source = templateTree();
    const fs::path root = benchFolder("kiv_jask_bench_root");
    fs::create_directories(root);
    TimedOwner owner;
    kiv::jask::SystemDeployThread worker;
    Clock::duration total{};
    int items = 0;
    for (auto _ : state) {
        owner.busy = {};
        owner.items = 0;
        kiv::data::Record job("root");
        job.setValueByName("sourcePath", kiv::toWString(source.string()), true);
        job.setValueByName("deployPath", kiv::toWString((root / "pxltlib").string()), true);
        job.setValueByName("root", kiv::toWString(root.string()), true);
        const auto start = Clock::now();
        worker.submit(job, kiv::data::Record::nil(), &owner);
        while (worker.isRunning()) {
            kiv_runlater_run();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kiv_runlater_run();
        total = Clock::now() - start;
        items = owner.items;
    }
    state.counters["items"] = items;
    state.counters["onRunLater_share"] =
        std::chrono::duration<double>(owner.busy).count() /
        std::max(1e-9, std::chrono::duration<double>(total).count());
    fs::remove_all(root);
    kiv::RunLaterManager::instance().setCallback(nullptr);
}
BENCHMARK(BM_DeployWorkerCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FilesystemCopy(benchmark::State& state) {
    const fs::path source = templateTree();
    const fs::path target = benchFolder("kiv_jask_bench_copy");
    for (auto _ : state) {
        fs::copy(source, target,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    fs::remove_all(target);
}
BENCHMARK(BM_FilesystemCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WorkspaceScan(benchmark::State& state) {
    const std::wstring workspace = kiv::toWString(workspaceTree().string());
    for (auto _ : state) {
        kiv::data::Record result("ksolution");
        for (const char* kind : {"sln", "tulk", "ksln", "pxlprj"}) result.push(kind);
        benchmark::DoNotOptimize(kiv::jask::scanWorkspace(workspace, L"ws", result));
    }
}
BENCHMARK(BM_WorkspaceScan)->Unit(benchmark::kMillisecond);

// The same folders, depth limits (levels below each scanned folder) and patterns.
void BM_BareWalk(benchmark::State& state) {
    const fs::path workspace = workspaceTree();
    const std::pair<const char*, std::pair<const char*, int>> kinds[] = {
        {"kivcomponent/bundles", {".sln", 2}},
        {"tulkproject", {".mprj", 1}},
        {"ksln", {".ksln", 1}},
        {"pxlproject", {".qelprj", 1}}};
    for (auto _ : state) {
        int found = 0;
        for (const auto& [folder, rule] : kinds) {
            for (auto it = fs::recursive_directory_iterator(workspace / folder);
                 it != fs::recursive_directory_iterator(); ++it) {
                if (it.depth() >= rule.second && it->is_directory()) {
                    it.disable_recursion_pending();
                    continue;
                }
                if (it->is_regular_file() && it->path().extension() == rule.first) ++found;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond);

}  // namespace
