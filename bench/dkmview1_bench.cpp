// The data source handing kernel frames to the graphics library: frames per second for 1,000
// subscribed fields and for 100 fields (whose per-frame time must stay well inside the 1 ms of a
// 1 kHz frame rate), against the least any source must do: one unordered_map lookup of the
// field's position, one read from the frame and one kx::setData per field. A frame's values
// are held by the library when updateFromFrame returns, so the time per frame is also the
// frame-to-variable latency of the last field.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmview1/pxldatasourceimpl.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/host/resourcepath.h"

namespace {

using kiv::dkmview1::PxlDataSourceImpl;

std::string fieldName(int i) {
    return "f" + std::to_string(i);
}

// A registered source over a definition of `fields` doubles, all subscribed, and a frame.
struct Feed {
    explicit Feed(int fields) {
        static const bool added = [] {
            const std::string root = KIV_BUNDLE_ROOT;
            kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bench bundles");
            return true;
        }();
        (void)added;
        const std::wstring name = L"bench" + std::to_wstring(fields);
        kiv::data::Record record("define");
        record.setValueByName("名称", name, true);
        std::vector<std::string> names;
        for (int i = 0; i < fields; ++i) {
            names.push_back(fieldName(i));
            record.push(names.back()).setValueByName("type", std::string("double"), true);
        }
        define = kiv::createComponent(std::string("kiv.dkmcommon.DataDefine"), nullptr);
        kiv::dkmcommon::IDataDefine::cast(define)->loadDefine(record);
        frameComponent = kiv::createComponent(std::string("kiv.dkmcommon.FrameWriter"), nullptr);
        frame = kiv::dkmcommon::IFrameWriter::cast(frameComponent);
        frame->setDefine(kiv::dkmcommon::IDataDefine::cast(define));
        for (int i = 0; i < fields; ++i) frame->setDouble(i, i * 0.5, 1, 0);
        sourceComponent = kiv::createComponent(std::string("kiv.dkmview1.PxlDataSource"), nullptr);
        source = dynamic_cast<PxlDataSourceImpl*>(sourceComponent);
        source->setDataDefine(define);
        source->subscribe(names);
        for (int i = 0; i < fields; ++i) positions.emplace(names[i], i);
    }
    ~Feed() {
        sourceComponent->release();
        frameComponent->release();
        define->release();
    }

    kiv::IComponent* define = nullptr;
    kiv::IComponent* frameComponent = nullptr;
    kiv::dkmcommon::IFrameWriter* frame = nullptr;
    kiv::IComponent* sourceComponent = nullptr;
    PxlDataSourceImpl* source = nullptr;
    std::unordered_map<std::string, int> positions;
};

void reportRate(benchmark::State& state, int fields) {
    state.SetItemsProcessed(state.iterations() * fields);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DataSourceFrame(benchmark::State& state) {
    const int fields = static_cast<int>(state.range(0));
    Feed feed(fields);
    long long stamp = 0;
    for (auto _ : state) {
        feed.frame->setTimeStamp(++stamp);
        benchmark::DoNotOptimize(feed.source->updateFromFrame(feed.frameComponent));
    }
    reportRate(state, fields);
}
BENCHMARK(BM_DataSourceFrame)->Arg(1000)->Arg(100);

void BM_MapLookupAndSetData(benchmark::State& state) {
    const int fields = static_cast<int>(state.range(0));
    Feed feed(fields);
    const std::string sourceName = feed.source->name();
    long long stamp = 0;
    for (auto _ : state) {
        ++stamp;
        for (const auto& [name, position] : feed.positions) {
            double value = 0;
            int status = 0;
            int tag = 0;
            const int index = feed.positions.find(name)->second;
            feed.frame->getDouble(index, value, status, tag);
            kx::setData(sourceName, name, kx::Variable(value), stamp, static_cast<char>(tag));
        }
    }
    reportRate(state, fields);
}
BENCHMARK(BM_MapLookupAndSetData)->Arg(1000)->Arg(100);

}  // namespace
