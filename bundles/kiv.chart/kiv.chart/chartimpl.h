#pragma once
// ChartImpl ("kiv.chart.Chart"): the chart component a chart view drives. It copies the newest
// points of the view's field buffers into bounded windows and has its widget draw them; calls
// made off the GUI thread are carried over to it through the run-later queue.

#include <QPointer>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include "kiv.chart/ichart.h"
#include "kiv.chart/pointwindow.h"
#include "kiv/component/component.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"

namespace kiv::dkmcommon {
class IChartView;
}

namespace kiv::chart {

class ChartWidget;

class ChartImpl : public kit::PropertiesByName<IChart> {
public:
    ChartImpl();
    ~ChartImpl() override;

    // kiv::IComponent
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    // IChart
    RESULT setChartView(IComponent* view) override;
    RESULT getFields(std::vector<std::string>& names) override;
    RESULT onFrame() override;
    RESULT onDatachanged() override;
    RESULT onLoadend(bool ended) override;
    RESULT setFields(const std::vector<std::string>& names) override;
    RESULT fields(std::vector<std::string>& names) override;
    RESULT setWindowSize(int points) override;
    RESULT windowSize(int& points) override;
    RESULT setWindowSeconds(int seconds) override;
    RESULT windowSeconds(int& seconds) override;
    RESULT showIn(IComponent* host, int left, int top, int width, int height) override;
    RESULT hide() override;
    QWidget* widget() override;

private:
    struct Trace {
        std::string name;
        PointWindow window;
        // Points of the buffer copied so far.
        int read = 0;
        // While the window is read again from the buffers' first point, the first points of
        // the window as it was (PointWindow::leadFrom), which decide its first gaps; empty
        // otherwise.
        PointWindow::Lead lead;
    };

    dkmcommon::IChartView* view() const;
    // Carries the call to the GUI thread; true when it was carried.
    bool carried(int kind);
    // Every trace read again from the view's buffers.
    void reload();
    // The points the buffers gained since the last read.
    void appendNew();
    // The traces match the fields the view charts; false when they had to be rebuilt.
    bool tracesCurrent();
    void readTrace(Trace& trace, bool fromStart);
    void draw();

    Component view_;
    std::vector<std::string> wanted_;
    std::vector<Trace> traces_;
    // The view's start the windows were read against (a date-time value) and its epoch time.
    long long origin_ = 0;
    double originMs_ = 0;
    int windowSize_ = kDefaultWindowSize;
    int windowSeconds_ = 0;
    QPointer<ChartWidget> widget_;
    std::thread::id guiThread_;
};

}  // namespace kiv::chart
