// The chart component's drawing: ten fields of a day at 1 s (86,400 points each) against ten
// of a minute, drawn and painted into an image; and 10,000 points painted by the chart against
// a bare QPainter::drawPolyline of them.
//
// Last measured (debug build with ASan/UBSan at -O0, 800 x 480 offscreen, shared machine, so
// rough; no release build measured yet):
// - ten fields of a day / of a minute drawn and painted: 42 ms / 2.7 ms (the decimation scans
//   every point of the shown range once a draw; at -O2 alone it takes 0.13-0.4 ms a field of a
//   day, so a release build should stay within a few ms of the minute)
// - 10,000 points painted by the chart (axes, grid and legend included) against a bare
//   polyline: 3.0 ms / 0.9 ms, 3.3x

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <memory>
#include <vector>

#include "benchapplication.h"
#include "kiv.chart/chartwidget.h"
#include "kiv.chart/pointwindow.h"

namespace {

using kiv::chart::ChartWidget;
using kiv::chart::PointWindow;

constexpr double kStart = 1.8e12;  // milliseconds since the epoch
const QSize kSize(800, 480);

std::vector<std::unique_ptr<PointWindow>> windowsOf(int fields, int points) {
    std::vector<std::unique_ptr<PointWindow>> out;
    for (int f = 0; f < fields; ++f) {
        auto window = std::make_unique<PointWindow>(static_cast<std::size_t>(points));
        for (int i = 0; i < points; ++i) {
            window->append(kStart + i * 1000.0, std::sin(i / (300.0 + 40 * f)) * (10 + f));
        }
        out.push_back(std::move(window));
    }
    return out;
}

void drawInto(ChartWidget& widget, const std::vector<std::unique_ptr<PointWindow>>& windows,
              QImage& image) {
    std::vector<const PointWindow*> drawn;
    for (const auto& window : windows) drawn.push_back(window.get());
    widget.draw(drawn);
    QPainter painter(&image);
    widget.render(&painter);
}

std::vector<kiv::chart::TraceLook> looks(int fields) {
    std::vector<kiv::chart::TraceLook> out;
    for (int f = 0; f < fields; ++f) {
        out.push_back({QStringLiteral("field %1").arg(f), f % 2 ? QStringLiteral("m") : QString()});
    }
    return out;
}

// `fields` fields of `points` points each, drawn and painted.
void drawFields(benchmark::State& state, int fields, int points) {
    kivbench::application();
    const auto windows = windowsOf(fields, points);
    ChartWidget widget;
    widget.resize(kSize);
    widget.setTraces(looks(fields));
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        drawInto(widget, windows, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Ten fields of `range(0)` points each.
void BM_ChartDrawTenFields(benchmark::State& state) {
    drawFields(state, 10, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ChartDrawTenFields)->Arg(60)->Arg(86400)->Unit(benchmark::kMillisecond);

// One field of 10,000 points.
void BM_ChartPaint10000(benchmark::State& state) {
    drawFields(state, 1, 10000);
}
BENCHMARK(BM_ChartPaint10000)->Unit(benchmark::kMillisecond);

// The same 10,000 points as one bare polyline across the image.
void BM_BarePolyline10000(benchmark::State& state) {
    kivbench::application();
    QPolygonF line;
    for (int i = 0; i < 10000; ++i) {
        line << QPointF(i * kSize.width() / 10000.0,
                        kSize.height() / 2.0 * (1 + std::sin(i / 300.0) * 0.9));
    }
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPolyline(line);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BarePolyline10000)->Unit(benchmark::kMillisecond);

}  // namespace
