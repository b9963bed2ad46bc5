// A frame of 10,000 fields written to its binary form and read back by the frame writer,
// against QDataStream writing and reading the same stamp, status bytes and values. Every
// third field carries no value; the others are doubles and int32 in turn. The definition and
// both writers are made by the bundle; the benchmark is skipped with an error when one write
// does not give the whole frame (50,012 bytes) or the reader does not get its values back.
//
// Last measured (release build, pinned to one core, three rounds of three repetitions
// alternating with the earlier build, medians; shared, loaded machine, so rough), 2026-12-30:
// - frame bytes write + read, 10,000 fields: 78.3-84.4 µs against `QDataStream`'s 724-731 µs,
//   8.7-9.3x faster (the earlier 36 ns wrote the stamp alone: writers made on the stack have no
//   meta object, so their definition was never plugged). The time is the two field walks,
//   `readFrom` and `writeTo`, nearly even.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDataStream>
#include <string>

#include "bundleroot.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"

namespace {

constexpr int kFields = 10000;
const char* const kTypes[] = {"double", "int32", "bool"};

// The stamp, a status byte a field, eight bytes a double and four an int32 carried.
constexpr int64_t frameBytes() {
    int64_t size = 8 + kFields;
    for (int i = 0; i < kFields; ++i) size += i % 3 == 0 ? 8 : i % 3 == 1 ? 4 : 0;
    return size;
}

// A definition and a writer made by the bundle, filled with the benchmark's values; a second
// writer reads.
struct Frames {
    Frames() {
        kivbench::addBundleRoot();
        defineComponent = kiv::createComponent(kiv::dkmcommon::kDataDefineClass, nullptr);
        auto* define = kiv::dkmcommon::IDataDefine::cast(defineComponent);
        if (define == nullptr || !kiv::dkmcommon::FrameWriter::create(writerFrame) ||
            !kiv::dkmcommon::FrameWriter::create(readerFrame)) {
            return;
        }
        kiv::data::Record record("define");
        for (int i = 0; i < kFields; ++i) {
            record.push("f" + std::to_string(i)).setValueByName("type", std::string(kTypes[i % 3]));
        }
        define->loadDefine(record);
        writer = writerFrame.writer();
        reader = readerFrame.writer();
        writer->setDefine(define);
        reader->setDefine(define);
        writer->setTimeStamp(20240102030405006LL);
        for (int i = 0; i < kFields; ++i) {
            if (i % 3 == 0) {
                writer->setDouble(i, i * 0.25, 1, 0);
            } else if (i % 3 == 1) {
                writer->setInt32(i, i / 4, 1, 0);
            } else {
                writer->setBool(i, false, 0, 0);
            }
        }
    }
    ~Frames() {
        if (writer != nullptr) writer->clearDefine();
        if (reader != nullptr) reader->clearDefine();
        writerFrame.release();
        readerFrame.release();
        if (defineComponent != nullptr) defineComponent->release();
    }
    // Empty when the frame lost its fields: one write and read of the whole frame must
    // give the reader the last double back.
    std::string fault() {
        if (writer == nullptr || reader == nullptr) return "no frame writer from the bundle";
        kiv::ByteArray bytes(0, 512);
        if (writer->writeTo(bytes) != kiv::RESULT_OK || bytes.size() != frameBytes()) {
            return "frame of " + std::to_string(bytes.size()) + " bytes, " +
                   std::to_string(frameBytes()) + " expected";
        }
        bytes.setPosition(0);
        double value = 0;
        int status = 0;
        int tag = 0;
        const int last = (kFields - 1) / 3 * 3;
        if (reader->readFrom(bytes, true) != kiv::RESULT_OK ||
            reader->getDouble(last, value, status, tag) != kiv::RESULT_OK || status != 1 ||
            value != last * 0.25) {
            return "the reader did not get the frame's values back";
        }
        return {};
    }

    kiv::IComponent* defineComponent = nullptr;
    kiv::dkmcommon::FrameWriter writerFrame;
    kiv::dkmcommon::FrameWriter readerFrame;
    kiv::dkmcommon::IFrameWriter* writer = nullptr;
    kiv::dkmcommon::IFrameWriter* reader = nullptr;
};

void BM_FrameWriteRead(benchmark::State& state) {
    Frames frames;
    const std::string fault = frames.fault();
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    kiv::ByteArray bytes(0, 512);
    for (auto _ : state) {
        bytes.clear();
        frames.writer->writeTo(bytes);
        bytes.setPosition(0);
        frames.reader->readFrom(bytes, true);
        benchmark::DoNotOptimize(bytes.getBuffer());
    }
    state.SetItemsProcessed(state.iterations() * kFields);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_FrameWriteRead);

void BM_QDataStreamWriteRead(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            out << qint64(20240102030405006LL);
            for (int i = 0; i < kFields; ++i) {
                const bool carried = i % 3 != 2;
                out << quint8(carried ? 1 : 0);
                if (!carried) continue;
                if (i % 3 == 0) {
                    out << i * 0.25;
                } else {
                    out << qint32(i / 4);
                }
            }
        }
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        qint64 stamp = 0;
        in >> stamp;
        double sum = 0;
        for (int i = 0; i < kFields; ++i) {
            quint8 status = 0;
            in >> status;
            if (status != 1) continue;
            if (i % 3 == 0) {
                double value = 0;
                in >> value;
                sum += value;
            } else {
                qint32 value = 0;
                in >> value;
                sum += value;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFields);
}
BENCHMARK(BM_QDataStreamWriteRead);

}  // namespace
