// Trees of the table store against plain equivalents: building under a view against
// std::unique_ptr nodes with a std::unordered_map id index, find by id against
// unordered_map::find, sortByField against std::stable_sort of (value, index) pairs, and the
// binary round trip in bytes per second.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 2026-12-31, find by id, after the id index's probe compared an id of 8 to 16 bytes as two
//   words in line (it called a member and memcmp for each probe), hashed such an id as its two
//   words mixed in a few steps instead of std::hash (the index alone sees the hash; other
//   lengths keep std::hash), and a look-up checked for staged entries without a call (the
//   runtime of the build before and of this one in turn, pinned to one core, medians of three,
//   three rounds, load 6-7): 144-243 ns against 127-170 ns (0.85-1.51x; the build before
//   212-345 ns against 137-320 ns, 1.08-1.55x; goal 2.0x: met in these rounds). Instructions a
//   find (callgrind): 288 -> 205. Left, a find: the index's look-up 94 (the probe 54, the hash
//   and the call 40), the node's view found through the view registry 38, the node's own id
//   compared first 21; two cache misses, the slot and the id's bytes, as the hash map's bucket
//   and node.
// - build 100,000 nodes / find by id / sort 10,000 children by a field (table-store tree; against
//   the same nodes as plain structs / a hash map / `std::stable_sort` of pairs): 1.2-1.6x (goal 3x:
//   met) / 0.9-1.6x (goal 2x: met) / 1.9-2.2x over three runs (216-247 us against 109-133 us;
//   7.0-17x over six runs measured the same way beside it before this change, 51x before the sort
//   read its keys once; goal 3x: met: the free nodes of one state of a meta definition share its
//   columns and keep their values in the node's own block by column position, so the sort finds the
//   column once per definition and reads each value at the end of four dependent loads (child
//   handle, tree object, data record, node) where it was seven plus a name look-up in each node's
//   own copy of the definition, and sorts 8-byte keys (value widened to its compare form, child
//   position; 12 bytes for 64-bit and text forms); perf of what is left: over half is those four
//   loads per child, each a cache miss, a sixth the `std::stable_sort` of the keys, a tenth putting
//   the children without a value first and building the keys, 5% moving the children; median of
//   three, release build with the test bundles, one core pinned, load 4-11 of 15 cores)
// - In the hot-path run of 2026-12-20 (release build with the test bundles, median of three
//   repetitions, one core pinned, three for the kernel and the task pool, a quiet machine; a second
//   run right after for the spread): sort of 10,000 children by a field 2.4x `std::stable_sort` of
//   pairs, second run 2.0x; goal 3x: met.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/tablemetamanager.h"

using kiv::BTable;
using kiv::BTree;
using kiv::BTreeView;

namespace {

constexpr int kNodes = 100000;
constexpr int kPerParent = 100;

const std::vector<std::string>& nodeIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kNodes; ++i) out.push_back("node" + std::to_string(i));
        return out;
    }();
    return ids;
}

// 1000 parents of 99 children each, all object nodes of one table.
void buildTree(BTreeView& view, const BTable& table) {
    const auto& ids = nodeIds();
    BTree* parent = nullptr;
    for (int i = 0; i < kNodes; ++i) {
        if (i % kPerParent == 0) {
            parent = &view.root().addNodeByTableObject(table, ids[i]);
        } else {
            parent->addNodeByTableObject(table, ids[i]);
        }
    }
}

void BM_TreeBuild(benchmark::State& state) {
    BTable table;
    table.create(kiv::BTABLE_BASE);
    for (auto _ : state) {
        BTreeView view;
        buildTree(view, table);
        benchmark::DoNotOptimize(view.getIdMap().size());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_TreeBuild)->Unit(benchmark::kMillisecond);

struct PlainNode {
    std::string id;
    PlainNode* parent = nullptr;
    std::vector<std::unique_ptr<PlainNode>> children;
};

void BM_PlainTreeBuild(benchmark::State& state) {
    const auto& ids = nodeIds();
    for (auto _ : state) {
        PlainNode root;
        std::unordered_map<std::string, PlainNode*> index;
        PlainNode* parent = nullptr;
        for (int i = 0; i < kNodes; ++i) {
            PlainNode* under = i % kPerParent == 0 ? &root : parent;
            under->children.push_back(std::make_unique<PlainNode>());
            PlainNode* node = under->children.back().get();
            node->id = ids[i];
            node->parent = under;
            index[node->id] = node;
            if (i % kPerParent == 0) parent = node;
        }
        benchmark::DoNotOptimize(index.size());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_PlainTreeBuild)->Unit(benchmark::kMillisecond);

void BM_TreeFind(benchmark::State& state) {
    BTable table;
    table.create(kiv::BTABLE_BASE);
    BTreeView view;
    buildTree(view, table);
    const auto& ids = nodeIds();
    BTree& from = view.root().at(3);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&from.find(ids[i]));
        i = (i + 7919) % ids.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TreeFind);

void BM_UnorderedMapFind(benchmark::State& state) {
    std::unordered_map<std::string, int> index;
    const auto& ids = nodeIds();
    for (int i = 0; i < kNodes; ++i) index[ids[i]] = i;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.find(ids[i]));
        i = (i + 7919) % ids.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedMapFind);

constexpr int kSortChildren = 10000;

const std::wstring& sortMeta() {
    static const std::wstring id = [] {
        kiv::data::Record record("meta");
        kiv::data::Record& field = record.push("field");
        field.setValueByName("name", std::wstring(L"n"));
        field.setValueByName("metameta", std::wstring(L"int32"));
        bool loaded = false;
        kiv::getMetaManager().createMetaDefine(L"bench.tree.Sort", record, loaded);
        return std::wstring(L"bench.tree.Sort");
    }();
    return id;
}

int sortValue(int i) {
    return static_cast<int>((static_cast<unsigned>(i) * 2654435761u) % 1000u);
}

void BM_TreeSortByField(benchmark::State& state) {
    BTreeView view;
    for (int i = 0; i < kSortChildren; ++i) {
        view.root().addFreeNode(sortMeta(), std::to_string(i)).setValue(L"n", sortValue(i));
    }
    bool ascending = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.root().sortByField(L"n", ascending, false));
        ascending = !ascending;
    }
    state.SetItemsProcessed(state.iterations() * kSortChildren);
}
BENCHMARK(BM_TreeSortByField)->Unit(benchmark::kMicrosecond);

void BM_StableSortPairs(benchmark::State& state) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < kSortChildren; ++i) pairs.emplace_back(sortValue(i), i);
    bool ascending = true;
    for (auto _ : state) {
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (!ascending) std::reverse(pairs.begin(), pairs.end());
        benchmark::DoNotOptimize(pairs.data());
        ascending = !ascending;
    }
    state.SetItemsProcessed(state.iterations() * kSortChildren);
}
BENCHMARK(BM_StableSortPairs)->Unit(benchmark::kMicrosecond);

void BM_TreeBinaryRoundTrip(benchmark::State& state) {
    BTable table;
    table.create(kiv::BTABLE_BASE);
    BTreeView view;
    buildTree(view, table);
    kiv::ByteArray bytes;
    view.root().write(bytes);
    const size_t size = bytes.getLength();
    for (auto _ : state) {
        kiv::ByteArray out;
        view.root().write(out);
        out.setPosition(0);
        BTree back;
        benchmark::DoNotOptimize(back.read(out));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size * 2));
}
BENCHMARK(BM_TreeBinaryRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
