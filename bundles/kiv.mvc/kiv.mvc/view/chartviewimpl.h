#pragma once
// ChartViewImpl ("kiv.mvc.ChartView"): charts the objects of its business-object list through
// the chart component ("kiv.chart.Chart") over a simple chart view of the data kernel's frame
// model. Its view definition names the date-time attribute that places each object in time
// ("timefield") and the attributes drawn (the children of "fields", named by attribute, each
// with an optional "label"); each object with a date-time becomes one frame, in list order.
// Made by createWidget (in a widget component, over the view's geometry or, without one, the
// whole widget), it reads its list again on refresh, on a list
// reset, on a new list and on a new definition. Without the chart bundles it shows nothing.

#include <string>
#include <vector>

#include "kiv.mvc/iviews.h"
#include "kiv.mvc/view/viewimpls.h"
#include "kiv/component/component.h"
#include "kiv/data/record.h"

namespace kiv::mvc {

class ChartViewImpl : public InertViewBase<IChartView> {
public:
    ~ChartViewImpl() override;

    RESULT setTitle(const std::wstring& title) override;
    RESULT getTitle(std::wstring& title) override;
    RESULT setUIDefine(const data::Record& define) override;
    RESULT getUIDefine(data::Record& define) override;
    RESULT setGeometry(int left, int top, int width, int height) override;
    RESULT getGeometry(int& left, int& top, int& width, int& height) override;
    // Makes the chart and shows it in the parent's widget; 0 without a parent or the chart.
    RESULT createWidget(IComponent* parent) override;
    RESULT refresh() override;
    RESULT onListDataReset() override;
    bool installBusinessObjectList(IComponent* list) override;
    bool uninstallBusinessObjectList(IComponent* list) override;

    // The frame view the chart draws, null before createWidget (for tests in process).
    IComponent* frameView() const { return frameView_.component(); }
    IComponent* chart() const { return chart_.component(); }

private:
    // The definition's fields as a data definition of doubles: false when it has none.
    bool frameDefine(data::Record& out) const;
    // The list's objects into the frame view again; nothing before createWidget.
    void reload();

    std::wstring title_;
    data::Record define_;
    int geometry_[4] = {0, 0, 0, 0};
    // Parentless: the handles release them, the frame view (which lets go of the chart) first.
    Component dataDefine_;
    Component writer_;
    Component chart_;
    Component frameView_;
    std::string loadedDefine_;
};

}  // namespace kiv::mvc
