// The deployment's file transfer: a project of 2,000 files (50 MB) sent by the deployment server
// to the client on loopback in this process and written into a fresh target folder, against
// `cp -r` of the same tree.
//
// Measured on the release build with tests (2026-12-29, 5 iterations each, not pinned, the shared
// machine at a load of 2-3): 341-432 ms against 207-237 ms for cp -r, 1.6-1.9x (goal 2x: met), once
// the server kept one batch block for the whole transfer and the plan took each file's type and
// size from one stat; the gain is within the spread of runs on this machine. Before, at a load of
// 0.5: 278-310 ms against 149-175 ms (1.8-1.9x); at a load of 13: 433 ms against 197 ms, 2.2x.
// Before the receiver made and checked each folder once and the window grew from 4 to 6 batches:
// 647 ms against 284 ms (2.3x, load 29). Here both ends share one run-later thread (362 ms of CPU);
// the profile is spread over the copies of each batch (read, message, reassembly, arguments:
// memmove 9%) and the page faults of fresh 1 MiB buffers, with no single hot spot; what is left is
// mostly the transport's (frames, reassembly, the queued call). Between the designer and the tool
// the two ends run in two processes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "copytree.h"
#include "deployrig.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/task.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

constexpr int kFiles = 2000;
constexpr std::size_t kFileBytes = 50 * 1024 * 1024 / kFiles;

using benchsupport::callWith;

// 2,000 files of random bytes in 20 folders, and the list that sends them below "demo/".
struct Project {
    Project() {
        std::mt19937 random(126);
        std::string bytes(kFileBytes, '\0');
        kiv::data::Record& files = list.get("deployFiles");
        for (int i = 0; i < kFiles; ++i) {
            for (char& c : bytes) c = static_cast<char>(random());
            const std::string name =
                "f" + std::to_string(i % 20) + "/" + std::to_string(i) + ".bin";
            std::filesystem::create_directories(source.file("f" + std::to_string(i % 20)));
            std::ofstream(source.file(name), std::ios::binary) << bytes;
            kiv::data::Record& entry = files.push(std::string());
            entry.setValueByName("file", kiv::toWString(source.file(name)));
            entry.setValueByName("path", kiv::toWString("demo/" + name));
        }
    }
    kivtest::TempDir source;
    kiv::data::Record list;
};

Project& project() {
    static Project* instance = new Project;
    return *instance;
}

bool reportedEnd(kiv::IComponent* designer, unsigned before) {
    kiv::data::Record out;
    callWith(designer, "reports", out);
    for (unsigned i = before; i < out.count(); ++i) {
        std::wstring text;
        if (out.const_at(i).getValueByName("value", text) && text.rfind(L"发布", 0) == 0 &&
            text.find(L"：") != std::wstring::npos && text.rfind(L"发布工具", 0) != 0) {
            return true;
        }
    }
    return false;
}

unsigned reportCount(kiv::IComponent* designer) {
    kiv::data::Record out;
    callWith(designer, "reports", out);
    return out.count();
}

void BM_DeployTransfer(benchmark::State& state) {
    Project& files = project();
    kivtest::RunLaterHost host;
    benchsupport::DeployRig rig;
    if (!rig.start()) {
        state.SkipWithError("the deployment bundles are not in the run tree");
        return;
    }
    kiv::IComponent* designer = rig.designer;
    kiv::IComponent* server = rig.server;
    callWith(server, "setReporter", designer);
    for (auto _ : state) {
        state.PauseTiming();
        kivtest::TempDir target;
        const unsigned before = reportCount(designer);
        state.ResumeTiming();
        kiv::IComponent* client = rig.startClient(files.list);
        std::wstring folder = kiv::toWString(target.path());
        callWith(client, "setTargetFolder", folder);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!reportedEnd(designer, before) && std::chrono::steady_clock::now() < deadline) {
            kiv_runlater_run();
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        client->release();
        state.PauseTiming();
        if (!std::filesystem::exists(target.file("demo/f19/1999.bin"))) {
            state.SkipWithError("the files did not arrive");
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_DeployTransfer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyTreeWithCp(benchmark::State& state) {
    Project& files = project();
    for (auto _ : state) {
        state.PauseTiming();
        kivtest::TempDir target;
        state.ResumeTiming();
        benchsupport::copyTreeWithCp(files.source.path(), target.file("demo"));
    }
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(BM_CopyTreeWithCp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
