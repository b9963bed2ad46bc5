// The deployment exchange: one round trip for 1,000 listed drawings (each inserting a block)
// between a deployment server and client on loopback in this process, against loading the same
// drawings here with the resource-URL recorder on.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <list>
#include <string>
#include <thread>

#include "deployrig.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/task.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "kx/base/resource.h"
#include "kx/base/urlrecord.h"
#include "kx/data/data.h"
#include "kx/model/model.h"

namespace {

// One count sets how many files are written, how many entries the list gets and how many items
// each iteration reports, so the three can't drift apart.
constexpr int kDrawings = 1000;

using benchsupport::callWith;

// Widens byte by byte without decoding, so only ASCII text comes through unchanged.
std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// 1,000 drawings in ":prj", each inserting ":lib/part.pxl", and their file list.
struct Drawings {
    Drawings() {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(lib.file("part.pxl")) << "r{ define{ singleton=false } content{ } }";
        for (int i = 0; i < kDrawings; ++i) {
            std::ofstream(project.file("d" + std::to_string(i) + ".pxl"))
                << "r{ define{ singleton=false } content{ insert{ block=\":lib/part.pxl\" } } }";
        }
        // The drawings name their block through ":lib" and BM_LoadInProcessWithRecorder names its
        // files through ":prj", so both aliases must exist before the first load.
        kx::appendResourceAlias(L"lib", wide(lib.path()));
        kx::appendResourceAlias(L"prj", wide(project.path()));
        list.setValueByName("projectRoot", wide(project.path()));
        kiv::data::Record& entries = list.get("externalPxlFileList");
        for (int i = 0; i < kDrawings; ++i) {
            entries.push(std::string())
                .setValueByName("url", wide(project.file("d" + std::to_string(i) + ".pxl")));
        }
    }
    kivtest::TempDir lib;
    kivtest::TempDir project;
    kiv::data::Record list;
};

// Built on the first call and shared by both benchmarks, so the files are written and the aliases
// added once; it is never deleted, so the reference stays valid until the process ends.
Drawings& drawings() {
    static Drawings* instance = new Drawings;
    return *instance;
}

void BM_DeploymentRoundTrip(benchmark::State& state) {
    Drawings& files = drawings();
    // Declared before the rig, so it exists while the rig starts and is destroyed after it.
    kivtest::RunLaterHost host;
    benchsupport::DeployRig rig;
    if (!rig.start()) {
        state.SkipWithError("the deployment bundles are not in the run tree");
        return;
    }
    kiv::IComponent* designer = rig.designer;
    kiv::IComponent* server = rig.server;
    // Connected once, before the loop starts any client, so that no iteration's signal comes too
    // early for the designer.
    kiv::connectSignal(server,
                       kiv::EventId("kiv.pxldeploy.signal.deploy.prepareDeployEnd", "!7 #x"),
                       designer, "onPrepareDeployEnd", false);
    auto answers = [&] {
        kiv::data::Record out;
        callWith(designer, "answers", out);
        return out.count();
    };
    for (auto _ : state) {
        // Read before the client starts, so an answer that arrives during startClient still counts
        // as a change.
        const unsigned before = answers();
        kiv::IComponent* client = rig.startClient(files.list);
        // Bounds each wait, so a missing answer can't hang the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (answers() == before && std::chrono::steady_clock::now() < deadline) {
            kiv_runlater_run();
            // Sleeps between polls instead of spinning; an answer may be noticed about 200
            // microseconds late.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        client->release();
    }
    state.SetItemsProcessed(state.iterations() * kDrawings);
}
BENCHMARK(BM_DeploymentRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadInProcessWithRecorder(benchmark::State& state) {
    // Called for its effect: without it the ":prj" files and alias might not exist when this
    // benchmark runs alone.
    Drawings& files = drawings();
    for (auto _ : state) {
        // One recording spans all the loads of an iteration and is closed inside it, so the next
        // iteration begins its own.
        kx::beginRecordResourceUrl();
        for (int i = 0; i < kDrawings; ++i) {
            // Each model is destroyed before the next drawing loads, so only one of these is alive
            // at a time.
            kx::Model model;
            model.load(L":prj/d" + std::to_wstring(i) + L".pxl", kx::Data::none(), nullptr);
        }
        std::list<std::wstring> urls;
        std::list<std::wstring> failed;
        kx::endRecordResourceUrl(urls, failed);
        benchmark::DoNotOptimize(urls.size());
    }
    (void)files;
    state.SetItemsProcessed(state.iterations() * kDrawings);
}
BENCHMARK(BM_LoadInProcessWithRecorder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
