// The gauges of kiv.dkmview1: one paint of each instrument at 200 x 200 and 1000 x 1000 and of
// the linear meter at the tick cap (2,000 ticks), each against a bare QPainter drawing the same
// arcs, ticks and texts (goal: within 1.5 times); the CPU of 100 animated dials per 10 ms step
// (goal: well inside the 10 ms); and 100 gauges fed one kernel frame through updateFromFrame
// against setValue on the same widgets (loads kiv.dkmview1 and kiv.dkmcommon from the run tree).
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - one paint (dial 200 / 1000 px, linear meter at the 2,000-tick cap) / 100 animated dials per 10
//   ms step / 100 gauges fed one frame (`GaugePanel`, `RulerBar` rendered; `updateFromFrame` by
//   name; against a bare `QPainter` drawing the same arcs, ticks and texts; `setValue` on the same
//   widgets), pinned to one core, median of 3: the dials keep their face (background, ring,
//   ticks, numbers) in a pixmap drawn again only when a setting, the font or the size changes, so
//   a paint blits it and draws the pointer and the two texts: dial 0.25x at 200 px (79 us against
//   319 us) and at 1000 px (1.02 ms against 4.14 ms), before 1.30x / 1.27x; meter at the cap
//   1.05 ms against 0.93 ms (its paint is unchanged: before 0.94x, the difference is the load);
//   100 dials stepped and painted 6.3-8.4 ms a step against 22-24 ms before in the same runs
//   (goal 10 ms: met); what is left of a step: blitting the face 20%, laying out and drawing the
//   value and title texts 18%, the antialiased pointer 15%, the widget background render fills
//   5%; a frame to 100 gauges 27-41 us against 1.9-2.0 us (15-20x, well inside the 10 ms: the
//   call by name, the interface cast and the field looked up by name each frame, in the runtime's
//   dispatch); load 6-23

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "benchapplication.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmview1/instrument/gaugepanel.h"
#include "kiv.dkmview1/instrument/gaugewatch.h"
#include "kiv.dkmview1/instrument/rulerbar.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"

namespace {

using kiv::dkmview1::AnimatedGauge;
using kiv::dkmview1::GaugePanel;
using kiv::dkmview1::GaugeWatch;
using kiv::dkmview1::RulerBar;

using kivbench::application;

template <class Gauge>
void paintInstrument(benchmark::State& state) {
    application();
    const int side = static_cast<int>(state.range(0));
    Gauge gauge;
    gauge.setValue(42.0);
    gauge.resize(side, side);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        gauge.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

// The dial as a bare painter draws it: the background a widget's render fills, ring, 51 ticks,
// 11 numbers placed by their widths, a pointer and two texts.
void paintBareDial(benchmark::State& state) {
    application();
    const int side = static_cast<int>(state.range(0));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    const QPolygonF kite({QPointF(-5, 0), QPointF(0, -8), QPointF(5, 0), QPointF(0, 70)});
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(239, 239, 239));
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.translate(side / 2, side / 2);
        painter.scale(side / 200.0, side / 200.0);
        painter.setPen(QPen(QColor(54, 192, 254), 10));
        painter.drawArc(QRectF(-60, -60, 120, 120), -45 * 16, 270 * 16);
        painter.save();
        painter.rotate(45);
        for (int i = 0; i <= 50; ++i) {
            painter.setPen(QPen(QColor(34, 163, 169), i % 5 == 0 ? 1.5 : 0.5));
            painter.drawLine(QLineF(0, 72, 0, i % 5 == 0 ? 85 : 77));
            painter.rotate(270.0 / 50);
        }
        painter.restore();
        const QFontMetrics metrics(painter.font());
        for (int i = 0; i <= 10; ++i) {
            const QString number = QString::number(i * 10);
            painter.drawText(i * 10 - 50 - metrics.horizontalAdvance(number) / 2, 90, number);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(34, 163, 169));
        painter.rotate(150);
        painter.drawConvexPolygon(kite);
        painter.resetTransform();
        QFont font;
        font.setPixelSize(15);
        painter.setFont(font);
        painter.drawText(QRectF(0, side * 0.64, side, side * 0.14), Qt::AlignCenter, "42 V");
        painter.drawText(QRectF(0, side * 0.7, side, side * 0.2), Qt::AlignCenter, "V");
    }
}

// The linear meter over 2,000 ticks (0 to 1,999 by 1, long every 10) against the same lines and
// labels drawn bare.
void paintRulerAtTheCap(benchmark::State& state) {
    application();
    RulerBar ruler;
    ruler.setRange(0.0, 1999.0);
    ruler.setSteps(100, 1);
    ruler.setValue(1000.0);
    ruler.resize(100, 1000);
    QImage image(100, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ruler.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void paintBareRuler(benchmark::State& state) {
    application();
    QImage image(100, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.fillRect(image.rect(), QColor(80, 80, 80));
        painter.setPen(Qt::white);
        const double pixels = 960.0 / 1999.0;
        for (int tick = 1999; tick >= 0; --tick) {
            const double y = 20 + (1999 - tick) * pixels;
            const bool labelled = tick % 100 == 0;
            painter.drawLine(QPointF(40 + (labelled ? 10 : 4), y), QPointF(40, y));
            if (labelled) painter.drawText(QPointF(5, y + 3), QString::number(tick));
        }
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRectF(55, 20, 25, 960), QColor(250, 250, 250));
        painter.fillRect(QRectF(55, 500, 25, 480), QColor(100, 184, 255));
    }
}

// 100 dials animating toward a new value: one step and one paint each, per 10 ms tick.
void animateHundredDials(benchmark::State& state) {
    application();
    std::vector<std::unique_ptr<GaugePanel>> dials;
    for (int i = 0; i < 100; ++i) {
        auto dial = std::make_unique<GaugePanel>();
        dial->resize(200, 200);
        dial->setAnimation(true);
        dials.push_back(std::move(dial));
    }
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    double target = 100;
    for (auto _ : state) {
        for (auto& dial : dials) {
            if (!dial->isAnimating()) dial->setValue(target);
            dial->stepAnimation();
            dial->render(&image);
        }
        if (!dials.front()->isAnimating()) target = target == 100 ? 0 : 100;
    }
}

// 100 gauge components bound to one field of a frame.
class FrameFanOut {
public:
    FrameFanOut() {
        application();
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bench bundles");
        kiv::data::Record define("define");
        define.setValueByName("名称", std::wstring(L"plant"), true);
        define.push("temp").setValueByName("type", std::string("double"), true);
        kiv::IComponent* definition =
            kiv::createComponent(std::string("kiv.dkmcommon.DataDefine"), nullptr);
        kiv::dkmcommon::IDataDefine::cast(definition)->loadDefine(define);
        frame_ = kiv::createComponent(std::string("kiv.dkmcommon.FrameWriter"), nullptr);
        writer_ = kiv::dkmcommon::IFrameWriter::cast(frame_);
        writer_->setDefine(kiv::dkmcommon::IDataDefine::cast(definition));
        for (int i = 0; i < 100; ++i) {
            kiv::IComponent* gauge =
                kiv::createComponent(std::string("kiv.dkmview1.GaugePanel"), nullptr);
            std::string field = "temp";
            void* args[] = {kiv::ProcArgs::countSlot(1), &field};
            gauge->kpc("setFieldName", args);
            gauges_.push_back(gauge);
        }
    }
    bool ready() const { return writer_ != nullptr && gauges_.size() == 100; }
    void set(double value) { writer_->setDouble("temp", value, 1, 0); }
    void feed() {
        void* args[] = {kiv::ProcArgs::countSlot(1), &frame_};
        for (kiv::IComponent* gauge : gauges_) gauge->kpc("updateFromFrame", args);
    }
    void setDirectly(double value) {
        for (kiv::IComponent* gauge : gauges_) {
            reinterpret_cast<AnimatedGauge*>(static_cast<uintptr_t>(gauge->owner()))
                ->setValue(value);
        }
    }

private:
    kiv::IComponent* frame_ = nullptr;
    kiv::dkmcommon::IFrameWriter* writer_ = nullptr;
    std::vector<kiv::IComponent*> gauges_;
};

FrameFanOut& fanOut() {
    static FrameFanOut* made = new FrameFanOut;
    return *made;
}

void feedHundredGaugesAFrame(benchmark::State& state) {
    FrameFanOut& gauges = fanOut();
    if (!gauges.ready()) {
        state.SkipWithError("the bundles did not load");
        return;
    }
    double value = 1;
    for (auto _ : state) {
        gauges.set(value);
        gauges.feed();
        value = value == 1 ? 2 : 1;
    }
}

void setHundredGaugesDirectly(benchmark::State& state) {
    FrameFanOut& gauges = fanOut();
    if (!gauges.ready()) {
        state.SkipWithError("the bundles did not load");
        return;
    }
    double value = 1;
    for (auto _ : state) {
        gauges.setDirectly(value);
        value = value == 1 ? 2 : 1;
    }
}

}  // namespace

BENCHMARK(paintInstrument<GaugePanel>)->Arg(200)->Arg(1000);
BENCHMARK(paintBareDial)->Arg(200)->Arg(1000);
BENCHMARK(paintInstrument<GaugeWatch>)->Arg(200)->Arg(1000);
BENCHMARK(paintInstrument<RulerBar>)->Arg(200)->Arg(1000);
BENCHMARK(paintRulerAtTheCap);
BENCHMARK(paintBareRuler);
BENCHMARK(animateHundredDials);
BENCHMARK(feedHundredGaugesAFrame);
BENCHMARK(setHundredGaugesDirectly);
