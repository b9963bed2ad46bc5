// The three instruments offscreen: clamping and valueChanged, refused settings, the animation
// driven step by step, paints that stay bounded for huge scales, and pixel probes of the paint.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiv.dkmview1/instrument/gaugepanel.h"
#include "kiv.dkmview1/instrument/gaugewatch.h"
#include "kiv.dkmview1/instrument/rulerbar.h"
#include "viewtesting.h"

namespace {

using kiv::dkmview1::AnimatedGauge;
using kiv::dkmview1::GaugePanel;
using kiv::dkmview1::GaugeWatch;
using kiv::dkmview1::RulerBar;

enum class Kind { Panel, Watch, Ruler };

// An instrument of one kind and the values its valueChanged carried.
struct Instrument {
    // Owned here, so the instrument goes when the test's Instrument does.
    std::unique_ptr<AnimatedGauge> widget;
    // Held as double for all kinds: the dials' signals carry int and the ruler's double, and an
    // int fits a double exactly.
    std::vector<double> signalled;
};

Instrument makeInstrument(Kind kind) {
    // Qt needs an application object before the first widget is made, so each test either comes
    // through here or calls this itself.
    viewtest::application();
    Instrument made;
    std::vector<double>* out = &made.signalled;
    switch (kind) {
        case Kind::Panel: {
            auto* panel = new GaugePanel;
            // The dial's signal has an int parameter, so 12.7 arrives here as 12.
            QObject::connect(panel, &GaugePanel::valueChanged, [out](int v) { out->push_back(v); });
            made.widget.reset(panel);
            break;
        }
        case Kind::Watch: {
            auto* watch = new GaugeWatch;
            QObject::connect(watch, &GaugeWatch::valueChanged, [out](int v) { out->push_back(v); });
            made.widget.reset(watch);
            break;
        }
        case Kind::Ruler: {
            auto* ruler = new RulerBar;
            QObject::connect(ruler, &RulerBar::valueChanged,
                             [out](double v) { out->push_back(v); });
            made.widget.reset(ruler);
            break;
        }
    }
    return made;
}

// Ends the process when a step does not finish in time: a hang fails instead of blocking.
class Watchdog {
public:
    // Only the pointer to the text is kept, so what has to outlive the watchdog; a string literal
    // does.
    explicit Watchdog(const char* what)
        : guard_([this, what] {
              std::unique_lock<std::mutex> hold(mutex_);
              // The condition is tested before the first wait and after each wake-up. Work that
              // ends before the thread starts waiting is therefore not missed, and a spurious
              // wake-up does not count as done. False means that 60 seconds passed.
              if (!done_.wait_for(hold, std::chrono::seconds(60), [this] { return finished_; })) {
                  std::fprintf(stderr, "watchdog: %s did not finish\n", what);
                  // Ends the process without running destructors, because the hung thread cannot
                  // be unwound and joining it would hang as well.
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            // The lock is released before join(): the waiting thread needs the mutex to wake up,
            // so joining while holding it would deadlock.
            std::lock_guard<std::mutex> hold(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        guard_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    // Declared last on purpose. Members are constructed in order of declaration, so the mutex, the
    // condition and the flag exist before the thread starts using them.
    std::thread guard_;
};

QImage paint(QWidget& widget, int width, int height) {
    widget.resize(width, height);
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. The fill makes unpainted spots the same in each image,
    // which the exact comparisons of whole pictures need.
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

bool near(const QColor& a, const QColor& b, int tolerance) {
    // Each channel is held to the tolerance by itself, the limit included; alpha is ignored.
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class InstrumentTest : public ::testing::TestWithParam<Kind> {};

INSTANTIATE_TEST_SUITE_P(AllInstruments, InstrumentTest,
                         ::testing::Values(Kind::Panel, Kind::Watch, Kind::Ruler));

TEST_P(InstrumentTest, ValuesAreClampedAndSignalledAsTheInstrumentCarriesThem) {
    Instrument made = makeInstrument(GetParam());
    AnimatedGauge& gauge = *made.widget;
    gauge.setValue(12.7);
    gauge.setValue(12.7);  // the same value again: nothing
    gauge.setValue(150.0);
    gauge.setValue(150.0);  // beyond the range again: 150 differs from the stored 100
    gauge.setValue(-3);
    // The animation is off unless switched on, so the shown value follows the stored one at once.
    EXPECT_EQ(gauge.value(), 0.0);
    EXPECT_EQ(gauge.currentValue(), 0.0);
    const double twelve = GetParam() == Kind::Ruler ? 12.7 : 12.0;
    // Five calls give four signals. The repeated 12.7 equals the stored value and is silent, while
    // the second 150 is compared before clamping and signals 100 again. -3 is clamped to 0.
    EXPECT_EQ(made.signalled, (std::vector<double>{twelve, 100, 100, 0}));
}

TEST_P(InstrumentTest, RangesThatWouldBeEmptyAndStepsThatNeverArriveAreRefused) {
    Instrument made = makeInstrument(GetParam());
    AnimatedGauge& gauge = *made.widget;
    gauge.setValue(20.0);
    // Four ways to an empty or reversed range: equal ends, swapped ends, the minimum raised to the
    // maximum 100, and the maximum lowered to the minimum 0.
    gauge.setRange(5.0, 5.0);
    gauge.setRange(60, 40);
    gauge.setMinValue(100.0);
    gauge.setMaxValue(0.0);
    EXPECT_EQ(gauge.minValue(), 0.0);
    EXPECT_EQ(gauge.maxValue(), 100.0);
    // Every comparison with NaN is false, so a check written as step <= 0 would let it through.
    // The setter has to ask for a step greater than 0.
    for (double step : {0.0, -1.0, std::nan("")}) {
        gauge.setAnimationStep(step);
        EXPECT_EQ(gauge.animationStep(), 0.5) << step;
    }
    // Drops the signal of setValue(20.0), so only what setMinValue sends is counted.
    made.signalled.clear();
    gauge.setMinValue(50.0);  // pulls the stored value along
    EXPECT_EQ(gauge.value(), 50.0);
    EXPECT_EQ(made.signalled, (std::vector<double>{50}));
}

TEST_P(InstrumentTest, TheAnimationWalksByItsStepSettlesExactlyAndTurnsMidClimb) {
    Instrument made = makeInstrument(GetParam());
    AnimatedGauge& gauge = *made.widget;
    gauge.setAnimation(true);
    gauge.setValue(10.3);
    EXPECT_TRUE(gauge.isAnimating());
    // With the default step 0.5, 20 steps reach 10.0 and the 21st 10.5, beyond the target 10.3.
    // The 22nd puts the value exactly on 10.3 and stops the animation.
    for (int i = 0; i < 21; ++i) gauge.stepAnimation();
    EXPECT_DOUBLE_EQ(gauge.currentValue(), 10.5);  // one step past the target is shown
    gauge.stepAnimation();
    EXPECT_EQ(gauge.currentValue(), 10.3);
    EXPECT_FALSE(gauge.isAnimating());

    gauge.setValue(50.0);
    // Ten steps of 0.5 from the settled 10.3.
    for (int i = 0; i < 10; ++i) gauge.stepAnimation();
    EXPECT_DOUBLE_EQ(gauge.currentValue(), 15.3);
    gauge.setValue(20.0);  // downward now, while 15.3 is shown: the next step lands on 20
    // The direction follows the change of target, 50 to 20, not the shown value. Since 15.3 is
    // already below 20, the downward walk counts as arrived and one step ends it.
    gauge.stepAnimation();
    EXPECT_EQ(gauge.currentValue(), 20.0);
    EXPECT_FALSE(gauge.isAnimating());
}

TEST(DialSettingsTest, PrecisionsAndDivisionsOutsideTheirLimitsAreIgnored) {
    viewtest::application();
    GaugePanel panel;
    // Each call is just outside its limit; the reads below expect the defaults, 0 decimals and 10
    // by 5 divisions.
    panel.setPrecision(4);
    panel.setScalePrecision(3);
    panel.setScaleMajor(0);
    panel.setScaleMinor(-1);
    EXPECT_EQ(panel.precision(), 0);
    EXPECT_EQ(panel.scalePrecision(), 0);
    EXPECT_EQ(panel.scaleMajor(), 10);
    EXPECT_EQ(panel.scaleMinor(), 5);
    GaugeWatch watch;
    watch.setPrecision(4);
    watch.setScaleMajor(0);
    EXPECT_EQ(watch.precision(), 0);
    EXPECT_EQ(watch.scaleMajor(), 10);
    EXPECT_EQ(watch.title(), QString::fromUtf8("时速表"));
    EXPECT_EQ(watch.unit(), QStringLiteral("km/h"));
    EXPECT_EQ(panel.text(), QString::fromUtf8("电压"));
}

TEST(RulerStepsTest, StepsThatWouldNeverEndTheTickLoopAreRefused) {
    viewtest::application();
    RulerBar ruler;
    struct Case {
        std::function<void(RulerBar&)> set;
        // Expected after this row's call, not a value to be set.
        int longStep;
        int shortStep;
    };
    // The rows run in order on one ruler. The first six are refused and leave 10 and 1: a short
    // step must be at least 1 and no longer than the long one, which rules out 11. The last three
    // are accepted on top of each other; equal steps are allowed, and setSteps checks the new pair
    // rather than each step against the old one.
    const Case cases[] = {
        {[](RulerBar& r) { r.setShortStep(0); }, 10, 1},
        {[](RulerBar& r) { r.setShortStep(-4); }, 10, 1},
        {[](RulerBar& r) { r.setShortStep(11); }, 10, 1},
        {[](RulerBar& r) { r.setLongStep(0); }, 10, 1},
        {[](RulerBar& r) { r.setSteps(0, 0); }, 10, 1},
        {[](RulerBar& r) { r.setSteps(3, 4); }, 10, 1},
        {[](RulerBar& r) { r.setLongStep(5); }, 5, 1},
        {[](RulerBar& r) { r.setShortStep(2); }, 5, 2},
        {[](RulerBar& r) { r.setSteps(1, 1); }, 1, 1},
    };
    for (const Case& c : cases) {
        c.set(ruler);
        EXPECT_EQ(ruler.longStep(), c.longStep);
        EXPECT_EQ(ruler.shortStep(), c.shortStep);
    }
}

TEST(InstrumentPaintTest, HugeScalesAndEmptySpansPaintInBoundedTime) {
    viewtest::application();
    // Made before the widgets and so destroyed after them: the time limit covers the whole test,
    // their destruction included.
    Watchdog watchdog("painting huge scales");
    RulerBar ruler;
    // With the default short step of 1, drawing each tick would take a billion rounds.
    ruler.setRange(0.0, 1e9);
    ruler.setValue(5e8);
    paint(ruler, 100, 350);
    // At this size a double cannot hold a difference of 1: -1e30 + 1 is still -1e30, so a loop
    // that adds the step to a running value would never end.
    ruler.setRange(-1e30, 1e30);
    paint(ruler, 100, 350);
    GaugePanel panel;
    // The product of the two counts is 10,000,000,000, more than a 32-bit int holds. The watch
    // below goes up to 4e18, which still fits in 64 bits.
    panel.setScaleMajor(100000);
    panel.setScaleMinor(100000);
    panel.setStartAngle(180);
    panel.setEndAngle(180);  // zero span
    paint(panel, 200, 200);
    GaugeWatch watch;
    watch.setScaleMajor(2000000000);
    watch.setScaleMinor(2000000000);
    paint(watch, 200, 200);
}

TEST(InstrumentPaintTest, TheBarFillsItsChannelUpToTheValue) {
    viewtest::application();
    RulerBar ruler;
    ruler.setValue(50.0);
    const QImage image = paint(ruler, 100, 350);
    const QColor bar(100, 184, 255);
    const QColor channel(250, 250, 250);
    // The columns lie near the channel's left edge, in its middle and near its right edge. At
    // value 50 the bar's top is close to y 175, so row 177 must show the bar and row 173 the empty
    // channel.
    for (int x : {56, 67, 79}) {
        EXPECT_TRUE(near(image.pixelColor(x, 177), bar, 2)) << x;
        EXPECT_TRUE(near(image.pixelColor(x, 328), bar, 2)) << x;
        EXPECT_TRUE(near(image.pixelColor(x, 173), channel, 2)) << x;
        EXPECT_TRUE(near(image.pixelColor(x, 22), channel, 2)) << x;
    }
    EXPECT_FALSE(near(image.pixelColor(53, 250), bar, 30));  // left of the channel
    EXPECT_FALSE(near(image.pixelColor(82, 250), bar, 30));  // right of it
    EXPECT_FALSE(near(image.pixelColor(67, 332), bar, 30));  // below the margin
}

TEST(InstrumentPaintTest, TheRingRunsOverTheTopOfTheDial) {
    viewtest::application();
    GaugePanel panel;
    const QImage image = paint(panel, 200, 200);
    // The ring's centre line has radius 60 around (100, 100).
    const QColor ring(54, 192, 254);
    // Straight above the centre, 100 - 60 = 40. The probe at (100, 160) is the same distance below
    // it, where the arc is open.
    EXPECT_TRUE(near(image.pixelColor(100, 40), ring, 8));
    EXPECT_TRUE(near(image.pixelColor(160, 100), ring, 8));    // three o'clock
    EXPECT_FALSE(near(image.pixelColor(100, 160), ring, 40));  // the gap at the bottom
    panel.setRingColor(QColor(255, 0, 0));
    // Painting again after the change also shows that the new colour reaches a dial that has been
    // painted before.
    EXPECT_TRUE(near(paint(panel, 200, 200).pixelColor(40, 100), QColor(255, 0, 0), 8));
}

// A change of a dial, painted after earlier paints, and the case's size.
template <class Dial>
struct DialChange {
    std::string what;
    // Run on two dials, the reused and the fresh one, so it must set fixed values and not build on
    // the dial's present state.
    std::function<void(Dial&)> change;
    // Size of the second paint; the first one is always 200 by 200.
    int width;
    int height;
};

// The dials keep their faces between paints: after each change the face shows, a dial paints
// the picture of a dial that had the change from the start.
template <class Dial>
void expectChangesPaintLikeFreshDials(const std::vector<DialChange<Dial>>& cases) {
    for (const DialChange<Dial>& c : cases) {
        Dial reused;
        // This paint makes the dial keep a face. Without it there would be nothing outdated for
        // the later paint to show by mistake.
        const QImage before = paint(reused, 200, 200);
        c.change(reused);
        const QImage after = paint(reused, c.width, c.height);
        Dial fresh;
        c.change(fresh);
        // Pixel for pixel: a setter that forgets to drop the kept face leaves the old one in the
        // reused dial only.
        EXPECT_TRUE(after == paint(fresh, c.width, c.height)) << c.what;
        // Guards the case itself. A change with no visible effect would pass the comparison above
        // without proving anything. Cases with another size differ here by their size alone.
        EXPECT_FALSE(after == before) << c.what;
    }
}

TEST(InstrumentPaintTest, AChangedDialPaintsLikeADialMadeWithTheChange) {
    viewtest::application();
    const auto same = [](GaugePanel&) {};
    // The dial's type is spelled out because it cannot be deduced from a braced list. A new setter
    // that alters the face needs a row here, or an outdated face would go unnoticed.
    expectChangesPaintLikeFreshDials<GaugePanel>({
        {"a larger widget", same, 260, 240},
        {"a wider widget", same, 300, 200},
        {"the ring colour", [](GaugePanel& g) { g.setRingColor(QColor(200, 30, 30)); }, 200, 200},
        {"the ring width", [](GaugePanel& g) { g.setRingWidth(4); }, 200, 200},
        {"the scale colour", [](GaugePanel& g) { g.setScaleColor(Qt::darkMagenta); }, 200, 200},
        {"the background", [](GaugePanel& g) { g.setBgColor(QColor(20, 40, 60)); }, 200, 200},
        {"the range", [](GaugePanel& g) { g.setRange(-50.0, 250.0); }, 200, 200},
        {"the divisions", [](GaugePanel& g) { g.setScaleMajor(4); }, 200, 200},
        {"the minor divisions", [](GaugePanel& g) { g.setScaleMinor(2); }, 200, 200},
        {"the scale precision", [](GaugePanel& g) { g.setScalePrecision(1); }, 200, 200},
        {"the angles", [](GaugePanel& g) { g.setStartAngle(90); }, 200, 200},
        {"the font", [](GaugePanel& g) { g.setFont(QFont(QStringLiteral("Sans"), 14)); }, 200, 200},
        {"the value", [](GaugePanel& g) { g.setValue(70.0); }, 200, 200},
        {"the title", [](GaugePanel& g) { g.setText(QStringLiteral("P1")); }, 200, 200},
    });
}

TEST(InstrumentPaintTest, AChangedSpeedometerPaintsLikeOneMadeWithTheChange) {
    viewtest::application();
    // For the rows that change only the size: the face must be redrawn although no setter was
    // called.
    const auto same = [](GaugeWatch&) {};
    expectChangesPaintLikeFreshDials<GaugeWatch>({
        {"a larger widget", same, 260, 240},
        {"a taller widget", same, 200, 300},
        {"the crown", [](GaugeWatch& g) { g.setCrownColorEnd(QColor(200, 30, 30)); }, 200, 200},
        {"the face", [](GaugeWatch& g) { g.setBackground(QColor(20, 40, 160)); }, 200, 200},
        {"the foreground", [](GaugeWatch& g) { g.setForeground(Qt::yellow); }, 200, 200},
        {"the range", [](GaugeWatch& g) { g.setRange(-50.0, 250.0); }, 200, 200},
        {"the divisions", [](GaugeWatch& g) { g.setScaleMajor(4); }, 200, 200},
        {"the precision", [](GaugeWatch& g) { g.setPrecision(2); }, 200, 200},
        {"the angles", [](GaugeWatch& g) { g.setEndAngle(90); }, 200, 200},
        {"the font", [](GaugeWatch& g) { g.setFont(QFont(QStringLiteral("Sans"), 12)); }, 200, 200},
        {"the value", [](GaugeWatch& g) { g.setValue(70.0); }, 200, 200},
    });
}

// A paint that is scaled on its way to the device draws the face at the scale, not the pixels
// of an earlier paint.
TEST(InstrumentPaintTest, AScaledPaintDrawsTheDialAtItsScale) {
    viewtest::application();
    GaugePanel panel;
    // Leaves the panel with a face kept at 200 by 200 before the scaled paint.
    paint(panel, 200, 200);
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        // Doubles each coordinate: the ring's top moves from (100, 40) to (200, 80), three o'clock
        // from (160, 100) to (320, 200), and the gap from (100, 160) to (200, 320).
        painter.scale(2, 2);
        panel.render(&painter);
    }
    const QColor ring(54, 192, 254);
    EXPECT_TRUE(near(image.pixelColor(200, 80), ring, 8));
    EXPECT_TRUE(near(image.pixelColor(320, 200), ring, 8));
    EXPECT_FALSE(near(image.pixelColor(200, 320), ring, 40));
}

}  // namespace
