// Records per second written into the runtime's log file, from one and from four threads.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - log records (`kiv::LogFile`): 135,000 records/s on one thread
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kiv/log/logfile.h"

namespace {

// One log file in a temporary folder for the whole run.
struct BenchLog {
    BenchLog() : folder(makeFolder()), file(&kiv::platform::localNow, folder) {
        file.open((folder + "/bench.log").c_str(), false);
    }
    ~BenchLog() {
        file.close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static std::string makeFolder() {
        char templ[] = "/tmp/kivbenchXXXXXX";
        const char* made = mkdtemp(templ);
        if (made == nullptr) std::abort();
        return made;
    }
    std::string folder;
    kiv::LogFile file;
};

BenchLog& benchLog() {
    static BenchLog log;
    return log;
}

void BM_LogFileRecord(benchmark::State& state) {
    kiv::LogFile& file = benchLog().file;
    const std::wstring text = L"变量 Tank01.Level 已更新, value = 42.5";
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.writeRecordLine(L"dkmkernel", text, 3.0f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogFileRecord)->Threads(1)->Threads(4)->UseRealTime();

void BM_LogFileSevereRecord(benchmark::State& state) {
    kiv::LogFile& file = benchLog().file;
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.writeRecordLine(L"Bundle", L"Load failed: kiv.gui", 1.0f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogFileSevereRecord)->UseRealTime();

}  // namespace
