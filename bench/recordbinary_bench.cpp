// Record binary form: 10,000 records of 10 mixed properties written and read, against
// QDataStream of an equal tree of QVariantMaps. A read replaces the previous result on both
// sides: freeing a whole tree with nothing above it lets the allocator hand the pages back to
// the system, and the next read would mostly measure page faults.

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
