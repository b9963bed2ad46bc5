// Parsing a ~1 MB record text, against parsing the equivalent JSON with QJsonDocument.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// Figures of one run with `--benchmark_repetitions=5` (median of five; CPU time for one thread,
// real time where threads work together) unless a figure says otherwise.
// - 2026-12-31, last: tried and dropped, the tokenizer's shortcuts for a token right at the
//   position (`readWordAt` after a type word and an assignment, the assignment after a name)
//   moved into `next()` for every caller. Callgrind, one parse of the 1 MB text: 51.90M
//   instructions before; 53.09M with the shortcut inlined into `next()` (the callers where the
//   token follows blanks pay the look at the position: `parseBody` +0.9M, `parseGeneralProperty`
//   +1.1M), 54.35M with the blank scan skipped inside `next()` instead, 55.55M with `next()` out of
//   line. Wall (core 11 pinned, load 8, medians of three): 3.61-3.63 ms against 3.66 ms before,
//   within the noise (`QJsonDocument::fromJson` 4.91 ms, 0.75x; goal 1.0x: met). Left as before:
//   the shortcuts stay at the three callers that expect a token right at the position.
// - 2026-12-31, later: a value is read straight from the text (`Variant::fromString` takes a
//   view; no copy into the parser's string first), a name that orders after the record's last
//   one is placed at the end of its property map without a copy into the parser's string or a
//   search, and an assignment, a value or a name standing right at the position is read
//   without the blank scan (`readWordAt`, the tokenizer's own word and quoted-text step).
//   Callgrind: the parse 66.15M -> 53.53M instructions (the tokenizer 20.4M -> about 12M, the
//   name and value copies gone). Wall (core 5 pinned, load 5-18 of 15 cores with builds landing
//   on it, median of three, the build before and this one alternating, six rounds): 5.97-12.1
//   ms against 7.52-16.8 ms for `QJsonDocument::fromJson`, 0.44-1.39x, median 0.77x, 0.79x and
//   0.80x on the two rounds neither side was disturbed; the build before 8.02-13.8 ms against
//   8.10-14.7 ms, 0.55-1.70x, median 0.97x, 0.95x and 0.98x on those two rounds. Goal 1.0x: met
//   with a margin of a fifth; a round with a compiler on the core still swings either side.
//   Left (callgrind): the tokenizer a fifth (its SSE word scan about 80 instructions a word:
//   constants and bit loops for words of a few bytes), the property map's insert 11%
//   (`propertyFromText`, the tree's hint and rebalance), number parsing 12% (`from_chars`,
//   `scanMagnitude`, `fromString`), the heap 11% (a string object per text value, the top
//   record's child list doubling past 1 KB making malloc consolidate its fast bins), the type
//   keyword 4%; outside the parse the tree's destruction, about 6.7M.
// - 2026-12-31, no change to the parser (release build, one core pinned, median of three, load
//   13-23 of 15 cores with other programs' compilers landing on that core): parse 1 MB 8.15-16.0
//   ms against 8.96-15.6 ms for `QJsonDocument::fromJson` (0.73-1.48x: either side loses half
//   its speed whenever the core is shared), 0.91x on the one run with the core free. Callgrind:
//   the parse 65.9M instructions and the tree's destruction 15M against 81M for the JSON parse,
//   so the two are even in instructions and the margin is the time per instruction: a tree of
//   many small heap blocks against the JSON document's few. Left (perf): the tokenizer 35%
//   (`next`), the property map's insert 9% (`slotIn`, the tree's insert and rebalance), the
//   heap 10%, number parsing 9% (`from_chars`, `scanMagnitude`, `fromString`), the copies of
//   names and values into the parser's strings 4%; the tree's shape and destruction are the
//   record's own.
// - 2026-12-30, last round (release build, one core pinned, load 7-10 of 15 cores; the build
//   before and this round's build alternated, three runs of three repetitions each, medians):
//   parse 1 MB 9.23-9.38 ms against 9.41-9.56 ms for `QJsonDocument::fromJson`, 0.97-1.00x,
//   0.97x at the median, where the build before took 10.9-11.0 ms against 9.43-9.52 ms,
//   1.16x, in the same runs; goal 1.0x: met, with less margin than 0.95x. A token without
//   escapes or comments is a view of the source (type words are not copied, names and values
//   are copied once into room the reader keeps); blanks, words and quoted text are classed 16
//   bytes at a time with SSE2, so the end of a short token is a bit search instead of a
//   mispredicted branch; how a byte ends a word is one table look-up; a value is read straight
//   into its property's slot (a slot made for a value that does not read is taken out again).
//   Callgrind counts 65.7M instructions in the parse (66.1M before: the wide scans cost
//   instructions and spare mispredictions). Tried and left out: reading the assignment after a
//   name without the tokenizer, a scalar look at the first blank, an exact wide class of word
//   bytes (each slower in alternating runs), the wide scans in the general loop for escapes
//   and comments (this text never reaches it: the same instructions, 9.33-9.53 ms against
//   9.27-9.37 ms in six alternating pairs, by the code's placement alone; a commented text
//   was no faster either). Left (perf, wall time): the tokenizer 29% (its dispatch on a
//   token's first byte and the dependent loads after the wide scans), the
//   property map's insert 16% (`Record::operator()` 5%, the tree's insert, rebalance and
//   hint, names compared by `memcmp` 4%), the allocator 9% (text values, records), number
//   parsing 9% (`from_chars`, `scanMagnitude`, `fromString`); outside the parse the tree's
//   destruction, 6.1M instructions under callgrind, a twelfth of each iteration's.
// - 2026-12-30, later (release build, one core pinned, load 6-36 with other builds landing on
//   that core; the build before and this round's builds alternated, pairs of three repetitions
//   each, runs with the JSON reference off by more than a third left out): parse 1 MB 0.92-1.25x
//   `QJsonDocument::fromJson`, median 1.04x over 13 runs, where the build before took
//   1.05-1.28x, median 1.12x over 15; callgrind counts 66.0M instructions in the parse where it
//   counted 74.0M (the tokenizer 23.7M where it was 29.6M: blanks and line ends are skipped
//   through one byte-class table, and a plain word, quoted text without escapes or one
//   structural byte after them is read in one pass; the type keyword 2.1M where it was 3.4M, one
//   candidate by a hash no two keywords share; the name's NUL check a byte loop, `memchr` was
//   4% of the time under perf); goal 1.0x with a margin: missed, 1.04x at the median. Left (perf,
//   wall time): the tokenizer 17-21% (its instructions are mostly the byte loops, its time the
//   mispredicted exits at token edges), small copies 8% (`memmove`, `_M_append`: tokens into the
//   parser's token string, names into map nodes, text values), malloc/free 9%, number parsing 7%
//   (`from_chars`, `scanMagnitude`), the property map's inserts 7%, `fromString` 3%; outside
//   the parse, the tree's destruction is a sixth of each iteration's instructions
// - parse 1 MB (record text; against `QJsonDocument::fromJson` of the same tree): 1.00x its time
//   (median of five runs of three repetitions, 0.85-1.42x; the parse 10.0 ms where it took 12.8 ms;
//   1.20x, 1.12-1.54x, measured the same way before in the same session, 1.83x before the record
//   redesign); goal 1x: met at the median, within the noise of a shared machine: a record read from
//   text whose keyword and depth tell its properties (as many as the last record of its keyword at
//   its depth) is one heap block with its property store and the store's first nodes, and the
//   children live inside the record, so a device of the benchmark is 6 heap blocks where it was 9
//   (two records, one string object a text value, the buffer of a text past 15 bytes); perf: the
//   tokenizer a fifth (mostly mispredicted branches at token edges: tokens are a few bytes long, so
//   wider scans cannot pay), the allocator a sixth where it was a fifth (`malloc_consolidate` 3%
//   where it was 6%: the top record's child list doubling past 1 KB still merges the blocks of the
//   tree freed just before), the property map inserts a tenth, the value conversions an eighth;
//   what is left is the string object of each text value (`toString` and `toStringPtr` hand out a
//   `std::string`, so a text cannot live inside the 16-byte variant); the JSON document is one
//   block; release build with the test bundles, one core pinned, shared machine
// - In the hot-path run of 2026-12-20 (release build with the test bundles, median of three
//   repetitions, one core pinned, three for the kernel and the task pool, a quiet machine; a second
//   run right after for the spread): 1.19x `QJsonDocument::fromJson`, second run 1.12x; goal 1.0x:
//   missed, a text value is still a string object of its own.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "kiv/data/record.h"

namespace {

constexpr int kDevices = 3700;

// The same tree twice: a device list of mixed properties with one nested channel each.
struct Texts {
    std::string record;
    QByteArray json;
};

const Texts& texts() {
    static const Texts built = [] {
        kiv::data::Record root("devices");
        for (int i = 0; i < kDevices; ++i) {
            kiv::data::Record& device = root.push("device");
            device.setValueByName("name", "Device " + std::to_string(i))
                .setValueByName("address", i * 7)
                .setValueByName("enabled", i % 3 != 0)
                .setValueByName("scale", 0.125 * i)
                .setValueByName("offset", -1.5 + i)
                .setValueByName("serial", 1000000000000LL + i)
                .setValueByName("unit", std::wstring(L"kPa"));
            device.push("channel")
                .setValueByName("index", i % 16)
                .setValueByName("limit", 99.5)
                .setValueByName("label", std::string("Pressure channel"));
        }
        Texts t;
        root.writeToString(t.record);

        QJsonArray devices;
        for (int i = 0; i < kDevices; ++i) {
            QJsonObject channel{{"index", i % 16}, {"limit", 99.5}, {"label", "Pressure channel"}};
            QJsonObject device{{"name", QString("Device %1").arg(i)},
                               {"address", i * 7},
                               {"enabled", i % 3 != 0},
                               {"scale", 0.125 * i},
                               {"offset", -1.5 + i},
                               {"serial", double(1000000000000LL + i)},
                               {"unit", "kPa"},
                               {"channel", channel}};
            devices.append(device);
        }
        t.json = QJsonDocument(QJsonObject{{"devices", devices}}).toJson(QJsonDocument::Indented);
        return t;
    }();
    return built;
}

void BM_RecordTextParse(benchmark::State& state) {
    const std::string& text = texts().record;
    for (auto _ : state) {
        kiv::data::Record r;
        benchmark::DoNotOptimize(r.loadFromString(text));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["text_bytes"] = double(text.size());
}
BENCHMARK(BM_RecordTextParse)->Unit(benchmark::kMillisecond);

void BM_QJsonDocumentFromJson(benchmark::State& state) {
    const QByteArray& json = texts().json;
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(json);
        benchmark::DoNotOptimize(doc.isNull());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(json.size()));
    state.counters["text_bytes"] = double(json.size());
}
BENCHMARK(BM_QJsonDocumentFromJson)->Unit(benchmark::kMillisecond);

}  // namespace
