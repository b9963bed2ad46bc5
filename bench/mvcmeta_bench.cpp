// kiv.mvc metas: loading a meta-define file of 500 classes with 30 attributes each against a
// bare readXML of the same file (goal: within 2.5x; memory per attribute reported), and
// findFormViewDefine by name and getTypeInfo against std::unordered_map::find over the same
// keys (goal: within 1.5x).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - a meta-define file of 500 classes x 30 attributes loaded ("kiv.mvc.MetaManager"
//   `loadMetaDefine`; against a bare `readXML` of the same file): 22.6 ms against 15.0 ms
//   (1.43x, 1.14-1.67x over seven alternating runs; 1.1 KB kept per attribute, most of it the
//   definition record the manager keeps; goal within 2.5x: met); median of three, pinned,
//   release build with the test bundles, 2026-12-30.
//   A class keeps its attributes as rows and makes an attribute's component only when asked.
//   By perf: the file read 53%, the classes and their rows 28% (the rows' name index and moves
//   8%, reading the definitions 6%), the previous load's record torn down 9%, its 500 class
//   metas 5%.
// - `findFormViewDefine` by name and `getTypeInfo` ("kiv.mvc.MetaManager"; against
//   `std::unordered_map::find` over the same keys): 100 ns against 89 ns (1.20x; 1.02-1.24x
//   over seven runs but one) and 9.0 ns against 7.5 ns (1.22x; 1.18-1.27x but one); goal
//   within 1.5x: met; median of three, pinned, release build with the test bundles,
//   2026-12-30. Without the entity table's key hash (its ordered map alone) a look-up by name
//   takes about 120 ns (1.5x).
//   `getTypeInfo` again, 2026-12-31 (one core pinned, median of three, three alternating runs):
//   5.78-5.83 ns against 6.81-7.14 ns (0.81-0.85x; before, 7.90-8.57 ns against 6.82-7.59 ns,
//   1.13-1.17x here, 1.61x in the table's run; goal within 1.5x: met). The name's bytes are read
//   with two overlapping loads instead of byte by byte, and names outside the table go out of
//   line, so the table's names take no frame; what is left is the virtual call and the row scan.
// - the meta-define load again, 2026-12-31: its load sensitivity is memory. The manager kept a
//   copy of the whole definitions record that nothing read (the metas copy what they keep), so
//   every load tore down the record of the load before, some 10 MB last touched a load earlier
//   and out of the cache once other programs share it, and the kept footprint was about 2.7
//   times the metas' own. The record read now goes as soon as the metas are made, while it is
//   still in the cache, as the reference's does: 1,085 -> 406 bytes kept per attribute (no page
//   faults in the steady state before or after). Three rounds alternating with the build before
//   (one core pinned, medians of three, three busy loops on other cores, load 16-17): 20.0-21.9
//   ms against 14.1-17.3 ms (1.27-1.42x); the build before 21.5-23.5 ms against 13.6-14.9 ms
//   (1.44-1.73x); goal 2.5x: met. Left: the file's read (the reference's own work), the 500
//   class metas with their 15,000 rows made and the previous load's torn down, malloc's
//   consolidation of the freed chunks
// - the meta-define load again, 2026-12-31 (release build, core 7 pinned, medians of three,
//   three rounds alternating with the build before, load 10-11): 18.1-19.3 ms against 12.9-13.9
//   ms (1.30-1.41x); the build before 18.8-20.2 ms against 12.6-13.5 ms (1.49-1.52x); goal 2.5x:
//   met. An attribute's row is read in place in the class's table (no row moved in and torn
//   down), and the table finds a name by its hash kept beside the row's index, so that the
//   search reads a small array instead of the rows' names across the table. Instructions
//   (callgrind, a load): the metas made 32.5 M -> 20.7 M; the whole load about 152 M -> 140 M
//   against the reference's 108 M (1.41x -> 1.30x). Left: the file's read (the reference's own
//   work, 98 M), tearing down the read record 15 M and the previous load's metas 6 M, reading
//   the 15,000 attributes' values 7.4 M, the 1,000 class components made 3.5 M

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.mvc/imodel.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/resources/resourcepath.h"

namespace {

constexpr int kClasses = 500;
constexpr int kAttributes = 30;
constexpr int kEntities = 200;

const char* const kTypes[] = {"integer", "double", "string", "wstring", "bool", "date"};

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The resource define of a written file.
std::string defineOf(const char* name, const kiv::data::Record& record, std::wstring& path) {
    path = QDir(folder().path()).filePath(QString::fromUtf8(name)).toStdWString();
    kiv::writeXML(record, path);
    const std::string define = std::string("kiv.mvcbench.file.") + name;
    kiv::addResourceDefine(define.substr(0, define.rfind('.')), path, kiv::DEFINE_FILE);
    return define.substr(0, define.rfind('.'));
}

const std::string& metaDefine(std::wstring* pathOut = nullptr) {
    static std::wstring path;
    static const std::string define = [] {
        kiv::data::Record root("meta");
        kiv::data::Record& classes = root.push("metaclassdefines");
        for (int c = 0; c < kClasses; ++c) {
            kiv::data::Record& entry = classes.push("c");
            entry.setValueByName("name", "Class" + std::to_string(c));
            for (int a = 0; a < kAttributes; ++a) {
                kiv::data::Record& attribute = entry.push("attribute");
                attribute.setValueByName("name", "attribute" + std::to_string(a));
                attribute.setValueByName("datatype", std::string(kTypes[a % 6]));
                attribute.setValueByName("label", std::wstring(L"属性"));
            }
        }
        return defineOf("meta.xml", root, path);
    }();
    if (pathOut != nullptr) *pathOut = path;
    return define;
}

const std::string& entityDefine() {
    static std::wstring path;
    static const std::string define = [] {
        kiv::data::Record root("entities");
        kiv::data::Record& forms = root.push("formview");
        for (int e = 0; e < kEntities; ++e) {
            kiv::data::Record& entry = forms.push("f");
            entry.setValueByName("name", "entity" + std::to_string(e));
            entry.setValueByName("type", std::string(kTypes[e % 6]));
            entry.push("editor").setValueByName("name", std::wstring(L"line"));
        }
        return defineOf("entity.xml", root, path);
    }();
    return define;
}

kiv::mvc::IMetaManager* manager() {
    static const bool paths = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)paths;
    kiv::IComponent* component = kiv::createComponent("kiv.mvc.MetaManager", nullptr);
    return kiv::interfaceCast<kiv::mvc::IMetaManager>(component,
                                                      kiv::mvc::IMetaManager::kInterfaceId);
}

void BM_MvcLoadMetaDefine(benchmark::State& state) {
    kiv::mvc::IMetaManager* meta = manager();
    const std::string& define = metaDefine();
    for (auto _ : state) benchmark::DoNotOptimize(meta->loadMetaDefine(define));
    const std::size_t before = mallinfo2().uordblks;
    kiv::mvc::IMetaManager* measured = manager();
    measured->loadMetaDefine(define);
    const std::size_t after = mallinfo2().uordblks;
    state.counters["bytes_per_attribute"] =
        static_cast<double>(after - before) / (kClasses * kAttributes);
    measured->release();
    meta->release();
}
BENCHMARK(BM_MvcLoadMetaDefine)->Unit(benchmark::kMillisecond);

void BM_MvcReadMetaDefineXml(benchmark::State& state) {
    std::wstring path;
    metaDefine(&path);
    for (auto _ : state) {
        kiv::data::Record record;
        benchmark::DoNotOptimize(kiv::readXML(path, true, true, record));
    }
}
BENCHMARK(BM_MvcReadMetaDefineXml)->Unit(benchmark::kMillisecond);

std::vector<std::string> entityNames() {
    std::vector<std::string> names;
    for (int e = 0; e < kEntities; ++e) names.push_back("entity" + std::to_string(e));
    return names;
}

void BM_MvcFindFormViewDefine(benchmark::State& state) {
    kiv::mvc::IMetaManager* meta = manager();
    meta->loadEntityDefine(entityDefine());
    const std::vector<std::string> names = entityNames();
    const std::string type = "string";
    std::size_t i = 0;
    kiv::mvc::EntityDefinition define;
    for (auto _ : state) {
        benchmark::DoNotOptimize(meta->findFormViewDefine(type, 2, names[i], define));
        i = (i + 1) % names.size();
    }
    meta->release();
}
BENCHMARK(BM_MvcFindFormViewDefine);

void BM_MvcFindInUnorderedMap(benchmark::State& state) {
    std::unordered_map<std::string, kiv::mvc::EntityDefinition> map;
    const std::vector<std::string> names = entityNames();
    for (const std::string& name : names) map[name].name = name;
    std::size_t i = 0;
    kiv::mvc::EntityDefinition define;
    for (auto _ : state) {
        auto found = map.find(names[i]);
        if (found != map.end()) define = found->second;
        benchmark::DoNotOptimize(define);
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_MvcFindInUnorderedMap);

void BM_MvcTypeInfo(benchmark::State& state) {
    kiv::mvc::IMetaManager* meta = manager();
    std::size_t i = 0;
    int kind = 0;
    int dataType = 0;
    const std::vector<std::string> types(std::begin(kTypes), std::end(kTypes));
    for (auto _ : state) {
        benchmark::DoNotOptimize(meta->getTypeInfo(types[i], kind, dataType));
        i = (i + 1) % types.size();
    }
    meta->release();
}
BENCHMARK(BM_MvcTypeInfo);

void BM_MvcTypeInUnorderedMap(benchmark::State& state) {
    std::unordered_map<std::string, std::pair<int, int>> map;
    const std::vector<std::string> types(std::begin(kTypes), std::end(kTypes));
    for (std::size_t k = 0; k < types.size(); ++k) map[types[k]] = {static_cast<int>(k), 5};
    std::size_t i = 0;
    int kind = 0;
    for (auto _ : state) {
        auto found = map.find(types[i]);
        if (found != map.end()) kind = found->second.first;
        benchmark::DoNotOptimize(kind);
        i = (i + 1) % types.size();
    }
}
BENCHMARK(BM_MvcTypeInUnorderedMap);

}  // namespace
