/*
 * Collects live frames into one growing buffer per charted field and tells the plugged chart after
 * a frame that added a point. The field names come from the chart or from addFields, the types
 * from the plugged definition; both meet in fields_, which addFrame then extends. The first
 * frame's time becomes the shared origin of all x axes. That origin stays until clear() drops it
 * together with the buffers.
 */
#include "kiv.dkmcommon/simplechartviewimpl.h"

#include "kiv.dkmcommon/chartlog.h"
#include "kiv.dkmcommon/chartsupport.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv/base/datetime.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/kitlog.h"
#include "kiv/support/format.h"

namespace kiv::dkmcommon {

namespace {

constexpr const char* kSimpleViewChartSlot = "Chart";
constexpr const char* kSimpleViewDefineSlot = "define";
constexpr const char* kSimpleViewSource = "SimpleChartViewImpl";

}  // namespace

SimpleChartViewImpl::SimpleChartViewImpl()
    : chart_(kSimpleViewChartSlot, this), define_(kSimpleViewDefineSlot, this) {
    // The first handler hands a plugged chart this view, the second hands it null on removal, so
    // that the chart does not go on using a view it has left.
    plugs_
        .featureSlot(
            chart_, [this](IComponent* chart) { tellChartOfView(chart, this); },
            [](IComponent* chart) { tellChartOfView(chart, nullptr); })
        .slot(define_, kDataDefineId)
        .emptiedByName();
}

SimpleChartViewImpl::~SimpleChartViewImpl() {
    clear();
    chart_.unplug();
    define_.unplug();
}

IComponent* SimpleChartViewImpl::getPlug(const std::string& slotName) {
    // The definition is read under "dataDefine" although its slot is named "define"; any other
    // name gives null.
    return slotName == "dataDefine" ? define_.component() : nullptr;
}

// Plugging null into the chart slot empties it; the definition slot refuses null.
bool SimpleChartViewImpl::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    if (plug == nullptr && slotName != kSimpleViewDefineSlot) return plugs_.put(slotName, nullptr);
    return plugs_.install(slotName, plug);
}

RESULT SimpleChartViewImpl::fieldCount(int& count) {
    count = static_cast<int>(fields_.size());
    return RESULT_OK;
}

RESULT SimpleChartViewImpl::setTracing(bool tracing) {
    tracing_ = tracing;
    return RESULT_OK;
}

RESULT SimpleChartViewImpl::isTracing(bool& tracing) {
    tracing = tracing_;
    return RESULT_OK;
}

RESULT SimpleChartViewImpl::preprocessDataShown(bool& show) {
    show = false;
    return RESULT_OK;
}

bool SimpleChartViewImpl::setChart(IComponent* chart) {
    return chart_.plug(chart);
}

bool SimpleChartViewImpl::clearChart() {
    return chart_.unplug();
}

RESULT SimpleChartViewImpl::timeRange(long long& start, long long& end) {
    // Both times are 0 until the first frame arrives, and again after clear().
    start = start_;
    end = end_;
    return RESULT_OK;
}

RESULT SimpleChartViewImpl::sliceTimeRange(int& start, int& end) {
    start = 0;
    end = 0;
    return RESULT_NONE;
}

RESULT SimpleChartViewImpl::fieldBuffer(const std::string& name, IComponent*& buffer) {
    auto found = fields_.find(name);
    // A field that got no buffer is still in the map and is answered like an unknown name;
    // `buffer` is then left untouched.
    if (found == fields_.end() || !found->second.isValid()) return RESULT_NONE;
    buffer = found->second.component();
    return RESULT_OK;
}

RESULT SimpleChartViewImpl::findBuffer(const std::string& name, IComponent*& buffer) {
    return fieldBuffer(name, buffer);
}

bool SimpleChartViewImpl::makeBuffer(const std::string& name, SimpleFieldBuffer& out) {
    IDataDefine* define = define_.get();
    // Without a definition the type is unknown, so the field stays empty until a later frame tries
    // again.
    if (define == nullptr) return false;
    int index = 0;
    std::string type;
    if (define->fieldByName(name, index, type) != RESULT_OK) return false;
    return makeChartFieldBuffer(out, chartValueType(type), name);
}

RESULT SimpleChartViewImpl::addFields(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // A name already present keeps its buffer and points. A new name keeps its entry even when
        // makeBuffer fails, which lets addFrame retry it.
        auto [entry, added] = fields_.try_emplace(name);
        if (added) makeBuffer(name, entry->second);
    }
    return RESULT_OK;
}

RESULT SimpleChartViewImpl::sliceInfo(int& count, int& displayed) {
    // The whole series counts as one slice at index 0, even before the first frame.
    count = 1;
    displayed = 0;
    return RESULT_OK;
}

bool SimpleChartViewImpl::setDefine(IDataDefine* define) {
    return define_.plug(define);
}

bool SimpleChartViewImpl::clearDefine() {
    return define_.unplug();
}

void SimpleChartViewImpl::askChartForFields() {
    if (!chart_.feature().isValid()) {
        // Reached on each frame while fields_ is empty, hence the flag that limits the message to
        // once per view.
        if (!loggedNoChart_) {
            kit::logOrigin(kChartViewChannel, 3, kSimpleViewSource, __LINE__,
                           "no chart component plugged into \"Chart\": frames are not charted");
            loggedNoChart_ = true;
        }
        return;
    }
    std::vector<std::string> names;
    void* args[] = {ProcArgs::countSlot(1), &names};
    // The chart fills `names` through the pointer. If it names no field, fields_ stays empty and
    // the next frame asks again.
    callChart(kGetFieldsProcedure, args);
    if (!names.empty()) addFields(names);
}

void SimpleChartViewImpl::callChart(const char* procedure, void** args) {
    if (chart_.feature().isValid()) chart_.feature().kpc(procedure, args);
}

RESULT SimpleChartViewImpl::addFrame(IFrame* frame) {
    if (fields_.empty()) askChartForFields();
    if (frame == nullptr) return RESULT_OK;
    long long stamp = 0;
    frame->timeStamp(stamp);
    // A start_ of 0 means that no frame has set the origin yet. With an origin of 1000, a stamp of
    // 900 is refused and a stamp of 1000 gets the offset 0.
    if (start_ != 0 && stamp < start_) {
        // Points before the origin would need a second origin on one axis: refused.
        kit::logOrigin(
            kChartViewChannel, 3, kSimpleViewSource, __LINE__,
            formatString("frame older than the series start refused: %lld < %lld", stamp, start_));
        return RESULT_OK;
    }
    end_ = stamp;
    const bool rebase = start_ == 0;
    if (rebase) start_ = stamp;
    const long long offset = DateTime(end_).sub(DateTime(start_));

    bool appended = false;
    for (auto& [name, buffer] : fields_) {
        // Fields without a buffer are retried here, so a definition plugged late still takes
        // effect; one that fails again is skipped for this frame.
        if (!buffer.isValid() && !makeBuffer(name, buffer)) continue;
        IDateTimeBuffer* axis = IDateTimeBuffer::cast(buffer->axisBuffer());
        if (axis == nullptr) continue;
        int points = 0;
        axis->size(points);
        // A buffer made after the first frame takes the same base time.
        if (rebase || points == 0) axis->setBaseTime(start_);
        if (appendFrameValue(buffer.component(), *frame, name, offset)) appended = true;
    }
    if (appended) {
        void* args[] = {ProcArgs::countSlot(0)};
        // The chart is told once per frame, after all fields have their point, and not at all when
        // no field took a value.
        callChart(tracing_ ? kOnFrameProcedure : kOnDatachangedProcedure, args);
    }
    return RESULT_OK;
}

RESULT SimpleChartViewImpl::clear() {
    // With the map empty and start_ at 0, the next frame asks the chart for its fields again and
    // sets a new origin.
    fields_.clear();
    start_ = 0;
    end_ = 0;
    return RESULT_OK;
}

}  // namespace kiv::dkmcommon
