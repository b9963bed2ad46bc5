// Keyword lookup among 10,000 children, against the same lookup in a std::map.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - 2027-01-01, examined after a look-up came to start from the place of the last miss or add
//   on its list (pinned to core 13, medians of three to five, the runtime of the build before
//   and of this one in turn, three rounds, load 8-10): lookup 114-128 ns against 115-123 ns
//   before, a missing key 6.5-6.9 ns against 6.7-6.9 ns: unchanged (a first version that
//   widened from the place in line with the bisection cost the lookup 9%, 128-131 against
//   118-120 ns; the widening is out of line since). Against std::map: 113-118 against 140-143
//   ns (0.81-0.83x), a missing key 6.4-6.6 against 20.5-20.7 ns (0.31-0.32x).
// - keyword lookup, 10,000 children (`Record::at`; against `std::map::find`): 1.06x its time (1.19x
//   for a missing key; median of three, release build with the test bundles, loaded machine)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kiv/data/record.h"

namespace {

constexpr int kChildren = 10000;

std::vector<std::string> makeKeys() {
    std::vector<std::string> keys;
    char text[32];
    for (int i = 0; i < kChildren; ++i) {
        std::snprintf(text, sizeof(text), "node.%05d", i);
        keys.emplace_back(text);
    }
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    return keys;
}

// The keys in the order they are looked up: every child once, in a random order.
const std::vector<std::string>& lookupOrder() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> keys = makeKeys();
        std::shuffle(keys.begin(), keys.end(), std::mt19937(11));
        return keys;
    }();
    return order;
}

void BM_RecordKeywordLookup(benchmark::State& state) {
    kiv::data::Record root("root");
    for (const std::string& key : makeKeys()) root.push(key);
    const std::vector<std::string>& keys = lookupOrder();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&root.at(keys[i]));
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_RecordKeywordLookup);

void BM_StdMapLookup(benchmark::State& state) {
    std::map<std::string, int> map;
    int n = 0;
    for (const std::string& key : makeKeys()) map.emplace(key, n++);
    const std::vector<std::string>& keys = lookupOrder();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(keys[i]));
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_StdMapLookup);

void BM_RecordKeywordMiss(benchmark::State& state) {
    kiv::data::Record root("root");
    for (const std::string& key : makeKeys()) root.push(key);
    const std::string missing = "node.5000x";
    for (auto _ : state) benchmark::DoNotOptimize(&root.at(missing));
}
BENCHMARK(BM_RecordKeywordMiss);

void BM_StdMapMiss(benchmark::State& state) {
    std::map<std::string, int> map;
    int n = 0;
    for (const std::string& key : makeKeys()) map.emplace(key, n++);
    const std::string missing = "node.5000x";
    for (auto _ : state) benchmark::DoNotOptimize(map.find(missing));
}
BENCHMARK(BM_StdMapMiss);

}  // namespace
