#pragma once
// Chart views: they turn frames into per-field series (field buffers) for a chart component
// plugged into their feature slot "Chart".

#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::dkmcommon {

class IDataDefine;
class IFrame;

constexpr const char* kChartViewId = "kiv.dkmcommon.IChartView";
constexpr const char* kSimpleChartViewId = "kiv.dkmcommon.ISimpleChartView";
constexpr const char* kSimpleChartViewClass = "kiv.dkmcommon.SimpleChartView";
constexpr const char* kSyncChartViewId = "kiv.dkmcommon.ISyncChartView";
constexpr const char* kSyncChartViewClass = "kiv.dkmcommon.SyncChartView";

class IChartView : public BasicComponent {
public:
    KIV_INTERFACE(IChartView, kChartViewId)

    virtual RESULT fieldCount(int& count) = 0;
    // Tracing: the chart is told "onFrame" after a frame, else "onDatachanged".
    virtual RESULT setTracing(bool tracing) = 0;
    virtual RESULT isTracing(bool& tracing) = 0;
    virtual RESULT setShowPreprocessData(bool show) = 0;
    virtual RESULT showPreprocessData(bool& show) = 0;
    virtual IDataDefine* define() = 0;
    virtual bool setChart(IComponent* chart) = 0;
    virtual bool clearChart() = 0;
    // The date-time values of the shown series' start and end.
    virtual RESULT timeRange(long long& start, long long& end) = 0;
    virtual RESULT sliceTimeRange(int& start, int& end) = 0;
    // The field buffer of the named field.
    virtual RESULT fieldBuffer(const std::string& name, IComponent*& buffer) = 0;
    virtual RESULT findBuffer(const std::string& name, IComponent*& buffer) = 0;
    virtual RESULT reserved1() = 0;
    virtual RESULT addFields(const std::vector<std::string>& names) = 0;
    virtual RESULT reserved2() = 0;
    virtual RESULT reserved3() = 0;
    virtual RESULT sliceInfo(int& count, int& displayed) = 0;
    virtual RESULT setDisplayedSlice(int index) = 0;
};

// A chart view over the frames handed to it.
class ISimpleChartView : public IChartView {
public:
    KIV_INTERFACE(ISimpleChartView, kSimpleChartViewId)

    virtual bool setDefine(IDataDefine* define) = 0;
    virtual bool clearDefine() = 0;
    virtual RESULT addFrame(IFrame* frame) = 0;
    // Releases every field buffer; the next frame asks the chart for its fields again.
    virtual RESULT clear() = 0;
};

}  // namespace kiv::dkmcommon
