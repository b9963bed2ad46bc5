// Painting a drawing of 10,000 rectangles through the run-time drawing widget, and animating
// them frame by frame, against a QGraphicsScene holding equal items painted into the same image.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// Figures of one run with `--benchmark_repetitions=5` (median of five; CPU time for one thread,
// real time where threads work together) unless a figure says otherwise.
// - paint a view of 10,000 rectangles / frames of an animated drawing (`kx::View`; against
//   `QGraphicsScene` of equal items into the same image): 0.68 of its time / 1.3x its frames per
//   second; goal 0.7x: met in this run (0.64-0.8x over runs; the view code is under 2% of the
//   paint, the rest is Qt drawing)
// - 2026-12-31 (pinned, medians of three alternating with the build before, load 12): 15.2-15.5
//   ms against 20.0-22.6 ms (0.69-0.77x), 15.8-16.1 ms before: asking each member for its
//   drawing interface through a virtual instead of a cast across libraries took the type-name
//   compares (5% of the paint) out. Left: Qt's raster fills and outlines, 93% of the paint
// - 2026-12-31, later (pinned, medians of three, three rounds alternating with the build before,
//   load 10-12): 12.4-19.9 ms against 24.0-26.8 ms (0.52-0.74x), the build before 16.6-24.7 ms
//   against 21.0-24.7 ms (0.79-1.0x); three rounds more at load 16-21: 15.5-20.4 ms against
//   22.4-39.1 ms (0.52-0.69x), the build before 18.4-20.5 ms against 22.2-24.9 ms (0.74-0.92x);
//   instructions of one paint (callgrind) 120.5 M -> 71.9 M. The animated frames no faster
//   within the noise (17.8-21.5 ms, before 18.6-20.9 ms, against 29.1-31.2 ms).
//   A paint of one pass now clips to it as the passes of a paint in several already did: under
//   no clip Qt's raster engine blended the fills and outlines one span at a time, under a
//   rectangular clip it puts them straight into the image (the scene clips to its target too).
//   Left: Qt's fills and outlines of the 10,000 rectangles, 83% of the paint (their pens and
//   brushes set for each one 15%).
// - 2026-12-31, no change to the view (the scene's fixture now makes the application before its
//   scene, whose palette needs it: the scene's benchmarks run alone crashed). Core 7 pinned, three
//   loops spinning on cores 8-10, load 15-19, medians of three, three rounds: 14.4-21.1 ms against
//   25.4-39.1 ms (0.48-0.78x). Instructions of one paint (callgrind): 72M against the scene's
//   123M (0.59x); the entities' own drawing is 99% of the view's (their drawRects 60M, the pen
//   made from a colour for each 7M), the widget's and the view's background fills 0.1M. The time
//   ratio stays above the instruction ratio because the view's paint runs at a lower rate of
//   instructions a cycle (the 10,000 entities are walked across the heap). Left: Qt's fills and
//   outlines of the rectangles, as above.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "kx/entity/entity.h"
#include "kx/model/blockref.h"
#include "kx/widget/qpxlview.h"

namespace {

constexpr int columns = 100;
constexpr int rows = 100;
constexpr int imageWidth = 800;
constexpr int imageHeight = 600;

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pxl_view_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

QRectF cell(int i) {
    return QRectF((i % columns) * 8.0, (i / columns) * 6.0, 6.0, 4.0);
}

QColor colour(int i) {
    return QColor::fromHsv((i * 7) % 360, 200, 220);
}

// A filled, outlined rectangle.
class BenchRect : public kx::DbEntity {
public:
    BenchRect(const QRectF& rect, const QColor& fill) : rect_(rect), fill_(fill) {}

    void moveTo(const QPointF& topLeft) {
        rect_.moveTopLeft(topLeft);
        regen();
    }

protected:
    void onDraw(kx::View&, QPainter& painter) override {
        painter.setPen(Qt::black);
        painter.setBrush(fill_);
        painter.drawRect(rect_);
    }
    bool onGetBoundRect(QRectF& out) const override {
        out = rect_;
        return true;
    }
    bool onTransfrom(const QTransform& transform) override {
        rect_ = transform.mapRect(rect_);
        return true;
    }

private:
    QRectF rect_;
    QColor fill_;
};

struct ViewFixture {
    ViewFixture() {
        ensureApplication();
        widget = std::make_unique<QPxlView>();
        widget->resize(imageWidth, imageHeight);
        auto* block = new kx::BlockRef();
        widget->kxmodel().attach(*block);
        for (int i = 0; i < columns * rows; ++i) {
            auto* rect = new BenchRect(cell(i), colour(i));
            block->append(rect, false);
            rects.push_back(rect);
        }
        kx::View& view = widget->kxview();
        view.setMask(kx::View::MaskKeepViewport, true);
        view.setScale(1);
        view.setBase(QPointF(0, 0));
        QObject::connect(widget.get(), &QPxlView::fpsChanged,
                         [this](double fps) { reported = fps; });
    }
    void paint(QImage& image) { widget->render(&image); }

    std::unique_ptr<QPxlView> widget;
    std::vector<BenchRect*> rects;
    double reported = 0;
};

// The application made before any member that needs it (the scene's palette).
struct ApplicationFirst {
    ApplicationFirst() { ensureApplication(); }
};

struct SceneFixture : ApplicationFirst {
    SceneFixture() {
        scene.setSceneRect(0, 0, imageWidth, imageHeight);
        for (int i = 0; i < columns * rows; ++i) {
            const QRectF r = cell(i);
            auto* item = scene.addRect(0, 0, r.width(), r.height(), QPen(Qt::black), colour(i));
            item->setPos(r.topLeft());
            items.push_back(item);
        }
    }
    void paint(QImage& image) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(0, 0, imageWidth, imageHeight),
                     QRectF(0, 0, imageWidth, imageHeight));
    }

    QGraphicsScene scene;
    std::vector<QGraphicsRectItem*> items;
};

QPointF animated(int i, int frame) {
    return cell(i).topLeft() + QPointF(frame % 8, (frame / 8) % 6);
}

void BM_ViewPaint(benchmark::State& state) {
    ViewFixture fixture;
    QImage image(imageWidth, imageHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) fixture.paint(image);
    state.counters["reported_fps"] = fixture.reported;
}
BENCHMARK(BM_ViewPaint)->Unit(benchmark::kMillisecond);

void BM_ScenePaint(benchmark::State& state) {
    SceneFixture fixture;
    QImage image(imageWidth, imageHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) fixture.paint(image);
}
BENCHMARK(BM_ScenePaint)->Unit(benchmark::kMillisecond);

// Every frame moves every rectangle, then paints.
void BM_ViewAnimation(benchmark::State& state) {
    ViewFixture fixture;
    QImage image(imageWidth, imageHeight, QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < fixture.rects.size(); ++i)
            fixture.rects[i]->moveTo(animated(static_cast<int>(i), frame));
        fixture.paint(image);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ViewAnimation)->Unit(benchmark::kMillisecond);

void BM_SceneAnimation(benchmark::State& state) {
    SceneFixture fixture;
    QImage image(imageWidth, imageHeight, QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < fixture.items.size(); ++i)
            fixture.items[i]->setPos(animated(static_cast<int>(i), frame));
        fixture.paint(image);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SceneAnimation)->Unit(benchmark::kMillisecond);

}  // namespace
