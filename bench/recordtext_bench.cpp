// Parsing a ~1 MB record text, against parsing the equivalent JSON with QJsonDocument.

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
