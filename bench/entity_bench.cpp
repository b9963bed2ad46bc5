// Painting a screen of 1,000 built-in entities (gauges, pipes, texts and seven-segment digits)
// and animating the flow of 200 pipes frame by frame, against the same shapes drawn directly
// with QPainter into the same image.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// Figures of one run with `--benchmark_repetitions=5` (median of five; CPU time for one thread,
// real time where threads work together) unless a figure says otherwise.
// - paint 1,000 mixed entities (gauges, pipes, texts, LCDs) / 200 animated pipes per frame
//   (built-in entities; against the same shapes drawn with `QPainter`): 1.43x its time (10.9 ms
//   against 7.50 ms; 1.4-1.7x over four more runs at load 14-17, 4.3-4.6x, 29.8-33.8 ms, before the
//   paint caches, measured the same way) / 1.09x its time (1.77 ms against 1.63 ms; 0.8-1.3x over
//   runs, the pipes' code unchanged); goal 2x: met: on a raster device the gauge's dial (bezel,
//   face, ticks, numbers, title) is a picture in device pixels kept per scale, pixel ratio and
//   fraction of a pixel until a property it shows changes, so a frame draws only the read-out and
//   the pointer, and texts keep their shaped glyphs and measured bounds; perf: of what is left a
//   third is blending the 250 dial pictures and a fifth the polygons of digits, pointers and pipes;
//   median of three, release build with the test bundles, one core pinned, machine loaded (load 14)
// - In the hot-path run of 2026-12-20 (release build with the test bundles, median of three
//   repetitions, one core pinned, three for the kernel and the task pool, a quiet machine; a second
//   run right after for the spread): 1,000 mixed entities 2.0x the same shapes with `QPainter`,
//   second run 1.63x; goal 2.0x: met (on the line).
// - 2027-01-01 (release build with the test bundles, median of three repetitions, core 11
//   pinned, base and new builds alternated, three rounds quiet and three with a benchmark looping
//   on core 12): 1,000 mixed entities from 1.80-1.85x (5.8-6.6 ms against 3.2-3.7 ms; busy
//   1.71-2.44x) to 1.52-1.63x (5.0-5.6 ms against 3.1-3.5 ms; busy 1.57-1.64x); 200 animated
//   pipes from 0.96-1.08x to 0.60-0.65x (0.60-0.71 ms against 0.99-1.08 ms); goal 2x: met.
//   Callgrind, one painted frame of the mixed screen after the pictures are made: 44.4 M
//   instructions before, 37.4 M after. Cut: the gauge's hub, which never turns, is a kept
//   picture (16 k instructions an ellipse with a conical gradient down to a 3 k blit), the
//   needle's corners are turned instead of the painter (one transform change and one save
//   fewer), and the pipe's body (segments, caps, outline) is a kept picture, so a frame strokes
//   only the dashed flow. Tried and dropped: the needle's two-stop gradient as a plain brush
//   (its colours are equal, but the blend rounds differently at the edges). Left: a text's clip
//   to its box costs a clip table over the whole device height whenever a glyph's bitmap
//   crosses the box (about a sixth of a frame; the box is the text's own bounds, so the clip
//   is kept), then the dashed flow's stroke, the needles and the glyphs' blending.
//   Review: a pipe's body kept its whole box (a diagonal pipe of 700 x 700 units 2 MiB for
//   about 10 k pixels of ink, 100 such 197 MiB): a body whose box is more than four times its
//   shapes' area is drawn directly.
// - 2027-01-01, a re-read (core 3 pinned, medians of three, base and new builds alternated, two
//   rounds, load 10-11, so the wall clock swung: mixed 5.3-9.3 ms base, 4.9-7.5 ms new):
//   callgrind of the entities' draws (the pipe, gauge, ruler and tick ring `onDraw`s) over one
//   iteration of each: the mixed screen 318.56 M -> 318.49 M instructions, the animated pipes
//   30.6 k -> 30.1 k a pipe's paint (-1.5%). Cut: a pipe's segments' and caps' box and area
//   are measured once a rebuild instead of summed each paint; the five kept pictures draw
//   through one `RasterLayer::drawWhereUsable`. Left: as above.
// - 2027-01-01, the single-line text's box now follows its text instead of keeping its first
//   paint's size (callgrind over one iteration of the mixed screen, base and new builds
//   alternated twice; no timed runs): the texts' `onDraw`s 27.76 M -> 27.75 M instructions, the
//   whole benchmark 400.0-400.2 M -> 399.9-400.0 M; goal 2x: met as before. Cut: a paint sizes
//   the box from the bounds it measures anyway, so the text is measured once a paint as before
//   (a second measure cost 64 k instructions a frame). Left: as above.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kx/entity/ecs.h"
#include "kx/entity/entity.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/timer/animateframelistener.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entityclasses.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kEntities = 1000;
constexpr int kPipes = 200;
constexpr int kColumns = 40;

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "entity_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    // The classes register when the entity library loads; the call keeps it linked.
    kx::registerEntityClasses();
}

// The top-left corner of the i-th cell of the screen grid (48 x 43 units a cell).
QPointF cellOrigin(int i) {
    return QPointF((i % kColumns) * 48.0, (i / kColumns) * 43.0);
}

template <class V>
void setProperty(kx::DbObject& object, const char* name, const V& v) {
    kx::Variable value;
    value.set(v);
    object.set(name, value);
}

using Entities = std::vector<std::unique_ptr<kx::DbEntity>>;

// An entity of the class at the point, or null when the class makes none.
std::unique_ptr<kx::DbEntity> make(const char* className) {
    std::unique_ptr<kx::DbObject> object(kx::createObject(className, nullptr));
    auto* entity = dynamic_cast<kx::DbEntity*>(object.get());
    if (entity) object.release();
    return std::unique_ptr<kx::DbEntity>(entity);
}

void place(kx::DbEntity& entity, const QPointF& at) {
    if (auto* frame = dynamic_cast<kx::DbECSEntity*>(&entity)) frame->setBase(at);
}

std::unique_ptr<kx::DbEntity> makePipe(const QPointF& at, int i) {
    std::unique_ptr<kx::DbEntity> pipe = make("pipe");
    if (!pipe) return pipe;
    setProperty(*pipe, "width", 8.0);
    for (const QPointF& p : {at + QPointF(2, 20), at + QPointF(24, 20), at + QPointF(24, 40)}) {
        kx::Variable point;
        point.set(p);
        pipe->command("add", point);
    }
    setProperty(*pipe, "antPen", kx::KxPen(QPen(Qt::white, 2, Qt::DashLine)));
    setProperty(*pipe, "interval", static_cast<long long>(i % 2 ? 100 : -100));
    return pipe;
}

// The mixed screen: a quarter each of gauges, pipes, texts and digits.
Entities makeScreen() {
    Entities entities;
    for (int i = 0; i < kEntities; ++i) {
        const QPointF at = cellOrigin(i);
        std::unique_ptr<kx::DbEntity> entity;
        switch (i % 4) {
            case 0:
                entity = make("gaugewatch");
                if (entity) {
                    place(*entity, at + QPointF(20, 20));
                    setProperty(*entity, "value", static_cast<double>(i % 100));
                }
                break;
            case 1:
                entity = makePipe(at, i);
                break;
            case 2:
                entity = make("text");
                if (entity) {
                    place(*entity, at);
                    setProperty(*entity, "text", std::string("T") + std::to_string(i));
                }
                break;
            default:
                entity = make("lcd");
                if (entity) {
                    place(*entity, at + QPointF(20, 20));
                    setProperty(*entity, "value", std::to_string(i % 10));
                }
                break;
        }
        if (entity) entities.push_back(std::move(entity));
    }
    return entities;
}

void paintEntities(const Entities& entities, kx::View& view, QImage& image) {
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const auto& entity : entities) entity->draw(view, painter);
}

// ---- the same shapes straight through QPainter

QPolygonF segment(double x0, double y0, double x1, double y1) {
    // A hexagon along the segment from (x0, y0) to (x1, y1), 2 units thick.
    QPolygonF polygon;
    if (y0 == y1) {
        polygon << QPointF(x0, y0) << QPointF(x0 + 2, y0 - 2) << QPointF(x1 - 2, y0 - 2)
                << QPointF(x1, y0) << QPointF(x1 - 2, y0 + 2) << QPointF(x0 + 2, y0 + 2);
    } else {
        polygon << QPointF(x0, y0) << QPointF(x0 + 2, y0 + 2) << QPointF(x0 + 2, y1 - 2)
                << QPointF(x0, y1) << QPointF(x0 - 2, y1 - 2) << QPointF(x0 - 2, y0 + 2);
    }
    return polygon;
}

void drawGauge(QPainter& painter, const QPointF& centre, int value) {
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(centre, 18, 18);
    for (int tick = 0; tick <= 10; ++tick) {
        const QLineF line = QLineF::fromPolar(16, 225 - tick * 27).translated(centre);
        painter.drawLine(
            QLineF(line.p2(), QLineF::fromPolar(13, 225 - tick * 27).translated(centre).p2()));
    }
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(QLineF::fromPolar(14, 225 - value * 2.7).translated(centre));
}

void drawPipe(QPainter& painter, const QPointF& at, double dashOffset) {
    QPainterPath path;
    path.moveTo(at + QPointF(2, 20));
    path.lineTo(at + QPointF(24, 20));
    path.lineTo(at + QPointF(24, 40));
    QLinearGradient shade(0, -4, 0, 4);
    shade.setColorAt(0, QColor(60, 60, 60));
    shade.setColorAt(0.5, QColor(220, 220, 220));
    shade.setColorAt(1, QColor(60, 60, 60));
    painter.strokePath(path, QPen(QBrush(shade), 8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    QPen ant(Qt::white, 2, Qt::DashLine);
    ant.setDashOffset(dashOffset);
    painter.strokePath(path, ant);
}

void drawDigit(QPainter& painter, const QPointF& centre) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(192, 192, 192));
    const double x = centre.x(), y = centre.y();
    for (const QPolygonF& s :
         {segment(x - 8, y - 22, x + 8, y - 22), segment(x + 9, y - 21, x + 9, y - 1),
          segment(x + 9, y + 1, x + 9, y + 21), segment(x - 8, y + 22, x + 8, y + 22),
          segment(x - 8, y, x + 8, y)})
        painter.drawPolygon(s, Qt::OddEvenFill);
}

void paintDirect(QImage& image, double dashOffset) {
    image.fill(Qt::white);
    QPainter painter(&image);
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    for (int i = 0; i < kEntities; ++i) {
        const QPointF at = cellOrigin(i);
        switch (i % 4) {
            case 0:
                drawGauge(painter, at + QPointF(20, 20), i % 100);
                break;
            case 1:
                drawPipe(painter, at, dashOffset);
                break;
            case 2:
                painter.setPen(Qt::black);
                painter.setFont(font);
                painter.drawText(at + QPointF(0, 12), QStringLiteral("T%1").arg(i));
                break;
            default:
                drawDigit(painter, at + QPointF(20, 20));
                break;
        }
    }
}

// ---- benchmarks

void BM_PaintMixedScreenEntities(benchmark::State& state) {
    ensureApplication();
    kx::Model model;
    kx::View view(model, nullptr);
    const Entities entities = makeScreen();
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paintEntities(entities, view, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["entities"] = static_cast<double>(entities.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entities.size()));
}
BENCHMARK(BM_PaintMixedScreenEntities)->Unit(benchmark::kMillisecond);

void BM_PaintMixedScreenDirect(benchmark::State& state) {
    ensureApplication();
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paintDirect(image, 0);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_PaintMixedScreenDirect)->Unit(benchmark::kMillisecond);

// One frame: every pipe takes its flow step (the tick is injected), then the screen is painted.
void BM_AnimatePipesEntities(benchmark::State& state) {
    ensureApplication();
    kx::Model model;
    kx::View view(model, nullptr);
    Entities pipes;
    for (int i = 0; i < kPipes; ++i)
        if (auto pipe = makePipe(cellOrigin(i * 4 + 1), i)) pipes.push_back(std::move(pipe));
    std::vector<kx::IAnimateFrameListener*> listeners;
    for (const auto& pipe : pipes)
        if (auto* listener = dynamic_cast<kx::IAnimateFrameListener*>(pipe.get()))
            listeners.push_back(listener);
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_ARGB32_Premultiplied);
    uint32_t tick = 1000;
    for (auto _ : state) {
        tick += 150;
        for (kx::IAnimateFrameListener* listener : listeners) listener->onAnimateFrame(tick);
        paintEntities(pipes, view, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pipes"] = static_cast<double>(pipes.size());
    state.counters["animated"] = static_cast<double>(listeners.size());
}
BENCHMARK(BM_AnimatePipesEntities)->Unit(benchmark::kMillisecond);

void BM_AnimatePipesDirect(benchmark::State& state) {
    ensureApplication();
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_ARGB32_Premultiplied);
    double offset = 0;
    for (auto _ : state) {
        offset -= 1;
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int i = 0; i < kPipes; ++i) drawPipe(painter, cellOrigin(i * 4 + 1), offset);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_AnimatePipesDirect)->Unit(benchmark::kMillisecond);

}  // namespace
