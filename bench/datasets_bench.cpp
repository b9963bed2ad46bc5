// A data set's load of one table (100,000 objects of 10 fields) against the store's bare
// readData of the same bytes; goal: at most 1.1x.

#include <benchmark/benchmark.h>

#include <string>

#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/btable.h"
#include "kiv/store/tablemetamanager.h"

namespace {

constexpr int kObjects = 100000;
const std::wstring kMeta = L"bench.Row";

void registerRow() {
    static const bool registered = [] {
        kiv::data::Record record("meta");
        for (int i = 0; i < 10; ++i) {
            kiv::data::Record& field = record.push("field");
            field.setValueByName("name", L"f" + std::to_wstring(i));
            field.setValueByName("metameta", std::wstring(i % 2 == 0 ? L"int32" : L"wstring"));
        }
        bool loaded = false;
        kiv::getMetaManager().createMetaDefine(kMeta, record, loaded);
        const std::string root = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bench bundles");
        return true;
    }();
    (void)registered;
}

const kiv::ByteArray& tableBytes() {
    static const kiv::ByteArray bytes = [] {
        registerRow();
        kiv::BTable table;
        table.create(kiv::BTableType(0));
        table.setMetaDefine(kMeta);
        table.resize(kObjects);
        for (int row = 0; row < kObjects; ++row) {
            for (int i = 0; i < 10; ++i) {
                const std::wstring field = L"f" + std::to_wstring(i);
                if (i % 2 == 0) {
                    table.setValue(row, field, row + i);
                } else {
                    table.setValue(row, field, std::wstring(L"值") + std::to_wstring(row));
                }
            }
        }
        kiv::ByteArray out(0, 512);
        table.write(out);
        return out;
    }();
    return bytes;
}

void BM_BareReadData(benchmark::State& state) {
    const kiv::ByteArray& bytes = tableBytes();
    for (auto _ : state) {
        kiv::BTable table;
        table.create(kiv::BTableType(0));
        table.setMetaDefine(kMeta);
        bytes.setPosition(0);
        benchmark::DoNotOptimize(table.readData(bytes, true));
    }
}
BENCHMARK(BM_BareReadData)->Unit(benchmark::kMillisecond);

void BM_DataSetLoadData(benchmark::State& state) {
    const kiv::ByteArray& bytes = tableBytes();
    kiv::data::Record definition("dataset");
    kiv::data::Record& table = definition.push("datatable");
    table.setValueByName("name", std::wstring(L"rows"));
    table.setValueByName("meta", kMeta);
    kiv::data::Record result;
    kiv::data::Record& child = result.push("table");
    child.setValueByName("tablename", std::wstring(L"rows"));
    child.setValueByName("data", bytes);
    for (auto _ : state) {
        state.PauseTiming();
        kiv::IComponent* component = kiv::createComponent("kiv.mvc3.DataSet", nullptr);
        auto* dataSet = kiv::mvc3::IDataSet::cast(component);
        dataSet->setConfigure(definition);
        dataSet->loadConfigure();
        state.ResumeTiming();
        std::wstring message;
        benchmark::DoNotOptimize(dataSet->loadData(result, false, message));
        state.PauseTiming();
        component->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DataSetLoadData)->Unit(benchmark::kMillisecond);

}  // namespace
