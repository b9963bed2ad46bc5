#pragma once
// The chart component's interface: the procedures the chart views call (feature
// "kiv.dkmcommon.feature.Chart") and the chart's own settings.

#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

class QWidget;

namespace kiv::chart {

constexpr const char* kBundleName = "kiv.chart";
constexpr const char* kChartId = "kiv.chart.IChart";
constexpr const char* kChartClass = "kiv.chart.Chart";
// Points kept per field unless the setting "WindowSize" says otherwise.
constexpr int kDefaultWindowSize = 100000;

class IChart : public BasicComponent {
public:
    KIV_INTERFACE(IChart, kChartId)

    // The view to draw (a "kiv.dkmcommon.IChartView"), or null when the view lets go.
    virtual RESULT setChartView(IComponent* view) = 0;
    // The fields wanted: the ones set with setFields, else every field of the view's definition.
    virtual RESULT getFields(std::vector<std::string>& names) = 0;
    // New points at the end of the view's buffers.
    virtual RESULT onFrame() = 0;
    // The view's buffers changed anywhere: read again.
    virtual RESULT onDatachanged() = 0;
    virtual RESULT onLoadend(bool ended) = 0;

    // The fields to chart from now on; the view is asked to add those it lacks.
    virtual RESULT setFields(const std::vector<std::string>& names) = 0;
    virtual RESULT fields(std::vector<std::string>& names) = 0;
    // Points kept per field, the newest; at least 2.
    virtual RESULT setWindowSize(int points) = 0;
    virtual RESULT windowSize(int& points) = 0;
    // Seconds of time shown up to the newest point while the chart follows the data; 0 (the
    // default): from the oldest point kept on. At least 0.
    virtual RESULT setWindowSeconds(int seconds) = 0;
    virtual RESULT windowSeconds(int& seconds) = 0;

    // Shows the chart over a rectangle of the Qt widget of a widget component (its owner), which
    // then owns it: a screen's scene view hosts the chart over its drawing. On the GUI thread.
    virtual RESULT showIn(IComponent* host, int left, int top, int width, int height) = 0;
    // Hides the chart's widget (a screen without the chart is shown); it draws nothing until
    // shown again.
    virtual RESULT hide() = 0;

    // The chart's Qt widget (in process only); null once Qt deleted it.
    virtual QWidget* widget() = 0;
};

}  // namespace kiv::chart
