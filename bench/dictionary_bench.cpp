// Loading a dictionary of 10,000 variables (in ten groups, each with a limit alarm on every
// fifth variable) from its record text, copied or taken by the dictionary, against a bare
// parse of the same text.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv/data/record.h"

namespace {

constexpr int kVariables = 10000;

const std::string& dictionaryText() {
    static const std::string text = [] {
        std::string out = "dict{ '名称'='bench' ";
        for (int group = 0; group < 10; ++group) {
            out += "g" + std::to_string(group) + "{ ";
            for (int i = 0; i < kVariables / 10; ++i) {
                const std::string name = "v" + std::to_string(i);
                out += "variabledefine{ '变量名'='" + name +
                       "' '变量类型'='内存实数' '数据库名'='" + name +
                       "' '最小值'=0 '最大值'=100 '变量标签'='温度' ";
                if (i % 5 == 0) {
                    out +=
                        "warning{ '报警类别'=1 '报警限'{ '高界限值'=90 '高报警故障编号'=1 "
                        "'死区界限值'=2 } } ";
                }
                out += "} ";
            }
            out += "} ";
        }
        return out + "}";
    }();
    return text;
}

enum class Load { kCopied, kTaken, kTakenThenPensAndFields };

// Each iteration parses the text and loads the dictionary from the record.
void runLoads(benchmark::State& state, Load how) {
    kiv::dkmkernel::CVariableDefineMap dictionary;
    for (auto _ : state) {
        kiv::data::Record record;
        record.loadFromString(dictionaryText());
        const bool loaded =
            how == Load::kCopied
                ? dictionary.load(record, kiv::dkmkernel::CVariableDefineMap::kClientMode)
                : dictionary.load(std::move(record),
                                  kiv::dkmkernel::CVariableDefineMap::kClientMode);
        if (!loaded) {
            state.SkipWithError("the dictionary does not load");
            break;
        }
        if (how == Load::kTakenThenPensAndFields) {
            benchmark::DoNotOptimize(dictionary.penRecords().count());
            benchmark::DoNotOptimize(dictionary.fieldDefines().count());
        }
    }
    state.SetItemsProcessed(state.iterations() * kVariables);
}

void BM_DictionaryLoad(benchmark::State& state) {
    runLoads(state, Load::kCopied);
}
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond);

// The same, the dictionary taking the parsed record instead of copying it.
void BM_DictionaryLoadTakingTheRecord(benchmark::State& state) {
    runLoads(state, Load::kTaken);
}
BENCHMARK(BM_DictionaryLoadTakingTheRecord)->Unit(benchmark::kMillisecond);

// The taking load followed by the first request of the pens and the field list, which are
// made on that request.
void BM_DictionaryLoadWithPensAndFields(benchmark::State& state) {
    runLoads(state, Load::kTakenThenPensAndFields);
}
BENCHMARK(BM_DictionaryLoadWithPensAndFields)->Unit(benchmark::kMillisecond);

void BM_RecordTextParse(benchmark::State& state) {
    for (auto _ : state) {
        kiv::data::Record record;
        record.loadFromString(dictionaryText());
        benchmark::DoNotOptimize(record.count());
    }
    state.SetItemsProcessed(state.iterations() * kVariables);
}
BENCHMARK(BM_RecordTextParse)->Unit(benchmark::kMillisecond);

}  // namespace
