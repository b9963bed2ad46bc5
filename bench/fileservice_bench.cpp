// kiv.fileservice: the CRC-32 of 256 MiB against Boost's crc_32_type, in memory and from a file
// read in the service's blocks; and the time from a write to its delivery to a directory
// monitor against a bare inotify read loop on the same folder.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - CRC-32 of 256 MiB, in memory and from a cached file (`kiv::getCRC32`, `kiv::fileCRC32`; against
//   Boost `crc_32_type`): 4.6x faster (1.5 GB/s)
// - a write until a directory monitor is told (directory monitor manager (inotify worker, run-later
//   queue); against bare inotify read loop waking the writer): 1.2x its time (26 µs)

#include <benchmark/benchmark.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <boost/crc.hpp>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/support/checksum.h"
#include "kiv/support/filechecksum.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/supportbundles.h"
#include "kivtest/tempdir.h"

namespace {

constexpr size_t kSize = size_t{256} << 20;
constexpr size_t kBlock = 131072;

const std::vector<char>& data() {
    static const std::vector<char> bytes = [] {
        std::vector<char> made(kSize);
        uint32_t seed = 1;
        for (char& byte : made) {
            seed = seed * 1103515245u + 12345u;
            byte = static_cast<char>(seed >> 16);
        }
        return made;
    }();
    return bytes;
}

// The same bytes in a file (in the page cache after the first read).
const kivtest::TempDir& folder() {
    static const kivtest::TempDir dir;
    return dir;
}

const std::string& dataFile() {
    static const std::string path = [] {
        const std::string name = folder().file("crc.bin");
        std::FILE* file = std::fopen(name.c_str(), "wb");
        std::fwrite(data().data(), 1, data().size(), file);
        std::fclose(file);
        return name;
    }();
    return path;
}

void BM_KivCRC32Memory(benchmark::State& state) {
    const std::vector<char>& bytes = data();
    for (auto _ : state) {
        unsigned value = 0xFFFFFFFFu;
        for (size_t at = 0; at < bytes.size(); at += kBlock) {
            value = kiv::getCRC32(value, bytes.data() + at, static_cast<int>(kBlock));
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_KivCRC32Memory)->Unit(benchmark::kMillisecond);

void BM_BoostCRC32Memory(benchmark::State& state) {
    const std::vector<char>& bytes = data();
    for (auto _ : state) {
        boost::crc_32_type crc;
        crc.process_bytes(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(crc.checksum());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_BoostCRC32Memory)->Unit(benchmark::kMillisecond);

void BM_KivFileCRC32(benchmark::State& state) {
    const std::wstring path = std::filesystem::path(dataFile()).wstring();
    for (auto _ : state) {
        unsigned checksum = 0;
        if (!kiv::fileCRC32(path, checksum)) state.SkipWithError("the file cannot be read");
        benchmark::DoNotOptimize(checksum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_KivFileCRC32)->Unit(benchmark::kMillisecond);

void BM_BoostFileCRC32(benchmark::State& state) {
    std::vector<char> block(kBlock);
    for (auto _ : state) {
        std::FILE* file = std::fopen(dataFile().c_str(), "rb");
        boost::crc_32_type crc;
        size_t got = 0;
        while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) {
            crc.process_bytes(block.data(), got);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(crc.checksum());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}
BENCHMARK(BM_BoostFileCRC32)->Unit(benchmark::kMillisecond);

// A write, then the wait until the monitor plugged into the manager has been told of it (the
// monitor's changes come to this thread through the run-later queue).
void BM_MonitorWriteToDelivery(benchmark::State& state) {
    kivtest::useSupportBundles();
    kivtest::RunLaterHost host;
    kivtest::TempDir dir;
    kiv::IComponent* manager =
        kiv::createComponent("kiv.fileservice.DirectoryMonitorManager", nullptr);
    kiv::IComponent* monitor = kiv::createComponent("kiv.supportprobe.Monitor", nullptr);
    if (manager == nullptr || monitor == nullptr) {
        state.SkipWithError("the bundles did not load");
        return;
    }
    std::wstring path = std::filesystem::path(dir.path()).wstring();
    kivtest::call(monitor, "watch", path);
    manager->installPlugToSlot("Monitors", monitor);
    const std::string file = dir.file("written");
    for (auto _ : state) {
        kivtest::call(monitor, "clearJournal");
        std::FILE* out = std::fopen(file.c_str(), "ab");
        std::fputc('x', out);
        std::fclose(out);
        if (!host.serveUntil([&] { return !kivtest::journalOf(monitor).empty(); })) {
            state.SkipWithError("no change was delivered");
            break;
        }
    }
    manager->uninstallPlugFromSlot("Monitors", nullptr);
    monitor->release();
    kiv::BundleManager::instance().unloadAll();
}
BENCHMARK(BM_MonitorWriteToDelivery)->Unit(benchmark::kMicrosecond);

// The same write, read by a thread blocked on a bare inotify descriptor that wakes this thread.
void BM_BareInotifyWriteToDelivery(benchmark::State& state) {
    kivtest::TempDir dir;
    const int fd = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(fd, dir.path().c_str(),
                        IN_CREATE | IN_MODIFY | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
    std::mutex mutex;
    std::condition_variable woken;
    int events = 0;
    std::atomic<bool> quit{false};
    std::thread reader([&] {
        alignas(inotify_event) char buffer[4096];
        while (!quit) {
            if (::read(fd, buffer, sizeof buffer) <= 0) break;
            {
                std::lock_guard<std::mutex> hold(mutex);
                ++events;
            }
            woken.notify_all();
        }
    });
    const std::string file = dir.file("written");
    for (auto _ : state) {
        std::unique_lock<std::mutex> hold(mutex);
        events = 0;
        hold.unlock();
        std::FILE* out = std::fopen(file.c_str(), "ab");
        std::fputc('x', out);
        std::fclose(out);
        hold.lock();
        woken.wait(hold, [&] { return events > 0; });
    }
    quit = true;
    std::FILE* out = std::fopen(dir.file("last").c_str(), "ab");  // wakes the reader
    std::fclose(out);
    reader.join();
    ::close(fd);
}
BENCHMARK(BM_BareInotifyWriteToDelivery)->Unit(benchmark::kMicrosecond);

}  // namespace
