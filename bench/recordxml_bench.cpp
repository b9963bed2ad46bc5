// Typed record XML read of a file, against a bare TinyXML parse of the same file.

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
