// The image widget's painting of a 4K picture into a 1080p widget, draw modes 1 (stretch),
// 2 (fit) and 3 (tile) with antialias on and off, against drawing a cached picture scaled
// beforehand to the target size.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "kiv.gui/display/imagedrawing.h"

namespace {

namespace draw = kiv::gui::imagedrawing;

const QSize kWidget(1920, 1080);

// Made on the first call and shared by both benchmarks. QGuiApplication keeps references to argc
// and argv, so they are static and outlive the call.
QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "imagewidget_bench";
    static char* argv[] = {name, nullptr};
    // Must be set before the constructor below, which picks the platform plugin; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

QImage picture4k() {
    QImage picture(3840, 2160, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // RGB32 stores one QRgb per pixel, so the scan line can be written as an array. Channels
        // wrap at 256: pixel (257, 2) becomes red 1, green 2, blue 3.
        for (int x = 0; x < picture.width(); ++x) row[x] = qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff);
    }
    return picture;
}

void BM_ImageWidgetPaint(benchmark::State& state) {
    application();
    const int mode = static_cast<int>(state.range(0));
    const bool antialias = state.range(1) != 0;
    const QImage picture = picture4k();
    QImage surface(kWidget, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&surface);
        draw::paint(painter, mode, antialias, kWidget, picture);
        // Ends painting inside the timed step, before the pixels are read.
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.SetLabel(std::string("mode ") + std::to_string(mode) +
                   (antialias ? " antialias" : " fast"));
}
// Six runs: each of the three modes with antialias 0 and 1.
BENCHMARK(BM_ImageWidgetPaint)->ArgsProduct({{1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_CachedPrescaledPaint(benchmark::State& state) {
    application();
    // Scaled outside the loop, so only the drawing is timed. Both sizes are 16:9, so keeping the
    // ratio still gives exactly 1920x1080.
    const QImage cached =
        picture4k().scaled(kWidget, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage surface(kWidget, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&surface);
        painter.drawImage(0, 0, cached);
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_CachedPrescaledPaint)->Unit(benchmark::kMillisecond);

}  // namespace
