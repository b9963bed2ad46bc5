#pragma once
// The bundle's data views, view set, navigator, selector and property view as built so far:
// components that answer their interfaces; their behaviour comes with the views.

#include "kiv.mvc/iviews.h"
#include "kiv.mvc/viewbases.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

class DocViewImpl : public DataModelBase<IDocView> {};
class FormViewImpl : public DataModelBase<IFormView> {};
class GridFormViewImpl : public DataModelBase<IGridFormView> {};
class TreeViewImpl : public DataModelBase<ITreeView> {};
class RepeatViewImpl : public DataModelBase<IRepeatView> {};
class ChartViewImpl : public DataModelBase<IChartView> {};
class TableViewImpl : public DataModelBase<ITableView> {};
class PropertyViewImpl : public DataModelBase<IPropertyView> {};

class DBViewSetImpl : public kit::PropertiesByName<IDBViewSet> {
public:
    RESULT loadUI() override { return RESULT_OK; }
    RESULT bindViews() override { return RESULT_OK; }
    RESULT selectObjectNode(const std::string&, const data::Record&, const std::string&) override {
        return RESULT_OK;
    }
};

class DBNavigatorImpl : public kit::PropertiesByName<IDBNavigator> {};
class ObjectListImpl : public kit::PropertiesByName<IObjectSelector> {};

}  // namespace kiv::mvc
