// The component designer's script definition: the slot look-ups behind the member lists of 500
// objects with 20 signals each against 2,000 stored slots (goal: under 50 ms a pass) and a
// single find by pair, against the same look-ups through a prebuilt name-to-index map; and
// storing, writing and reading back a definition of 1,000 entries against the drawing file
// writer and reader alone.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - member lists of 500 objects x 20 signals over 2,000 slots / save and reload of 1,000
//   definitions (`ScriptDefineModel` (slots gathered once) / model stores, `writePxlFile`,
//   `readPxlFile`, `load`; against a prebuilt name-to-index map / `writePxlFile` + `readPxlFile` of
//   the same tree): 1.6x its time (3.3 ms; goal 50 ms: met) / 1.8x its time (7 ms)

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.pxlt/script/scriptdefinemodel.h"
#include "kx/file/pxlfile.h"

namespace {

using kiv::pxlt::ScriptDefineModel;

constexpr int kObjects = 500;
constexpr int kSignals = 20;
constexpr int kSlots = 2000;

std::string objectName(int i) {
    return "obj" + std::to_string(i);
}
std::string signalName(int i) {
    return "signal" + std::to_string(i);
}

// 2,000 slots spread over the objects' signals.
void fillSlots(ScriptDefineModel& model) {
    model.load(L"bench.pxl");
    for (int i = 0; i < kSlots; ++i) {
        kiv::pxlt::SignalSlotItem item;
        item.sender = objectName(i % kObjects);
        item.signal = signalName(i / kObjects * 5);
        item.code = "x = 1";
        item.hasCode = true;
        model.storeSignalSlotOf(item);
    }
}

// What a member list pass does: the script's slots gathered once, then one look-up per signal.
void BM_MemberListFindsInTheModel(benchmark::State& state) {
    ScriptDefineModel model;
    fillSlots(model);
    for (auto _ : state) {
        kiv::pxlt::ScriptedMembers scripted;
        model.scriptedMembers(scripted);
        int found = 0;
        for (int o = 0; o < kObjects; ++o) {
            for (int s = 0; s < kSignals; ++s) {
                found += scripted.signalSlots.count({objectName(o), signalName(s)}) != 0 ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_MemberListFindsInTheModel)->Unit(benchmark::kMillisecond);

// One find by pair: linear in the section, for a single section opened by the editor.
void BM_OneSlotFindByPair(benchmark::State& state) {
    ScriptDefineModel model;
    fillSlots(model);
    int o = 0;
    for (auto _ : state) {
        kiv::pxlt::SignalSlotItem item;
        benchmark::DoNotOptimize(model.findSignalSlotOf(objectName(o), signalName(5), item));
        o = (o + 1) % kObjects;
    }
}
BENCHMARK(BM_OneSlotFindByPair)->Unit(benchmark::kMicrosecond);

void BM_MemberListFindsThroughAMap(benchmark::State& state) {
    ScriptDefineModel model;
    fillSlots(model);
    for (auto _ : state) {
        std::unordered_map<std::string, int> index;
        const kx::Data& slots = model.classDefine().const_atPath("script.signalslots");
        for (int i = 0; i < slots.count(); ++i) {
            const kx::Data& entry = slots.const_at(i);
            index.emplace(entry.getString("sender", "") + "_" + entry.getString("signal", ""), i);
        }
        int found = 0;
        for (int o = 0; o < kObjects; ++o) {
            for (int s = 0; s < kSignals; ++s) {
                found += index.count(objectName(o) + "_" + signalName(s)) != 0 ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_MemberListFindsThroughAMap)->Unit(benchmark::kMillisecond);

void storeDefinitions(ScriptDefineModel& model) {
    for (int i = 0; i < 1000; ++i) {
        kiv::pxlt::PropertyItem item;
        item.name = "p" + std::to_string(i);
        item.type = kx::ParameterTable::TypeInt;
        model.storeInterfaceProperty(item.name, item);
    }
}

void BM_StoreSaveAndReloadADefinition(benchmark::State& state) {
    QTemporaryDir folder;
    const std::wstring path = folder.path().toStdWString() + L"/c.pxl";
    for (auto _ : state) {
        ScriptDefineModel model;
        model.load(path);
        storeDefinitions(model);
        kx::writePxlFile(path, model.classDefine(), kx::PXL_TEXT);
        ScriptDefineModel reloaded;
        kx::readPxlFile(path, reloaded.classDefine());
        reloaded.load(path);
        std::vector<kiv::pxlt::PropertyItem> items;
        reloaded.listInterfacePropertyItems(items);
        benchmark::DoNotOptimize(items.size());
    }
}
BENCHMARK(BM_StoreSaveAndReloadADefinition)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadTheSameTreeAlone(benchmark::State& state) {
    QTemporaryDir folder;
    const std::wstring path = folder.path().toStdWString() + L"/c.pxl";
    ScriptDefineModel model;
    model.load(path);
    storeDefinitions(model);
    for (auto _ : state) {
        kx::writePxlFile(path, model.classDefine(), kx::PXL_TEXT);
        kx::Data tree;
        kx::readPxlFile(path, tree);
        benchmark::DoNotOptimize(tree.count());
    }
}
BENCHMARK(BM_WriteAndReadTheSameTreeAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
