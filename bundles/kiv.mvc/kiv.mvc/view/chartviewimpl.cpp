/*
 * Feeds a chart from a list of business objects through four components: a data definition, a
 * frame writer, a frame view and the chart that draws it. Setters only store their values until
 * createWidget has made the components; from then on reload() is the one path by which definition
 * and list reach the chart. It clears the frames, brings the field definition up to date if its
 * text changed, and writes one frame for each usable object.
 */
#include "kiv.mvc/view/chartviewimpl.h"

#include <QWidget>
#include <cstdint>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv/base/datetime.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

namespace {

constexpr const char* kChartClass = "kiv.chart.Chart";

}  // namespace

ChartViewImpl::~ChartViewImpl() {
    // The plugs go while the chart parts still exist; the parts then go from user to used, with
    // the data definition last.
    unplugAll();
    frameView_.release();
    chart_.release();
    writer_.release();
    dataDefine_.release();
}

RESULT ChartViewImpl::setTitle(const std::wstring& title) {
    title_ = title;
    return RESULT_OK;
}

RESULT ChartViewImpl::getTitle(std::wstring& title) {
    title = title_;
    return RESULT_OK;
}

RESULT ChartViewImpl::setUIDefine(const data::Record& define) {
    // The definition is stored first because reload() reads it from the member. Before
    // createWidget the reload does nothing and the stored copy waits.
    define_.copyFrom(define);
    reload();
    return RESULT_OK;
}

RESULT ChartViewImpl::getUIDefine(data::Record& define) {
    define.copyFrom(define_);
    return RESULT_OK;
}

RESULT ChartViewImpl::setGeometry(int left, int top, int width, int height) {
    // The numbers are only kept here; the next createWidget hands them to the chart.
    geometry_[0] = left;
    geometry_[1] = top;
    geometry_[2] = width;
    geometry_[3] = height;
    return RESULT_OK;
}

RESULT ChartViewImpl::getGeometry(int& left, int& top, int& width, int& height) {
    left = geometry_[0];
    top = geometry_[1];
    width = geometry_[2];
    height = geometry_[3];
    return RESULT_OK;
}

RESULT ChartViewImpl::createWidget(IComponent* parent) {
    if (parent == nullptr) return RESULT_NONE;
    // The components are made once. A later call keeps them and only shows the chart again in the
    // new parent.
    if (!chart_.isValid()) {
        dataDefine_ = createComponent(dkmcommon::kDataDefineClass, nullptr);
        writer_ = createComponent(dkmcommon::kFrameWriterClass, nullptr);
        chart_ = createComponent(kChartClass, nullptr);
        frameView_ = createComponent(dkmcommon::kSimpleChartViewClass, nullptr);
        auto* view = dkmcommon::IChartView::cast(frameView_);
        // It is all or nothing: if one part could not be made the others are released, so the next
        // call starts afresh.
        if (view == nullptr || !chart_.isValid() || !dataDefine_.isValid() || !writer_.isValid()) {
            frameView_.release();
            chart_.release();
            writer_.release();
            dataDefine_.release();
            return RESULT_NONE;
        }
        view->setChart(chart_);
        // This brings in a definition and a list that were set before the components existed.
        reload();
    }
    IComponent* host = parent;
    int left = geometry_[0];
    int top = geometry_[1];
    int width = geometry_[2];
    int height = geometry_[3];
    // Without a geometry of its own the chart fills its host.
    auto* hostWidget = reinterpret_cast<QWidget*>(static_cast<uintptr_t>(parent->owner()));
    // One missing size is enough to drop the whole geometry, position included. With the initial
    // zeros and a host of 400 by 300 the chart gets 0, 0, 400, 300.
    if ((width <= 0 || height <= 0) && hostWidget != nullptr) {
        left = 0;
        top = 0;
        width = hostWidget->width();
        height = hostWidget->height();
    }
    return callProcedure(chart_, "showIn", host, left, top, width, height);
}

RESULT ChartViewImpl::refresh() {
    reload();
    return RESULT_OK;
}

RESULT ChartViewImpl::onListDataReset() {
    reload();
    return RESULT_OK;
}

bool ChartViewImpl::installBusinessObjectList(IComponent* list) {
    const bool plugged = InertViewBase<IChartView>::installBusinessObjectList(list);
    // The list is read back from its slot, so the reload must follow the base call.
    reload();
    return plugged;
}

bool ChartViewImpl::uninstallBusinessObjectList(IComponent* list) {
    const bool unplugged = InertViewBase<IChartView>::uninstallBusinessObjectList(list);
    // Once the slot is empty this reload clears the old frames and adds none.
    reload();
    return unplugged;
}

bool ChartViewImpl::frameDefine(data::Record& out) const {
    const data::Record& fields = define_.at("fields");
    if (!fields.isValid()) return false;
    for (unsigned int i = 0; i < fields.count(); ++i) {
        const data::Record& field = fields.at(i);
        // The keyword is both the name of the frame field and the attribute read from each object,
        // so reload() can use one name for both.
        data::Record& entry = out.push(field.keyword());
        entry.setValueByName("type", std::string("double"));
        std::wstring label;
        if (field.getValueByName("label", label)) entry.setValueByName("label", label);
    }
    return out.count() > 0;
}

void ChartViewImpl::reload() {
    auto* view = dkmcommon::ISimpleChartView::cast(frameView_);
    auto* define = dkmcommon::IDataDefine::cast(dataDefine_);
    auto* writer = dkmcommon::IFrameWriter::cast(writer_);
    if (view == nullptr || define == nullptr || writer == nullptr) return;
    // Old frames go first, so each early return below leaves an empty chart instead of outdated
    // data.
    view->clear();
    data::Record record("define");
    if (!frameDefine(record)) {
        view->clearDefine();
        writer->clearDefine();
        loadedDefine_.clear();
        return;
    }
    // The written text serves as a fingerprint: the same fields and labels give the same text, and
    // a plain data refresh skips the definition work.
    std::string text;
    record.writeToString(text);
    if (text != loadedDefine_) {
        // A new definition: the chart asks the view for its fields again.
        view->clearDefine();
        writer->clearDefine();
        if (define->loadDefine(record) != RESULT_OK) {
            // Forgetting the text makes the next reload try the definition again.
            loadedDefine_.clear();
            return;
        }
        view->setDefine(define);
        writer->setDefine(define);
        loadedDefine_ = text;
    }
    std::string timeField;
    define_.getValueByName("timefield", timeField);
    std::vector<IComponent*> plugged;
    getPlugs("BusinessObjectList", plugged);
    auto* list = plugged.empty() ? nullptr : IBusinessObjectList::cast(plugged.front());
    int count = 0;
    if (list == nullptr || timeField.empty() || list->getCount(count) != RESULT_OK) return;
    const data::Record& fields = define_.at("fields");
    for (int i = 0; i < count; ++i) {
        data::RecordRef object;
        if (list->getObject(i, object) != RESULT_OK || object.isEmpty()) continue;
        DateTime at;
        // An object without a readable time has no place on the axis and is left out.
        if (!object->getValueByName(timeField).get(at)) continue;
        // One writer serves all the frames, so it is reset before the values of the next object go
        // in.
        writer->reset();
        writer->setTimeStamp(at.value());
        for (unsigned int f = 0; f < fields.count(); ++f) {
            double value = 0;
            const std::string& name = fields.at(f).keyword();
            // A value that does not read as a double is not written, but the frame is still added.
            if (object->getValueByName(name).get(value)) writer->setDouble(name, value, 1, 0);
        }
        view->addFrame(writer);
    }
}

}  // namespace kiv::mvc
