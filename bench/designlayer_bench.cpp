// The design layer's interaction costs:
// - a full repaint of the layer over 500 designed widgets with 100 selected, against a bare
//   QPainter drawing the same handle squares and scene strips on the same image (goal: within
//   1.3x);
// - selectInBand over 2,000 nodes, against a plain loop intersecting the same widget rectangles
//   (goal: within 1.5x).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - the design layer repainted with its handles / a rubber band over 2,000 nodes (form designer
//   `DesignLayer` paint / `selectInBand`; against a bare `QPainter` drawing the same handles / a
//   plain loop intersecting the same rectangles): 535 us against 531 us (1.0x, goal 1.3x: met) /
//   10.4 us against 9.41 us (1.1x, goal 1.5x: met; was 34.3 us against 9.08 us, 3.8x, before the
//   band intersected a cache of the surface rectangles kept until a widget it read moves, resizes,
//   changes parent, order or visibility, or the layer edits; the surface is shown, as while a band
//   is drawn: with a widget it read hidden, every band reads the widgets again); median of three,
//   release build with the test bundles, loaded machine

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "guibundles.h"
#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv/data/record.h"

namespace {

constexpr int kPainted = 500;
constexpr int kSelected = 100;
constexpr int kSelectable = 2000;
const QSize kSurface(1400, 1000);

// A surface with its layer and `count` free buttons in a grid; shown, as a surface is while
// the user draws a band on it.
struct DesignedSurface {
    DesignedSurface(int count, bool shown) {
        surface.resize(kSurface);
        layer = new kiv::gui::ui::DesignLayer(&surface, nullptr);
        layer->createRoot();
        layer->setGeometry(surface.rect());
        for (int i = 0; i < count; ++i) {
            const QPoint at((i % 40) * 34, (i / 40) * 18);
            QWidget* made = layer->createDesignWidget(&surface, "kiv.gui.Button", at, 30, 16,
                                                      kiv::data::Record::nil(), "Button", true);
            if (made != nullptr) widgets.push_back(made);
        }
        layer->raise();
        if (shown) surface.show();
    }
    ~DesignedSurface() { layer->releaseMadeComponents(); }

    QWidget surface;
    kiv::gui::ui::DesignLayer* layer = nullptr;
    std::vector<QWidget*> widgets;
};

void BM_LayerRepaint(benchmark::State& state) {
    if (!kivbench::guiReady()) {
        state.SkipWithError("kiv.gui not loaded");
        return;
    }
    DesignedSurface designed(kPainted, false);
    for (int i = 0; i < kSelected && i < static_cast<int>(designed.widgets.size()); ++i) {
        designed.layer->select(kiv::gui::ui::Node::of(designed.widgets[i * 5]));
    }
    QImage image(kSurface, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        designed.layer->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_LayerRepaint)->Unit(benchmark::kMicrosecond);

void BM_BarePainterHandles(benchmark::State& state) {
    std::vector<QRect> rects;
    for (int i = 0; i < kSelected; ++i) {
        const int n = i * 5;
        rects.emplace_back((n % 40) * 34, (n / 40) * 18, 30, 16);
    }
    QImage image(kSurface, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        for (const QRect& w : rects) {
            painter.setClipRect(w.adjusted(-3, -3, 3, 3));
            // Corners and edge midpoints: every (column, row) of a 3 x 3 grid but the centre.
            for (int cell = 0; cell < 9; ++cell) {
                if (cell == 4) continue;
                const int x = w.left() + (w.width() - 1) * (cell % 3) / 2;
                const int y = w.top() + (w.height() - 1) * (cell / 3) / 2;
                painter.fillRect(x - 3, y - 3, 6, 6, QColor(0, 0, 150, 255));
            }
            painter.setClipping(false);
        }
        painter.fillRect(0, 480, kSurface.width(), kSurface.height() - 480, QColor(0, 0, 0, 80));
        painter.fillRect(640, 0, kSurface.width() - 640, 480, QColor(0, 0, 0, 80));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_BarePainterHandles)->Unit(benchmark::kMicrosecond);

void BM_SelectInRect(benchmark::State& state) {
    if (!kivbench::guiReady()) {
        state.SkipWithError("kiv.gui not loaded");
        return;
    }
    DesignedSurface designed(kSelectable, true);
    const QRect band(100, 100, 600, 400);
    for (auto _ : state) {
        designed.layer->selectInBand(band);
        benchmark::DoNotOptimize(designed.layer->selection().size());
        state.PauseTiming();
        designed.layer->clearSelection();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSelectable);
}
BENCHMARK(BM_SelectInRect)->Unit(benchmark::kMicrosecond);

void BM_PlainRectLoop(benchmark::State& state) {
    std::vector<QRect> rects;
    for (int i = 0; i < kSelectable; ++i) rects.emplace_back((i % 40) * 34, (i / 40) * 18, 30, 16);
    const QRect band(100, 100, 600, 400);
    std::vector<int> hit;
    for (auto _ : state) {
        hit.clear();
        for (int i = 0; i < kSelectable; ++i) {
            if (rects[i].intersects(band)) hit.push_back(i);
        }
        benchmark::DoNotOptimize(hit.data());
    }
    state.SetItemsProcessed(state.iterations() * kSelectable);
}
BENCHMARK(BM_PlainRectLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
