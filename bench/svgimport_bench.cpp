// The SVG import: a file of 1,000 and 10,000 paths turned into drawing entities of a set (parse
// and paint through the import's paint engine), against QSvgRenderer parsing the same file and
// drawing it into a QImage.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - an SVG file of 1,000 / 10,000 paths imported (the SVG import into a set (`Svg2PxlGenerator`
//   under `QSvgRenderer`); against `QSvgRenderer` drawing the same file into a `QImage`): 7.66 ms
//   against 4.48 ms (1.7x) / 86.9 ms against 90.4 ms (0.96x); median of three, release build,
//   loaded machine

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>
#include <string>

#include "benchapplication.h"
#include "kiv.pxlt/svg/svg2pxlgenerator.h"
#include "kx/entity/set.h"
#include "kx/object/classdefine.h"

namespace {

using kivbench::application;

// Paths in rows: alternately a filled cubic curve and a stroked polyline, colours cycling.
QByteArray svgOfPaths(int count) {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\" "
        "viewBox=\"0 0 1000 1000\">";
    for (int i = 0; i < count; ++i) {
        const int x = (i % 100) * 10;
        const int y = (i / 100) % 100 * 10;
        const std::string colour = "rgb(" + std::to_string(i * 37 % 256) + "," +
                                   std::to_string(i * 91 % 256) + "," +
                                   std::to_string(i * 53 % 256) + ")";
        if (i % 2 == 0) {
            svg += "<path d=\"M" + std::to_string(x) + " " + std::to_string(y) + " C" +
                   std::to_string(x + 3) + " " + std::to_string(y - 4) + " " +
                   std::to_string(x + 7) + " " + std::to_string(y + 12) + " " +
                   std::to_string(x + 10) + " " + std::to_string(y + 8) + " Z\" fill=\"" + colour +
                   "\"/>";
        } else {
            svg += "<path d=\"M" + std::to_string(x) + " " + std::to_string(y) + " L" +
                   std::to_string(x + 5) + " " + std::to_string(y + 9) + " L" +
                   std::to_string(x + 9) + " " + std::to_string(y + 2) + "\" fill=\"none\" " +
                   "stroke=\"" + colour + "\" stroke-width=\"1\"/>";
        }
    }
    svg += "</svg>";
    return QByteArray::fromStdString(svg);
}

void BM_SvgImportIntoASet(benchmark::State& state) {
    application();
    const QByteArray svg = svgOfPaths(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<kx::DbObject> made(kx::createObject("set", nullptr));
        auto* set = dynamic_cast<kx::DbSet*>(made.get());
        if (set == nullptr) {
            state.SkipWithError("no set class");
            return;
        }
        QSvgRenderer renderer(svg);
        kiv::pxlt::Svg2PxlGenerator generator;
        generator.setTargetSet(set);
        QPainter painter(&generator);
        painter.setPen(QPen(Qt::NoPen));
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize())));
        painter.end();
        benchmark::DoNotOptimize(set);
    }
}
BENCHMARK(BM_SvgImportIntoASet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SvgRendererIntoAnImage(benchmark::State& state) {
    application();
    const QByteArray svg = svgOfPaths(int(state.range(0)));
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QSvgRenderer renderer(svg);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize())));
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_SvgRendererIntoAnImage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
