// The web data device's data message for a frame of 1,000 keyed fields (doubles, int32 and
// bools in turn), against QJsonDocument building and writing the same object.

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "bundleroot.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/device/webdatamessages.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"

namespace {

// Two benchmarks turn the same prefilled frame into one publish message, so their times and byte
// rates can be compared. The constructor of the shared fixture fills the frame before the timed
// loop starts, and the loops just read it through the writer. The field index ties everything
// together: its remainder by 3 picks the type in the definition, the setter that fills the field
// and the getter that reads it back.
constexpr int kFields = 1000;
// Indexed by i % 3, so field 0 is a double, 1 an int32, 2 a bool and 3 a double again; the
// switches below must keep this order.
const char* const kTypes[] = {"double", "int32", "bool"};

// A definition and a writer made by the chart bundle, filled with the benchmark's values.
struct Frame {
    Frame() {
        kivbench::addBundleRoot();
        defineComponent = kiv::createComponent(kiv::dkmcommon::kDataDefineClass, nullptr);
        auto* define = kiv::dkmcommon::IDataDefine::cast(defineComponent);
        kiv::data::Record record("define");
        for (int i = 0; i < kFields; ++i) {
            const std::string name = "f" + std::to_string(i);
            record.push(name).setValueByName("type", std::string(kTypes[i % 3]));
            // Maps a field name to its key in the message, so f7 is sent as k7; the Qt benchmark
            // builds the same k names itself.
            parameters.setValueByName(name, "k" + std::to_string(i));
        }
        define->loadDefine(record);
        kiv::dkmcommon::FrameWriter::create(frame);
        writer = frame.writer();
        writer->setDefine(define);
        writer->setTimeStamp(20240102030405006LL);
        for (int i = 0; i < kFields; ++i) {
            switch (i % 3) {
                case 0:
                    // Multiples of 0.25 need at most two decimals (field 3 holds 0.75), so
                    // rounding to two decimals changes no value.
                    writer->setDouble(i, i * 0.25, 1, 0);
                    break;
                case 1:
                    writer->setInt32(i, i, 1, 0);
                    break;
                default:
                    writer->setBool(i, i % 2 == 0, 1, 0);
            }
        }
    }
    ~Frame() {
        // The writer lets go of the definition while both still exist; the frame and then the
        // component holding the definition are released after it.
        writer->clearDefine();
        frame.release();
        defineComponent->release();
    }
    kiv::IComponent* defineComponent = nullptr;
    kiv::dkmcommon::FrameWriter frame;
    kiv::dkmcommon::IFrameWriter* writer = nullptr;
    kiv::data::Record parameters;
};

void BM_WebDataMessage(benchmark::State& state) {
    Frame frame;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string message = kiv::dkmkernel::webdata::dataMessage(
            kiv::dkmkernel::webdata::frameObject(*frame.writer, frame.parameters, 2), "sender");
        bytes = message.size();
        benchmark::DoNotOptimize(message.data());
    }
    state.SetItemsProcessed(state.iterations());
    // The frame doesn't change between rounds, so the size of the last message stands for all of
    // them.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WebDataMessage);

void BM_QJsonDocumentMessage(benchmark::State& state) {
    Frame frame;
    std::size_t bytes = 0;
    for (auto _ : state) {
        QJsonObject object;
        object.insert("_time_stamp_", static_cast<qint64>(20240102030405006LL));
        for (int i = 0; i < kFields; ++i) {
            const QString key = QStringLiteral("k") + QString::number(i);
            // The getters fill status and tag, but neither goes into the JSON.
            int status = 0;
            int tag = 0;
            switch (i % 3) {
                case 0: {
                    double value = 0;
                    frame.writer->getDouble(i, value, status, tag);
                    // Formatting and parsing back keeps the value a JSON number with two decimals,
                    // not a string.
                    object.insert(key, QString::number(value, 'f', 2).toDouble());
                    break;
                }
                case 1: {
                    int value = 0;
                    frame.writer->getInt32(i, value, status, tag);
                    object.insert(key, value);
                    break;
                }
                default: {
                    bool value = false;
                    frame.writer->getBool(i, value, status, tag);
                    // Written as a number, not true or false: field 2 gives 1, field 5 gives 0.
                    object.insert(key, value ? 1 : 0);
                }
            }
        }
        QJsonObject publish;
        publish.insert("subject", "data");
        // The frames entry is an array, here with the one object in it.
        publish.insert("frames", QJsonArray{object});
        QJsonObject message;
        message.insert("publish", publish);
        message.insert("sender", "sender");
        const QByteArray text = QJsonDocument(message).toJson(QJsonDocument::Compact);
        bytes = static_cast<std::size_t>(text.size());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_QJsonDocumentMessage);

}  // namespace
