// Typed writes and reads of kiv::ByteArray against QDataStream on a QByteArray, with the same
// values in the same order (little-endian on both sides).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - typed writes (`kiv::ByteArray`; against `QDataStream` on `QByteArray`): 14x faster
// - typed reads (`kiv::ByteArray`; against `QDataStream`): 30x faster
// - string write + read (`kiv::ByteArray`; against `QDataStream`): 2.9x faster

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDataStream>
#include <string>

#include "kiv/base/bytearray.h"

namespace {

// Indexes run from 0 to 999, so the cast to a 16-bit short keeps each value; beyond 32,768 records
// it would not. A field added to or taken from the record also changes the factor 6 in the item
// counts.
constexpr int kRecords = 1000;  // each record: int, double, short, long long, bool, float

void BM_ByteArrayWrite(benchmark::State& state) {
    for (auto _ : state) {
        // Made anew in each iteration, so the cost of growing the buffer from empty is part of the
        // measured time, as it is for the QByteArray in the stream version.
        kiv::ByteArray a;
        for (int i = 0; i < kRecords; ++i) {
            a.write(i);
            a.write(i * 0.5);
            a.write(static_cast<short>(i));
            // The cast selects the 64-bit write; even the largest value, 999 << 20 =
            // 1,047,527,424, would fit an int.
            a.write(static_cast<long long>(i) << 20);
            a.write((i & 1) != 0);
            a.write(static_cast<float>(i));
        }
        benchmark::DoNotOptimize(a.getBuffer());
    }
    state.SetItemsProcessed(state.iterations() * kRecords * 6);
}
BENCHMARK(BM_ByteArrayWrite);

void BM_QDataStreamWrite(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // QDataStream defaults to big-endian, so the order has to be set on each stream, writer
        // and reader alike.
        out.setByteOrder(QDataStream::LittleEndian);
        // With this precision a float is stored as a double, so a record takes 4 + 8 + 2 + 8 + 1 +
        // 8 = 31 bytes here.
        out.setFloatingPointPrecision(QDataStream::DoublePrecision);
        for (int i = 0; i < kRecords; ++i) {
            out << qint32(i);
            out << i * 0.5;
            out << qint16(i);
            // The inner parentheses make this a shift; without them the 20 would be streamed as a
            // value of its own.
            out << (qint64(i) << 20);
            out << ((i & 1) != 0);
            out << static_cast<float>(i);
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords * 6);
}
BENCHMARK(BM_QDataStreamWrite);

void BM_ByteArrayRead(benchmark::State& state) {
    // Filled once before the timed loop, so only the reads are measured. They must follow the same
    // order and types as these writes.
    kiv::ByteArray a;
    for (int i = 0; i < kRecords; ++i) {
        a.write(i);
        a.write(i * 0.5);
        a.write(static_cast<short>(i));
        a.write(static_cast<long long>(i) << 20);
        a.write((i & 1) != 0);
        a.write(static_cast<float>(i));
    }
    for (auto _ : state) {
        // Each pass reads to the end of the data, so the next one has to start again from the
        // front.
        a.setPosition(0);
        int iv = 0;
        double dv = 0;
        short sv = 0;
        long long lv = 0;
        bool bv = false;
        float fv = 0;
        for (int i = 0; i < kRecords; ++i) {
            a.read(&iv);
            a.read(&dv);
            a.read(&sv);
            a.read(&lv);
            a.read(&bv);
            a.read(&fv);
            // Summing all six values makes each read count as used, so the compiler can't drop
            // one.
            benchmark::DoNotOptimize(iv + dv + sv + lv + bv + fv);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords * 6);
}
BENCHMARK(BM_ByteArrayRead);

void BM_QDataStreamRead(benchmark::State& state) {
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // No precision is set here: double is QDataStream's default, which matches what the reader
        // below sets explicitly.
        out.setByteOrder(QDataStream::LittleEndian);
        for (int i = 0; i < kRecords; ++i) {
            out << qint32(i) << i * 0.5 << qint16(i) << (qint64(i) << 20) << ((i & 1) != 0)
                << static_cast<float>(i);
        }
    }
    for (auto _ : state) {
        // A new stream starts at the first byte, which does the work of setPosition(0) in the
        // ByteArray version; its construction is timed too.
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        in.setFloatingPointPrecision(QDataStream::DoublePrecision);
        qint32 iv = 0;
        double dv = 0;
        qint16 sv = 0;
        qint64 lv = 0;
        bool bv = false;
        float fv = 0;
        for (int i = 0; i < kRecords; ++i) {
            in >> iv >> dv >> sv >> lv >> bv >> fv;
            benchmark::DoNotOptimize(iv + dv + sv + lv + bv + fv);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords * 6);
}
BENCHMARK(BM_QDataStreamRead);

void BM_ByteArrayStrings(benchmark::State& state) {
    const std::string text = "temperature.sensor.value";
    for (auto _ : state) {
        kiv::ByteArray a;
        for (int i = 0; i < kRecords; ++i) a.writeString(text);
        // Writing and reading share one array and position, so it must be rewound between the two
        // loops.
        a.setPosition(0);
        std::string back;
        for (int i = 0; i < kRecords; ++i) a.readString(back);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords * 2);
}
BENCHMARK(BM_ByteArrayStrings);

void BM_QDataStreamStrings(benchmark::State& state) {
    const QByteArray text("temperature.sensor.value");
    for (auto _ : state) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            // A QByteArray goes out as a 32-bit length and its raw bytes, 4 + 24 = 28 bytes a
            // string, with no UTF-16 conversion as a QString would need.
            for (int i = 0; i < kRecords; ++i) out << text;
        }
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        QByteArray back;
        for (int i = 0; i < kRecords; ++i) in >> back;
        benchmark::DoNotOptimize(back.data());
    }
    // Each string counts twice, once written and once read: 2,000 items an iteration.
    state.SetItemsProcessed(state.iterations() * kRecords * 2);
}
BENCHMARK(BM_QDataStreamStrings);

}  // namespace
