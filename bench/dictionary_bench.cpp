// Loading a dictionary of 10,000 variables (in ten groups, each with a limit alarm on every
// fifth variable) from its record text, copied or taken by the dictionary, against a bare
// parse of the same text.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - parse and load 10,000 variables, the record copied / taken by the dictionary / taken and then
//   the pens and field list asked for (dictionary load (`load(const Record&)` / `load(Record&&)`,
//   `penRecords`, `fieldDefines`); against bare parse of the same record text): 1.93x / 1.41x /
//   1.99x its time (55.6 / 40.3 / 54.8 ms against 28.6 ms; 4.3x / 4.0x before, 104 / 97.0 ms
//   against 24.0 ms, measured the same way); goal 1.5x: met for the taking load, missed for the
//   copying one; median of three, release build with the test bundles, one core pinned, load 6 of
//   15 cores (runs vary by 15%). The definitions sit in slots of one array reused with their text
//   buffers by the next load and found through a hash table of positions, each definition's
//   properties are read in one pass over its record, and the pens and field list are made on their
//   first request, over those of the last load. perf of the taking load: the bare parse and the
//   release of the previous record are two thirds, the definitions nearly a third (a fifth of that
//   putting each reused slot back in its initial state, a slot being 0.9 KB and cold, the rest the
//   property reads, their text conversions and the name lookups); the copying load adds the deep
//   copy of the record (`Record::copyFrom`, 12%) and the release of the previous copy, whose freed
//   blocks the allocator consolidates at the load's first large allocation (13%): the goal for it
//   needs a cheaper record copy (contiguous record storage)
// - 2026-12-30 (release build, one core pinned, a heavily loaded machine: wall figures swung by
//   2x between consecutive runs, so instruction counts from callgrind decide): the copying load
//   now fills the dictionary's record over the records of its previous copy (the same shape
//   makes no new record or value; a record someone still references is replaced, not refilled,
//   and the check for such a reference makes and frees one WeakRef block per refilled record a
//   load, while the parse makes the definitions' records anew), instead of a deep copy and the
//   release of the previous one. Instructions a load (callgrind, steady state): copied 240 M
//   against 157 M for the bare parse, 1.54x (before: 273 M, 1.75x); the
//   copy itself 14 M (before: 41 M for `Record::copyFrom` and 37 M releasing the previous copy).
//   Wall medians, alternating with the previous build, swung too far to decide (copied / bare
//   parse 1.0-2.9x, before 1.0-3.1x); goal 1.5x: missed by a little in instructions. Left: the
//   definitions (53 M: property reads, text conversions, name lookups), the reference probe a
//   refilled record takes and the fill of its values (14 M), and the parse and release the bare
//   parse has too, whose freed blocks the allocator consolidates at the next parse
//   (malloc_consolidate ~3-8%)
// - 2026-12-30, later (same machine, core 7 pinned): a source inside the target or holding it
//   now goes to `Record::copyFrom`, which copies from a snapshot; the steady load is unchanged:
//   copied 244 M instructions a load against ~156 M for the bare parse, 1.57x, before and after
//   (callgrind, loads of a long run less those of a one-load run). The reference check costs
//   ~2.4 M of it (some 14,000 WeakRef blocks made and freed a load). Wall medians of three,
//   alternating: copied / bare parse 30.5 / 19.9 and 31.8 / 18.7 ms before, 31.7 / 19.9 and
//   30.7 / 18.5 ms after (1.53-1.70x either way); goal 1.5x: still missed by a little
// - 2026-12-30, later still (callgrind, one load cycle (load, release, next parse) between two
//   entries of the load in a steady run, against one parse cycle of the bare parse; the previous
//   build measured the same way in the same hour): the refill asks a record whether anything
//   references it without making a reference block (`Record::referenced`), replaces a held
//   record in its place (`Record::replace`), and a record takes 112 bytes instead of 144 (the
//   child list's own keyword index only when it has one). Copied 225.9 M instructions a load
//   against 156.5-157.3 M for the bare parse, 1.44x (before: 228.8 M against 156.5 M, 1.46x, by
//   this count; the count above of 244 M took whole runs less a one-load run); goal 1.5x: met.
//   With the record text reader's later speed-ups as well: 218.4 M against 149.5-150.0 M, 1.46x.
//   Wall medians of three, alternating (core 0, load 13-17): copied / bare parse 30.3 / 18.8 ms
//   before, 30.4 / 18.5 and 32.2 / 23.6 ms after. Left (inclusive shares of the cycle): the
//   parse 61% and the release of the parsed record 8%, which the bare parse pays too; the
//   definitions 19% (property reads, text conversions, name lookups); the refill 6% (14 M: the
//   walk and the values' assignments, no block made any more)
// - 2026-12-31 (release build, core 3 pinned, load 7-12 on 15 cores, medians of three, three
//   rounds alternating with the build before): a definition points at its record in the
//   dictionary's copy and makes a reference only when one is asked for (no reference block
//   made and freed for each definition a load); type texts are compared wide in place, the
//   type name is a view of the type table, names are converted into the slots' own buffers;
//   the store is sized from the last load (no count over the new record first), its buckets
//   hold their hash; names and keywords are compared inline; a limit alarm's record is read in
//   one pass; the signature's text keeps its buffer and its MD5 writes the UTF-16 bytes
//   directly. Instructions in `load` (callgrind, a run's loads, its first cold load
//   included): copied 81.5 M to 56.3 M a load, taken 56.0 M to 31.2 M; the bare parse 116.5 M
//   either way. Wall, copied / taken / bare parse, two sessions of three rounds: before
//   25.3-30.3 / 22.3-25.5 / 14.5-16.7 ms (1.65-1.86x / 1.46-1.63x), after 22.3-24.8 /
//   18.9-20.2 / 15.0-17.7 ms (1.46-1.57x / 1.19-1.35x; one run 1.26x / 1.12x against a slow
//   parse, one taken run 2.2x in the noise); goal 1.5x: taken met, copied at the goal (met in
//   about half the runs). Left (perf, copied load less taken
//   load less bare parse): the refill 3-3.5 ms (walking both trees' property nodes, cold, and
//   assigning the values), the definitions 4-5 ms (property reads and the texts copied into
//   the slots, the full-name table's probe for duplicates, one cache miss each, 0.9 ms, the
//   slots' reset), the signature's MD5 0.4 ms; the allocator's consolidation at the next
//   parse's first large block
// - 2026-12-31, last round (release build, core 13 pinned, load 11-18 of 15 cores with other
//   builds' compilers on the core, medians of three, five rounds): copied / taken / bare parse
//   24.2-32.4 / 20.7-25.0 / 16.7-20.3 ms, 1.23-1.60x (median 1.49x) / 1.15-1.27x; goal 1.5x:
//   taken met, copied at the goal (met in three runs of five), unchanged. Tried and left out: a
//   copying load that fills each definition's record right before it reads it (one walk over the
//   record instead of a fill and a walk): in a cache simulation (cachegrind, 4 MiB last level)
//   18% fewer last-level read misses for the same instructions (56.9 M against 56.3 M a load),
//   but no difference in time over eight alternating rounds, the real last level being large
//   enough to hold the record between the fill and the walk. Left (callgrind, a steady copying
//   load of 56 M instructions, against 116 M for the parse and 17 M for the release of the
//   parsed record that the bare parse pays too): the refill ~25 M (the walk over both trees'
//   property maps and the values' assignments), the definitions ~31 M (each a reused slot's
//   reset, 520 instructions, the property reads and their text conversions, the full-name
//   table's probe); by time the allocator's consolidation at the next parse's first large block
//   (~7%), which the bare parse meets too
// - In the hot-path run of 2026-12-20 (release build with the test bundles, median of three
//   repetitions, one core pinned, three for the kernel and the task pool, a quiet machine; a second
//   run right after for the spread): 10,000 variables, the record copied / taken, 2.5x / 1.4x the
//   bare record-text parse, second run 1.9x / 1.4x; goal 1.5x: taken met, copied missed (the
//   record's deep copy).
// - 2026-12-31, latest, after a wide text became shared between a variant and its copies: the
//   dictionary's record, which outlives the parsed one, takes texts of its own where it copies
//   records anew (shared texts left it scattered through the memory the next parse takes, and
//   the copying load went to 34-45 ms with fewer instructions), and a definition's value
//   display and device address are refilled over the last load's instead of copied (pinned to
//   core 5, medians of three, the build before and this one in turn, three rounds, load 7-16):
//   copied / bare parse 25.5-40.5 ms against 18.2-37.3 ms (0.85-1.43x; the build before
//   25.0-44.6 ms against 17.7-20.9 ms, 1.20-2.18x, 1.20-1.44x but for one slow round); taken
//   26.2-28.3 ms (the build before 20.7-39.3 ms); goal 1.5x: met in these rounds. Left, as
//   below: the parse and the release of the parsed record, the definitions, the refill
// - 2027-01-01 (release build, core 9 pinned, load 8-20 on 15 cores, medians of three, each
//   benchmark in a process of its own, the build before and this one in turn, four rounds):
//   copied / bare parse 13.6-15.1 ms against 9.5-10.0 ms, 1.40-1.56x (median 1.49x; the build
//   before 14.6-15.8 ms against 8.8-9.9 ms, 1.58-1.66x, median 1.62x); taken 11.8-13.2 ms,
//   1.24-1.40x (before 12.0-12.9 ms, 1.30-1.37x); goal 1.5x: copied met at the median, by a
//   little, taken met. Cut: the signature's MD5 and its text (each definition's name and type
//   code) are made on the signature's first request after a load, from the stored
//   definitions, instead of during every load; a definition's full name is hashed once for
//   the duplicate check and the table, its bucket is asked for ahead, and the check runs once
//   the rest of the definition is read (the probe was a cache miss each, 0.6-0.9 ms a load).
//   Instructions in `load(const Record&)` (callgrind, a steady load: six loads less one):
//   49.0 M -> 43.8 M; a whole steady cycle (parse, copying load, release of the parsed record)
//   166.7 M against 127.6 M for the bare parse's cycle, 1.31x. Left (perf, copied load): the
//   parse and its allocator work (malloc_consolidate, _int_malloc and unlink_chunk about a
//   fifth either way) that the bare parse pays too; the refill ~27 M instructions (68,000 value
//   assignments, two tree steps each, 5.2 M and 1.9 M), the definitions ~21 M (a reused slot's
//   reset 3.5 M, name and storage-name narrowing 2.7 M, the alarm records 2.3 M); the
//   duplicate probe still waits for part of its miss (the definition's own work is shorter
//   than the memory's answer). Tried and left out: a view-taking look-up before the record text
//   reader's property insert (`Record::propertyFromText`, the name map's order made
//   transparent): the map's end hint builds the node first, which a new name needs anyway, so
//   the look-up saves only a duplicate name's node and adds a compare with the last name and a
//   tree step to both insert paths: the bare parse 109.0 M -> 111.3 M instructions (callgrind,
//   a steady parse)
// - 2027-01-01 (core 14 pinned, load 3-7, medians of three, three rounds alternating with the
//   build before): the definition store keeps no flag of whether `expect` was called: its one
//   caller calls it for every slot, so the look-up and `add` use its hash alone. Copied /
//   taken / with pens and fields 13.4-14.8 / 11.0-12.3 / 16.4-19.2 ms against 8.26-9.74 ms
//   for the bare parse (1.52-1.66x); the build before 12.9-15.0 / 10.9-12.8 / 16.4-18.8 ms
//   against 8.27-9.40 ms (1.53-1.60x): the same within the noise. Left as above
// - 2027-01-01, later (release build, core 9 pinned, load 6-10 on 15 cores, medians of three,
//   the build before and this one in turn, three rounds alone and three with another benchmark
//   looping on core 10): copied / bare parse alone 1.46-1.47x before, 1.38-1.45x after (median
//   1.47x -> 1.41x); beside the neighbour 1.38-1.57x before, 1.30-1.49x after (1.52x -> 1.44x);
//   goal 1.5x: met, by a little more. Cut, waits for memory more than
//   instructions: whether a definition's full name is taken is no longer asked as each
//   definition is read (its probe of the 256 KB table, cold after the walk's other reads, was a
//   miss the prefetch ahead did not cover: 3.65% of a copying run's samples in the probe) but
//   for all names in one run once the walk ends, a few buckets asked for ahead, the misses
//   overlapping (0.6-0.8% of the samples; before the first fault is logged the run is made
//   early, and a taken name found in it walks the record again asking each name in place, so
//   the messages come out as before); the property array of a definition is no longer cleared
//   for each one (a `rep stos` of 152 bytes whose start-up was a fifth of the definition's own
//   samples: 3.2-3.4% -> 2.6%); and a reused slot's value display is emptied only when its
//   last definition had one (the record's clear and keyword 0.6% of the samples -> 0.2%, the
//   slot's record lines no longer touched). Instructions (callgrind, a steady load: six loads less
//   two single-load runs): `load(const Record&)` 37.85 M -> 36.9 M; a whole cycle (parse, copying
//   load, release of the parsed record) 162.2 M -> 161.2 M against 126.9 M for the bare
//   parse's cycle, 1.28x -> 1.27x. Tried and left out: the record copy's sibling prefetch
//   (`SiblingPrefetch::ahead` on both trees' children in the refill's walk): its look-ahead
//   walks the children's property trees once more, and the tree steps went from 2.2-2.7% of
//   the samples to 6.8-8.4% (33-36 ms a copying load against 16-29 ms in the same hour); nor
//   its block step alone (a child's record and store, three children ahead on both sides): the
//   refill's samples against the parse's scanner's went from 0.58-0.62 to 0.68-0.82. Left
//   (perf, a copying run; no hardware counters on this machine): the parse and its allocator
//   work, about three fifths, which the bare parse pays too; the refill ~12% (its two trees'
//   nodes read cold, the name compares waiting on them, 68,000 value assignments); the
//   definitions ~14% (reading the dictionary's copy cold again, a reused slot's reset 2.7%
//   with its first touch of the slot's lines, names narrowed and joined); the release of the
//   parsed record ~10%
// - 2027-01-01, a mend (core 10 pinned, callgrind of one taking load, the base build and this
//   one in turn, twice): a definition read once names are asked one by one (after a fault) is
//   stored by the probe that asks whether its name is taken, no longer looked up and then
//   entered by a second probe; the steady load, whose names enter the table together after the
//   walk, keeps its path: 181.773 M -> 181.760 M instructions, the same. Left: as above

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
