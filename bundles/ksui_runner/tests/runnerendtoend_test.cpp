// The screen runner on the example project, offscreen, in this process: the screen shows kernel
// values moving, the alarm of the double is raised, and closing the dialog ends the run.
//
// Needs the GUI bundle's "kiv.gui.UiView" (with "execDialog") and "kiv.gui.TrayIcon", and the
// live-screen bundle kiv.dkmview1 ("kiv.dkmview1.PXLScene", "kiv.dkmview1.PxlDataSource" with
// "setDataDefine", "setModelServer", "updateFromFrame", and the scene's "setPxlUrl" and
// "setAntialias"). Until they are in the run tree the test stays disabled.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/resources/resourcepath.h"
#include "ksui_runner/screenrunner.h"
#include "runnertesting.h"
#include "signalcounter.h"

// The runtime's headers name members signals and slots: Qt's headers come after them.
#include <QApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointF>
#include <QRectF>
#include <QTimer>
#include <QVariantList>
#include <QWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "kx/model/blockref.h"
#include "kx/object/dbobject.h"
#include "kx/value/variable.h"
#include "kx/widget/qpxlview.h"

namespace {

namespace dc = kiv::dkmcommon;

// The double fields whose frame values the screen's entities are checked against.
const char* const kWatchedFields[] = {"temperature", "pressure"};

// Notes the values of the watched double fields in every frame the model server announces.
class FrameRecorder : public kiv::BasicComponent {
public:
    explicit FrameRecorder(kiv::IComponent* server)
        : meta_(new kiv::MetaObject(nullptr, "kiv.test.FrameRecorder", "kiv.test.IFrameRecorder",
                                    nullptr, false)),
          server_(server) {
        const kiv::EventId event(dc::kFrameDataChangedSignal, dc::kFrameDataChangedKey);
        meta_->incRef();
        meta_->registerKpcCallBack("onFrame", event.mask(), &FrameRecorder::onFrame);
        meta_->addSignalSlot("onFrame", event);
        runtimeData().create(meta_, this, nullptr, false);
        connected_ = kiv::connectSignal(server, event, this, "onFrame", false);
    }
    ~FrameRecorder() override {
        // The module may have released the server already.
        if (server_.get() != nullptr) {
            kiv::disconnectSignal(
                server_.get(), kiv::EventId(dc::kFrameDataChangedSignal, dc::kFrameDataChangedKey),
                this, nullptr);
        }
        runtimeData().release();
        meta_->decRef();
    }

    bool isConnected() const { return connected_; }
    std::vector<double> values(const std::string& field) const {
        std::lock_guard<std::mutex> hold(mutex_);
        auto found = values_.find(field);
        return found == values_.end() ? std::vector<double>() : found->second;
    }
    // The time stamps of the frames announced, in order.
    std::vector<long long> stamps() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return stamps_;
    }

private:
    static kiv::RESULT onFrame(kiv::IComponent* component, void** args) {
        auto* self = static_cast<FrameRecorder*>(component);
        if (kiv::ProcArgs::countOf(args) < 1 || args[1] == nullptr) return kiv::RESULT_NONE;
        auto* frame = dc::IFrame::cast(*static_cast<kiv::IComponent**>(args[1]));
        if (frame == nullptr) return kiv::RESULT_NONE;
        std::lock_guard<std::mutex> hold(self->mutex_);
        long long stamp = 0;
        if (frame->timeStamp(stamp) == kiv::RESULT_OK) self->stamps_.push_back(stamp);
        for (const char* field : kWatchedFields) {
            double value = 0;
            int status = 0;
            int tag = 0;
            if (frame->getDouble(field, value, status, tag) == kiv::RESULT_OK)
                self->values_[field].push_back(value);
        }
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    kiv::ComponentWeakHandle server_;
    bool connected_ = false;
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<double>> values_;
    std::vector<long long> stamps_;
};

// The text the drawing's entity shows, read from the scene's drawing view.
std::string shownText(const char* id) {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return std::string();
    auto* view = dialog->findChild<QPxlView*>();
    if (view == nullptr) return std::string();
    kx::DbObject* entity = view->kxmodel().block().find(id);
    if (entity == nullptr) return std::string();
    kx::Variable value;
    std::string text;
    if (entity->get("text", value) != kx::RES_SUCCESS || !value.get(text)) return std::string();
    return text;
}

// A real property of a drawing entity; NaN when the entity or the property is missing.
double shownReal(const char* id, const char* property) {
    QWidget* dialog = QApplication::activeModalWidget();
    auto* view = dialog != nullptr ? dialog->findChild<QPxlView*>() : nullptr;
    kx::DbObject* entity = view != nullptr ? view->kxmodel().block().find(id) : nullptr;
    kx::Variable value;
    double number = std::nan("");
    if (entity != nullptr && entity->get(property, value) == kx::RES_SUCCESS) value.get(number);
    return number;
}

kiv::IComponent* partOf(kiv::IComponent* module, const std::string& name) {
    std::string path = name;
    kiv::IComponent* part = nullptr;
    kiv::ProcArgs args;
    args.push(&path);
    args.push(&part);
    if (module == nullptr || module->kpc("getComponentByPath", args.data()) != kiv::RESULT_OK)
        return nullptr;
    return part;
}

using runnertest::ExampleCommandLine;
// Ends the run when the test leaves; joins the kernel's threads with the model.
using FinishRun = runnertest::FinishesTheRun;

// The runner stores the example's frames in the data folder, which CTest keeps from one run to
// the next: each test starts on an empty history.
// Empties the example's stored history in this run's data folder. CTest gives each shard a
// folder of its own; run by hand, the program takes a temporary one, so that no history of an
// earlier run is loaded (a stop between two runs reads as a gap in the trend).
void forgetStoredHistory() {
    const char* data = std::getenv("KIV_DATA_DIR");
    if (data == nullptr || *data == '\0') {
        static const std::string own = (std::filesystem::temp_directory_path() /
                                        ("ksui_runner_tests." + std::to_string(::getpid())))
                                           .string();
        ::setenv("KIV_DATA_DIR", own.c_str(), 1);
        data = own.c_str();
    }
    std::filesystem::remove_all(std::string(data) + "/tsdb");
}

TEST(RunnerEndToEnd, ExampleScreenShowsKernelValuesRaisesTheAlarmAndEndsOnClose) {
    forgetStoredHistory();
    ExampleCommandLine commandLine;
    kiv::runner::ScreenRunner runner;
    FinishRun finish{runner};
    ASSERT_TRUE(runner.start(commandLine.count(), commandLine.argv()));
    ASSERT_NE(QCoreApplication::instance(), nullptr);

    std::unique_ptr<FrameRecorder> frames;
    std::unique_ptr<kivtest::SignalCounter> alarms;
    std::set<std::string> shown;
    // Entities that follow a field through the drawing's variables: id, property, field.
    struct Follower {
        const char* id;
        const char* property;
        const char* field;
    };
    const Follower followers[] = {{"temperature_gauge", "value", "temperature"},
                                  {"pressure_gauge", "value", "pressure"}};
    std::map<std::string, std::set<double>> followed;
    std::map<std::string, double> firstFollowed;
    // The status LEDs' last texts: each shows its variable's state from the first value on, a
    // stopped pump's too (its value equals the drawing's own before any frame).
    const char* const leds[] = {"pump1_led", "pump2_led", "valve_led"};
    std::map<std::string, std::string> ledTexts;
    // The first value of the text and of each follower may come from a frame sent before the
    // recorder was connected.
    std::string firstShown;
    QElapsedTimer clock;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!frames) {
            kiv::IComponent* server = partOf(runner.module(), "server");
            if (server == nullptr) return;
            frames = std::make_unique<FrameRecorder>(server);
            alarms = std::make_unique<kivtest::SignalCounter>(
                server, kiv::EventId(kiv::dkmkernel::kWarningMessageSignal,
                                     kiv::dkmkernel::kWarningMessageKey));
            clock.start();
        }
        const std::string text = shownText("temperature_value");
        if (!text.empty() && text != "--") {
            if (shown.empty()) firstShown = text;
            shown.insert(text);
        }
        for (const Follower& f : followers) {
            const double value = shownReal(f.id, f.property);
            if (std::isnan(value) || value == 0) continue;
            if (followed[f.id].empty()) firstFollowed[f.id] = value;
            followed[f.id].insert(value);
        }
        for (const char* led : leds) {
            const std::string text = shownText(led);
            if (!text.empty()) ledTexts[led] = text;
        }
        // Fill heights follow the tank levels through the drawing's scripts.
        for (const char* fill : {"raw_fill", "clear_fill", "flow_bar"}) {
            const double height = shownReal(fill, fill[0] == 'f' ? "width" : "height");
            if (!std::isnan(height)) followed[fill].insert(height);
        }
        const bool allMoved = std::all_of(followed.begin(), followed.end(), [](const auto& entry) {
            return entry.second.size() >= 3;
        });
        // The wait ends as soon as everything was seen; the bound only covers a loaded machine.
        if (clock.elapsed() > 20000 ||
            (shown.size() >= 3 && alarms->count() >= 3 && followed.size() == 5 && allMoved)) {
            poll.stop();
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        }
    });
    poll.start();
    runner.showScreen();  // returns once the dialog is closed
    poll.stop();

    ASSERT_TRUE(frames && frames->isConnected());
    EXPECT_GE(shown.size(), 2u) << "the text entity showed no moving values";
    const std::vector<double> carried = frames->values("temperature");
    for (const std::string& text : shown) {
        const double value = std::strtod(text.c_str(), nullptr);
        EXPECT_GE(value, 0.0) << text;
        EXPECT_LE(value, 100.0) << text;
        if (text == firstShown) continue;
        const bool fromAFrame = std::any_of(carried.begin(), carried.end(), [&](double v) {
            char formatted[32];
            std::snprintf(formatted, sizeof formatted, "%.1f", v);
            return text == formatted;
        });
        EXPECT_TRUE(fromAFrame) << text << " was carried by no frame";
    }
    // The high limits of temperature and raw-water level, the low limit of the clear-water level
    // and the pump fault are crossed within the first seconds.
    EXPECT_GE(alarms->count(), 3) << "the limit alarms never reached the warning signal";
    for (const Follower& f : followers) {
        const std::vector<double> values = frames->values(f.field);
        EXPECT_GE(followed[f.id].size(), 2u) << f.id << " did not follow " << f.field;
        for (double shownValue : followed[f.id]) {
            if (shownValue == firstFollowed[f.id]) continue;
            EXPECT_TRUE(std::find(values.begin(), values.end(), shownValue) != values.end())
                << f.id << " showed " << shownValue << ", which no frame carried";
        }
    }
    for (const char* fill : {"raw_fill", "clear_fill", "flow_bar"})
        EXPECT_GE(followed[fill].size(), 3u) << fill << " did not move";
    const std::set<std::string> states = {"运行", "停止", "开启", "关闭"};
    for (const char* led : leds)
        EXPECT_EQ(states.count(ledTexts[led]), 1u) << led << " showed \"" << ledTexts[led] << '"';
    alarms.reset();
    frames.reset();
}

// The drawing view of the runner's dialog; null while none is shown.
QPxlView* shownView() {
    QWidget* dialog = QApplication::activeModalWidget();
    return dialog != nullptr ? dialog->findChild<QPxlView*>() : nullptr;
}

// The frame of a rectangular entity of the shown drawing; false when it or its sizes are missing.
bool shownFrame(const char* id, QRectF& frame) {
    QPxlView* view = shownView();
    kx::DbObject* entity = view != nullptr ? view->kxmodel().block().find(id) : nullptr;
    if (entity == nullptr) return false;
    kx::Variable value;
    QPointF base;
    double width = 0;
    double height = 0;
    if (entity->get("base", value) != kx::RES_SUCCESS || !value.get(base)) return false;
    if (entity->get("width", value) != kx::RES_SUCCESS || !value.get(width)) return false;
    if (entity->get("height", value) != kx::RES_SUCCESS || !value.get(height)) return false;
    frame = QRectF(base, QSizeF(width, height));
    return true;
}

// Clicks the middle of a rectangular entity of the shown drawing as a user would.
bool clickEntity(const char* id) {
    QRectF frame;
    if (!shownFrame(id, frame)) return false;
    QPxlView* view = shownView();
    const QPointF at = view->kxview().worldToScreen(frame.center());
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
    return true;
}

TEST(RunnerEndToEnd, TheExamplesButtonsSwitchBetweenItsThreeScreens) {
    forgetStoredHistory();
    ExampleCommandLine commandLine;
    kiv::runner::ScreenRunner runner;
    FinishRun finish{runner};
    ASSERT_TRUE(runner.start(commandLine.count(), commandLine.argv()));

    // Each step: the button clicked on the screen shown, an entity only its target has and the
    // window's title there, the screen's name.
    struct Step {
        const char* button;
        const char* shows;
        const char* title;
    };
    const Step steps[] = {{"nav_trend", "trend_chart", "趋势"},
                          {"nav_alarm", "level_clear_limit", "报警"},
                          {"nav_overview", "raw_tank", "总览"},
                          {"nav_alarm", "pump2_fault_limit", "报警"},
                          {"nav_trend", "trend_chart", "趋势"}};
    std::vector<std::string> reached;
    std::vector<std::string> titles;
    std::string firstTitle;
    std::size_t next = 0;
    bool clicked = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QPxlView* view = shownView();
        QWidget* shown = view != nullptr ? view->window() : nullptr;
        if (shown != nullptr && firstTitle.empty()) firstTitle = shown->windowTitle().toStdString();
        if (view != nullptr && next < std::size(steps)) {
            const Step& step = steps[next];
            if (clicked && view->kxmodel().block().find(step.shows) != nullptr) {
                reached.push_back(step.shows);
                titles.push_back(shown->windowTitle().toStdString());
                clicked = false;
                ++next;
            } else if (!clicked) {
                clicked = clickEntity(step.button);
            }
        }
        if (next == std::size(steps) || clock.elapsed() > 10000) {
            poll.stop();
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        }
    });
    poll.start();
    runner.showScreen();
    poll.stop();

    std::vector<std::string> expected;
    std::vector<std::string> expectedTitles;
    for (const Step& step : steps) {
        expected.push_back(step.shows);
        expectedTitles.push_back(step.title);
    }
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(firstTitle, "总览");
    EXPECT_EQ(titles, expectedTitles);
}

// The component designer's preview: the runner with type "pxlt" on a drawing's full path.
TEST(RunnerEndToEnd, APreviewIsTitledWithTheFilesName) {
    const std::string run = KIV_RUN_DIR;
    const std::string file = std::string(KIV_SOURCE_DIR) + "/examples/demo/画面/报警.pxl";
    kiv::appendResourcePath(kiv::toWString(run + "/bundles"), L"bundles");
    std::vector<std::string> arguments = {"ksui_runner",
                                          "-kivlib",
                                          run + "/share/kivlib",
                                          "-pxllib",
                                          run + "/share/pxllib",
                                          "-pxlsys",
                                          run + "/share/pxlsys",
                                          "-t",
                                          "pxlt",
                                          "-a",
                                          "1",
                                          "-f",
                                          file};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    kiv::runner::ScreenRunner runner;
    FinishRun finish{runner};
    ASSERT_TRUE(runner.start(static_cast<int>(arguments.size()), argv.data()));

    std::string title;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr && shownView() != nullptr)
            title = dialog->windowTitle().toStdString();
        if (!title.empty() || clock.elapsed() > 8000) {
            poll.stop();
            if (dialog != nullptr) dialog->close();
        }
    });
    poll.start();
    runner.showScreen();
    poll.stop();
    EXPECT_EQ(title, "报警");
}

// The chart the module lays over the shown drawing; null while none is shown.
QtCharts::QChartView* shownChart() {
    QPxlView* view = shownView();
    auto* chart = view != nullptr ? view->findChild<QtCharts::QChartView*>() : nullptr;
    return chart != nullptr && chart->isVisible() ? chart : nullptr;
}

// The times of the points each series of a chart draws, in milliseconds (the chart paints its
// lines itself; its series only name the traces, the legend text is `legendText`).
std::vector<std::vector<double>> seriesTimes(QtCharts::QChartView* chart) {
    std::vector<std::vector<double>> out;
    for (int i = 0; i < chart->chart()->series().size(); ++i) {
        QVariantList drawn;
        QMetaObject::invokeMethod(chart, "drawnTimes", Qt::DirectConnection,
                                  Q_RETURN_ARG(QVariantList, drawn), Q_ARG(int, i));
        std::vector<double> times;
        for (const QVariant& time : drawn) times.push_back(time.toDouble());
        out.push_back(times);
    }
    return out;
}

std::string legendText(QtCharts::QChartView* chart, int trace) {
    QString text;
    QMetaObject::invokeMethod(chart, "legendText", Qt::DirectConnection,
                              Q_RETURN_ARG(QString, text), Q_ARG(int, trace));
    return text.toStdString();
}

TEST(RunnerEndToEnd, TheTrendScreenShowsTheChartOverItsChartEntityWithNoGapWhileHidden) {
    forgetStoredHistory();
    ExampleCommandLine commandLine;
    kiv::runner::ScreenRunner runner;
    FinishRun finish{runner};
    ASSERT_TRUE(runner.start(commandLine.count(), commandLine.argv()));

    // Trend, overview for two seconds, trend again.
    enum Phase { kOpenTrend, kOnTrend, kAway, kBack, kDone };
    Phase phase = kOpenTrend;
    QRect placed;
    QRectF entity;
    int seriesShown = 0;
    int valueAxes = 0;
    std::vector<std::string> legends;
    std::vector<std::vector<double>> before;
    std::vector<std::vector<double>> after;
    // The frames the server announced, and how many of them came before the first look.
    std::unique_ptr<FrameRecorder> frames;
    std::size_t framesBefore = 0;
    bool hiddenAway = false;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer away;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!frames) {
            kiv::IComponent* server = partOf(runner.module(), "server");
            if (server != nullptr) frames = std::make_unique<FrameRecorder>(server);
        }
        QPxlView* view = shownView();
        if (view == nullptr || !frames) return;
        QtCharts::QChartView* chart = shownChart();
        const bool onTrend = view->kxmodel().block().find("trend_chart") != nullptr;
        if (phase == kOpenTrend) {
            if (!onTrend) {
                clickEntity("nav_trend");
            } else if (chart != nullptr && !seriesTimes(chart).empty() &&
                       seriesTimes(chart)[0].size() >= 5) {
                placed = QRect(chart->mapTo(view, QPoint(0, 0)), chart->size());
                shownFrame("trend_chart", entity);
                seriesShown = chart->chart()->series().size();
                valueAxes = chart->chart()->axes(Qt::Vertical).size();
                for (int i = 0; i < seriesShown; ++i) legends.push_back(legendText(chart, i));
                before = seriesTimes(chart);
                framesBefore = frames->stamps().size();
                phase = kOnTrend;
            }
        } else if (phase == kOnTrend) {
            if (clickEntity("nav_overview")) {
                phase = kAway;
                away.start();
            }
        } else if (phase == kAway) {
            if (!onTrend) hiddenAway = chart == nullptr;
            if (!onTrend && away.elapsed() > 2000) clickEntity("nav_trend");
            if (onTrend && chart != nullptr) phase = kBack;
        } else if (phase == kBack && chart != nullptr) {
            // Done once every series drew frames of the time away: the chart may show the
            // screen's first drawing before it has read what came meanwhile.
            after = seriesTimes(chart);
            bool caughtUp = after.size() == before.size();
            for (std::size_t s = 0; caughtUp && s < after.size(); ++s) {
                caughtUp = !after[s].empty() && !before[s].empty() &&
                           after[s].back() - before[s].back() >= 2000;
            }
            if (caughtUp) phase = kDone;
        }
        if (phase == kDone || clock.elapsed() > 30000) {
            poll.stop();
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        }
    });
    poll.start();
    runner.showScreen();
    poll.stop();

    ASSERT_EQ(phase, kDone) << "the trend's chart was not shown twice";
    EXPECT_EQ(QRectF(placed), entity) << "the chart covers the drawing's chart entity";
    EXPECT_EQ(seriesShown, 3) << "the two levels and the inflow";
    EXPECT_EQ(valueAxes, 2) << "metres and m³/h";
    // Each name, its value in the variable's format (the inflow's '格式' %.1f, the levels' two
    // decimals as their bound texts show them) and its unit once.
    ASSERT_EQ(legends.size(), 3u);
    const std::string patterns[] = {"原水池液位: [0-9]+\\.[0-9]{2} m",
                                    "清水池液位: [0-9]+\\.[0-9]{2} m",
                                    "进水流量: [0-9]+\\.[0-9] m³/h"};
    for (std::size_t i = 0; i < legends.size(); ++i) {
        EXPECT_TRUE(std::regex_match(legends[i], std::regex(patterns[i]))) << legends[i];
    }
    EXPECT_TRUE(hiddenAway) << "the chart is hidden on the other screens";
    ASSERT_EQ(after.size(), before.size());
    // The widest step between the frames announced from the first look on: on a loaded machine
    // the frames themselves may come late, which the chart cannot mend.
    const std::vector<long long> stamps = frames->stamps();
    double framesWidest = 0;
    for (std::size_t i = std::max<std::size_t>(framesBefore, 2) - 1; i < stamps.size(); ++i) {
        const double step =
            static_cast<double>(kiv::DateTime(stamps[i]).sub(kiv::DateTime(stamps[i - 1])));
        framesWidest = std::max(framesWidest, step);
    }
    for (std::size_t s = 0; s < after.size(); ++s) {
        ASSERT_FALSE(before[s].empty());
        EXPECT_GE(after[s].back() - before[s].back(), 2000) << "frames went on while away";
        // Every frame of the time away is there: no stretch without points.
        double widest = 0;
        std::size_t gapEnd = 0;
        for (std::size_t i = 1; i < after[s].size(); ++i) {
            if (after[s][i - 1] >= before[s].back() && after[s][i] - after[s][i - 1] > widest) {
                widest = after[s][i] - after[s][i - 1];
                gapEnd = i;
            }
        }
        EXPECT_LE(widest, std::max(1500.0, framesWidest))
            << "series " << s << " has a gap the frames did not have: points " << gapEnd - 1
            << " and " << gapEnd << " of " << after[s].size() << " drawn (" << before[s].size()
            << " before leaving, the last " << after[s].back() - before[s].back()
            << " ms after it), " << stamps.size() - framesBefore << " frames announced since";
    }
}

}  // namespace
