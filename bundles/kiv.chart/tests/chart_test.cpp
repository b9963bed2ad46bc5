// The chart component against what the chart views call of it (procedures by name, their
// arguments and answers) and plugged into a simple chart view: it draws the frames it gets.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "charttestkit.h"
#include "kiv.chart/chartwidget.h"
#include "kiv.chart/ichart.h"
#include "kiv.chart/pointwindow.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/ifieldbuffer.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmcommon/isyncchartview.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_OK;
namespace dc = kiv::dkmcommon;
namespace kc = kiv::chart;
using Names = std::vector<std::string>;

class ChartTest : public charttest::ChartBundleTest {
protected:
    void SetUp() override {
        ChartBundleTest::SetUp();
        definition_ = define({{"level", "double", L"清水池液位 (m)"},
                              {"flow", "double", L"进水流量 (m³/h)"},
                              {"pump", "bool", L"泵 1 运行"},
                              {"note", "string", L"备注"},
                              {"hidden", "double", L"隐藏", false}});
        writer_ = makeAs<dc::IFrameWriter>(dc::kFrameWriterClass);
        writer_->setDefine(definition_);
        makeChart();
    }
    // A new view of the definition and a new chart, neither plugged.
    void makeChart() {
        view_ = makeAs<dc::ISimpleChartView>(dc::kSimpleChartViewClass);
        view_->setDefine(definition_);
        chartComponent_ = make(kc::kChartClass);
        chart_ = kc::IChart::cast(chartComponent_);
    }
    kc::ChartWidget* widget() { return dynamic_cast<kc::ChartWidget*>(chart_->widget()); }
    void frameAt(long long offset, double level, double flow) {
        writer_->reset();
        writer_->setTimeStamp(charttest::stampAt(offset));
        writer_->setDouble("level", level, 1, 0);
        writer_->setDouble("flow", flow, 1, 0);
        writer_->setBool("pump", level > 2, 1, 0);
        view_->addFrame(writer_);
    }
    QImage grabbed() {
        QApplication::processEvents();
        return widget()->grab().toImage();
    }
    QtCharts::QLineSeries* series(int index) {
        return qobject_cast<QtCharts::QLineSeries*>(widget()->chart()->series().value(index));
    }
    QVector<QPointF> drawn(int index) { return widget()->drawnPoints(index); }
    // The cross-hair's read-out over a time, across the middle of the plot.
    QString readoutAtTime(double time) {
        QApplication::processEvents();
        const QRectF plot = widget()->chart()->plotArea();
        const double share =
            (time - widget()->shownFrom()) / (widget()->shownTo() - widget()->shownFrom());
        const QPointF at(plot.left() + share * plot.width(), plot.center().y());
        return widget()->readoutAt(widget()->mapFromScene(widget()->chart()->mapToScene(at)));
    }
    // The cross-hair's read-out at every pixel column across the middle of the plot.
    QStringList readouts() {
        QApplication::processEvents();
        const QRectF plot = widget()->chart()->plotArea();
        QStringList out;
        for (double x = std::ceil(plot.left()); x < plot.right(); ++x) {
            const QPointF at = widget()->chart()->mapToScene(QPointF(x, plot.center().y()));
            out << widget()->readoutAt(widget()->mapFromScene(at));
        }
        return out;
    }
    // A sync view on the chart with one active slice, whose stored part ends a second before
    // the live frames.
    dc::ISyncChartView* liveSlice() {
        auto* sync = makeAs<dc::ISyncChartView>(dc::kSyncChartViewClass);
        sync->setDefine(definition_);
        sync->setChart(chartComponent_);
        kiv::data::Record storage("storage");
        storage.setValueByName("name", std::wstring());
        storage.setValueByName("count", 1LL);
        kiv::data::Record& slice = storage.push("slice");
        slice.setValueByName("start", charttest::stampAt(-1000));
        slice.setValueByName("length", 0LL);
        slice.setValueByName("active", true);
        sync->onMessage(storage, std::string());
        return sync;
    }
    void liveLevelAt(dc::ISyncChartView* sync, long long offset, double level) {
        writer_->reset();
        writer_->setTimeStamp(charttest::stampAt(offset));
        writer_->setDouble("level", level, 1, 0);
        sync->addFrame(writer_);
    }

    dc::IDataDefine* definition_ = nullptr;
    dc::IFrameWriter* writer_ = nullptr;
    dc::ISimpleChartView* view_ = nullptr;
    IComponent* chartComponent_ = nullptr;
    kc::IChart* chart_ = nullptr;
};

RESULT callWith(IComponent* component, const char* procedure, std::vector<void*> args) {
    std::vector<void*> array{kiv::ProcArgs::countSlot(static_cast<int>(args.size()))};
    array.insert(array.end(), args.begin(), args.end());
    return component->kpc(procedure, array.data());
}

TEST_F(ChartTest, AnswersEveryProcedureTheViewsCallByNameWithItsArguments) {
    IComponent* view = view_;
    IComponent* none = nullptr;
    Names fields;
    bool ended = true;
    struct Case {
        const char* procedure;
        std::vector<void*> args;
        RESULT answer;
    };
    const std::vector<Case> cases = {
        {"setChartView", {&view}, RESULT_OK},
        {"getFields", {&fields}, RESULT_OK},
        {"onFrame", {}, RESULT_OK},
        {"onDatachanged", {}, RESULT_OK},
        {"onLoadend", {&ended}, RESULT_OK},
        {"setChartView", {&none}, RESULT_OK},
        // A call with another number of arguments is refused.
        {"setChartView", {}, kiv::RESULT_NONE},
        {"getFields", {}, kiv::RESULT_NONE},
        {"onFrame", {&ended}, kiv::RESULT_NONE},
        {"onLoadend", {}, kiv::RESULT_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callWith(chartComponent_, c.procedure, c.args), c.answer)
            << c.procedure << " with " << c.args.size() << " arguments";
    }
}

TEST_F(ChartTest, PlugsIntoTheViewsSlotByItsFeatureAndIsToldOfTheView) {
    ASSERT_TRUE(view_->installPlugToSlot("Chart", chartComponent_));
    std::vector<IComponent*> plugged;
    ASSERT_TRUE(view_->getPlugs("Chart", plugged));
    EXPECT_EQ(plugged, (std::vector<IComponent*>{chartComponent_}));
    // Told of the view: the chart wants the view's chartable, visible fields.
    Names fields;
    chart_->getFields(fields);
    EXPECT_EQ(fields, (Names{"level", "flow", "pump"}));
    view_->clearChart();
    chart_->getFields(fields);
    EXPECT_TRUE(fields.empty());
}

TEST_F(ChartTest, FieldsSetOnTheChartAreTheOnesItAsksFor) {
    chart_->setFields({"flow"});
    view_->setChart(chartComponent_);
    frameAt(0, 1, 50);
    int count = 0;
    view_->fieldCount(count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(widget()->traceCount(), 1);
}

TEST_F(ChartTest, FieldsSetLaterAreChartedFromTheViewsNextFrame) {
    view_->setChart(chartComponent_);
    frameAt(0, 1, 40);
    ASSERT_EQ(widget()->traceCount(), 3);
    // "hidden" is not among the fields the view was first given.
    chart_->setFields({"flow", "hidden"});
    ASSERT_EQ(widget()->traceCount(), 2);
    ASSERT_NE(series(1), nullptr);
    EXPECT_EQ(drawn(1).size(), 0);
    writer_->reset();
    writer_->setTimeStamp(charttest::stampAt(1000));
    writer_->setDouble("flow", 41, 1, 0);
    writer_->setDouble("hidden", 7, 1, 0);
    view_->addFrame(writer_);
    ASSERT_EQ(widget()->traceCount(), 2);
    EXPECT_EQ(drawn(0).size(), 2);
    ASSERT_EQ(drawn(1).size(), 1);
    EXPECT_EQ(drawn(1).at(0).y(), 7);
}

TEST_F(ChartTest, DrawsTheFramesItGetsInsideThePlotArea) {
    view_->setChart(chartComponent_);
    const QImage before = grabbed();
    for (int i = 0; i < 20; ++i) frameAt(i * 1000, 1 + (i % 5) * 0.5, 40 + i);
    const QImage after = grabbed();
    ASSERT_EQ(before.size(), after.size());
    const QRect plot = widget()->chart()->plotArea().toRect().intersected(after.rect());
    ASSERT_FALSE(plot.isEmpty());
    int differing = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        for (int x = plot.left(); x <= plot.right(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) ++differing;
        }
    }
    EXPECT_GT(differing, 50);
}

// A straight rise over a minute: at the plot's middle column the line crosses the plot's middle
// row in the trace's colour, and nowhere near a quarter above or below it.
TEST_F(ChartTest, PaintsEachTraceWhereItsAxesPlaceItsValues) {
    chart_->setFields({"level"});
    view_->setChart(chartComponent_);
    widget()->resize(800, 480);
    frameAt(0, 1, 0);
    frameAt(60000, 3, 0);
    const QImage image = grabbed();
    const QRectF plot = widget()->chart()->plotArea();
    ASSERT_GT(plot.width(), 100);
    const QColor colour = series(0)->pen().color();
    auto colouredNear = [&](double x, double y) {
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor at =
                    image.pixelColor(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
                if (std::abs(at.red() - colour.red()) + std::abs(at.green() - colour.green()) +
                        std::abs(at.blue() - colour.blue()) <
                    60) {
                    return true;
                }
            }
        }
        return false;
    };
    const QPointF middle = plot.center();
    EXPECT_TRUE(colouredNear(middle.x(), middle.y()));
    EXPECT_FALSE(colouredNear(middle.x(), middle.y() - plot.height() / 4));
    EXPECT_FALSE(colouredNear(middle.x(), middle.y() + plot.height() / 4));
    // The ends: the first value at the bottom left, the last at the top right (5% margins).
    EXPECT_TRUE(colouredNear(plot.left() + 2, plot.bottom() - plot.height() / 22));
    EXPECT_TRUE(colouredNear(plot.right() - 2, plot.top() + plot.height() / 22));
}

TEST_F(ChartTest, OneValueAxisPerUnitAndTheLiveValueInTheLegend) {
    view_->setChart(chartComponent_);
    frameAt(0, 1.5, 40);
    frameAt(1000, 2.25, 42.5);
    ASSERT_EQ(widget()->traceCount(), 3);
    // One time axis and the value axes of "m", "m³/h" and the pump's unit-less one.
    EXPECT_EQ(widget()->chart()->axes(Qt::Horizontal).size(), 1);
    EXPECT_EQ(widget()->chart()->axes(Qt::Vertical).size(), 3);
    ASSERT_NE(series(0), nullptr);
    EXPECT_EQ(widget()->legendText(0), QString::fromStdWString(L"清水池液位: 2.25 m"));
    EXPECT_EQ(widget()->legendText(1), QString::fromStdWString(L"进水流量: 42.50 m³/h"));
    EXPECT_EQ(drawn(0).size(), 2);
    // As a host that knows the widget by its Qt class only reads it.
    QString invoked;
    ASSERT_TRUE(QMetaObject::invokeMethod(chart_->widget(), "legendText", Qt::DirectConnection,
                                          Q_RETURN_ARG(QString, invoked), Q_ARG(int, 1)));
    EXPECT_EQ(invoked, widget()->legendText(1));
}

// The data kernel's definition (a model client's) gives one field a value display format and
// the other none.
TEST_F(ChartTest, LegendAndReadOutShowAFieldInItsValueDisplayFormat) {
    IComponent* client = make("kiv.dkmkernel.ModelClient");
    ASSERT_NE(client, nullptr);
    dc::IDataDefine* define = dc::IDataDefine::cast(client);
    ASSERT_NE(define, nullptr);
    kiv::data::Record dictionary;
    ASSERT_TRUE(dictionary.loadFromString(R"(dict{ '名称'='站' '基准采样间隔'=100
        variabledefine{ '变量名'='level' '变量描述'='清水池液位 (m)' '变量类型'='内存实数'
                        '变量标签'='清水池液位 (m)' valuedisplay{ '格式'='%.1f' } }
        variabledefine{ '变量名'='flow' '变量描述'='进水流量 (m³/h)' '变量类型'='内存实数'
                        '变量标签'='进水流量 (m³/h)' } })"));
    ASSERT_EQ(define->loadDefine(dictionary), RESULT_OK);
    writer_->setDefine(define);
    view_->setDefine(define);
    view_->setChart(chartComponent_);
    for (const long long offset : {0LL, 10000LL}) {
        writer_->reset();
        writer_->setTimeStamp(charttest::stampAt(offset));
        writer_->setDouble("level", 2.46, 1, 0);
        writer_->setDouble("flow", 42.5, 1, 0);
        view_->addFrame(writer_);
    }
    ASSERT_EQ(widget()->traceCount(), 2);
    EXPECT_EQ(widget()->legendText(0), QString::fromStdWString(L"清水池液位: 2.5 m"));
    EXPECT_EQ(widget()->legendText(1), QString::fromStdWString(L"进水流量: 42.50 m³/h"));
    QApplication::processEvents();
    const QRectF plot = widget()->chart()->plotArea();
    const QPoint inside = widget()->mapFromScene(widget()->chart()->mapToScene(plot.center()));
    const QString text = widget()->readoutAt(inside);
    EXPECT_TRUE(
        text.endsWith(QString::fromStdWString(L"\n清水池液位: 2.5 m\n进水流量: 42.50 m³/h")))
        << text.toStdString();
}

TEST_F(ChartTest, KeepsABoundedWindowOfTheNewestPoints) {
    kiv::data::Record values;
    values.setValueByName("_points", 10);
    ASSERT_EQ(chartComponent_->setProperty("WindowSize", values, kiv::Order()), RESULT_OK);
    view_->setChart(chartComponent_);
    for (int i = 0; i < 30; ++i) frameAt(i * 1000, i, i);
    ASSERT_NE(series(0), nullptr);
    ASSERT_EQ(drawn(0).size(), 10);
    EXPECT_EQ(drawn(0).at(0).y(), 20);
    EXPECT_EQ(drawn(0).at(9).y(), 29);
    // A window below two points is refused.
    EXPECT_EQ(chart_->setWindowSize(1), kiv::RESULT_NONE);
}

TEST_F(ChartTest, FollowingItShowsTheSecondsOfTimeItsWindowSaysUpToTheNewestPoint) {
    kiv::data::Record values;
    values.setValueByName("_seconds", 10);
    ASSERT_EQ(chartComponent_->setProperty("WindowSeconds", values, kiv::Order()), RESULT_OK);
    int seconds = 0;
    ASSERT_EQ(chart_->windowSeconds(seconds), RESULT_OK);
    EXPECT_EQ(seconds, 10);
    view_->setChart(chartComponent_);
    // Three seconds of frames: the window's ten seconds are shown all the same.
    for (int i = 0; i <= 3; ++i) frameAt(i * 1000, i, i);
    ASSERT_FALSE(drawn(0).isEmpty());
    EXPECT_EQ(widget()->shownTo(), drawn(0).last().x());
    EXPECT_EQ(widget()->shownTo() - widget()->shownFrom(), 10000);
    // A stop of a minute: the points before it are outside the time shown, though kept.
    for (int i = 60; i <= 65; ++i) frameAt(i * 1000, i, i);
    EXPECT_EQ(widget()->shownTo() - widget()->shownFrom(), 10000);
    EXPECT_EQ(widget()->shownTo(), drawn(0).last().x());
    EXPECT_EQ(drawn(0).size(), 7);  // the neighbour before the range and the six inside
    EXPECT_EQ(drawn(0).at(1).y(), 60);
    // 0 shows every point kept again; below 0 is refused.
    ASSERT_EQ(chart_->setWindowSeconds(0), RESULT_OK);
    EXPECT_EQ(widget()->shownTo() - widget()->shownFrom(), 65000);
    EXPECT_EQ(chart_->setWindowSeconds(-1), kiv::RESULT_NONE);
}

// A new time window draws the points the chart holds: it reads nothing of the view again (a
// value changed in the view's buffer unannounced shows once the view announces a change).
TEST_F(ChartTest, ANewTimeWindowDrawsThePointsHeldWithoutReadingTheViewAgain) {
    chart_->setFields({"level"});
    view_->setChart(chartComponent_);
    for (int i = 0; i <= 60; ++i) frameAt(i * 1000, i, 0);
    IComponent* buffer = nullptr;
    ASSERT_EQ(view_->fieldBuffer("level", buffer), RESULT_OK);
    auto* field = dc::IFieldBuffer::cast(buffer);
    ASSERT_NE(field, nullptr);
    auto* values = dc::IDoubleBuffer::cast(field->valueBuffer());
    ASSERT_NE(values, nullptr);
    ASSERT_EQ(values->setAt(0, -5), RESULT_OK);
    const struct {
        int seconds;
        int points;    // drawn: the neighbour before the range and those inside
        double first;  // the first drawn value
    } cases[] = {{10, 12, 49}, {30, 32, 29}, {0, 61, 0}, {20, 22, 39}, {20, 22, 39} /* again */};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        ASSERT_EQ(chart_->setWindowSeconds(c.seconds), RESULT_OK);
        EXPECT_EQ(widget()->shownTo(), drawn(0).last().x());
        EXPECT_EQ(widget()->shownTo() - widget()->shownFrom(),
                  c.seconds > 0 ? c.seconds * 1000 : 60000);
        ASSERT_EQ(drawn(0).size(), c.points);
        EXPECT_EQ(drawn(0).front().y(), c.first);
    }
    ASSERT_EQ(chart_->setWindowSeconds(0), RESULT_OK);
    chart_->onDatachanged();
    EXPECT_EQ(drawn(0).front().y(), -5);
}

TEST_F(ChartTest, ATimeWindowSetOnAnotherThreadIsDrawnOnTheGuiThread) {
    kivtest::RunLaterHost host;
    view_->setChart(chartComponent_);
    for (int i = 0; i <= 60; ++i) frameAt(i * 1000, i, 0);
    ASSERT_EQ(widget()->shownTo() - widget()->shownFrom(), 60000);
    std::thread other([&] { chart_->setWindowSeconds(10); });
    other.join();
    EXPECT_EQ(widget()->shownTo() - widget()->shownFrom(), 60000) << "drawn on the GUI thread";
    kiv_runlater_run();
    EXPECT_EQ(widget()->shownTo() - widget()->shownFrom(), 10000);
    EXPECT_EQ(drawn(0).size(), 12);
}

// Frames kept 30 of 40, with a stop or a quick frame where the window starts: read again at
// once, the window breaks its lines where it broke them frame by frame, read from as many
// spacings before its first points as before its later ones.
TEST_F(ChartTest, AReloadBreaksTheLinesWhereFramesComingOneByOneBrokeThem) {
    const auto spaced = [](long long before, long long at, long long after) {
        std::vector<long long> spacings(10, before);
        spacings.push_back(at);
        spacings.insert(spacings.end(), 28, after);
        return spacings;
    };
    const struct {
        const char* name;
        std::vector<long long> spacings;  // between the 40 frames
        bool gap;                         // a gap among the 30 kept
    } cases[] = {
        {"a stop after the first frame kept", spaced(200, 60000, 200), true},
        {"a quick frame among slow ones", spaced(2500, 200, 2500), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeChart();
        chart_->setFields({"level"});
        ASSERT_EQ(chart_->setWindowSize(30), RESULT_OK);
        view_->setChart(chartComponent_);
        long long at = 0;
        frameAt(at, 0, 0);
        for (std::size_t i = 0; i < c.spacings.size(); ++i) {
            frameAt(at += c.spacings[i], static_cast<double>(i + 1), 0);
        }
        ASSERT_EQ(drawn(0).size(), 30);
        const QStringList oneByOne = readouts();
        ASSERT_GT(oneByOne.size(), 100);
        const int valueless = static_cast<int>(
            std::count_if(oneByOne.begin(), oneByOne.end(),
                          [](const QString& text) { return !text.contains(QLatin1Char('\n')); }));
        EXPECT_EQ(valueless > 0, c.gap) << valueless;
        chart_->onDatachanged();
        ASSERT_EQ(drawn(0).size(), 30);
        EXPECT_EQ(readouts(), oneByOne);
    }
}

// The trend's view trims its live slice to the chart's window once it holds twice as many and
// has the chart read it again: a stop right after the first point kept still breaks the line,
// as it did while the frames came, though the view holds none of the points before it.
TEST_F(ChartTest, AReloadOfAViewThatDroppedTheOlderPointsKeepsTheGapsTheyMade) {
    chart_->setFields({"level"});
    ASSERT_EQ(chart_->setWindowSize(30), RESULT_OK);
    dc::ISyncChartView* sync = liveSlice();
    long long at = 0;
    for (int i = 0; i <= 60; ++i) {
        liveLevelAt(sync, at, i);
        at += i == 31 ? 60000 : 200;
    }
    ASSERT_EQ(drawn(0).size(), 30);
    ASSERT_EQ(drawn(0).at(0).y(), 31);
    const double stop = (drawn(0).at(0).x() + drawn(0).at(1).x()) / 2;
    EXPECT_FALSE(readoutAtTime(stop).contains(QLatin1Char('\n'))) << "no value inside the stop";
    EXPECT_TRUE(readoutAtTime(drawn(0).at(10).x()).contains(QLatin1Char('\n')));
}

// Review: a chart moved to another view whose data share two points with the first view's
// (the same times and values) but not the points before them.
TEST_F(ChartTest, ReviewAnotherViewsPointsTakeNoGapFromTheFirstViews) {
    chart_->setFields({"level"});
    view_->setChart(chartComponent_);
    for (int i = 0; i <= 10; ++i) frameAt(200 * i, i, 0);  // up to (2000, 10)
    frameAt(7000, 11, 0);                                  // a stop of 5 s: a gap
    ASSERT_EQ(drawn(0).size(), 12);
    const double between = drawn(0).at(10).x() + 2500;  // between (2000, 10) and (7000, 11)
    EXPECT_FALSE(readoutAtTime(between).contains(QLatin1Char('\n'))) << "first view: a gap";
    IComponent* firstChartComponent = chartComponent_;
    kc::IChart* firstChart = chart_;
    // The second view: a point every 5 s from (2000, 10) on, charted alone.
    makeChart();
    dc::ISimpleChartView* second = view_;
    chart_->setFields({"level"});
    view_->setChart(chartComponent_);
    for (int i = 0; i < 8; ++i) frameAt(2000 + 5000LL * i, 10 + i, 0);
    const QStringList alone = readouts();
    ASSERT_EQ(drawn(0).at(0).x() + 2500, between);
    EXPECT_TRUE(readoutAtTime(between).contains(QLatin1Char('\n'))) << "second view alone: none";
    // The first chart now reads the second view.
    chartComponent_ = firstChartComponent;
    chart_ = firstChart;
    IComponent* secondView = second;
    ASSERT_EQ(chart_->setChartView(secondView), RESULT_OK);
    ASSERT_EQ(drawn(0).size(), 8);
    EXPECT_TRUE(readoutAtTime(between).contains(QLatin1Char('\n')))
        << readoutAtTime(between).toStdString();
    EXPECT_TRUE(readouts() == alone);
}

TEST_F(ChartTest, ALiveSlicesRepeatedValueStretchesItsDrawnPointToTheNewestTime) {
    dc::ISyncChartView* sync = liveSlice();
    const double values[] = {5, 5, 5, 7};
    for (int i = 0; i < 4; ++i) {
        liveLevelAt(sync, i * 100, values[i]);
    }
    ASSERT_NE(series(0), nullptr);
    // The slice keeps (0,5), (200,5), (300,7): its second point moved from 100 to 200.
    ASSERT_EQ(drawn(0).size(), 3);
    const double origin = drawn(0).at(0).x();
    EXPECT_EQ(drawn(0).at(0).y(), 5);
    EXPECT_EQ(drawn(0).at(1), QPointF(origin + 200, 5));
    EXPECT_EQ(drawn(0).at(2), QPointF(origin + 300, 7));
}

TEST_F(ChartTest, AValueHeldForSecondsIsDrawnAsAFlatLine) {
    dc::ISyncChartView* sync = liveSlice();
    // 2 s of a rising level, then 10 s held at 10, then a drop: 200 ms frames.
    for (int i = 0; i <= 60; ++i) {
        liveLevelAt(sync, i * 200, i <= 10 ? i : (i < 60 ? 10 : 0));
    }
    ASSERT_NE(series(0), nullptr);
    const QImage image = grabbed();
    const QRectF area = widget()->chart()->plotArea();
    const QColor colour = series(0)->property("color").value<QColor>();
    // The middle of the held part.
    const double time = drawn(0).at(0).x() + 6000;
    const int column = static_cast<int>(
        area.left() + (time - widget()->shownFrom()) /
                          (widget()->shownTo() - widget()->shownFrom()) * area.width());
    int count = 0;
    for (int y = static_cast<int>(area.top()); y < static_cast<int>(area.bottom()); ++y) {
        if (image.pixelColor(column, y) == colour) ++count;
    }
    EXPECT_GT(count, 0) << "no line at column " << column << " where the level held at 10";
}

// The trend's view: the level stops half way through a minute of 200 ms frames while the
// inflow goes on. Past the level's last point the cross-hair reads the inflow alone and no
// level line is painted; up to it, both are.
TEST_F(ChartTest, ATraceThatStoppedHasNoValueAndNoLinePastItsLastPoint) {
    chart_->setFields({"level", "flow"});
    dc::ISyncChartView* sync = liveSlice();
    for (int i = 0; i <= 300; ++i) {
        writer_->reset();
        writer_->setTimeStamp(charttest::stampAt(i * 200));
        if (i <= 150) writer_->setDouble("level", 2 + i % 7, 1, 0);
        writer_->setDouble("flow", 40 + i % 5, 1, 0);
        sync->addFrame(writer_);
    }
    ASSERT_NE(series(1), nullptr);
    const double first = drawn(1).front().x();
    const double stop = first + 150 * 200;
    ASSERT_EQ(drawn(0).last().x(), stop);
    ASSERT_EQ(drawn(1).last().x(), first + 300 * 200);
    const QString level = QString::fromStdWString(L"\n清水池液位: ");
    const QString flow = QString::fromStdWString(L"\n进水流量: ");
    const struct {
        const char* name;
        double time;
        bool level;
    } cases[] = {
        {"before the stop", stop - 10000, true},
        {"just before the level's last point", stop - 500, true},
        {"a second after it", stop + 1000, false},
        {"after it", stop + 10000, false},
        {"at the newest time", first + 300 * 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = readoutAtTime(c.time);
        EXPECT_EQ(text.contains(level), c.level) << text.toStdString();
        EXPECT_TRUE(text.contains(flow)) << text.toStdString();
    }
    const QImage image = grabbed();
    const QRectF area = widget()->chart()->plotArea();
    const auto column = [&](double time) {
        return static_cast<int>(area.left() + (time - widget()->shownFrom()) /
                                                  (widget()->shownTo() - widget()->shownFrom()) *
                                                  area.width());
    };
    const auto painted = [&](int trace, int from, int to) {
        const QColor colour = series(trace)->property("color").value<QColor>();
        int count = 0;
        for (int x = from; x < to; ++x) {
            for (int y = static_cast<int>(area.top()); y < static_cast<int>(area.bottom()); ++y) {
                if (image.pixelColor(x, y) == colour) ++count;
            }
        }
        return count;
    };
    const int last = column(stop);
    const int right = static_cast<int>(area.right()) - 1;
    EXPECT_GT(painted(0, column(first) + 2, last - 2), 0) << "the level up to its stop";
    EXPECT_EQ(painted(0, last + 3, right), 0) << "the level past its last point";
    EXPECT_GT(painted(1, last + 3, right), 0) << "the inflow going on";
}

TEST_F(ChartTest, CrossHairReadsTheTimeAndValuesUnderThePointer) {
    view_->setChart(chartComponent_);
    frameAt(0, 1, 40);
    frameAt(10000, 3, 60);
    QApplication::processEvents();
    const QRectF plot = widget()->chart()->plotArea();
    const QPoint inside = widget()->mapFromScene(widget()->chart()->mapToScene(plot.center()));
    const QString text = widget()->readoutAt(inside);
    EXPECT_TRUE(text.contains(QStringLiteral("10:00:0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdWString(L"清水池液位: 1.00 m")))
        << text.toStdString();
    EXPECT_TRUE(widget()->readoutAt(QPoint(1, 1)).isEmpty());
}

TEST_F(ChartTest, WheelZoomsTheTimeAxisAndADoubleClickFollowsTheDataAgain) {
    view_->setChart(chartComponent_);
    for (int i = 0; i <= 10; ++i) frameAt(i * 1000, i, i);
    QApplication::processEvents();
    const double span = widget()->shownTo() - widget()->shownFrom();
    const QPoint centre = widget()->mapFromScene(
        widget()->chart()->mapToScene(widget()->chart()->plotArea().center()));
    QWheelEvent wheel(centre, widget()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget()->viewport(), &wheel);
    EXPECT_FALSE(widget()->isFollowing());
    EXPECT_LT(widget()->shownTo() - widget()->shownFrom(), span);
    // Zoomed, new frames do not move the range.
    const double to = widget()->shownTo();
    frameAt(11000, 11, 11);
    EXPECT_EQ(widget()->shownTo(), to);
    QMouseEvent click(QEvent::MouseButtonDblClick, centre, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget()->viewport(), &click);
    EXPECT_TRUE(widget()->isFollowing());
    EXPECT_EQ(widget()->shownTo() - widget()->shownFrom(), 11000);
}

TEST_F(ChartTest, DraggingWithTheRightButtonPansTheTimeAxis) {
    view_->setChart(chartComponent_);
    for (int i = 0; i <= 10; ++i) frameAt(i * 1000, i, i);
    QApplication::processEvents();
    const QRectF plot = widget()->chart()->plotArea();
    const QPoint centre = widget()->mapFromScene(widget()->chart()->mapToScene(plot.center()));
    const double from = widget()->shownFrom();
    const double span = widget()->shownTo() - from;
    QMouseEvent press(QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget()->viewport(), &press);
    const QPoint left = centre - QPoint(static_cast<int>(plot.width() / 4), 0);
    QMouseEvent move(QEvent::MouseMove, left, Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(widget()->viewport(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, left, Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget()->viewport(), &release);
    EXPECT_FALSE(widget()->isFollowing());
    // A quarter of the plot's width to the left shows a quarter of the span later.
    EXPECT_NEAR(widget()->shownFrom() - from, span / 4, span / 50);
    EXPECT_NEAR(widget()->shownTo() - widget()->shownFrom(), span, 1);
}

// Hidden before it was ever shown (a module's chart waits for its screen): frames wait, and
// the chart draws them once shown.
TEST_F(ChartTest, AChartHiddenBeforeItWasShownDrawsItsFramesOnceShown) {
    ASSERT_EQ(chart_->hide(), RESULT_OK);
    view_->setChart(chartComponent_);
    for (int i = 0; i < 4; ++i) frameAt(i * 1000, 1 + i, 40 + i);
    EXPECT_TRUE(drawn(0).isEmpty()) << "nothing drawn while hidden";
    widget()->show();
    QApplication::processEvents();
    ASSERT_EQ(drawn(0).size(), 4);
    EXPECT_EQ(drawn(0).back().y(), 4);
    EXPECT_EQ(widget()->shownTo() - widget()->shownFrom(), 3000);
    widget()->hide();
}

TEST_F(ChartTest, ClearedViewLeavesTheChartEmpty) {
    view_->setChart(chartComponent_);
    frameAt(0, 1, 40);
    frameAt(1000, 2, 41);
    view_->clear();
    chart_->onDatachanged();
    EXPECT_EQ(widget()->traceCount(), 0);
}

}  // namespace

namespace {

TEST_F(ChartTest, FramesAnnouncedOnAnotherThreadAreDrawnOnTheGuiThread) {
    kivtest::RunLaterHost host;
    view_->setChart(chartComponent_);
    std::thread kernel([&] { frameAt(0, 1, 40); });
    kernel.join();
    // Nothing touched the widget from the other thread.
    EXPECT_EQ(widget()->traceCount(), 0);
    kiv_runlater_run();
    ASSERT_EQ(widget()->traceCount(), 3);
    ASSERT_NE(series(0), nullptr);
    EXPECT_EQ(drawn(0).size(), 1);
}

}  // namespace

namespace {

// A widget component as far as the chart asks of a host: its Qt widget as its owner.
class HostDouble : public kiv::BasicComponent {
public:
    explicit HostDouble(QWidget* widget) : widget_(widget) {}
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(widget_); }

private:
    QWidget* widget_;
};

TEST_F(ChartTest, IsShownOverARectangleOfItsHostsWidgetWhichThenOwnsIt) {
    auto* screen = new QWidget();
    screen->resize(900, 700);
    HostDouble hostComponent(screen);
    HostDouble noWidget(nullptr);
    IComponent* hosting = &hostComponent;
    IComponent* none = nullptr;
    IComponent* empty = &noWidget;
    struct Case {
        const char* name;
        IComponent* host;
        int width;
        int height;
    };
    const Case refused[] = {
        {"no host", none, 600, 400},
        {"a host without a widget", empty, 600, 400},
        {"no width", hosting, 0, 400},
        {"no height", hosting, 600, -1},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(chart_->showIn(c.host, 20, 30, c.width, c.height), kiv::RESULT_NONE) << c.name;
    }
    int left = 20, top = 30, width = 600;
    EXPECT_EQ(callWith(chartComponent_, "showIn", {&hosting, &left, &top, &width}),
              kiv::RESULT_NONE)
        << "too few arguments";
    EXPECT_EQ(chart_->widget()->parentWidget(), nullptr) << "a refused host takes nothing";

    ASSERT_EQ(chart_->showIn(hosting, 20, 30, 600, 400), RESULT_OK);
    screen->show();
    QApplication::processEvents();
    ASSERT_EQ(chart_->widget()->parentWidget(), screen);
    EXPECT_EQ(chart_->widget()->geometry(), QRect(20, 30, 600, 400));
    EXPECT_TRUE(chart_->widget()->isVisible());
    EXPECT_EQ(callWith(chartComponent_, "hide", {}), RESULT_OK);
    EXPECT_FALSE(chart_->widget()->isVisible());
    ASSERT_EQ(chart_->showIn(hosting, 10, 10, 300, 200), RESULT_OK) << "shown again, moved";
    EXPECT_EQ(chart_->widget()->geometry(), QRect(10, 10, 300, 200));
    EXPECT_TRUE(chart_->widget()->isVisible());
    EXPECT_EQ(screen->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    // Hidden on its host, frames wait; shown again, the chart draws every one of them.
    view_->setChart(chartComponent_);
    frameAt(0, 1.5, 40);
    ASSERT_EQ(chart_->hide(), RESULT_OK);
    for (int i = 1; i <= 5; ++i) frameAt(i * 1000, 1.5 + i, 40 + i);
    EXPECT_EQ(widget()->drawnPoints(0).size(), 1) << "no drawing while hidden";
    ASSERT_EQ(chart_->showIn(hosting, 10, 10, 300, 200), RESULT_OK);
    QApplication::processEvents();
    ASSERT_EQ(widget()->drawnPoints(0).size(), 6);
    EXPECT_EQ(widget()->drawnPoints(0).back().y(), 6.5);
    EXPECT_EQ(widget()->legendText(0), QString::fromStdWString(L"清水池液位: 6.50 m"));
    view_->clearChart();

    delete screen;  // the chart's widget goes with its host; the chart outlives it
    view_->setChart(chartComponent_);
    frameAt(0, 1.5, 40);
    QWidget* fresh = chart_->widget();
    ASSERT_NE(fresh, nullptr) << "a new widget of its own";
    EXPECT_EQ(fresh->parentWidget(), nullptr);
}

}  // namespace

namespace {

// Shown on its host before the first frame, as a screen shows it: the time axis labels its ticks
// below the plot (dark text pixels there), as the value axes do beside it.
TEST_F(ChartTest, AWidgetShownAndResizedBeforeItsFirstDrawingDrawsAndReadsNothingUntilDrawn) {
    kc::ChartWidget widget;
    widget.setTraces(
        {{QStringLiteral("a"), QString()}, {QStringLiteral("b"), QStringLiteral("m")}});
    widget.resize(640, 400);
    widget.show();
    QApplication::processEvents();
    widget.resize(500, 300);
    QApplication::processEvents();
    EXPECT_TRUE(widget.drawnPoints(0).isEmpty());
    EXPECT_TRUE(widget.drawnPoints(1).isEmpty());
    const QRectF plot = widget.chart()->plotArea();
    const QPoint inside = widget.mapFromScene(widget.chart()->mapToScene(plot.center()));
    const QString readout = widget.readoutAt(inside);
    EXPECT_FALSE(readout.isEmpty()) << "the time under the pointer";
    EXPECT_FALSE(readout.contains(QLatin1Char('\n'))) << "no trace has a value yet";
    kc::PointWindow window(10);
    window.append(1000, 1);
    window.append(2000, 2);
    widget.draw({&window});
    EXPECT_EQ(widget.drawnPoints(0).size(), 2);
    EXPECT_TRUE(widget.drawnPoints(1).isEmpty()) << "a trace without window";
}

TEST_F(ChartTest, TimeAxisLabelsItsTicksWhenShownBeforeTheFirstFrame) {
    auto* screen = new QWidget();
    screen->resize(1280, 800);
    screen->show();
    HostDouble host(screen);
    view_->setChart(chartComponent_);
    chart_->setFields({"level", "flow"});
    ASSERT_EQ(chart_->showIn(&host, 16, 120, 1248, 664), RESULT_OK);
    QApplication::processEvents();
    for (int i = 0; i <= 60; ++i) {
        frameAt(i * 1000, 1 + (i % 50) * 0.05, 40 + i % 30);
        QApplication::processEvents();
    }
    const QImage image = grabbed();
    const QRect plot = widget()->chart()->plotArea().toRect();
    ASSERT_GT(plot.width(), 100);
    // Dark pixels in a strip under the plot and left of it (the first unit's tick labels).
    auto darkIn = [&image](const QRect& strip) {
        int dark = 0;
        const QRect inside = strip.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) ++dark;
            }
        }
        return dark;
    };
    const int under = darkIn(QRect(plot.left(), plot.bottom() + 3, plot.width(), 24));
    const int beside = darkIn(QRect(plot.left() - 48, plot.top(), 44, plot.height()));
    EXPECT_GT(beside, 50) << "the value axis' labels";
    EXPECT_GT(under, 100) << "the time axis' labels";
    delete screen;
}

}  // namespace
