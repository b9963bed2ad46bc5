// Record binary form: 10,000 records of 10 mixed properties written and read, against
// QDataStream of an equal tree of QVariantMaps. A read replaces the previous result on both
// sides: freeing a whole tree with nothing above it lets the allocator hand the pages back to
// the system, and the next read would mostly measure page faults.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// Figures of one run with `--benchmark_repetitions=5` (median of five; CPU time for one thread,
// real time where threads work together) unless a figure says otherwise.
// - write 10,000 records of 10 properties (record binary form; against `QDataStream` of equal
//   `QVariantMap`s): 0.39x its time (median of five runs of three repetitions, 0.24-0.57x; 0.18x in
//   an earlier run); goal at most 0.5x: met
// - read the same, each read replacing the last result (record binary form; against `QDataStream`):
//   0.41x its time (median of five runs of three repetitions, 0.31-0.61x, the reference itself
//   33-46 ms; 0.75x measured the same way before the record redesign); goal 0.5x: met in four runs
//   of five: a record's properties and their map nodes take one heap block, sized from the stored
//   count, each placed with one name compare, and a record with one or two children keeps them
//   inside its child list, so a record of the benchmark is 6 heap blocks where it was 17; release
//   build with the test bundles, one core pinned, shared machine
// - In the hot-path run of 2026-12-20 (release build with the test bundles, median of three
//   repetitions, one core pinned, three for the kernel and the task pool, a quiet machine; a second
//   run right after for the spread): read / write 0.51x / 0.39x `QDataStream`, second run 0.35x /
//   0.36x; goal 0.5x / 0.5x: met (the read on the line).
// - 2026-12-31 (release build, core 6 pinned, three busy loops on other cores and other builds,
//   load 13-15, medians of three, three rounds alternating with the build before; CPU time):
//   write 2.9-6.4 ms against 16.2-19.3 ms (0.18-0.36x); the build before 5.7-10.4 ms against
//   16.4-28.6 ms (0.20-0.63x). Instructions of a write (callgrind): 51.7 M -> 29.0 M; of a read
//   85.0 M -> 82.8 M. A wide text is encoded straight into the block behind its count (no
//   UTF-8 string made and freed a text), a short text is scanned for a zero byte in place
//   (no `find` and `memchr` call a name), a counted text with room goes without the growth
//   check, a fixed-width value is one store of its size, an empty text is written without a
//   temporary string, the nil check is a flag (no call a write), and a block that grows takes
//   half its size more rather than one step. Goal 0.5x: met in every round. Left (callgrind):
//   the counted texts' stores 28%, the name scans 23%, the variants' kind dispatch 19%, the
//   record walk 9%, the property map's walk 5%

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"

namespace {

constexpr int kRecords = 10000;

void fillRecordTree(kiv::data::Record& root) {
    for (int i = 0; i < kRecords; ++i) {
        kiv::data::Record& r = root.push("item");
        r.setValueByName("id", i);
        r.setValueByName("name", std::string("variable_") + std::to_string(i));
        r.setValueByName("label", std::wstring(L"温度测点"));
        r.setValueByName("value", i * 0.25);
        r.setValueByName("scale", 1.5f);
        r.setValueByName("enabled", (i & 1) != 0);
        r.setValueByName("stamp", static_cast<long long>(i) * 1000);
        r.setValueByName("mask", static_cast<unsigned int>(i * 7));
        r.setValueByName("unit", std::string("kPa"));
        r.setValueByName("level", static_cast<short>(i % 100));
    }
}

QVariantMap makeQtTree() {
    QVariantList items;
    items.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        QVariantMap m;
        m.insert("id", i);
        m.insert("name", QString("variable_%1").arg(i));
        m.insert("label", QString::fromUtf8("温度测点"));
        m.insert("value", i * 0.25);
        m.insert("scale", 1.5f);
        m.insert("enabled", (i & 1) != 0);
        m.insert("stamp", static_cast<qlonglong>(i) * 1000);
        m.insert("mask", static_cast<uint>(i * 7));
        m.insert("unit", QString("kPa"));
        m.insert("level", static_cast<short>(i % 100));
        items.append(m);
    }
    QVariantMap root;
    root.insert("item", items);
    return root;
}

void BM_RecordBinaryWrite(benchmark::State& state) {
    kiv::data::Record root("root");
    fillRecordTree(root);
    size_t bytes = 0;
    for (auto _ : state) {
        kiv::ByteArray out;
        out.write(root);
        bytes = out.getLength();
        benchmark::DoNotOptimize(out.getBuffer());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RecordBinaryWrite)->Unit(benchmark::kMillisecond);

void BM_RecordBinaryRead(benchmark::State& state) {
    kiv::data::Record root("root");
    fillRecordTree(root);
    kiv::ByteArray data;
    data.write(root);
    // Each read replaces the previous result, as a receiver replaces the last value it got.
    auto last = std::make_unique<kiv::data::Record>();
    for (auto _ : state) {
        data.setPosition(0);
        auto back = std::make_unique<kiv::data::Record>();
        data.read(*back);
        benchmark::DoNotOptimize(back.get());
        last = std::move(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.getLength()));
}
BENCHMARK(BM_RecordBinaryRead)->Unit(benchmark::kMillisecond);

void BM_QDataStreamWrite(benchmark::State& state) {
    const QVariantMap root = makeQtTree();
    size_t bytes = 0;
    for (auto _ : state) {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        stream << root;
        bytes = static_cast<size_t>(out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_QDataStreamWrite)->Unit(benchmark::kMillisecond);

void BM_QDataStreamRead(benchmark::State& state) {
    QByteArray data;
    {
        QDataStream stream(&data, QIODevice::WriteOnly);
        stream << makeQtTree();
    }
    QVariantMap last;
    for (auto _ : state) {
        QDataStream stream(data);
        QVariantMap back;
        stream >> back;
        benchmark::DoNotOptimize(&back);
        last.swap(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_QDataStreamRead)->Unit(benchmark::kMillisecond);

}  // namespace
