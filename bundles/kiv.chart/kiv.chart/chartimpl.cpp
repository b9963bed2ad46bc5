/*
 * Draws the fields of a plugged chart view as traces in a Qt widget. The view's notifications and
 * the setters end in one of three jobs: read everything again, append the new points, or just
 * draw. On the GUI thread the job runs at once; from another thread it is queued and onRunLater
 * does it later. reload and appendNew first match the traces to the fields that have buffers, then
 * copy points from the buffers into each trace's window, and draw hands those windows to the
 * widget. Times in the buffers count from the start of the view's time range, so a moved start
 * forces a full read.
 */
#include "kiv.chart/chartimpl.h"

#include <QApplication>
#include <QDateTime>
#include <algorithm>

#include "kiv.chart/chartwidget.h"
#include "kiv.chart/fieldunit.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/ifieldbuffer.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/tasks/runlater.h"

namespace kiv::chart {

namespace {

// Run-later items: new points at the end, everything read again, or the points held drawn
// again.
constexpr int kAppendItem = 0;
// The heavier job covers the lighter ones: a reload also appends, and both end in a draw.
constexpr int kReloadItem = 1;
constexpr int kDrawItem = 2;

// Takes the date and time apart and builds them again as local time, in milliseconds since the
// epoch. A value that gives no valid date yields 0, so the traces then count from the epoch.
double epochMilliseconds(long long value) {
    const DateTime time(value);
    const QDateTime at(QDate(time.year(), time.month(), time.day()),
                       QTime(time.hour(), time.minute(), time.second(), time.millisecond()));
    return at.isValid() ? static_cast<double>(at.toMSecsSinceEpoch()) : 0.0;
}

// Decides which fields are charted when none were chosen; names given to setFields don't pass
// through here.
bool chartable(const std::string& type) {
    return type == "double" || type == "bool" || type == "int32" || type == "uint32";
}

}  // namespace

// The constructing thread is taken for the GUI thread from here on, so the component has to be
// created there.
ChartImpl::ChartImpl() : guiThread_(std::this_thread::get_id()) {
    widget();
}

// A widget without a parent still belongs to this object and is deleted here. There may be none at
// all, if no QApplication existed or a host has destroyed it.
ChartImpl::~ChartImpl() {
    view_.____detach(false);
    if (widget_ == nullptr) return;
    if (widget_->parentWidget() == nullptr) {
        delete widget_.data();
    } else {
        // Hosted: the host deletes the widget; it must not reach the windows that go now.
        widget_->setTraces({});
    }
}

// Makes the widget on first need and again after a host has destroyed it. Without a QApplication,
// or on another thread, it answers what there is, which may be null.
QWidget* ChartImpl::widget() {
    if (widget_ == nullptr &&
        qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
        std::this_thread::get_id() == guiThread_) {
        widget_ = new ChartWidget();
        widget_->resize(640, 400);
        // A new widget knows no traces, so the old ones go and the next tracesCurrent() sets both
        // up together.
        traces_.clear();
    }
    return widget_.data();
}

dkmcommon::IChartView* ChartImpl::view() const {
    return dkmcommon::IChartView::cast(view_.component());
}

// True means the job was queued for onRunLater and the caller is done; false means the caller is
// on the GUI thread and must do the job itself.
bool ChartImpl::carried(int kind) {
    if (std::this_thread::get_id() == guiThread_) return false;
    RunLaterManager::instance().add(this, data::Variant(kind));
    return true;
}

// Merges a batch into one job: items 0, 2, 0 append once, and 0, 1 reload once. An item that holds
// no number counts as an append; an empty list or an unknown number just draws.
RESULT ChartImpl::onRunLater(const std::list<data::Variant>& items) {
    bool reloading = false;
    bool appending = false;
    for (const data::Variant& item : items) {
        int kind = kAppendItem;
        if (!item.get(kind)) kind = kAppendItem;
        reloading = reloading || kind == kReloadItem;
        appending = appending || kind == kAppendItem;
    }
    if (reloading) {
        reload();
    } else if (appending) {
        appendNew();
    } else {
        draw();
    }
    return RESULT_OK;
}

// The old view goes even if the new one is null or of another kind. The answer is still RESULT_OK,
// and the reload then leaves the chart without traces.
RESULT ChartImpl::setChartView(IComponent* view) {
    view_.____detach(false);
    if (view != nullptr && dkmcommon::IChartView::cast(view) != nullptr) view_.____attach(view);
    if (!carried(kReloadItem)) reload();
    return RESULT_OK;
}

// Chosen fields are answered as given. Otherwise the view's definition supplies its visible fields
// of a chartable type, and with no view or definition the list stays empty with RESULT_OK.
RESULT ChartImpl::getFields(std::vector<std::string>& names) {
    names.clear();
    if (!wanted_.empty()) {
        names = wanted_;
        return RESULT_OK;
    }
    dkmcommon::IChartView* chartView = view();
    dkmcommon::IDataDefine* define = chartView != nullptr ? chartView->define() : nullptr;
    int count = 0;
    if (define == nullptr || define->fieldCount(count) != RESULT_OK) return RESULT_OK;
    for (int i = 0; i < count; ++i) {
        std::string name;
        std::string type;
        bool visible = true;
        if (define->fieldAt(i, name, type) != RESULT_OK || !chartable(type)) continue;
        // A field whose visibility can't be read is kept.
        if (define->fieldVisible(i, visible) == RESULT_OK && !visible) continue;
        names.push_back(name);
    }
    return RESULT_OK;
}

RESULT ChartImpl::onFrame() {
    if (!carried(kAppendItem)) appendNew();
    return RESULT_OK;
}

RESULT ChartImpl::onDatachanged() {
    if (!carried(kReloadItem)) reload();
    return RESULT_OK;
}

RESULT ChartImpl::onLoadend(bool) {
    if (!carried(kReloadItem)) reload();
    return RESULT_OK;
}

// An empty list goes back to the fields of the view's definition.
RESULT ChartImpl::setFields(const std::vector<std::string>& names) {
    wanted_ = names;
    // A view that already asked for its fields charts the new ones from its next frame on.
    if (dkmcommon::IChartView* chartView = view()) chartView->addFields(names);
    if (!carried(kReloadItem)) reload();
    return RESULT_OK;
}

RESULT ChartImpl::fields(std::vector<std::string>& names) {
    names = wanted_;
    return RESULT_OK;
}

// The new size takes effect in the reload, where readTrace sets each window's capacity; fewer than
// 2 points are refused and change nothing.
RESULT ChartImpl::setWindowSize(int points) {
    if (points < 2) return RESULT_NONE;
    windowSize_ = points;
    if (!carried(kReloadItem)) reload();
    return RESULT_OK;
}

RESULT ChartImpl::windowSize(int& points) {
    points = windowSize_;
    return RESULT_OK;
}

RESULT ChartImpl::setWindowSeconds(int seconds) {
    if (seconds < 0) return RESULT_NONE;
    if (seconds == windowSeconds_) return RESULT_OK;
    windowSeconds_ = seconds;
    // The windows keep their points whatever time is shown: only the drawing changes.
    if (!carried(kDrawItem)) draw();
    return RESULT_OK;
}

RESULT ChartImpl::windowSeconds(int& seconds) {
    seconds = windowSeconds_;
    return RESULT_OK;
}

RESULT ChartImpl::showIn(IComponent* host, int left, int top, int width, int height) {
    if (host == nullptr || width <= 0 || height <= 0 || std::this_thread::get_id() != guiThread_) {
        return RESULT_NONE;
    }
    auto* parent = reinterpret_cast<QWidget*>(static_cast<uintptr_t>(host->owner()));
    if (parent == nullptr || widget() == nullptr) return RESULT_NONE;
    // Changing the parent hides a widget in Qt, hence show() below; the same host again just moves
    // it.
    if (widget_->parentWidget() != parent) widget_->setParent(parent);
    widget_->setGeometry(left, top, width, height);
    widget_->show();
    widget_->raise();
    return RESULT_OK;
}

RESULT ChartImpl::hide() {
    if (std::this_thread::get_id() != guiThread_) return RESULT_NONE;
    if (widget_ != nullptr) widget_->holdHidden();
    return RESULT_OK;
}

// Answers true if the traces still match the fields that have a buffer. Otherwise it builds new,
// empty traces and answers false, and the caller must read from the start. If a and b are wanted
// but just a has a buffer, there is one trace; once b gets its buffer the names differ and both
// are rebuilt.
bool ChartImpl::tracesCurrent() {
    std::vector<std::string> names;
    dkmcommon::IChartView* chartView = view();
    if (chartView != nullptr) {
        std::vector<std::string> wanted;
        getFields(wanted);
        for (const std::string& name : wanted) {
            IComponent* buffer = nullptr;
            if (chartView->fieldBuffer(name, buffer) == RESULT_OK && buffer != nullptr) {
                names.push_back(name);
            }
        }
    }
    // With both ends given, std::equal also compares the lengths, so an added or missing field at
    // the end counts as a difference.
    const bool same =
        std::equal(names.begin(), names.end(), traces_.begin(), traces_.end(),
                   [](const std::string& name, const Trace& trace) { return name == trace.name; });
    if (same && widget_ != nullptr && widget_->traceCount() == static_cast<int>(traces_.size())) {
        return true;
    }
    traces_.clear();
    std::vector<TraceLook> looks;
    dkmcommon::IDataDefine* define = chartView != nullptr ? chartView->define() : nullptr;
    for (const std::string& name : names) {
        traces_.push_back(Trace{name, PointWindow(static_cast<std::size_t>(windowSize_))});
        std::wstring label;
        if (define == nullptr || define->fieldLabelByName(name, label) != RESULT_OK ||
            label.empty()) {
            label = std::wstring(name.begin(), name.end());
        }
        // The unit shows after the value and on its axis, the name before the value.
        std::wstring shownName = nameOfLabel(label);
        // A label that is nothing but a unit leaves no name, so the whole label is shown.
        if (shownName.empty()) shownName = label;
        std::wstring format;
        data::Record display;
        if (define != nullptr && define->fieldValueDisplayByName(name, display) == RESULT_OK) {
            display.getValueByName("格式", format);
        }
        looks.push_back({QString::fromStdWString(shownName),
                         QString::fromStdWString(unitOfLabel(label)), format});
    }
    if (widget_ != nullptr) widget_->setTraces(looks);
    return false;
}

// Copies points from the field's buffers into the trace's window. trace.read is how many buffer
// points were taken, not how many the window holds. With 10 read and 12 there, it starts at index
// 9, replaces that point and appends 10 and 11.
void ChartImpl::readTrace(Trace& trace, bool fromStart) {
    dkmcommon::IChartView* chartView = view();
    IComponent* component = nullptr;
    dkmcommon::IFieldBuffer* buffer = nullptr;
    if (chartView != nullptr && chartView->fieldBuffer(trace.name, component) == RESULT_OK) {
        buffer = dkmcommon::IFieldBuffer::cast(component);
    }
    auto* axis =
        buffer != nullptr ? dkmcommon::IDateTimeBuffer::cast(buffer->axisBuffer()) : nullptr;
    auto* values =
        buffer != nullptr ? dkmcommon::IDataBuffer::cast(buffer->valueBuffer()) : nullptr;
    int times = 0;
    int count = 0;
    if (axis == nullptr || values == nullptr || axis->size(times) != RESULT_OK ||
        values->size(count) != RESULT_OK) {
        // Without both buffers the trace is emptied, and the count of 0 makes the next read begin
        // at the first point.
        trace.window.clear();
        trace.read = 0;
        return;
    }
    // Times and values may differ in length, so just the pairs are used. Fewer points than were
    // read means the buffers lost some and the indexes no longer fit, so everything is read again.
    count = std::min(times, count);
    if (count < trace.read) fromStart = true;
    int first = trace.read > 0 ? trace.read - 1 : 0;
    if (fromStart) {
        // The points before the window's first ones too, which drop out as the window fills:
        // its first points' gaps are decided as they were when the points came one by one.
        const long long lead = static_cast<long long>(count) - windowSize_ -
                               static_cast<long long>(PointWindow::kGapLookBack);
        first = static_cast<int>(std::max(0LL, lead));
        // Read from the buffers' first point (they may have dropped the older ones), the
        // window as it was decides the first points' gaps where it held them.
        long long x = 0;
        if (first == 0 && count > 0 && axis->getAt(0, x) == RESULT_OK) {
            // Has to come before the clear below, as it takes from the old window's points.
            trace.window.leadFrom(originMs_ + static_cast<double>(x), trace.lead);
        }
        trace.window.clear();
        trace.window.setCapacity(static_cast<std::size_t>(windowSize_));
    }
    for (int i = first; i < count; ++i) {
        long long x = 0;
        double y = 0;
        if (axis->getAt(i, x) != RESULT_OK || values->valueAt(i, y) != RESULT_OK) continue;
        const double at = originMs_ + static_cast<double>(x);
        // The point read last may have moved (a repeated value stretched to the newest time).
        if (!fromStart && i == trace.read - 1) {
            trace.window.replaceLast(at, y);
        } else {
            trace.window.append(at, y);
        }
    }
    // The gaps kept from the old window are applied once all points are in, then dropped so that a
    // later read doesn't use them again.
    if (fromStart && !trace.lead.empty()) {
        trace.window.takeGapsOf(trace.lead);
        trace.lead.clear();
    }
    trace.read = count;
}

// The answer of tracesCurrent() doesn't matter here, as each trace is read from the start anyway.
// The origin must be set before the reading, which adds it to every time.
void ChartImpl::reload() {
    if (widget_ == nullptr) return;
    tracesCurrent();
    long long start = 0;
    long long end = 0;
    dkmcommon::IChartView* chartView = view();
    if (chartView == nullptr || chartView->timeRange(start, end) != RESULT_OK) start = 0;
    origin_ = start;
    originMs_ = epochMilliseconds(start);
    for (Trace& trace : traces_) readTrace(trace, true);
    draw();
}

// Appending is right just while the fields, the view and the start of its time range are
// unchanged. If the start moved, the points held were placed from another origin, so all are read
// again.
void ChartImpl::appendNew() {
    if (widget_ == nullptr) return;
    long long start = 0;
    long long end = 0;
    dkmcommon::IChartView* chartView = view();
    if (!tracesCurrent() || chartView == nullptr || chartView->timeRange(start, end) != RESULT_OK ||
        start != origin_) {
        reload();
        return;
    }
    for (Trace& trace : traces_) readTrace(trace, false);
    draw();
}

// The windows go in the order of traces_, the same as the looks given to the widget. They are
// pointers into traces_, so they hold only until that vector is rebuilt.
void ChartImpl::draw() {
    if (widget_ == nullptr) return;
    std::vector<const PointWindow*> windows;
    windows.reserve(traces_.size());
    for (const Trace& trace : traces_) windows.push_back(&trace.window);
    // The span is in milliseconds: 60 seconds become 60000. The factor is a double, so a large
    // number of seconds can't overflow an int.
    widget_->setTimeSpan(windowSeconds_ * 1000.0);
    widget_->draw(windows);
}

}  // namespace kiv::chart
