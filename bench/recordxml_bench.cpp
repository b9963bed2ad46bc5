// Typed record XML read of a file, against a bare TinyXML parse of the same file.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// Figures of one run with `--benchmark_repetitions=5` (median of five; CPU time for one thread,
// real time where threads work together) unless a figure says otherwise.
// - typed read, 5,000 records (`kiv::data::readXML`; against bare TinyXML parse): 0.43x its time
//   (median of three runs of three repetitions, 0.42-0.45x; 1.56x measured the same way before in
//   the same build, 1.52x in the last table, 1.78x before the record redesign); goal 1.2x: met: a
//   typed document in the writer's layout (declaration, elements with typed quoted attributes, the
//   five named entities, white space between elements) is read in one pass from the text straight
//   into records, without TinyXML's document tree (about 30 heap blocks a record of the benchmark,
//   made and freed again); any other text goes through TinyXML as before, which also gives every
//   diagnostic; markers are told by their length and one letter before one compare; perf of what is
//   left: building the records three quarters of the read (the value conversions a fifth, the
//   property map inserts a fifth, the scan itself a sixth), freeing the previous tree a sixth,
//   reading the file and the UTF-8 check the rest; release build with the test bundles, one core
//   pinned, shared machine
// - In the hot-path run of 2026-12-20 (release build with the test bundles, median of three
//   repetitions, one core pinned, three for the kernel and the task pool, a quiet machine; a second
//   run right after for the spread): 0.37x a bare TinyXML parse, second run 0.38x; goal 1.2x: met.
// - 2026-12-31 (core 12 pinned, load 8-20, medians of three, six rounds alternating with the
//   runtime before): 0.33-0.69x a bare TinyXML parse (median 0.36x; goal 1.2x: met), before
//   0.29-0.47x (median 0.41x); instructions (callgrind, the sample written once and read once)
//   217M, before 229M: wide values go through one reused buffer. The one-pass reader also takes
//   record-valued properties now, which this file has none of.

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <unistd.h>
#include <cstdio>
#include <string>

#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "platform/fileio.h"

namespace {

constexpr int kItems = 5000;

// A typed XML file of kItems records with ten mixed properties each, removed at exit.
struct SampleFile {
    SampleFile() : path("/tmp/kiv_recordxml_bench_" + std::to_string(::getpid()) + ".xml") {
        kiv::data::Record root("items");
        for (int i = 0; i < kItems; ++i) {
            kiv::data::Record& item = root.push("item");
            item.setValueByName("id", i);
            item.setValueByName("name", std::wstring(L"变量_") + std::to_wstring(i));
            item.setValueByName("tag", std::string("plant/area/unit") + std::to_string(i % 97));
            item.setValueByName("scale", 0.5 + i);
            item.setValueByName("ratio", 0.25f * static_cast<float>(i % 13));
            item.setValueByName("enabled", i % 2 == 0);
            item.setValueByName("colour", 0xFF000000u | static_cast<unsigned>(i * 7919));
            item.setValueByName("mask", static_cast<unsigned>(i) * 2654435761u & 0x00FFFFFFu);
            item.setValueByName("since", kiv::Date(2020, 1 + i % 12, 1 + i % 28));
            item.setValueByName("stamp", kiv::DateTime(2024, 5, 6, i % 24, i % 60, i % 60, 0));
        }
        kiv::writeXML(root, std::wstring(path.begin(), path.end()));
    }
    ~SampleFile() { std::remove(path.c_str()); }

    const std::string path;
};

const std::string& sampleFile() {
    static const SampleFile file;
    return file.path;
}

void BM_RecordXmlTypedRead(benchmark::State& state) {
    const std::string& file = sampleFile();
    const std::wstring path(file.begin(), file.end());
    for (auto _ : state) {
        kiv::data::Record record;
        if (kiv::readXML(path, false, false, record) != kiv::RESULT_OK) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(record.count());
    }
    state.SetBytesProcessed(state.iterations() * kiv::platform::fileSize(file));
}
BENCHMARK(BM_RecordXmlTypedRead)->Unit(benchmark::kMillisecond);

void BM_TinyXmlBareParse(benchmark::State& state) {
    const std::string& file = sampleFile();
    for (auto _ : state) {
        TiXmlDocument document(file);
        if (!document.LoadFile(TIXML_ENCODING_UTF8)) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(document.FirstChildElement());
    }
    state.SetBytesProcessed(state.iterations() * kiv::platform::fileSize(file));
}
BENCHMARK(BM_TinyXmlBareParse)->Unit(benchmark::kMillisecond);

}  // namespace
