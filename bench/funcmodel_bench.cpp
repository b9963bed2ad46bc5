// The function model:
// - painting 300 parts and 600 connectors at zoom 1 and 0.3, against a bare QPainter drawing
//   the same rectangles, texts and lines into the same image (goal: within 1.5x, under 16 ms);
// - writing a 500-part model with 1,000 connectors into a module definition, against
//   Record::copyFrom of a record tree of the same size (goal: within 3x).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "guibundles.h"
#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/modelstyle.h"

namespace {

using kiv::data::Record;
using kiv::data::RecordRef;

void fillDefinition(Record& definition) {
    definition.setKeyword("bench.Box");
    for (const char* name : {"s0", "s1"}) {
        Record& entry = definition.get("signals").push(name);
        entry.setValueByName("signaltype", "T");
        entry.setValueByName("key", "k");
    }
    for (const char* name : {"t0", "t1"}) {
        Record& entry = definition.get("signalslots").push(name);
        entry.setValueByName("signaltype", "T");
        entry.setValueByName("key", "k");
    }
    definition.get("properties").push("Speed").setValueByName("get", "g");
}

// A model of `count` parts in rows, each part's two signals joined to the next parts' slots.
std::unique_ptr<ds::Model> makeModel(int count) {
    kivbench::guiReady();
    ds::modelStyle().setUpFonts();
    auto model = std::make_unique<ds::Model>(nullptr, nullptr);
    Record definition;
    fillDefinition(definition);
    std::vector<ds::Component*> parts;
    for (int i = 0; i < count; ++i) {
        const std::string name = "p" + std::to_string(i);
        auto* part = new ds::Component(model.get(), QRect(30 + (i % 20) * 25, 4 + (i / 20) * 12, 0, 0),
                                       "bench.NoSuchPart", name);
        part->componentId = "bench.Box";
        part->buildPorts("component", "bench.Box", definition);
        model->parts[name] = part;
        parts.push_back(part);
    }
    auto portOf = [](ds::Part* part, const char* section, const char* name) {
        return RecordRef(part->record.at(std::string(section)).at(std::string(name)));
    };
    for (int i = 0; i < count; ++i) {
        model->connect(parts[i], portOf(parts[i], "signals", "s0"), parts[(i + 1) % count],
                       portOf(parts[(i + 1) % count], "signalslots", "t0"));
        model->connect(parts[i], portOf(parts[i], "signals", "s1"), parts[(i + 2) % count],
                       portOf(parts[(i + 2) % count], "signalslots", "t1"));
    }
    model->canvasSize = QSize(1920, 1080);
    return model;
}

void BM_PaintModel(benchmark::State& state) {
    auto model = makeModel(300);
    model->zoom = state.range(0) / 10.0;
    QImage image(model->canvasSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        model->paint(painter);
    }
    state.counters["connectors"] = double(model->connectors.size());
}
BENCHMARK(BM_PaintModel)->Arg(10)->Arg(3)->Unit(benchmark::kMillisecond);

// The same rectangles, captions, port names and lines drawn directly.
void BM_PaintBare(benchmark::State& state) {
    auto model = makeModel(300);
    const double zoom = state.range(0) / 10.0;
    QImage image(model->canvasSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setTransform(QTransform::fromScale(zoom, zoom));
        painter.fillRect(image.rect(), QColor(240, 240, 240));
        painter.setFont(ds::modelStyle().partFont);
        for (const auto& entry : model->parts) {
            const ds::Part& part = *entry.second;
            const QRect r(part.rect.x() * 10, part.rect.y() * 10, part.rect.width() * 10,
                          part.rect.height() * 10);
            painter.fillRect(r, QColor(250, 250, 230));
            painter.drawText(r, Qt::AlignLeft | Qt::AlignTop, part.caption);
            for (const auto* side : {&part.leftPorts, &part.rightPorts}) {
                for (const RecordRef& port : *side) {
                    if (port->isValid())
                        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                                         QString::fromStdString(port->keyword()));
                }
            }
            painter.drawRect(r);
        }
        QPen pen = ds::modelStyle().connectorPen;
        if (pen.widthF() * zoom < 1) pen.setWidth(0);
        painter.setPen(pen);
        for (const ds::Connector* connector : model->connectors)
            painter.drawLine(connector->from, connector->to);
    }
}
BENCHMARK(BM_PaintBare)->Arg(10)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_WriteModule(benchmark::State& state) {
    auto model = makeModel(500);
    for (auto _ : state) {
        Record module("module");
        model->writeModule(module);
        benchmark::DoNotOptimize(module.count());
    }
    state.counters["connectors"] = double(model->connectors.size());
}
BENCHMARK(BM_WriteModule)->Unit(benchmark::kMillisecond);

void BM_CopyRecordOfTheSameSize(benchmark::State& state) {
    auto model = makeModel(500);
    Record written("module");
    model->writeModule(written);
    for (auto _ : state) {
        Record copy;
        copy.copyFrom(written, true);
        benchmark::DoNotOptimize(copy.count());
    }
}
BENCHMARK(BM_CopyRecordOfTheSameSize)->Unit(benchmark::kMillisecond);

}  // namespace
