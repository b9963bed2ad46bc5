// kiv.mvc business-object lists: rebuildIndex over 100,000 objects on two relation levels
// against building a std::vector<RecordRef> of the objects and a std::unordered_map by guid
// of all of them (goal: within 1.5x); 1,000 appends into 10,000 objects against the same
// inserts into a plain node (goal: within 2x, no rebuild per append); the prefix filter over
// 100,000 objects against a QSortFilterProxyModel with the same prefix over a
// QStandardItemModel (goal: at most 0.5x its time).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - `rebuildIndex` over 100,000 objects on two relation levels ("kiv.mvc.BusinessObjectList";
//   against a `std::vector<RecordRef>` and a `std::unordered_map` by guid of the same objects):
//   58.6-87.0 ms against 111-165 ms (0.5-0.53x; goal within 1.5x: met; 1.12-1.14x before the
//   guid map became a flat table), pinned, medians of three, loaded machine, 2026-12-30; with
//   the guid map's room for appends 65.8-73.7 ms against 139-183 ms (0.36-0.53x), the build
//   before 61.2-65.9 ms against 130-138 ms (0.47-0.48x) in the same runs, 2026-12-31
// - 2026-12-31, the latest round, 1,000 appends into 10,000 objects (core 2 pinned, medians of
//   three, eight rounds alternating with the base build, load 6-10 with bursts from other
//   builds): 0.93-1.99 ms against 0.55-0.81 ms (1.44-2.81x, median 1.66x; two rounds at a load
//   burst over 2.7x on both builds), where the base build took 1.08-1.63 ms against
//   0.56-0.82 ms (1.39-2.87x, median 1.97x) in the same rounds; goal within 2x: met in six of
//   eight rounds (the base build: five). An append's key reaches the main list's change log
//   when the log is next used (a read, a save, a cancel, an edit that looks the key up), the
//   keys of a burst then entered together with room for all of them: the log's entry 205
//   instructions an append where it took 317, and its cache misses (callgrind's cache model)
//   0.8 read and 1.5 written lines an append where they were 2.5 and 2.5, as the table no
//   longer grows from 64 by doubling under the appends. By callgrind `appendObject` 3,105
//   instructions an append where it counted 3,257 (the plain insert's push and copy 1,480 of
//   them; both sides also fill the object, 3,270). Left per append: the index and guid-map
//   entries 440 (with most of the read misses left, 1.4 an append), the cursor move 390 (the
//   actions' state 150), the guid read by name 290 (the property look-up 180, in the
//   runtime), the keys kept for the log 155.
// - 1,000 appends into 10,000 objects ("kiv.mvc.BusinessObjectList" `appendObject`, its queued
//   view update served inside the timed part; against the same inserts into a plain node):
//   1.01-1.12 ms against 0.60-0.70 ms (1.45-1.85x; goal within 2x: met), three rounds
//   alternating with the build before, which read 1.04-1.13 ms against 0.58-0.62 ms
//   (1.76-1.84x) in the same runs; pinned, medians of three, load 2-3, 2026-12-31. A cursor
//   move with the appends' update pending no longer queues the row's refresh (the update
//   reloads the views, so it went unread): by callgrind `appendObject` 3,260 instructions an
//   append from 3,310 (the plain insert's push and copy 1,480 of them). Left per append: the
//   cursor move 410 (the actions' state 150, the selection's handle 45, the node's cursor 55),
//   the index and guid-map entries 440 (the entry's handle block 110, the guid map 140), the
//   log's entry 320 (its table 230), the guid read 290 (the property look-up 180), the guid's
//   hash 65. Before:
//   1.14-1.18 ms against 0.61-0.62 ms (1.87-1.91x; goal within 2x: met), three rounds
//   alternating with the build before, which read 1.37-1.53 ms against 0.61-0.65 ms
//   (2.12-2.45x) in the same runs; another three: 0.97-1.07 ms against 0.50-0.60 ms
//   (1.63-2.00x), the build before 1.13-1.16 ms against 0.51-0.57 ms (2.00-2.23x); pinned,
//   medians of three, loaded machine (load 9-21; at load 15-17 single medians of either side
//   swung by half, 1.4-3.0x), 2026-12-31. Again later that day, the same build: 1.34-2.13 ms
//   against 0.84-1.15 ms (1.28-1.85x) in four pinned runs (medians of three, load 13-15); by
//   callgrind 6,570 instructions an append against 4,750 for the plain insert (1.38x; the fill
//   of the object 3,270 on both sides), the list's own part beside the push and copy 1,820: the
//   cursor move 460, the index and guid-map entries 440, the log's entry 320, the guid read
//   290; by samples the same part is 60% of `appendObject`'s time. The guid map was built with room
//   for its objects only, so the first append moved all 10,000 entries into a new block twice the
//   size (550 instructions an append over the 1,000); it now keeps half again as much room, as the
//   index does. Callgrind, per append: 3,880 instructions (4,430 before; both sides also fill the
//   object, 3,100 an append), of which the object's push and copy 2,050 (the plain insert's own
//   work), the cursor move 450 (its actions 150), the index and guid-map entries 440, the log's
//   entry 320 (its table growing from 64 by doubling), the guid read 290 (the property look-up
//   180). Earlier (2026-12-30): 0.97-1.11 ms CPU (0.97-1.26 ms wall, the core shared) against
//   0.56-0.61 ms (1.7-1.9x; goal within 2x: met), from 2.42 ms against 0.595 ms (4.1x) while the
//   update rebuilt the whole index the appends had kept current; pinned, medians of three, loaded
//   machine, 2026-12-30. Before the queue was served: 0.99-1.11 ms against 0.57-0.61 ms; per append
//   3,890 instructions (callgrind). Left (wall, before the queue was served): the object's copy and
//   node entry 48% (as the plain insert), the cursor move 14%, the index and guid-map entries 14%,
//   the log's entry 8%, the guid read 7%
// - prefix filter over 100,000 objects ("kiv.mvc.BusinessObjectList" `setFilter`; against
//   `QSortFilterProxyModel` with the same prefix over a `QStandardItemModel`): 8.1-10.8 ms
//   against 26.3-41.9 ms (0.26-0.40x; goal at most 0.5x: met), from 13.8 ms against 21.1 ms
//   (0.65x) before the index lost its position hash (a node per shown object); pinned, medians
//   of three, loaded machine, 2026-12-30

#include <benchmark/benchmark.h>

#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.mvc/imodel.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::data::Record;
using kiv::data::RecordRef;

constexpr int kTops = 20000;  // each with 2 kids, each with 2 subs: 100,000 objects

kiv::IComponent* created(const char* id) {
    static const bool paths = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)paths;
    return kiv::createComponent(std::string(id), nullptr);
}

kiv::mvc::IBusinessObjectList* newList(kiv::IComponent*& component) {
    component = created("kiv.mvc.BusinessObjectList");
    auto* list = kiv::mvc::IBusinessObjectList::cast(component);
    list->init("tops", "Top", "", 0, 1);
    return list;
}

void fillObject(Record& object, int serial) {
    object.setValueByName("____guid", "g" + std::to_string(serial));
    object.setValueByName("name", (serial % 2 == 0 ? L"ab" : L"zz") + std::to_wstring(serial));
}

// Tops holding kids holding subs.
void fillTree(Record& node) {
    int serial = 0;
    for (int t = 0; t < kTops; ++t) {
        Record& top = node.push("Top");
        fillObject(top, serial++);
        Record& kids = top.push("kids");
        for (int k = 0; k < 2; ++k) {
            Record& kid = kids.push("Kid");
            fillObject(kid, serial++);
            Record& subs = kid.push("subs");
            for (int s = 0; s < 2; ++s) fillObject(subs.push("Sub"), serial++);
        }
    }
}

kiv::IComponent* metaManager() {
    static kiv::IComponent* manager = [] {
        kiv::IComponent* component = created("kiv.mvc.MetaManager");
        Record define("meta");
        Record& classes = define.push("metaclassdefines");
        const char* const chain[][3] = {{"Top", "kids", "Kid"}, {"Kid", "subs", "Sub"}};
        for (const auto& link : chain) {
            Record& entry = classes.push("c");
            entry.setValueByName("name", std::string(link[0]));
            Record& reference = entry.push("reference");
            reference.setValueByName("name", std::string(link[1]));
            reference.setValueByName("referencetype", std::string(link[2]));
            reference.setValueByName("iscontainer", true);
        }
        classes.push("c").setValueByName("name", std::string("Sub"));
        kiv::mvc::IMetaManager::cast(component)->addMetaDefine(define);
        return component;
    }();
    return manager;
}

void defineRelations(kiv::mvc::IBusinessObjectList* list) {
    list->installMetaManager(metaManager());
    Record definition("dataset");
    definition.setValueByName("id", std::string("tops"));
    definition.setValueByName("classname", std::string("Top"));
    Record& kids = definition.push("relation");
    kids.setValueByName("id", std::string("kids"));
    kids.setValueByName("classname", std::string("Kid"));
    kids.setValueByName("referencename", std::string("kids"));
    Record& subs = kids.push("relation");
    subs.setValueByName("id", std::string("subs"));
    subs.setValueByName("classname", std::string("Sub"));
    subs.setValueByName("referencename", std::string("subs"));
    list->setDataSetDefine(definition);
}

void BM_MvcRebuildIndex(benchmark::State& state) {
    kiv::IComponent* component = nullptr;
    kiv::mvc::IBusinessObjectList* list = newList(component);
    defineRelations(list);
    kiv::data::RecordRef root;
    list->getCurrentNode(root);
    fillTree(root.record());
    for (auto _ : state) benchmark::DoNotOptimize(list->rebuildIndex(false));
    int count = 0;
    list->getCount(count);
    state.counters["objects"] = count;
    component->release();
}
BENCHMARK(BM_MvcRebuildIndex)->Unit(benchmark::kMillisecond);

// The same walk by hand: the index of the tops and every object by guid.
void BM_MvcVectorAndGuidMap(benchmark::State& state) {
    Record node("ROOT");
    fillTree(node);
    for (auto _ : state) {
        std::vector<RecordRef> index;
        std::unordered_map<std::string, RecordRef> byGuid;
        const auto add = [&](Record& object) {
            std::string guid;
            if (object.getValueByName("____guid", guid)) byGuid.emplace(guid, object);
        };
        for (unsigned int t = 0; t < node.count(); ++t) {
            Record& top = node.at(t);
            index.emplace_back(top);
            add(top);
            Record& kids = top.at("kids");
            for (unsigned int k = 0; k < kids.count(); ++k) {
                add(kids.at(k));
                Record& subs = kids.at(k).at("subs");
                for (unsigned int s = 0; s < subs.count(); ++s) add(subs.at(s));
            }
        }
        benchmark::DoNotOptimize(index.data());
        benchmark::DoNotOptimize(byGuid.size());
    }
}
BENCHMARK(BM_MvcVectorAndGuidMap)->Unit(benchmark::kMillisecond);

// Hosted as the program's event loop hosts it: the appends' queued refresh and selection run
// before the next paint, so they are served inside the timed part.
void BM_MvcAppendObjects(benchmark::State& state) {
    kivtest::RunLaterHost host;
    for (auto _ : state) {
        state.PauseTiming();
        kiv::IComponent* component = nullptr;
        kiv::mvc::IBusinessObjectList* list = newList(component);
        kiv::data::RecordRef root;
        list->getCurrentNode(root);
        for (int i = 0; i < 10000; ++i) fillObject(root->push("Top"), i);
        list->rebuildIndex(false);
        Record object("Top");
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            fillObject(object, 10000 + i);
            list->appendObject(object);
        }
        kiv_runlater_run();
        state.PauseTiming();
        component->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MvcAppendObjects)->Unit(benchmark::kMillisecond);

void BM_MvcPlainInserts(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto node = std::make_unique<Record>("ROOT");
        for (int i = 0; i < 10000; ++i) fillObject(node->push("Top"), i);
        Record object("Top");
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            fillObject(object, 10000 + i);
            node->push(object.keyword()).copyFrom(object, true);
        }
        state.PauseTiming();
        node.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MvcPlainInserts)->Unit(benchmark::kMillisecond);

void BM_MvcPrefixFilter(benchmark::State& state) {
    kiv::IComponent* component = nullptr;
    kiv::mvc::IBusinessObjectList* list = newList(component);
    kiv::data::RecordRef root;
    list->getCurrentNode(root);
    for (int i = 0; i < 100000; ++i) fillObject(root->push("Top"), i);
    list->rebuildIndex(false);
    Record condition;
    condition.setValueByName("enablefilter", true);
    condition.setValueByName("attributename", std::string("name"));
    condition.setValueByName("value", std::wstring(L"ab"));
    for (auto _ : state) benchmark::DoNotOptimize(list->setFilter(condition));
    int count = 0;
    list->getCount(count);
    state.counters["shown"] = count;
    component->release();
}
BENCHMARK(BM_MvcPrefixFilter)->Unit(benchmark::kMillisecond);

void BM_MvcProxyModelFilter(benchmark::State& state) {
    QStandardItemModel model(100000, 1);
    for (int i = 0; i < 100000; ++i) {
        model.setItem(i, 0,
                      new QStandardItem(QString::fromStdWString((i % 2 == 0 ? L"ab" : L"zz") +
                                                                std::to_wstring(i))));
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    bool flip = false;
    for (auto _ : state) {
        // Alternate two equal prefixes so that each round filters again.
        proxy.setFilterRegularExpression(
            QRegularExpression(flip ? QStringLiteral("^ab") : QStringLiteral("^(?:ab)")));
        flip = !flip;
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.counters["shown"] = proxy.rowCount();
}
BENCHMARK(BM_MvcProxyModelFilter)->Unit(benchmark::kMillisecond);

}  // namespace
