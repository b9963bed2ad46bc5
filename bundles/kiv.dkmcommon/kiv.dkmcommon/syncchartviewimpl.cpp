/*
 * Shows a storage as a list of time slices, loads them piece by piece from the plugged client and
 * adds live frames to the newest one. Answers enter through onMessage, are queued in pending_ and
 * are put into their slices later by onRunLater, which then asks for more. The slice list, the
 * displayed and loading positions, the storage name and the queues are guarded by lock_. Calls to
 * the chart or the client are made without that lock, because they may call back into this view.
 * Replaced slices wait in retired_ until the chart has been told.
 */
#include "kiv.dkmcommon/syncchartviewimpl.h"

#include <algorithm>
#include <iterator>

#include "kiv.dkmcommon/chartlog.h"
#include "kiv.dkmcommon/chartsupport.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/kitlog.h"
#include "kiv/support/format.h"
#include "kiv/tasks/runlater.h"

namespace kiv::dkmcommon {

namespace {

constexpr const char* kSyncViewChartSlot = "Chart";
constexpr const char* kSyncViewDefineSlot = "define";
constexpr const char* kSyncViewClientSlot = "client";
constexpr const char* kSyncViewSource = "SyncChartViewImpl";
// These codes travel through the RunLaterManager and come back in onRunLater: the first puts
// queued answers into slices, the second tells the chart that a load ended.
constexpr int kProcessPending = 0;
constexpr int kLoadEnded = 1;
// How often live frames read the chart's window again.
constexpr unsigned int kWindowReadMs = 1000;

std::wstring messageName(const data::Record& message) {
    std::wstring name;
    message.getValueByName("name", name);
    return name;
}

// Copies the named values the message holds into the request.
void copyValues(const data::Record& message, data::Record& request,
                std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const data::Variant& value = message.getValueByName(name);
        // A missing name is recognised by the address of the shared nil value, so a value that is
        // present but empty is still copied.
        if (&value != &data::Variant::nil()) request.setValueByName(name, value);
    }
}

}  // namespace

// The id is generated once per view and goes with each request.
SyncChartViewImpl::SyncChartViewImpl()
    : chart_(kSyncViewChartSlot, this),
      define_(kSyncViewDefineSlot, this),
      client_(kSyncViewClientSlot, this),
      viewId_(generateGuid()) {
    // Installing or removing a chart by slot name goes through setChart and clearChart, while
    // plugging a client registers this view's request_ with it.
    plugs_
        .featureSlot(
            chart_, [this](IComponent* chart) { tellChartOfView(chart, this); },
            [](IComponent* chart) { tellChartOfView(chart, nullptr); })
        .installedBy([this](IComponent* chart) { return setChart(chart); })
        .removedBy([this](IComponent*) { clearChart(); })
        .featureSlot(
            client_, [this](IComponent* client) { addSyncRequestTo(client); },
            [this](IComponent* client) { withdrawSyncRequestFrom(client); })
        .slot(define_, kDataDefineId)
        .emptiedByName();
}

SyncChartViewImpl::~SyncChartViewImpl() {
    // Slices are built from the plugged definition, so they go before the definition slot is
    // emptied.
    clearSlices();
    chart_.unplug();
    client_.unplug();
    define_.unplug();
}

IComponent* SyncChartViewImpl::getPlug(const std::string& slotName) {
    // The definition is read under "dataDefine", although its slot is named "define".
    return slotName == "dataDefine" ? define_.component() : nullptr;
}

// Plugging null into the chart or client slot empties it; the definition slot refuses null.
bool SyncChartViewImpl::installPlugToSlot(const std::string& slotName, IComponent* plug) {
    if (plug == nullptr && slotName != kSyncViewDefineSlot) return plugs_.put(slotName, nullptr);
    return plugs_.install(slotName, plug);
}

void SyncChartViewImpl::onInstallPlug(const std::string& slotName, IComponent* plug) {
    if (plug != nullptr) plugs_.routeInstall(slotName, plug);
}

void SyncChartViewImpl::addSyncRequestTo(IComponent* client) {
    // Binding comes first, so the client never receives a request that has no view behind it.
    request_.bindTo(this);
    void* args[] = {ProcArgs::countSlot(1), static_cast<Feature*>(&request_)};
    client->kpc(kAddSyncRequestProcedure, args);
}

void SyncChartViewImpl::withdrawSyncRequestFrom(IComponent* client) {
    // A client being released is not called; it takes the request along.
    if (client == client_.releasing()) return;
    void* args[] = {ProcArgs::countSlot(1), static_cast<Feature*>(&request_)};
    client->kpc(kRemoveSyncRequestProcedure, args);
}

RESULT SyncChartViewImpl::setTracing(bool tracing) {
    // The flag is stored before the event goes out, so a listener that asks isTracing gets the new
    // value. The event is sent even when the value did not change.
    tracing_ = tracing;
    void* args[] = {ProcArgs::countSlot(1), &tracing};
    runtimeData().sendEvent(EventId(kTracingChangedSignal, kTracingChangedKey), args);
    return RESULT_OK;
}

RESULT SyncChartViewImpl::isTracing(bool& tracing) {
    tracing = tracing_;
    return RESULT_OK;
}

SyncChartViewImpl::Slice* SyncChartViewImpl::sliceAt(int position) const {
    // Callers hold lock_. A position of -1, used for "none displayed", gives null like any other
    // position outside the list, so callers need just one null check.
    if (position < 0 || static_cast<std::size_t>(position) >= slices_.size()) return nullptr;
    return slices_[static_cast<std::size_t>(position)].get();
}

RESULT SyncChartViewImpl::timeRange(long long& start, long long& end) {
    std::lock_guard<std::mutex> hold(lock_);
    const Slice* slice = sliceAt(displayed_);
    // With no displayed slice both outputs keep the caller's values.
    if (slice == nullptr) return RESULT_NONE;
    start = slice->start();
    end = slice->end();
    return RESULT_OK;
}

RESULT SyncChartViewImpl::sliceTimeRange(int& start, int& end) {
    start = 0;
    end = 0;
    return RESULT_OK;
}

RESULT SyncChartViewImpl::fieldBuffer(const std::string& name, IComponent*& buffer) {
    std::lock_guard<std::mutex> hold(lock_);
    const Slice* slice = sliceAt(displayed_);
    // Looks in the displayed slice alone; a field that exists in another slice is not found.
    IComponent* found = slice != nullptr ? slice->fieldBuffer(name) : nullptr;
    if (found == nullptr) return RESULT_NONE;
    buffer = found;
    return RESULT_OK;
}

RESULT SyncChartViewImpl::findBuffer(const std::string& name, IComponent*& buffer) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        const Slice* slice = sliceAt(displayed_);
        IComponent* marker = nullptr;
        // "history" and "realtime" name the slice's markers. A field of the same name is reached
        // only when the slice has no such marker.
        if (slice != nullptr && name == "history") marker = slice->historyMarker();
        if (slice != nullptr && name == "realtime") marker = slice->liveMarker();
        if (marker != nullptr) {
            buffer = marker;
            return RESULT_OK;
        }
    }
    // The guard above must be gone by now: fieldBuffer takes the same lock_, and a std::mutex
    // cannot be locked twice by one thread.
    return fieldBuffer(name, buffer);
}

RESULT SyncChartViewImpl::sliceInfo(int& count, int& displayed) {
    std::lock_guard<std::mutex> hold(lock_);
    count = static_cast<int>(slices_.size());
    displayed = displayed_;
    return RESULT_OK;
}

RESULT SyncChartViewImpl::setDisplayedSlice(int index) {
    // Read before locking, because chartWindow calls into the chart.
    const std::size_t window = chartWindow();
    int load = -1;
    std::vector<std::unique_ptr<Slice>> retired;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The index is stored unchecked; one outside the list makes the reading methods answer
        // RESULT_NONE through sliceAt.
        displayed_ = index;
        // With a window, slices are read when shown and hidden ones are emptied. Without one,
        // processPending loads the whole history in turn and nothing is emptied here.
        if (window > 0) {
            emptyHiddenSlices();
            const Slice* shown = sliceAt(index);
            // One slice is read at a time. If another read is running, the shown slice is picked
            // up when that read ends or is refused.
            if (shown != nullptr && !shown->isLoaded() && loading_ < 0) {
                load = loading_ = index;
                loadWindow_ = window;
            }
        }
        // Taken out under the lock but freed only after the chart has been told, since the chart
        // may still draw from these buffers.
        retired.swap(retired_);
    }
    callChartLoadend();
    retired.clear();
    if (load >= 0) {
        std::wstring name;
        storageName(name);
        sendSliceRequest(name, load, window);
    }
    return RESULT_OK;
}

void SyncChartViewImpl::emptyHiddenSlices() {
    // Callers hold lock_. The bound leaves out the newest slice, which takes the live frames. With
    // four loaded slices, slice 1 displayed and none loading, slices 0 and 2 are emptied and 3
    // stays.
    for (std::size_t i = 0; i + 1 < slices_.size(); ++i) {
        const int position = static_cast<int>(i);
        if (position == displayed_ || position == loading_ || !slices_[i]->isLoaded()) continue;
        emptySlice(i);
    }
}

void SyncChartViewImpl::emptySlice(std::size_t i) {
    const Slice& old = *slices_[i];
    // The replacement keeps the time range and the active flag but holds no points and is not
    // marked loaded, so it is read again when shown.
    auto empty = std::make_unique<Slice>(define_.get());
    empty->setStart(old.start());
    empty->setEnd(old.end());
    empty->setActive(old.isActive());
    // Retired instead of destroyed, because the chart may still hold the old slice's buffers.
    retired_.push_back(std::move(slices_[i]));
    slices_[i] = std::move(empty);
}

std::vector<std::unique_ptr<SyncChartViewImpl::Slice>> SyncChartViewImpl::takeRetiredSlices() {
    std::vector<std::unique_ptr<Slice>> retired;
    std::lock_guard<std::mutex> hold(lock_);
    retired.swap(retired_);
    return retired;
}

RESULT SyncChartViewImpl::setStorageName(const std::wstring& name) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Setting the current name again keeps the loaded slices.
        if (name == storageName_) return RESULT_OK;
    }
    // Called between two separate locks, because clearSlices locks lock_ itself.
    clearSlices();
    std::lock_guard<std::mutex> hold(lock_);
    storageName_ = name;
    return RESULT_OK;
}

RESULT SyncChartViewImpl::storageName(std::wstring& name) {
    std::lock_guard<std::mutex> hold(lock_);
    name = storageName_;
    return RESULT_OK;
}

RESULT SyncChartViewImpl::fillFrame(int slice, bool interpolate, IFrameWriter* writer) {
    std::lock_guard<std::mutex> hold(lock_);
    Slice* taken = sliceAt(slice);
    // The lock is held during the whole fill, so the slice cannot be replaced or extended
    // meanwhile. An unknown slice and a failed fill both answer RESULT_NONE.
    return taken != nullptr && taken->fillFrame(interpolate, writer) ? RESULT_OK : RESULT_NONE;
}

RESULT SyncChartViewImpl::clearSlices() {
    std::vector<std::unique_ptr<Slice>> dropped;
    {
        std::lock_guard<std::mutex> hold(lock_);
        displayed_ = -1;
        dropped.swap(slices_);
        // Slices still waiting for the chart are dropped along with the current ones.
        std::move(retired_.begin(), retired_.end(), std::back_inserter(dropped));
        retired_.clear();
    }
    return RESULT_OK;  // the slices go here, outside the lock
}

RESULT SyncChartViewImpl::sendRequest(const data::Record& request) {
    if (!client_.feature().isValid()) {
        logOnceWithoutClient();
        return RESULT_NONE;
    }
    // The client receives writable pointers, so it gets copies and cannot change this view's id or
    // the caller's record.
    std::string id = viewId_;
    data::Record copy;
    copy.copyFrom(request, true);
    void* args[] = {ProcArgs::countSlot(2), &id, &copy};
    return client_.feature().kpc(kSendCommandProcedure, args);
}

RESULT SyncChartViewImpl::sendSliceRequest(const std::wstring& name, int slice,
                                           std::size_t window) {
    data::Record request("slice");
    request.setValueByName("name", name);
    request.setValueByName("slice", slice);
    // A chart that draws a window needs only the slice's newest points read.
    if (window > 0) request.setValueByName("points", static_cast<long long>(window));
    return sendRequest(request);
}

void SyncChartViewImpl::logOnceWithoutClient() {
    // The atomic exchange lets exactly one caller through, even when several threads find no
    // client at once.
    if (loggedNoClient_.exchange(true)) return;
    kit::logOrigin(
        kSyncChannel, 3, kSyncViewSource, __LINE__,
        "no synchronisation client plugged into \"client\": no stored history is loaded");
}

RESULT SyncChartViewImpl::loadStorage() {
    // Without a client this returns before sendRequest, so no message is logged here.
    if (!client_.feature().isValid()) return RESULT_NONE;
    data::Record request("storage");
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The name is copied under the lock and the request goes out after it. The answer comes
        // back to onMessage with the keyword "storage".
        request.setValueByName("name", storageName_);
    }
    return sendRequest(request);
}

RESULT SyncChartViewImpl::viewId(std::string& id) {
    id = viewId_;
    return RESULT_OK;
}

void SyncChartViewImpl::setSlices(const data::Record& message) {
    // The caller holds lock_. Old positions mean nothing in the new list, so both are reset before
    // it is built.
    displayed_ = -1;
    loading_ = -1;
    // The chart may still draw from the slices it had until it is told of the new list.
    std::move(slices_.begin(), slices_.end(), std::back_inserter(retired_));
    slices_.clear();
    long long count = 0;
    message.getValueByName("count", count);
    kit::logOrigin(kSyncChannel, 3, kSyncViewSource, __LINE__,
                   formatString("切片数量 = %lld", count));
    // An empty storage leaves no slices and nothing displayed.
    if (count <= 0) return;
    // Beyond the described slices one more is built (a storage that just began a period); an
    // announced count past that is not trusted.
    const long long built = std::min<long long>(count, static_cast<long long>(message.count()) + 1);
    for (int i = 0; i < built; ++i) {
        auto slice = std::make_unique<Slice>(define_.get());
        // The one slice beyond the descriptions gets an invalid child here; it is still added,
        // without a time range.
        const data::Record& child = message.const_at(static_cast<unsigned int>(i));
        if (child.isValid()) {
            long long start = 0;
            long long length = 0;
            const bool hasStart = child.getValueByName("start", start);
            const bool hasLength = child.getValueByName("length", length);
            // The range is set only when both values are present, since the end is derived from
            // the start and the length.
            if (hasStart && hasLength) {
                slice->setStart(start);
                slice->setEnd(DateTime(start).add(length).value());
            } else {
                kit::logOrigin(kSyncChannel, 3, kSyncViewSource, __LINE__,
                               formatString("%d : 错误, 起始时间 = %lld, 时间长度 = %lld", i + 1,
                                            start, length));
            }
            bool active = false;
            if (child.getValueByName("active", active) && active) slice->setActive(true);
        } else {
            kit::logOrigin(kSyncChannel, 3, kSyncViewSource, __LINE__,
                           formatString("%d : 错误, 没有切片信息", i + 1));
        }
        slices_.push_back(std::move(slice));
    }
    displayed_ = 0;
}

RESULT SyncChartViewImpl::onMessage(const data::Record& message, const std::string& text) {
    // A non-empty text marks a refusal: its data is not used, but the slice being read must be
    // given up.
    if (!text.empty()) {
        onRefused(message);
        return RESULT_OK;
    }
    const std::wstring name = messageName(message);
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Answers to requests sent under an earlier storage name arrive here too and are dropped.
        if (name != storageName_) return RESULT_OK;
    }
    const std::string& keyword = message.keyword();
    if (keyword == "slicedata") {
        // Data is only queued here and put into the slice later, in onRunLater.
        takeChunk(message);
        RunLaterManager::instance().add(this, data::Variant(kProcessPending));
    } else if (keyword == "slice") {
        data::Record request("slicedata");
        request.setValueByName("name", name);
        copyValues(message, request, {"frame", "slice"});
        // The field layout is queued before the first data is requested, so the data that comes
        // back lands behind it in pending_.
        takeChunk(message);
        RunLaterManager::instance().add(this, data::Variant(kProcessPending));
        sendRequest(request);
    } else if (keyword == "storage") {
        const std::size_t window = chartWindow();
        int last = -1;
        {
            std::lock_guard<std::mutex> hold(lock_);
            setSlices(message);
            if (!slices_.empty()) {
                last = static_cast<int>(slices_.size()) - 1;
                // The newest slice is shown and read first; older ones follow from processPending
                // or when they are shown.
                displayed_ = last;
                loading_ = last;
                loadWindow_ = window;
            }
        }
        if (last >= 0) sendSliceRequest(name, last, window);
        // The chart learns of the new list through this entry, and the slices it replaced are
        // freed afterwards.
        RunLaterManager::instance().add(this, data::Variant(kLoadEnded));
    } else if (keyword == "newslice") {
        const std::size_t window = chartWindow();
        int position = -1;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (!slices_.empty()) {  // a period begins only after the storage was loaded
                // Only the last slice takes live frames, so the former one is closed before the
                // new one is appended.
                slices_.back()->setActive(false);
                auto slice = std::make_unique<Slice>(define_.get());
                slice->setActive(true);
                position = static_cast<int>(slices_.size());
                displayed_ = position;
                loading_ = position;
                loadWindow_ = window;
                slices_.push_back(std::move(slice));
                // Runs after the append, because the former newest slice is now hidden and no
                // longer exempt.
                if (window > 0) emptyHiddenSlices();
            }
        }
        if (position >= 0) {
            RunLaterManager::instance().add(this, data::Variant(kLoadEnded));
            sendSliceRequest(name, position, window);
        }
    } else if (keyword == "newstorage") {
        std::lock_guard<std::mutex> hold(lock_);
        // With the last slice inactive, addFrame ignores live frames until a new active slice
        // arrives.
        if (!slices_.empty()) slices_.back()->setActive(false);
    }
    return RESULT_OK;
}

RESULT SyncChartViewImpl::onRunLater(const std::list<data::Variant>& items) {
    bool process = false;
    bool loadEnded = false;
    // Several queued entries of one kind collapse into a single run, and items that hold no
    // integer are skipped.
    for (const data::Variant& item : items) {
        int code = -1;
        if (!item.get(code)) continue;
        process = process || code == kProcessPending;
        loadEnded = loadEnded || code == kLoadEnded;
    }
    // Queued data goes in first, so the chart finds it in the slices when it hears of the load
    // end.
    if (process) processPending();
    if (loadEnded) {
        // Only what was retired before the chart hears of it is freed after it, outside the lock.
        std::vector<std::unique_ptr<Slice>> retired = takeRetiredSlices();
        callChartLoadend();
    }
    return RESULT_OK;
}

void SyncChartViewImpl::onRefused(const data::Record& message) {
    const std::string& keyword = message.keyword();
    int position = -1;
    // Refusals of other requests, or without a slice position, do not concern a running read.
    if ((keyword != "slice" && keyword != "slicedata") ||
        !message.getValueByName("slice", position)) {
        return;
    }
    const std::wstring name = messageName(message);
    int load = -1;
    std::size_t window = 0;
    bool emptied = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // A late refusal for another storage or for a slice no longer being read must not stop the
        // current read.
        if (name != storageName_ || position != loading_) return;
        loading_ = -1;
        // A stored day refused part way gives back what it read, so that a read again does not
        // add its rows twice; the live day keeps its live points.
        if (static_cast<std::size_t>(position) + 1 < slices_.size()) {
            emptySlice(static_cast<std::size_t>(position));
            emptied = true;
        }
        // A slice shown meanwhile is still read; the refused one is read again when shown.
        const Slice* shown = sliceAt(displayed_);
        // Only views with a chart window go on from here; without one a refusal ends the chain
        // towards older slices.
        if (loadWindow_ > 0 && displayed_ != position && shown != nullptr && !shown->isLoaded()) {
            load = loading_ = displayed_;
            window = loadWindow_;
        }
    }
    // The chart has to read the emptied slice again, and its old buffers are freed after that.
    if (emptied) RunLaterManager::instance().add(this, data::Variant(kLoadEnded));
    if (load >= 0) sendSliceRequest(name, load, window);
}

void SyncChartViewImpl::takeChunk(const data::Record& message) {
    data::Record queued(message.keyword());
    copyValues(message, queued, {"name", "slice", "frame", "end", "keep"});
    // The answer is the client's own and not read again: its bytes are moved, not copied.
    if (ByteArray* data = message.getValueByName("data").toByteArray()) {
        // An empty byte array is stored first, so the next line finds one to move the bytes into.
        queued.setValueByName("data", ByteArray());
        *queued.getValueByName("data").toByteArray() = std::move(*data);
    }
    std::lock_guard<std::mutex> hold(lock_);
    // Swapping the prepared record into the new entry keeps the time under the lock short.
    pending_.push(queued.keyword()).swap(queued);
}

void SyncChartViewImpl::processPending() {
    data::Record taken;
    std::size_t window = 0;  // with a chart window older slices are read only when shown
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Takes the whole queue at once; answers that arrive during the loop go into the emptied
        // pending_ and wait for the next run.
        taken.swap(pending_);
        window = loadWindow_;
    }
    int loadNext = -1;
    bool dataHandled = false;
    for (unsigned int i = 0; i < taken.count(); ++i) {
        const data::Record& message = taken.const_at(i);
        const std::wstring name = messageName(message);
        int position = -1;
        message.getValueByName("slice", position);
        bool askMore = false;
        bool displayedEnded = false;
        {
            std::lock_guard<std::mutex> hold(lock_);
            // Checked again, because the storage name or the slice list may have changed since the
            // answer was queued.
            Slice* slice = name == storageName_ ? sliceAt(position) : nullptr;
            if (slice == nullptr) continue;
            const ByteArray* data = message.getValueByName("data").toByteArray();
            // The other queued keyword is "slice", whose data is the field layout; it must reach
            // the slice before the values that follow it.
            if (message.keyword() != "slicedata") {
                slice->initRemoteDefine(data != nullptr ? *data : ByteArray::nil());
                continue;
            }
            // Set before the data is added, so the slice knows its limit while it takes the
            // points.
            slice->setWindow(window);
            if (data != nullptr) slice->addRemoteData(message, *data);
            bool end = false;
            bool keep = false;
            message.getValueByName("end", end);
            message.getValueByName("keep", keep);
            // More is requested until the client reports the end. An answer marked "keep" goes on
            // past the end while preprocess data is shown.
            if (!end || (keep && showPreprocess_)) {
                askMore = true;
            } else {
                slice->setLoaded();
                if (loading_ == position) loading_ = -1;
                // The chain stops at a slice read already (the one before a new period's
                // slice): read again, it would hold its stored values twice.
                const Slice* older = sliceAt(position - 1);
                // Without a window the history is read backwards: of three slices, 2 comes first,
                // then 1, then 0. For position -1 sliceAt gives null, which ends the chain.
                if (window == 0 && older != nullptr && !older->isLoaded()) {
                    loadNext = position - 1;
                }
                // A slice shown while another was read is read now.
                const Slice* shown = sliceAt(displayed_);
                if (window > 0 && loading_ < 0 && shown != nullptr && !shown->isLoaded()) {
                    loadNext = displayed_;
                }
                // Marked under the lock, before the request goes out, so that setDisplayedSlice
                // does not start a second read in between.
                if (loadNext >= 0) loading_ = loadNext;
                displayedEnded = position == displayed_;
            }
            dataHandled = true;
        }
        if (askMore) {
            data::Record request("slicedata");
            request.setValueByName("name", name);
            // The slice, frame and keep values go back to the client as they came, so the next
            // request refers to the same read.
            copyValues(message, request, {"slice", "frame", "keep"});
            sendRequest(request);
        }
        // Told once for each finished slice that is displayed, after the lock is released.
        if (displayedEnded) callChartLoadend();
    }
    if (loadNext >= 0) {
        std::wstring name;
        storageName(name);
        sendSliceRequest(name, loadNext, window);
    }
    // One notice covers all data taken in this run; a run that brought only field layouts sends
    // none.
    if (dataHandled) callChart(kOnDatachangedProcedure);
}

std::size_t SyncChartViewImpl::chartWindow() const {
    IComponent* chart = chart_.feature().component();
    // A result of 0 means "no window" throughout this class: no chart, a property that cannot be
    // read and a value of 0 or less all give it. This calls the chart, so lock_ must not be held.
    if (chart == nullptr) return 0;
    data::Record value(kChartWindowProperty);
    Order order;
    if (chart->getProperty(kChartWindowProperty, value, order) != RESULT_OK) return 0;
    int points = 0;
    value.getValueByName(kChartWindowKey, points);
    return points > 0 ? static_cast<std::size_t>(points) : 0;
}

std::size_t SyncChartViewImpl::liveWindow() {
    const unsigned int now = getTickCount();
    // The unsigned difference survives a wrap of the tick counter: a read at 4294967000 and a tick
    // of 500 are 796 apart. The flag forces the first read whatever the counter says.
    if (!windowRead_ || now - windowReadAt_ >= kWindowReadMs) {
        window_ = chartWindow();
        windowReadAt_ = now;
        windowRead_ = true;
    }
    return window_;
}

RESULT SyncChartViewImpl::addFrame(IFrame* frame) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Ends early, so frames that no slice will take do not cost a question to the chart.
        if (slices_.empty() || !slices_.back()->isActive()) return RESULT_OK;
    }
    // The live slice keeps no more than the chart draws (and as much again, trimmed at once).
    const std::size_t window = liveWindow();
    bool displayed = false;
    bool trimmed = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The lock was released while the chart was asked, so the newest slice may have changed or
        // closed since the first test.
        if (slices_.empty() || !slices_.back()->isActive()) return RESULT_OK;
        slices_.back()->setWindow(window);
        slices_.back()->addFrame(frame, &trimmed);
        // Frames for a newest slice that is not shown are stored without telling the chart.
        displayed = displayed_ == static_cast<int>(slices_.size()) - 1;
    }
    // A trim moves every index the chart has read: it reads the data again.
    if (displayed) callChart(tracing_ && !trimmed ? kOnFrameProcedure : kOnDatachangedProcedure);
    return RESULT_OK;
}

void SyncChartViewImpl::callChart(const char* procedure) {
    // Does nothing while no chart is plugged, so callers need not test for one.
    if (!chart_.feature().isValid()) return;
    void* args[] = {ProcArgs::countSlot(0)};
    chart_.feature().kpc(procedure, args);
}

void SyncChartViewImpl::callChartLoadend() {
    if (!chart_.feature().isValid()) return;
    bool ended = true;
    // The argument points at a local, which lives only until this method returns.
    void* args[] = {ProcArgs::countSlot(1), &ended};
    chart_.feature().kpc(kOnLoadendProcedure, args);
}

}  // namespace kiv::dkmcommon
