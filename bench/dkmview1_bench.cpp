// The data source handing kernel frames to bound drawing objects: frames per second for 1,000
// subscribed fields and for 100 fields (whose per-frame time must stay well inside the 1 ms of a
// 1 kHz frame rate), against the least any source must do: one unordered_map lookup of the
// field's position, one read from the frame and one kx::setData per field. The library's
// deliveries are queued as its timer thread would queue them and run once per frame, inside
// the measured time: when a frame is done every value has reached its object, so the time per
// frame is also the frame-to-variable latency of the last field.

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmview1/source/pxldatasourceimpl.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kx/object/dbobject.h"
#include "kx/source/datasubscriber.h"
#include "kx/source/runlater.h"

namespace {

using kiv::dkmview1::PxlDataSourceImpl;

// The run-later queue of the library, run by hand once per frame.
class FrameQueue {
public:
    FrameQueue() {
        kx::runlaterQueue().append = &append;
        kx::runlaterQueue().remove = &remove;
    }
    ~FrameQueue() { kx::runlaterQueue() = kx::RunlaterQueue(); }
    static void run() {
        while (!waiting().empty()) {
            auto next = *waiting().begin();
            waiting().erase(waiting().begin());
            next.first->onRunlater(next.second);
        }
    }

private:
    static std::map<kx::IRunlaterResponse*, std::set<int>>& waiting() {
        static std::map<kx::IRunlaterResponse*, std::set<int>> queued;
        return queued;
    }
    static bool append(kx::IRunlaterResponse* response, int code) {
        waiting()[response].insert(code);
        return true;
    }
    static void remove(kx::IRunlaterResponse* response) { waiting().erase(response); }
};

// A drawing object bound to every field; counts the values that reach it.
class Sink : public kx::DbObject, public kx::IDataSubscriber {
public:
    void onDataInit(const std::string&, const kx::IDataSource::Field&) override {}
    bool onDataChanged(const std::string&, const kx::Variable&, const kx::DateTime&, char,
                       const std::string&) override {
        ++values;
        return true;
    }
    bool onDataQuery(const kx::Data&) override { return true; }
    long long values = 0;
};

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
        kx::setRunMode(true);
        for (const std::string& field : names) {
            kx::subscribeData(source->name(), field, &sink, "", "");
        }
        for (int i = 0; i < fields; ++i) positions.emplace(names[i], i);
        this->names = names;
        FrameQueue::run();  // the subscriptions reach the source
        sink.values = 0;
    }
    ~Feed() {
        kx::dataSourceManager()->clear();
        sourceComponent->release();
        frameComponent->release();
        define->release();
    }

    kiv::IComponent* define = nullptr;
    kiv::IComponent* frameComponent = nullptr;
    kiv::dkmcommon::IFrameWriter* frame = nullptr;
    kiv::IComponent* sourceComponent = nullptr;
    PxlDataSourceImpl* source = nullptr;
    std::vector<std::string> names;
    std::unordered_map<std::string, int> positions;
    Sink sink;
};

void reportRate(benchmark::State& state, const Feed& feed, int fields) {
    state.SetItemsProcessed(state.iterations() * fields);
    if (feed.sink.values < state.iterations() * fields) state.SkipWithError("values lost");
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DataSourceFrame(benchmark::State& state) {
    const int fields = static_cast<int>(state.range(0));
    FrameQueue queue;
    Feed feed(fields);
    long long stamp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        feed.frame->setTimeStamp(++stamp);
        for (int i = 0; i < fields; ++i) feed.frame->setDouble(i, stamp + i * 0.5, 1, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(feed.source->updateFromFrame(feed.frameComponent));
        FrameQueue::run();
    }
    reportRate(state, feed, fields);
}
BENCHMARK(BM_DataSourceFrame)->Arg(1000)->Arg(100);

void BM_MapLookupAndSetData(benchmark::State& state) {
    const int fields = static_cast<int>(state.range(0));
    FrameQueue queue;
    Feed feed(fields);
    const std::string sourceName = feed.source->name();
    long long stamp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++stamp;
        for (int i = 0; i < fields; ++i) feed.frame->setDouble(i, stamp + i * 0.5, 1, 0);
        state.ResumeTiming();
        for (const std::string& name : feed.names) {
            double value = 0;
            int status = 0;
            int tag = 0;
            const int index = feed.positions.find(name)->second;
            feed.frame->getDouble(index, value, status, tag);
            kx::setData(sourceName, name, kx::Variable(value), stamp, static_cast<char>(tag));
        }
        FrameQueue::run();
    }
    reportRate(state, feed, fields);
}
BENCHMARK(BM_MapLookupAndSetData)->Arg(1000)->Arg(100);

}  // namespace
