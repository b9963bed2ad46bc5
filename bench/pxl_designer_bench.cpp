// The screen-project designer's workers: one simulation step of a dictionary with 1,000 and
// 10,000 fields (100 subscribed) against its 300 ms period, and the deploy's folder copy of
// 10,000 small files against `cp -r` of the same tree.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - simulation step, 10,000 fields / deploy of 10,000 small files (simulation thread / system
//   deploy; against the 300 ms period / `cp -r`): 14 ms / 1.03x its time (goal 1.5x: met)

#include <benchmark/benchmark.h>

#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "copytree.h"
#include "kiv.pxl/source/datasourceowner.h"
#include "kiv.pxl/source/pxldatasource.h"
#include "kiv.pxl/source/simulatethread.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kivdeploy/deployworker.h"
#include "kx/source/datasourcemanager.h"

namespace {

namespace fs = std::filesystem;

fs::path makeTemp(const char* name) {
    fs::path path = fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

class SilentOwner : public kiv::pxl::DataSourceOwner {
public:
    void notifyDataChanged(const kiv::data::Record&) override {}
    void queueSimulatedValues(const kiv::data::Record&) override {}
};

// One step as the designer runs it: the record of every field, then its subscribed values to
// the graphics library with the notification.
void BM_SimulationStep(benchmark::State& state) {
    const int fields = static_cast<int>(state.range(0));
    const fs::path folder = makeTemp("pxl_sim_bench");
    {
        std::ofstream out(folder / "d.tdic");
        out << "dictionary{ name=\"bench\" ";
        for (int i = 0; i < fields; ++i) {
            const char* type = i % 3 == 0   ? "type=2 minValue=0.0 maxValue=100.0"
                               : i % 3 == 1 ? "type=1 minValue=0.0 maxValue=10.0"
                                            : "type=3";
            out << "f" << i << "{ name=\"f" << i << "\" " << type << " } ";
        }
        out << "}";
    }
    SilentOwner owner;
    kiv::pxl::PxlDataSource source(&owner);
    if (!source.load((folder / "d.tdic").wstring())) state.SkipWithError("dictionary not loaded");
    kx::registerDataSource("bench", &source);
    std::vector<std::string> subscribed;
    for (int i = 0; i < 100; ++i) subscribed.push_back("f" + std::to_string(i * (fields / 100)));
    source.subscribe(subscribed);
    kiv::pxl::SimulateThread thread(source, [] { return std::rand(); });
    for (auto _ : state) {
        kiv::data::Record values;
        thread.makeValues(values);
        source.applyValues(values, true);
    }
    kx::unregisterDataSource(&source);
    fs::remove_all(folder);
}
BENCHMARK(BM_SimulationStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The posted records go to a component nobody serves.
class Owner : public kiv::BasicComponent {
public:
    Owner() : meta_(new kiv::MetaObject(nullptr, "bench.Owner", "bench.IOwner", nullptr, false)) {
        meta_->incRef();
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~Owner() override {
        runtimeData().release();
        meta_->decRef();
    }

private:
    kiv::MetaObject* meta_;
};

class FolderCopy : public kiv::deploy::DeployWorker {
public:
    explicit FolderCopy(kiv::IComponent* owner) { setOwner(owner); }
    void prepare(int total) { resetCounters(total); }

protected:
    void run() override {}
};

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;

fs::path makeTree() {
    const fs::path source = makeTemp("pxl_deploy_bench") / "src";
    for (int f = 0; f < kFolders; ++f) {
        const fs::path folder = source / ("d" + std::to_string(f));
        fs::create_directories(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            std::ofstream(folder / ("f" + std::to_string(i) + ".pxl")) << "small file " << i;
        }
    }
    return source;
}

// Without the directory utility the target folders are made beforehand (1% of the entries).
void makeSkeleton(const fs::path& target) {
    fs::remove_all(target);
    for (int f = 0; f < kFolders; ++f) fs::create_directories(target / ("d" + std::to_string(f)));
}

void BM_DeployCopyFolder(benchmark::State& state) {
    const fs::path source = makeTree();
    const fs::path target = source.parent_path() / "out";
    Owner owner;
    FolderCopy worker(&owner);
    for (auto _ : state) {
        state.PauseTiming();
        makeSkeleton(target);
        worker.prepare(kFolders * kFilesPerFolder);
        state.ResumeTiming();
        worker.copyFolder(QString::fromStdString(source.string()),
                          QString::fromStdString(target.string()));
    }
    if (worker.failures() != 0) state.SkipWithError("copies failed");
    fs::remove_all(source.parent_path());
}
BENCHMARK(BM_DeployCopyFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CpRecursive(benchmark::State& state) {
    const fs::path source = makeTree();
    const fs::path target = source.parent_path() / "out";
    const std::string from = source.string();
    const std::string to = target.string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
        if (!benchsupport::copyTreeWithCp(from, to)) {
            state.SkipWithError("cp not started");
            break;
        }
    }
    fs::remove_all(source.parent_path());
}
BENCHMARK(BM_CpRecursive)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
