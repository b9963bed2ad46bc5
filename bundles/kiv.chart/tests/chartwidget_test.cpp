// The chart widget painted again: an unchanged chart repaints what it painted, and whatever
// changed since paints what a chart drawn afresh in the same state paints.

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "charttestkit.h"
#include "kiv.chart/chartwidget.h"
#include "kiv.chart/pointwindow.h"
#include "kivtest/imagedifference.h"

namespace {

namespace kc = kiv::chart;
using kivtest::imageDifference;
using QtCharts::QChart;

using Windows = std::vector<std::unique_ptr<kc::PointWindow>>;

// Two fields denser than the pixel columns (drawn as envelopes) and one sparse (a polyline).
Windows makeWindows() {
    Windows windows;
    const int counts[] = {20000, 20000, 40};
    for (int f = 0; f < 3; ++f) {
        auto window = std::make_unique<kc::PointWindow>(20000);
        for (int i = 0; i < counts[f]; ++i) {
            const double x = 1.8e12 + i * 1000.0 * 20000 / counts[f];
            window->append(x, std::sin(i / (200.0 + 90 * f) + f) * (5 + f));
        }
        windows.push_back(std::move(window));
    }
    return windows;
}

void drawAll(kc::ChartWidget& widget, const Windows& windows) {
    std::vector<const kc::PointWindow*> drawn;
    for (const auto& window : windows) drawn.push_back(window.get());
    widget.draw(drawn);
}

using Looks = std::vector<kc::TraceLook>;

// Six significant digits, so that a value's text width follows its digits.
const Looks kLooks = {{"a", "m", L"%g"}, {"b", QString(), L"%g"}, {"c", "m", L"%g"}};

struct Shown {
    Shown() {
        widget.setTraces(looks);
        widget.resize(640, 400);
        widget.show();
        QApplication::processEvents();
        drawAll(widget, windows);
    }
    // Painted as the widget shows it (after the repaints on screen).
    QImage painted() {
        QApplication::processEvents();
        return widget.grab().toImage();
    }
    // A new chart of the same traces, points and size, shown and drawn.
    std::unique_ptr<kc::ChartWidget> anew() const {
        auto fresh = std::make_unique<kc::ChartWidget>();
        fresh->setTraces(looks);
        fresh->resize(widget.size());
        fresh->show();
        QApplication::processEvents();
        drawAll(*fresh, windows);
        QApplication::processEvents();
        return fresh;
    }
    // What the screen shows: the widget's repaints of what changed over what it showed.
    QImage onScreen() {
        // The layout a resize asks for, then the repaint the layout asks for.
        QApplication::processEvents();
        QApplication::processEvents();
        return widget.screen()->grabWindow(widget.winId()).toImage();
    }
    // Painted at once after drawing copies of the windows: the same points, drawn anew.
    QImage paintedAfresh() {
        Windows copies;
        for (const auto& window : windows) {
            copies.push_back(std::make_unique<kc::PointWindow>(*window));
        }
        windows.swap(copies);
        drawAll(widget, windows);
        return widget.grab().toImage();
    }

    QApplication& application = charttest::application();  // before the widget
    Windows windows = makeWindows();
    Looks looks = kLooks;
    kc::ChartWidget widget;
};

// One trace of a window's points painted on a shown chart; the pixels of the trace's colour
// per column of the plot area.
struct PaintedTrace {
    explicit PaintedTrace(std::size_t capacity) : window(capacity) {}
    void paint() {
        widget.setTraces({{"a", QString()}});
        widget.resize(640, 400);
        widget.show();
        QApplication::processEvents();
        widget.draw({&window});
        QApplication::processEvents();
        image = widget.grab().toImage();
    }
    // The plot area's pixel column of a time.
    int columnAt(double time) const {
        const QRectF area = widget.chart()->plotArea();
        const double share = (time - widget.shownFrom()) / (widget.shownTo() - widget.shownFrom());
        return static_cast<int>(std::floor(area.left() + share * area.width()));
    }
    int traced(int column) const {
        const QColor colour = widget.chart()->series().at(0)->property("color").value<QColor>();
        const QRectF area = widget.chart()->plotArea();
        int count = 0;
        for (int y = static_cast<int>(area.top()); y < static_cast<int>(area.bottom()); ++y) {
            if (image.pixelColor(column, y) == colour) ++count;
        }
        return count;
    }

    QApplication& application = charttest::application();  // before the widget
    kc::PointWindow window;
    kc::ChartWidget widget;
    QImage image;
};

// Two runs of points an hour apart (or none).
struct OneTrace : PaintedTrace {
    explicit OneTrace(double stop) : PaintedTrace(2 * kRun) {
        for (int i = 0; i < 2 * kRun; ++i) {
            window.append(1.8e12 + 200.0 * i + (i >= kRun ? stop : 0), i < kRun ? 0 : 10);
        }
        paint();
    }
    double time(int i) const { return window.at(static_cast<std::size_t>(i)).x(); }

    static constexpr int kRun = 300;  // a minute at 200 ms
};

TEST(ChartWidgetTest, ATraceBreaksAtAGapAndASteadyOneIsOneLine) {
    // Sparse (a polyline) and dense (the envelope: a narrow chart has fewer columns than points).
    for (const bool dense : {false, true}) {
        SCOPED_TRACE(dense ? "dense" : "sparse");
        OneTrace gapped(3.6e6);
        if (dense) {
            gapped.widget.resize(300, 400);
            QApplication::processEvents();
            gapped.image = gapped.widget.grab().toImage();
        }
        const int lastOfFirst = gapped.columnAt(gapped.time(OneTrace::kRun - 1));
        const int firstOfSecond = gapped.columnAt(gapped.time(OneTrace::kRun));
        ASSERT_GT(firstOfSecond - lastOfFirst, 10);
        EXPECT_GT(gapped.traced(lastOfFirst - 1), 0);
        EXPECT_GT(gapped.traced(firstOfSecond + 1), 0);
        for (int column = lastOfFirst + 2; column < firstOfSecond - 1; ++column) {
            EXPECT_EQ(gapped.traced(column), 0) << column;
        }
    }
    // Without the stop, every column from the first point to the last has the line.
    OneTrace steady(0);
    const int first = steady.columnAt(steady.time(0));
    const int last = steady.columnAt(steady.time(2 * OneTrace::kRun - 1));
    for (int column = first + 1; column < last; ++column) {
        EXPECT_GT(steady.traced(column), 0) << column;
    }
}

TEST(ChartWidgetTest, ALonePointBetweenTwoGapsIsPainted) {
    for (const int run : {50, 600}) {  // sparse, dense
        SCOPED_TRACE(run);
        PaintedTrace painted(10000);
        kc::PointWindow& window = painted.window;
        double x = 1.8e12;
        for (int i = 0; i < run; ++i) window.append(x += 200, 0);
        window.append(x += 3.6e6, 10);  // alone: a stop before and after
        const double lone = x;
        x += 3.6e6;
        for (int i = 0; i < run; ++i) window.append(x += 200, 0);
        ASSERT_EQ(
            window.lineStarts(window.decimated(window.at(0).x(), window.last().x(), 1000)).size(),
            2u);
        painted.paint();
        const int column = painted.columnAt(lone);
        int count = 0;
        for (int c = column - 2; c <= column + 2; ++c) count += painted.traced(c);
        EXPECT_GT(count, 0) << "the lone point at column " << column << " is not painted";
    }
}

// The text the cross-hair shows once the pointer moved to a point of the widget.
QString crossHairTextAt(kc::ChartWidget& widget, const QPoint& position) {
    QMouseEvent move(QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget.viewport(), &move);
    QStringList shown;
    for (const QGraphicsItem* item : widget.scene()->items()) {
        if (item->type() == QGraphicsSimpleTextItem::Type && item->isVisible()) {
            shown << static_cast<const QGraphicsSimpleTextItem*>(item)->text();
        }
    }
    EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    return shown.value(0);
}

// Two traces over an hour at 6 s, one stopped for half an hour in the middle: over the stop
// the cross-hair shows the time and the other trace's value alone, as it shows a trace
// before its first point; over either run, both values.
TEST(ChartWidgetTest, CrossHairShowsNoValueForATraceInsideItsGap) {
    charttest::application();
    const double start = 1.8e12;
    kc::PointWindow stopped(1000);
    kc::PointWindow steady(1000);
    kc::PointWindow late(1000);
    for (int i = 0; i < 600; ++i) {
        const double x = start + 6000.0 * i;
        steady.append(x, i);
        if (i < 200 || i >= 500) stopped.append(x, i);
        if (i >= 500) late.append(x, i);
    }
    kc::ChartWidget widget;
    widget.setTraces({{"a", "m"}, {"b", QString()}, {"c", QString()}});
    widget.resize(640, 400);
    widget.show();
    QApplication::processEvents();
    widget.draw({&stopped, &steady, &late});
    QApplication::processEvents();
    const QRectF area = widget.chart()->plotArea();
    ASSERT_GT(area.width(), 300);
    const auto pointAt = [&](double time) {
        const double share = (time - widget.shownFrom()) / (widget.shownTo() - widget.shownFrom());
        const QPointF at(area.left() + share * area.width(), area.center().y());
        return widget.mapFromScene(widget.chart()->mapToScene(at));
    };
    const struct {
        const char* name;
        int sample;  // the time in samples from the start
        bool a;
        bool c;
    } cases[] = {
        {"before the stop", 100, true, false},
        {"inside the stop", 350, false, false},
        {"late in the stop", 495, false, false},
        {"after the stop", 550, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint position = pointAt(start + 6000.0 * c.sample + 3000);
        const QString text = crossHairTextAt(widget, position);
        EXPECT_EQ(text, widget.readoutAt(position));
        EXPECT_EQ(text.contains(QStringLiteral("\na: ")), c.a) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\nb: "))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("\nc: ")), c.c) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("a: 199"))) << "the value before the stop";
    }
}

// A trace sampled every 5 s beside one sampled every second: at the right edge, up to 5 s
// after the slow one's newest point, it still reads its newest value, as between its points;
// one that stopped half a minute before the others reads none there.
TEST(ChartWidgetTest, CrossHairReadsASlowTraceUpToItsNextSampleAtTheRightEdge) {
    charttest::application();
    const double start = 1.8e12;
    kc::PointWindow fast(1000);
    kc::PointWindow slow(1000);
    kc::PointWindow stopped(1000);
    for (int i = 0; i <= 120; ++i) {
        const double x = start + 1000.0 * i;
        fast.append(x, i);
        if (i % 5 == 1) slow.append(x, i);  // the newest at 116 s
        if (i <= 90) stopped.append(x, i);
    }
    kc::ChartWidget widget;
    widget.setTraces({{"f", QString()}, {"s", QString()}, {"x", QString()}});
    widget.resize(640, 400);
    widget.show();
    QApplication::processEvents();
    widget.draw({&fast, &slow, &stopped});
    QApplication::processEvents();
    ASSERT_EQ(widget.shownTo(), start + 120000);
    const QRectF area = widget.chart()->plotArea();
    ASSERT_GT(area.width(), 300);
    const auto pointAt = [&](double time) {
        const double share = (time - widget.shownFrom()) / (widget.shownTo() - widget.shownFrom());
        const QPointF at(area.left() + share * area.width(), area.center().y());
        return widget.mapFromScene(widget.chart()->mapToScene(at));
    };
    const QPoint edge = widget.mapFromScene(
        widget.chart()->mapToScene(QPointF(area.right() - 0.5, area.center().y())));
    const struct {
        const char* name;
        QPoint position;
        bool s;
    } cases[] = {
        {"between two slow samples", pointAt(start + 113500), true},
        {"after the newest slow sample", pointAt(start + 118500), true},
        {"at the right edge", edge, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = widget.readoutAt(c.position);
        EXPECT_TRUE(text.contains(QStringLiteral("\nf: "))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("\ns: ")), c.s) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("\nx: "))) << text.toStdString();
    }
    EXPECT_TRUE(widget.readoutAt(edge).contains(QStringLiteral("\ns: 116")))
        << widget.readoutAt(edge).toStdString();
    // A minute on the fast trace alone: the slow one's next sample is overdue.
    for (int i = 121; i <= 180; ++i) fast.append(start + 1000.0 * i, i);
    widget.draw({&fast, &slow, &stopped});
    QApplication::processEvents();
    EXPECT_FALSE(widget.readoutAt(pointAt(start + 150000)).contains(QStringLiteral("\ns: ")));
}

// Painted as on a screen of two device pixels a pixel.
QImage paintedAtTwice(QWidget& widget) {
    QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.render(&painter);
    return image;
}

struct Change {
    const char* name;
    std::function<void(Shown&)> apply;
};

QPoint plotCentre(Shown& shown) {
    QChart* chart = shown.widget.chart();
    return shown.widget.mapFromScene(chart->mapToScene(chart->plotArea().center()));
}

// The traces set anew (as the chart does when its fields change) and drawn.
void showTraces(Shown& shown, const Looks& looks) {
    shown.looks = looks;
    shown.widget.setTraces(looks);
    drawAll(shown.widget, shown.windows);
}

// A value whose text has another last digit, as wide as its own in digits of one width.
double anotherLastDigit(double value) {
    QString text = QString::number(value, 'g', 6);
    for (int i = text.size() - 1; i >= 0; --i) {
        if (!text[i].isDigit()) continue;
        text[i] = text[i] == QLatin1Char('9') ? QLatin1Char('8') : QChar(text[i].unicode() + 1);
        break;
    }
    return text.toDouble();
}

void zoomIn(Shown& shown) {
    const QPoint at = plotCentre(shown);
    QWheelEvent wheel(at, shown.widget.mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(shown.widget.viewport(), &wheel);
}

const Change kChanges[] = {
    {"points appended beyond the window",
     [](Shown& shown) {
         for (const auto& window : shown.windows) {
             const double last = window->last().x();
             for (int i = 1; i <= 3000; ++i) window->append(last + i * 1000.0, 40 - i % 70);
         }
         drawAll(shown.widget, shown.windows);
     }},
    {"the newest points replaced",
     [](Shown& shown) {
         for (const auto& window : shown.windows) {
             window->replaceLast(window->last().x(), 30);
         }
         drawAll(shown.widget, shown.windows);
     }},
    {"the newest values past the value axis' range",
     [](Shown& shown) {
         for (const auto& window : shown.windows) window->append(window->last().x() + 1000, 90);
         drawAll(shown.widget, shown.windows);
     }},
    {"a legend value many digits wider",
     [](Shown& shown) {
         for (const auto& window : shown.windows) {
             window->replaceLast(window->last().x(), window->last().y() + 0.123456);
         }
         drawAll(shown.widget, shown.windows);
     }},
    {"a zoom", zoomIn},
    {"the cross-hair moved over the plot",
     [](Shown& shown) {
         QMouseEvent move(QEvent::MouseMove, plotCentre(shown), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
         QApplication::sendEvent(shown.widget.viewport(), &move);
     }},
    {"a resize", [](Shown& shown) { shown.widget.resize(520, 330); }},
    {"a resize that wraps the legend into more rows",
     [](Shown& shown) { shown.widget.resize(260, 330); }},
    {"a field renamed",
     [](Shown& shown) {
         showTraces(shown,
                    {{"a", "m", L"%g"}, {"b 进水流量", QString(), L"%g"}, {"c", "m", L"%g"}});
     }},
    {"a unit axis added",
     [](Shown& shown) {
         showTraces(shown, {{"a", "m", L"%g"}, {"b", QString(), L"%g"}, {"c", "kPa", L"%g"}});
     }},
    {"a field hidden",
     [](Shown& shown) {
         showTraces(shown, {{"a", "m", L"%g"}, {"c", "m", L"%g"}});
     }},
    {"legend values as wide as before",
     [](Shown& shown) {
         for (const auto& window : shown.windows) {
             window->replaceLast(window->last().x(), anotherLastDigit(window->last().y()));
         }
         drawAll(shown.widget, shown.windows);
     }},
};

const Change kShownAgain = {"the hidden field shown again",
                            [](Shown& shown) { showTraces(shown, kLooks); }};

TEST(ChartWidgetTest, PaintedAgainUnchangedItPaintsTheSame) {
    Shown shown;
    std::vector<QImage> repaints;
    // Each of these redraws the same points and repaints.
    for (int i = 0; i < 3; ++i) {
        drawAll(shown.widget, shown.windows);
        shown.widget.viewport()->update();
        repaints.push_back(shown.painted());
    }
    const QImage expected = shown.paintedAfresh();
    for (const QImage& repaint : repaints) EXPECT_EQ(imageDifference(repaint, expected), "");
}

TEST(ChartWidgetTest, AChangeAfterRepaintsPaintsWhatTheSamePointsDrawnAnewPaint) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        Shown shown;
        QImage before;
        for (int i = 0; i < 3; ++i) {
            shown.widget.viewport()->update();
            before = shown.painted();
        }
        change.apply(shown);
        const QImage changed = shown.painted();
        shown.widget.viewport()->update();
        const QImage again = shown.painted();
        const QImage expected = shown.paintedAfresh();
        EXPECT_NE(imageDifference(changed, before), "");
        EXPECT_EQ(imageDifference(changed, expected), "");
        EXPECT_EQ(imageDifference(again, expected), "");
    }
}

// A first drawing whose value axes' labels move the plot area's edges is decimated for the
// pixel columns of the area it settles on.
TEST(ChartWidgetTest, AFirstDrawingIsDecimatedForThePlotAreaItSettlesOn) {
    charttest::application();
    const Windows windows = makeWindows();
    kc::ChartWidget widget;
    widget.setTraces(kLooks);
    widget.resize(640, 400);
    widget.show();
    QApplication::processEvents();
    const QRectF before = widget.chart()->plotArea();
    drawAll(widget, windows);
    const QRectF area = widget.chart()->plotArea();
    ASSERT_NE(area.width(), before.width());
    const int columns = static_cast<int>(std::ceil(area.width()));
    for (int i = 0; i < 3; ++i) {
        const QVector<QPointF> expected = windows[static_cast<std::size_t>(i)]->decimated(
            widget.shownFrom(), widget.shownTo(), columns);
        EXPECT_EQ(widget.drawnPoints(i), expected) << i;
    }
}

// A live chart whose points, traces and size keep changing paints what a chart made anew for the
// same traces, points and size paints, whatever it kept of its earlier paints.
TEST(ChartWidgetTest, AfterEachNewDrawingItPaintsWhatANewChartOfTheSamePointsPaints) {
    Shown shown;
    const Change* changes[] = {&kChanges[0], &kChanges[1], &kChanges[2],  &kChanges[3],
                               &kChanges[8], &kChanges[9], &kChanges[10], &kShownAgain,
                               &kChanges[6], &kChanges[7]};
    for (int round = 0; round < 2; ++round) {
        for (const Change* change : changes) {
            SCOPED_TRACE(change->name);
            change->apply(shown);
            const QImage painted = shown.painted();
            EXPECT_EQ(imageDifference(painted, shown.anew()->grab().toImage()), "");
        }
    }
}

// Only what changed is repainted on screen: what shows then is what a whole new paint shows.
TEST(ChartWidgetTest, OnScreenAfterAChangeItShowsWhatAWholePaintShows) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        Shown shown;
        const QImage before = shown.onScreen();
        change.apply(shown);
        const QImage changed = shown.onScreen();
        const QImage expected = shown.paintedAfresh();
        EXPECT_NE(imageDifference(changed, before), "");
        EXPECT_EQ(imageDifference(changed, expected), "");
    }
}

// Rendered into an image of the format at the offset, over white.
QImage renderedInto(QWidget& widget, QImage::Format format, const QPoint& offset) {
    QImage image(widget.size() + QSize(offset.x(), offset.y()), format);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.render(&painter, offset);
    return image;
}

// Rendered into images of 32-bit pixels again and again (the plot's kept image copied into them
// from the second time on), the chart paints what the painter paints into an image of bytes in
// another order, where it blends the kept image.
TEST(ChartWidgetTest, RenderedIntoImagesAgainItPaintsWhatThePainterBlends) {
    const QImage::Format formats[] = {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32,
                                      QImage::Format_ARGB32};
    const QPoint offsets[] = {QPoint(0, 0), QPoint(7, 3)};
    for (const QImage::Format format : formats) {
        for (const QPoint& offset : offsets) {
            SCOPED_TRACE(std::to_string(format) + " at " + std::to_string(offset.x()));
            Shown shown;
            renderedInto(shown.widget, format, offset);
            renderedInto(shown.widget, format, offset);
            const QImage again = renderedInto(shown.widget, format, offset);
            const QImage blended = renderedInto(shown.widget, QImage::Format_RGBX8888, offset);
            EXPECT_EQ(imageDifference(again, blended), "");
        }
    }
}

// The chart's background, its theme's gradient of one colour painted as that colour, paints what
// the gradient paints: rounded corners over what is there, at an offset, at two device pixels a
// pixel, antialiased and in the widget's own paint.
TEST(ChartWidgetTest, ItsBackgroundPaintsWhatItsThemesGradientPaints) {
    const std::pair<const char*, std::function<QImage(QWidget&)>> paints[] = {
        {"into an image",
         [](QWidget& widget) {
             return renderedInto(widget, QImage::Format_ARGB32_Premultiplied, QPoint());
         }},
        {"over black at an offset",
         [](QWidget& widget) {
             QImage image(widget.size() + QSize(7, 3), QImage::Format_RGB32);
             image.fill(Qt::black);
             QPainter painter(&image);
             widget.render(&painter, QPoint(7, 3));
             return image;
         }},
        {"at two device pixels a pixel", paintedAtTwice},
        {"as the widget paints itself", [](QWidget& widget) { return widget.grab().toImage(); }},
        {"antialiased",
         [](QWidget& widget) {
             QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
             image.fill(Qt::transparent);
             // The view sets its own hints on the painter it paints with.
             auto& view = static_cast<QGraphicsView&>(widget);
             view.setRenderHint(QPainter::Antialiasing, true);
             QPainter painter(&image);
             widget.render(&painter);
             painter.end();
             view.setRenderHint(QPainter::Antialiasing, false);
             return image;
         }},
    };
    charttest::application();
    const QBrush themed = QChart().backgroundBrush();
    ASSERT_NE(themed.gradient(), nullptr);
    for (const auto& [name, paint] : paints) {
        SCOPED_TRACE(name);
        Shown shown;
        QChart* chart = shown.widget.chart();
        const QBrush own = chart->backgroundBrush();
        ASSERT_NE(own, themed);
        const QImage painted = paint(shown.widget);
        chart->setBackgroundBrush(themed);
        EXPECT_EQ(imageDifference(painted, paint(shown.widget)), "");
        chart->setBackgroundBrush(own);
    }
}

// Painted at two device pixels a pixel, the texts laid out for it since, a live chart paints what
// a new chart paints there.
TEST(ChartWidgetTest, AtTwoDevicePixelsAPixelItPaintsWhatANewChartPaints) {
    // What the chart shows follows from its points, traces and size alone.
    const Change* changes[] = {&kChanges[0],  &kChanges[1], &kChanges[2], &kChanges[3],
                               &kChanges[6],  &kChanges[7], &kChanges[8], &kChanges[9],
                               &kChanges[10], &kChanges[11]};
    for (const Change* change : changes) {
        SCOPED_TRACE(change->name);
        Shown shown;
        paintedAtTwice(shown.widget);
        change->apply(shown);
        QApplication::processEvents();
        const QImage painted = paintedAtTwice(shown.widget);
        EXPECT_EQ(imageDifference(painted, paintedAtTwice(*shown.anew())), "");
    }
}

}  // namespace

// The legend shows each drawing's newest value, drawn again the same or not, and the label alone
// while the trace has no points.
TEST(ChartWidgetTest, TheLegendShowsEachDrawingsNewestValue) {
    charttest::application();
    kc::ChartWidget widget;
    widget.setTraces({{"a", "m"}});
    widget.resize(640, 400);
    widget.show();
    QApplication::processEvents();
    kc::PointWindow window(100);
    kc::PointWindow none(100);
    struct Step {
        const kc::PointWindow* drawn;
        double newest;  // replaces the window's newest value, NaN: appends none
        const char* shown;
    };
    const double nan = std::nan("");
    const Step steps[] = {
        {&window, 2.5, "a: 2.50 m"}, {&window, 2.5, "a: 2.50 m"},  {&window, 3, "a: 3.00 m"},
        {&window, 0.0, "a: 0.00 m"}, {&window, -0.0, "a: 0.00 m"}, {&window, 1e-7, "a: 0.00 m"},
        {&none, nan, "a"},           {&window, nan, "a: 0.00 m"},  {&window, -7.126, "a: -7.13 m"},
    };
    window.append(1.8e12, 1);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& step = steps[i];
        if (!std::isnan(step.newest)) window.replaceLast(window.last().x(), step.newest);
        widget.draw({step.drawn});
        EXPECT_EQ(widget.legendText(0).toStdString(), step.shown);
    }
}

// The legend and the read-out show a value in its trace's format when that is one real
// conversion closing the text; any other format shows two decimals, never reaching printf.
TEST(ChartWidgetTest, ValuesShowInTheTracesFormatOrWithTwoDecimals) {
    charttest::application();
    struct Case {
        const wchar_t* format;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {L"%.1f", 42.46, "a: 42.5 m"},      {L"%.3f", 2.5, "a: 2.500 m"},
        {L"%5.1f", 2.5, "a:   2.5 m"},      {L"%.1lf", -0.0, "a: 0.0 m"},
        {L"%.2e", 1234.5, "a: 1.23e+03 m"}, {L"%g", 0.125, "a: 0.125 m"},
        {L"液位%.1f", 2.5, "a: 液位2.5 m"}, {L"", 2.5, "a: 2.50 m"},
        {L"%d", 2.5, "a: 2.50 m"},          {L"%s", 2.5, "a: 2.50 m"},
        {L"%n", 2.5, "a: 2.50 m"},          {L"%.1f%d", 2.5, "a: 2.50 m"},
        {L"%.1f 米", 2.5, "a: 2.5 米 m"},   {L"f", 2.5, "a: 2.50 m"},
        {L"%%.1f", 2.5, "a: 2.50 m"},       {L"%%f", 2.5, "a: 2.50 m"},
        {L"100%%e", 2.5, "a: 2.50 m"},      {L"%.1f%%", 2.5, "a: 2.5% m"},
        {L"%.1f ℃", 2.5, "a: 2.5 ℃ m"},     {L"%%%.1f%%%%", 2.5, "a: %2.5%% m"},
        {L"%.1f%.1f", 2.5, "a: 2.50 m"},    {L"%.1f%", 2.5, "a: 2.50 m"},
        {L"%-5.1f|", 2.5, "a: 2.5  | m"},   {L"%*.1f", 2.5, "a: 2.50 m"},
        {L"%.1Lf", 2.5, "a: 2.50 m"},       {L"%100.1f", 2.5, "a: 2.50 m"},
        {L"%.100f", 2.5, "a: 2.50 m"},      {L"%10.1f", 2.5, "a:        2.5 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.format).toStdString());
        kc::ChartWidget widget;
        widget.setTraces({{"a", "m", c.format}});
        widget.resize(640, 400);
        widget.show();
        kc::PointWindow window(100);
        window.append(1.8e12, c.value);
        window.append(1.8e12 + 1000, c.value);
        widget.draw({&window});
        QApplication::processEvents();
        EXPECT_EQ(widget.legendText(0).toStdString(), c.shown);
        const QRectF plot = widget.chart()->plotArea();
        const QPoint inside = widget.mapFromScene(widget.chart()->mapToScene(plot.center()));
        const QString readout = widget.readoutAt(inside);
        EXPECT_TRUE(readout.endsWith(QLatin1Char('\n') + QString::fromUtf8(c.shown)))
            << readout.toStdString();
    }
}

namespace {
QImage renderedAs(QWidget& widget, QImage::Format format) {
    QImage image(widget.size(), format);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.render(&painter);
    return image;
}
}  // namespace

// Rendered into another image format after its legend kept images, the chart paints what a new
// chart does.
TEST(ChartWidgetTest, RenderedIntoAnotherFormatAfterKeptImagesPaintsAsANewChart) {
    Shown shown;
    for (int i = 0; i < 3; ++i) renderedAs(shown.widget, QImage::Format_ARGB32_Premultiplied);
    const QImage painted = renderedAs(shown.widget, QImage::Format_RGB16);
    EXPECT_EQ(imageDifference(painted, renderedAs(*shown.anew(), QImage::Format_RGB16)), "");
}
