// Display format renders against plain swprintf of the same conversion, and meta manager
// look-up hits on several threads against a std::map::find under an uncontended std::mutex.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - format render `{1:%5.1f}` / `{1:%d}` (display format; against `swprintf` of the same
//   conversion): 1.1-1.3x / 1.0-2.6x its time (noisy); goal 2x: met for the first, the second needs
//   a quiet machine
// - meta manager hit, 1 / 8 threads (`BTableMetaManager`; against `std::map::find` under a mutex):
//   0.4-0.5x its time; 8 threads 161 M look-ups/s in total against 101 M on one

#include <benchmark/benchmark.h>

#include <cwchar>
#include <map>
#include <mutex>
#include <string>

#include "kiv/store/displayformat.h"
#include "kiv/store/tablemetamanager.h"

using kiv::DisplayFormat;
using kiv::data::Variant;

namespace {

void BM_FormatJobEnd(benchmark::State& state) {
    const DisplayFormat format(L"speed", L"{1:%5.1f} km/h");
    std::wstring out;
    Variant::Value value{};
    double d = 12.25;
    for (auto _ : state) {
        value.d = d;
        DisplayFormat::Job job(format, out);
        job.add(kiv::type::TYPE_DOUBLE, value);
        benchmark::DoNotOptimize(job.end());
        benchmark::DoNotOptimize(out.data());
        d += 0.5;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatJobEnd);

void BM_PlainSwprintf(benchmark::State& state) {
    std::wstring out;
    wchar_t buffer[64];
    double d = 12.25;
    for (auto _ : state) {
        const int n = std::swprintf(buffer, 64, L"%5.1f", d);
        out.clear();
        out.append(buffer, static_cast<std::size_t>(n));
        out.append(L" km/h");
        benchmark::DoNotOptimize(out.data());
        d += 0.5;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainSwprintf);

void BM_FormatJobEndInteger(benchmark::State& state) {
    const DisplayFormat format(L"count", L"{1:%d}");
    std::wstring out;
    Variant::Value value{};
    int i = 0;
    for (auto _ : state) {
        value.i32 = i++;
        DisplayFormat::Job job(format, out);
        job.add(kiv::type::TYPE_INT32, value);
        benchmark::DoNotOptimize(job.end());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatJobEndInteger);

void BM_PlainSwprintfInteger(benchmark::State& state) {
    std::wstring out;
    wchar_t buffer[32];
    int i = 0;
    for (auto _ : state) {
        const int n = std::swprintf(buffer, 32, L"%d", i++);
        out.assign(buffer, static_cast<std::size_t>(n));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainSwprintfInteger);

const wchar_t* const kIds[] = {L"int32",    L"double", L"runtime.metameta.动态字段",     L"wstring",
                               L"datetime", L"uint64", L"runtime.metameta.动态多值节点", L"bool"};
constexpr std::size_t kIdCount = sizeof(kIds) / sizeof(kIds[0]);

void BM_MetaManagerHit(benchmark::State& state) {
    kiv::BTableMetaManager& manager = kiv::getMetaManager();
    const std::wstring ids[] = {kIds[0], kIds[1], kIds[2], kIds[3],
                                kIds[4], kIds[5], kIds[6], kIds[7]};
    std::size_t i = static_cast<std::size_t>(state.thread_index());
    for (auto _ : state) {
        benchmark::DoNotOptimize(&manager.getMetaMetaDefine(ids[i % kIdCount]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MetaManagerHit)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();

void BM_MapFindUnderMutex(benchmark::State& state) {
    static std::mutex mutex;
    static const std::map<std::wstring, int> map = [] {
        std::map<std::wstring, int> m;
        for (std::size_t i = 0; i < kIdCount; ++i) m.emplace(kIds[i], static_cast<int>(i));
        return m;
    }();
    const std::wstring ids[] = {kIds[0], kIds[1], kIds[2], kIds[3],
                                kIds[4], kIds[5], kIds[6], kIds[7]};
    std::size_t i = 0;
    for (auto _ : state) {
        std::lock_guard<std::mutex> lock(mutex);
        benchmark::DoNotOptimize(map.find(ids[i % kIdCount]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapFindUnderMutex);

}  // namespace
