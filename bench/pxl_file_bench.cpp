// Loading and saving a drawing file of 10,000 objects in both forms, against parsing the same
// objects as a JSON document.

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <string>

#include "kx/data/data.h"
#include "kx/file/pxlfile.h"

namespace {

// Both builders loop to this count, so the two drawing forms and the JSON parse work on equally
// many objects; another value changes all the benchmarks together.
constexpr int objectCount = 10000;

// Keep the fields and formulas in step with buildJson, or the load and parse times no longer
// describe the same data. Object 3, for example, is a "curve" with x 0.75, y 4.5 and visible false
// in both.
void buildDrawing(kx::Data& drawing) {
    drawing.push("define").setValue("label", "bench").setValue("autoname", true);
    kx::Data& content = drawing.push("content");
    for (int i = 0; i < objectCount; ++i) {
        kx::Data& item = content.push(i % 2 ? "curve" : "rect");
        item.setValue("id", i).setValue("x", i * 0.25).setValue("y", i * 1.5);
        item.setValue("name", "object" + std::to_string(i)).setValue("visible", i % 3 != 0);
    }
}

// Array elements carry no name of their own, so the node name that buildDrawing passes to push
// becomes a "class" member here.
QByteArray buildJson() {
    QJsonArray content;
    for (int i = 0; i < objectCount; ++i) {
        content.append(QJsonObject{{"class", i % 2 ? "curve" : "rect"},
                                   {"id", i},
                                   {"x", i * 0.25},
                                   {"y", i * 1.5},
                                   {"name", QString("object%1").arg(i)},
                                   {"visible", i % 3 != 0}});
    }
    QJsonObject root{{"define", QJsonObject{{"label", "bench"}, {"autoname", true}}},
                     {"content", content}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

void BM_PxlSave(benchmark::State& state) {
    QTemporaryDir dir;
    const std::wstring path = dir.filePath("bench.pxl").toStdWString();
    const auto format = static_cast<kx::PxlFormat>(state.range(0));
    kx::Data drawing;
    buildDrawing(drawing);
    // The tree is built once outside the loop, so only writing is timed; every pass after the
    // first writes over an existing file.
    for (auto _ : state) benchmark::DoNotOptimize(kx::writePxlFile(path, drawing, format));
}
BENCHMARK(BM_PxlSave)->Arg(kx::PXL_TEXT)->Arg(kx::PXL_BINARY)->Unit(benchmark::kMillisecond);

void BM_PxlLoad(benchmark::State& state) {
    QTemporaryDir dir;
    const std::wstring path = dir.filePath("bench.pxl").toStdWString();
    kx::Data drawing;
    buildDrawing(drawing);
    kx::writePxlFile(path, drawing, static_cast<kx::PxlFormat>(state.range(0)));
    for (auto _ : state) {
        // A new tree for each pass keeps one load from adding to the last; making and destroying
        // it is part of the measured time.
        kx::Data loaded;
        benchmark::DoNotOptimize(kx::readPxlFile(path, loaded));
    }
}
BENCHMARK(BM_PxlLoad)->Arg(kx::PXL_TEXT)->Arg(kx::PXL_BINARY)->Unit(benchmark::kMillisecond);

void BM_JsonParse(benchmark::State& state) {
    // The text is already in memory, so unlike BM_PxlLoad the loop includes no file access.
    const QByteArray json = buildJson();
    for (auto _ : state) benchmark::DoNotOptimize(QJsonDocument::fromJson(json));
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

}  // namespace
