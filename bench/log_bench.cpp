// Log records per second through the runtime log: on the log's own thread (with and without a
// log file) and from worker threads whose records travel through the run-later queue.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "kiv/log/logfile.h"
#include "kiv/runtime/logcomponent.h"
#include "kiv/tasks/runlater.h"

namespace {

const std::wstring kText = L"变量 Tank01.Level 已更新, value = 42.5";

std::string makeFolder() {
    char templ[] = "/tmp/kivbenchXXXXXX";
    const char* made = mkdtemp(templ);
    if (made == nullptr) std::abort();
    return made;
}

// A log file in a temporary folder; `open` false leaves it closed (records reach channels
// only).
struct BenchFile {
    explicit BenchFile(bool open) : folder(makeFolder()), file(&kiv::platform::localNow, folder) {
        if (open) file.open((folder + "/bench.log").c_str(), false);
    }
    ~BenchFile() {
        file.close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    kiv::LogFile file;
};

void writeOnOwnerThread(benchmark::State& state, bool withFile, bool save) {
    BenchFile file(withFile);
    kiv::Log log(file.file);
    int64_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(log.writeRecord(L"bench", kText, 3, save));
        if (++n % 100000 == 0) log.clearChannel(L"bench");  // keep memory bounded
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LogOwnerKeptWithFile(benchmark::State& state) {
    writeOnOwnerThread(state, true, true);
}
BENCHMARK(BM_LogOwnerKeptWithFile);

void BM_LogOwnerKeptNoFile(benchmark::State& state) {
    writeOnOwnerThread(state, false, true);
}
BENCHMARK(BM_LogOwnerKeptNoFile);

void BM_LogOwnerUnsavedNoFile(benchmark::State& state) {
    writeOnOwnerThread(state, false, false);
}
BENCHMARK(BM_LogOwnerUnsavedNoFile);

// A log owned by a thread of its own, which serves the run-later queue whenever it is woken.
class ServedLog {
public:
    ServedLog() : file_(false) {
        active_ = this;
        kiv_runlater_set_callback(&ServedLog::wake);
        owner_ = std::thread([this] { serve(); });
        std::unique_lock<std::mutex> hold(mutex_);
        changed_.wait(hold, [this] { return log_ != nullptr; });
    }
    ~ServedLog() {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        owner_.join();
        kiv_runlater_set_callback(nullptr);
        active_ = nullptr;
    }
    kiv::Log& log() { return *log_; }

private:
    static void wake() {
        ServedLog* self = active_;
        {
            std::lock_guard<std::mutex> hold(self->mutex_);
            self->woken_ = true;
        }
        self->changed_.notify_all();
    }

    void serve() {
        auto log = std::make_unique<kiv::Log>(file_.file);
        {
            std::lock_guard<std::mutex> hold(mutex_);
            log_ = log.get();
        }
        changed_.notify_all();
        int64_t served = 0;
        for (;;) {
            std::unique_lock<std::mutex> hold(mutex_);
            changed_.wait(hold, [this] { return woken_ || stop_; });
            if (stop_) break;
            woken_ = false;
            hold.unlock();
            kiv_runlater_run();
            if (++served % 1000 == 0) log->clearAll();
        }
        kiv_runlater_run();
        log.reset();
    }

    static inline std::atomic<ServedLog*> active_{nullptr};
    BenchFile file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool woken_ = false;
    bool stop_ = false;
    kiv::Log* log_ = nullptr;
    std::thread owner_;
};

ServedLog* served = nullptr;

void BM_LogFromWorkers(benchmark::State& state) {
    if (state.thread_index() == 0) served = new ServedLog();
    // Google Benchmark starts every thread's timing together, after thread 0's setup.
    for (auto _ : state) {
        benchmark::DoNotOptimize(served->log().writeRecord(L"bench", kText, 3, true));
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        delete served;
        served = nullptr;
    }
}
BENCHMARK(BM_LogFromWorkers)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
