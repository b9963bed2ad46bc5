// The chart bundle's hot paths: appends to a value buffer at its cache limit (1,000 and
// 100,000 values) against boost::circular_buffer, and a slice merging 50,000 stored records of
// 20 fields into 10,000 live points against std::merge of the same sorted series.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - append at the cache limit of 1,000 / 100,000 values (value buffer (window kept at the front of
//   one array); against `boost::circular_buffer`): 105x / 11,500x its time (195 ns / 21 µs an
//   append: each append moves the kept values down, as the buffer's layout asks)
// - merge 50,000 stored records of 20 fields into 10,000 live points (chart slice; against
//   `std::merge` of the same sorted series): 1,100x its time (2.5 s: every stored value before a
//   live point is inserted into the contiguous arrays, moving the live points after it)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/circular_buffer.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "kiv.dkmcommon/chartviewslice.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmcommon/valuebufferimpl.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"

namespace {

void BM_BufferAppendAtCacheLimit(benchmark::State& state) {
    const int limit = static_cast<int>(state.range(0));
    kiv::dkmcommon::DoubleBufferImpl buffer;
    buffer.setCacheSize(limit);
    for (int i = 0; i < limit; ++i) buffer.append(i);
    double v = 0;
    for (auto _ : state) buffer.append(v += 1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BufferAppendAtCacheLimit)->Arg(1000)->Arg(100000);

void BM_CircularBufferAppendAtLimit(benchmark::State& state) {
    const auto limit = static_cast<std::size_t>(state.range(0));
    boost::circular_buffer<double> buffer(limit);
    for (std::size_t i = 0; i < limit; ++i) buffer.push_back(static_cast<double>(i));
    double v = 0;
    for (auto _ : state) {
        buffer.push_back(v += 1);
        benchmark::DoNotOptimize(buffer.back());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CircularBufferAppendAtLimit)->Arg(1000)->Arg(100000);

constexpr int kFields = 20;
constexpr int kLive = 10000;
constexpr int kStored = 50000;

kiv::dkmcommon::IDataDefine* benchDefinition() {
    static kiv::dkmcommon::IDataDefine* made = [] {
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
        auto* define = kiv::dkmcommon::IDataDefine::cast(
            kiv::createComponent(kiv::dkmcommon::kDataDefineClass, nullptr));
        kiv::data::Record record("define");
        for (int i = 0; i < kFields; ++i) {
            record.push("f" + std::to_string(i)).setValueByName("type", std::string("double"));
        }
        define->loadDefine(record);
        return define;
    }();
    return made;
}

// Stored layout of the 20 fields and one chunk: every 10th millisecond from 0, live points
// every 50th from 1 (so stored records interleave with and pass the live ones).
kiv::ByteArray storedLayout() {
    std::string bytes;
    const int16_t count = kFields;
    bytes.append(reinterpret_cast<const char*>(&count), 2);
    for (int i = 0; i < kFields; ++i) {
        const std::string name = "f" + std::to_string(i);
        bytes.push_back(static_cast<char>(name.size()));
        bytes += name;
        const int16_t type = 2;
        bytes.append(reinterpret_cast<const char*>(&type), 2);
    }
    kiv::ByteArray out;
    out.create(reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned>(bytes.size()));
    return out;
}

kiv::ByteArray storedChunk() {
    std::string bytes;
    for (int64_t r = 0; r < kStored; ++r) {
        const int64_t offset = r * 10;
        const int16_t size = kFields * (2 + 8);
        bytes.append(reinterpret_cast<const char*>(&offset), 8);
        bytes.append(reinterpret_cast<const char*>(&size), 2);
        for (int16_t f = 0; f < kFields; ++f) {
            const double value = static_cast<double>(r + f);
            bytes.append(reinterpret_cast<const char*>(&f), 2);
            bytes.append(reinterpret_cast<const char*>(&value), 8);
        }
    }
    kiv::ByteArray out;
    out.create(reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned>(bytes.size()));
    return out;
}

void BM_SliceMergesStoredIntoLive(benchmark::State& state) {
    kiv::dkmcommon::IDataDefine* define = benchDefinition();
    const kiv::ByteArray layout = storedLayout();
    const kiv::ByteArray chunk = storedChunk();
    kiv::dkmcommon::FrameWriter writer;
    kiv::dkmcommon::FrameWriter::create(writer);
    writer->setDefine(define);
    const kiv::DateTime start(2026, 12, 19, 0, 0, 0, 0);
    for (auto _ : state) {
        state.PauseTiming();
        kiv::dkmcommon::ChartViewSlice::Slice slice(define);
        slice.setStart(start.value());
        for (int i = 0; i < kLive; ++i) {
            writer->reset();
            writer->setTimeStamp(start.add(1 + 50LL * i).value());
            for (int f = 0; f < kFields; ++f) writer->setDouble(f, -i - f, 1, 0);
            slice.addFrame(writer.writer());
        }
        slice.initRemoteDefine(layout);
        state.ResumeTiming();
        slice.addRemoteData(kiv::data::Record(), chunk);
    }
    state.SetItemsProcessed(state.iterations() * kStored * kFields);
}
BENCHMARK(BM_SliceMergesStoredIntoLive)->Unit(benchmark::kMillisecond);

void BM_StdMergeOfTheSameSeries(benchmark::State& state) {
    std::vector<std::pair<int64_t, double>> live(kLive);
    std::vector<std::pair<int64_t, double>> stored(kStored);
    for (int i = 0; i < kLive; ++i) live[static_cast<std::size_t>(i)] = {1 + 50LL * i, -i};
    for (int i = 0; i < kStored; ++i) stored[static_cast<std::size_t>(i)] = {10LL * i, i};
    std::vector<std::pair<int64_t, double>> out(kLive + kStored);
    for (auto _ : state) {
        for (int f = 0; f < kFields; ++f) {
            std::merge(live.begin(), live.end(), stored.begin(), stored.end(), out.begin());
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kStored * kFields);
}
BENCHMARK(BM_StdMergeOfTheSameSeries)->Unit(benchmark::kMillisecond);

}  // namespace
