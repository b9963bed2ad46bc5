// The application creator: a "consoleapp" made from a template tree of 2,000 files (20 folders
// of 100, one in ten a "tmpl" file filled by the template component) through "createApp",
// against `cp -r` of the same tree (goal: within 1.5x).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - "createApp" over a 2,000-file template tree (`AppCreatorImpl`; against `cp -r` of the same
//   tree): 107 ms against 98.1 ms (1.09x, goal 1.5x: met); median of three, release build
// - 2026-12-31 (core 5 pinned, medians of three, three rounds alternating with the bundles
//   before; the table's run gave 224 ms against 94.8 ms, 2.36x): 112-121 ms against `cp -r` at
//   94.9-105 ms (1.07-1.27x; goal 1.5x: met), before 120-154 ms against 103-124 ms
//   (1.17-1.34x). A copied file is opened and made (only where nothing is) by the kernel's
//   copy instead of `std::filesystem::copy_file` (two stats, a status check and a chmod fewer a
//   file), and a filled "tmpl" file no longer makes and removes a ".log" beside it: the
//   template filler keeps its messages in memory and writes the log only when the run fails.
//   Profile of what is left (perf, with the new copy, before the fills lost their log): the
//   copies 63% of "createApp", nearly all of it the kernel making the files (ext4's inode
//   allocation, the reference's own work), the template fills 20% (half of it the log file,
//   now gone), the plan (QDir listings and their QFileInfo) 12%, the locations made canonical
//   4%. The figures swing with the disk's state (ext4 skipping recently freed inodes), on both
//   sides.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "copytree.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"

namespace {

namespace fs = std::filesystem;

struct TemplateTree {
    fs::path root = fs::temp_directory_path() / ("appcreator_bench" + std::to_string(::getpid()));
    fs::path source() const { return root / "lib/templates_qt5/consoleApp/C++"; }

    TemplateTree() {
        fs::remove_all(root);
        for (int folder = 0; folder < 20; ++folder) {
            const fs::path at = source() / ("f" + std::to_string(folder));
            fs::create_directories(at);
            for (int file = 0; file < 100; ++file) {
                const bool filled = file % 10 == 0;
                std::ofstream(at /
                              ("file" + std::to_string(file) + (filled ? ".txt.tmpl" : ".txt")))
                    << "name <TMPL_VAR name=\"appname\"> line of a template file\n";
            }
        }
    }
    ~TemplateTree() { fs::remove_all(root); }
};

void BM_CreateApp(benchmark::State& state) {
    static const bool bundles = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)bundles;
    TemplateTree tree;
    kiv::appendResourceAlias(L"lib", (tree.root / "lib").wstring());
    kiv::IComponent* creator =
        kiv::createComponent(std::string("kiv.designer.AppCreator"), nullptr);
    if (creator == nullptr) {
        state.SkipWithError("kiv.designer.AppCreator not available");
        return;
    }
    std::wstring location = (tree.root / "out").wstring();
    kiv::callProcedure(creator, "setBundleLocation", location);
    int round = 0;
    for (auto _ : state) {
        std::wstring kind = L"consoleapp";
        std::wstring name = L"App" + std::to_wstring(round++);
        std::wstring path;
        kiv::data::Record params("param");
        params.setValueByName("appname", name);
        std::wstring error;
        if (kiv::callProcedure(creator, "createApp", kind, name, path, params, error) !=
            kiv::RESULT_OK) {
            state.SkipWithError("createApp failed");
            break;
        }
    }
    creator->release();
}
BENCHMARK(BM_CreateApp)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CpRecursive(benchmark::State& state) {
    TemplateTree tree;
    const std::string from = tree.source().string();
    int round = 0;
    for (auto _ : state) {
        const std::string to = (tree.root / ("copy" + std::to_string(round++))).string();
        if (!benchsupport::copyTreeWithCp(from, to)) {
            state.SkipWithError("cp not started");
            break;
        }
    }
}
BENCHMARK(BM_CpRecursive)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
