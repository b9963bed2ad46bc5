// The scene widget's frame: 1,000 parts (200 ant lines, 50 animated image arrays, 10 inserts of
// a 50-part block, the rest lines and boxes) stepped and painted at 1920x1080, against the same
// drawing held in a QGraphicsScene; loading a 10k-part scene file; hit testing.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - one frame of 1,000 parts (ant lines, image arrays, inserts) (`kiv.gui.KxScene`; against the
//   same drawing in a `QGraphicsScene`): 0.35x its time (0.9-1.3 ms, 2.5% of a core at 40 ms)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>
#include <random>
#include <string>
#include <vector>

#include "benchapplication.h"
#include "kiv.gui/display/uikx/canvas.h"

namespace {

namespace UiKx = kiv::gui::UiKx;

// Both frame benchmarks paint a surface of this size. The spread in spot() depends on it: the
// largest x is 1859, and an ant line reaches 60 further, to 1919.
const QSize kScreen(1920, 1080);
constexpr int kFrameIntervalMs = 40;

using kivbench::application;

// Created on first use and shared by all benchmarks here, so writing a name again replaces the
// earlier file. Qt removes the directory when the static is destroyed at exit; paths handed out
// stay usable until then.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Index 0 gives a green picture, any other a red one, so a change of frame changes pixels. The
// file is written anew on each call.
std::string pictureUrl(int index) {
    const QString path = folder().filePath(QString("frame%1.png").arg(index));
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(index == 0 ? Qt::green : Qt::red);
    image.save(path, "PNG");
    return path.toStdString();
}

// Fixed notation with six decimals, never an exponent: 1840 becomes "1840.000000".
std::string number(double value) {
    return std::to_string(value);
}

// The offsets 20 and 10 are repeated as literals in BM_GraphicsSceneFrame, as are those of box()
// and antline(). Change them in both places, or the two drawings stop matching.
std::string line(double x, double y) {
    return "line{ start{ float x=" + number(x) + "; float y=" + number(y) +
           "; } end{ float x=" + number(x + 20) + "; float y=" + number(y + 10) + "; } }";
}

std::string box(double x, double y) {
    return "box{ float left=" + number(x) + "; float top=" + number(y) +
           "; float width=8; float height=6; }";
}

std::string antline(double x, double y) {
    return "antline{ float speed=1; points{ p{ float x=" + number(x) + "; float y=" + number(y) +
           "; } p{ float x=" + number(x + 60) + "; float y=" + number(y) +
           "; } p{ float x=" + number(x + 60) + "; float y=" + number(y + 30) + "; } } }";
}

std::string imageArray(int index, double x, double y, const std::string& a, const std::string& b) {
    return "imagearray{ string id=\"pic" + std::to_string(index) +
           "\"; bool animate=true; float speed=0.5; urls{ u{ wstring url=\"" + a +
           "\"; } u{ wstring url=\"" + b + "\"; } } rect{ float left=" + number(x) +
           "; float top=" + number(y) + "; float width=10; float height=10; } }";
}

// Positions spread over the 1920x1080 screen at 1 pixel per unit.
QPointF spot(int i) {
    // For i = 100 this gives (1840, 100). The steps share no factor with their moduli, so a pair
    // first repeats after 96,720 indices and even the 10,000-part scene has no two parts on one
    // spot.
    return QPointF((i * 37) % 1860, (i * 53) % 1040);
}

// 200 ant lines, 50 image arrays, 10 inserts of a 50-part block and 240 lines and boxes.
std::string thousandPartScene() {
    const std::string a = pictureUrl(0);
    const std::string b = pictureUrl(1);
    std::string text = "kx{ float scale=1; int32 frame_interval=40; block{ b{ ";
    // The block's text is written once and the inserts below refer to it by name. Even i gives a
    // box and odd i a line, each shifted by (3, 2) from the one before.
    for (int i = 0; i < 50; ++i) text += i % 2 ? line(i * 3, i * 2) : box(i * 3, i * 2);
    text += " } } scene{ ";
    // Runs on through all four loops, so image arrays start at 200, inserts at 250 and the rest at
    // 260. BM_GraphicsSceneFrame counts in the same order to get the same positions.
    int i = 0;
    for (int n = 0; n < 200; ++n, ++i) text += antline(spot(i).x(), spot(i).y());
    for (int n = 0; n < 50; ++n, ++i) text += imageArray(n, spot(i).x(), spot(i).y(), a, b);
    for (int n = 0; n < 10; ++n, ++i) {
        text += "insert{ string id=\"ins" + std::to_string(n) +
                "\"; string block=\"b\"; position{ " + "float x=" + number(spot(i).x()) +
                "; float y=" + number(spot(i).y()) + "; } }";
    }
    for (int n = 0; n < 240; ++n, ++i) {
        text += n % 2 ? line(spot(i).x(), spot(i).y()) : box(spot(i).x(), spot(i).y());
    }
    return text + " } }";
}

// The local QFile closes when the function returns, so the bytes are flushed before the caller can
// load the path.
std::wstring writeFile(const std::string& name, const std::string& text) {
    const QString path = folder().filePath(QString::fromStdString(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path.toStdWString();
}

// Steps the animation before painting, so each call draws a new state. The painter ends on return,
// leaving the surface free to be filled or read.
void paintFrame(UiKx::Canvas& canvas, QImage& surface) {
    canvas.scene().animate();
    QPainter painter(&surface);
    painter.setTransform(QTransform::fromScale(canvas.unitScale(), canvas.unitScale()));
    canvas.paint(painter);
}

void BM_SceneFrame(benchmark::State& state) {
    application();
    UiKx::Canvas canvas;
    // 500 is 200 + 50 + 10 + 240: an insert counts as one child, not as the 50 parts of its block.
    if (!canvas.load(writeFile("thousand.rec", thousandPartScene())) ||
        canvas.scene().children().size() != 500) {
        state.SkipWithError("the scene did not load");
        return;
    }
    canvas.resize(kScreen);
    QImage surface(kScreen, QImage::Format_ARGB32_Premultiplied);
    // One untimed frame keeps first-paint work out of the measurement. It may draw on
    // uninitialised pixels, as the loop fills the surface before each timed frame.
    paintFrame(canvas, surface);
    for (auto _ : state) {
        surface.fill(Qt::white);
        paintFrame(canvas, surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
    // The share of one core that a 40 ms frame interval takes.
    state.counters["cpu_at_40ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameIntervalMs / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

// The same drawing as items of a QGraphicsScene, the dash offsets and frames moved by hand.
void BM_GraphicsSceneFrame(benchmark::State& state) {
    // Must precede the pixmaps, since QPixmap needs a running QGuiApplication.
    application();
    const QPixmap frames[] = {QPixmap(QString::fromStdString(pictureUrl(0))),
                              QPixmap(QString::fromStdString(pictureUrl(1)))};
    // The explicit rectangle keeps the scene from growing with its items. The insert at index 250
    // starts at x = 1810 and passes the right edge; a grown rectangle would make render() scale
    // the drawing down.
    QGraphicsScene scene(0, 0, kScreen.width(), kScreen.height());
    // Borrowed pointers: the scene owns the items and deletes them.
    std::vector<QGraphicsPathItem*> ants;
    std::vector<QGraphicsPixmapItem*> pictures;
    int i = 0;
    for (int n = 0; n < 200; ++n, ++i) {
        QPainterPath path(spot(i));
        path.lineTo(spot(i) + QPointF(60, 0));
        path.lineTo(spot(i) + QPointF(60, 30));
        ants.push_back(scene.addPath(path, QPen(Qt::black, 1, Qt::DashLine)));
    }
    for (int n = 0; n < 50; ++n, ++i) {
        QGraphicsPixmapItem* item = scene.addPixmap(frames[0].scaled(10, 10));
        item->setPos(spot(i));
        pictures.push_back(item);
    }
    for (int n = 0; n < 10; ++n, ++i) {
        // Each insert is expanded into 50 separate items, with the same parity and offsets as
        // block "b".
        for (int k = 0; k < 50; ++k) {
            const QPointF at = spot(i) + QPointF(k * 3, k * 2);
            if (k % 2) {
                scene.addLine(QLineF(at, at + QPointF(20, 10)));
            } else {
                scene.addRect(QRectF(at, QSizeF(8, 6)));
            }
        }
    }
    for (int n = 0; n < 240; ++n, ++i) {
        if (n % 2) {
            scene.addLine(QLineF(spot(i), spot(i) + QPointF(20, 10)));
        } else {
            scene.addRect(QRectF(spot(i), QSizeF(8, 6)));
        }
    }
    QImage surface(kScreen, QImage::Format_ARGB32_Premultiplied);
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (QGraphicsPathItem* ant : ants) {
            // pen() returns a copy, so the shifted dash offset takes effect only through setPen().
            QPen pen = ant->pen();
            pen.setDashOffset(pen.dashOffset() - 1);
            ant->setPen(pen);
        }
        // Pictures change on every third tick: tick 3 shows frames[1], tick 6 frames[0]. The
        // scaling is part of the timed work.
        if (tick % 3 == 0) {
            for (QGraphicsPixmapItem* picture : pictures) {
                picture->setPixmap(frames[(tick / 3) % 2].scaled(10, 10));
            }
        }
        surface.fill(Qt::white);
        QPainter painter(&surface);
        scene.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.counters["cpu_at_40ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameIntervalMs / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GraphicsSceneFrame)->Unit(benchmark::kMillisecond);

void BM_SceneLoad10k(benchmark::State& state) {
    application();
    std::string text = "kx{ float scale=1; scene{ ";
    // The text is built and written before timing, so the loop measures load() alone. One canvas
    // serves all iterations, so later ones load over an earlier scene.
    for (int i = 0; i < 10000; ++i) {
        text += i % 3 == 0
                    ? antline(spot(i).x(), spot(i).y())
                    : (i % 3 == 1 ? line(spot(i).x(), spot(i).y()) : box(spot(i).x(), spot(i).y()));
    }
    const std::wstring url = writeFile("tenthousand.rec", text + " } }");
    UiKx::Canvas canvas;
    for (auto _ : state) benchmark::DoNotOptimize(canvas.load(url));
}
BENCHMARK(BM_SceneLoad10k)->Unit(benchmark::kMillisecond);

void BM_SceneHitTest(benchmark::State& state) {
    application();
    UiKx::Canvas canvas;
    canvas.load(writeFile("thousand.rec", thousandPartScene()));
    // A fixed seed repeats the same points on each run, and drawing them beforehand keeps the
    // generator out of the timing.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, kScreen.width());
    std::uniform_real_distribution<double> y(0, kScreen.height());
    std::vector<QPointF> points;
    for (int i = 0; i < 1024; ++i) points.emplace_back(x(random), y(random));
    std::size_t next = 0;
    for (auto _ : state) {
        // The mask wraps 1024 back to 0. It works because the point count is a power of two, so
        // change both together.
        benchmark::DoNotOptimize(canvas.hitTest(points[next++ & 1023]));
    }
}
BENCHMARK(BM_SceneHitTest);

}  // namespace
