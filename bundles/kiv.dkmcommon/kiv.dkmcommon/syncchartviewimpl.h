#pragma once
// The synchronised chart view: slices of a storage loaded through a synchronisation client,
// live frames merged into the newest slice, a chart told what changed.
//
// Threads: the client's answers (onMessage) may come on any thread; they touch the slices, the
// displayed index and the pending messages only under the view's lock. A chunk's answer is queued
// with its bytes moved out of the client's message; the run-later delivery (the chart's thread)
// reads it into its slice, so the field buffers grow only where the chart reads them. With a chart
// window the slices keep to it: only the shown slice is read (an older one when it is shown), and
// each field holds about the window's newest values. Live frames,
// reads and the run-later work take the same lock while they use a slice. Neither the chart nor the
// client is ever called under the lock.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.dkmcommon/chartviewslice.h"
#include "kiv.dkmcommon/features.h"
#include "kiv.dkmcommon/isyncchartview.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::dkmcommon {

class SyncChartViewImpl final : public kit::PropertiesByName<kit::PlugsByTable<ISyncChartView>> {
public:
    SyncChartViewImpl();
    ~SyncChartViewImpl() override;

    IComponent* getPlug(const std::string& slotName) override;
    bool installPlugToSlot(const std::string& slotName, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    void onInstallPlug(const std::string& slotName, IComponent* plug) override;

    RESULT fieldCount(int&) override { return RESULT_OK; }
    RESULT setTracing(bool tracing) override;
    RESULT isTracing(bool& tracing) override;
    RESULT setShowPreprocessData(bool) override { return RESULT_OK; }
    RESULT showPreprocessData(bool&) override { return RESULT_OK; }
    IDataDefine* define() override { return define_.get(); }
    bool setChart(IComponent* chart) override {
        const bool plugged = chart_.plug(chart);
        windowRead_ = false;
        return plugged;
    }
    bool clearChart() override {
        const bool unplugged = chart_.unplug();
        windowRead_ = false;
        return unplugged;
    }
    RESULT timeRange(long long& start, long long& end) override;
    RESULT sliceTimeRange(int& start, int& end) override;
    RESULT fieldBuffer(const std::string& name, IComponent*& buffer) override;
    RESULT findBuffer(const std::string& name, IComponent*& buffer) override;
    RESULT reserved1() override { return RESULT_OK; }
    RESULT addFields(const std::vector<std::string>&) override { return RESULT_OK; }
    RESULT reserved2() override { return RESULT_OK; }
    RESULT reserved3() override { return RESULT_OK; }
    RESULT sliceInfo(int& count, int& displayed) override;
    RESULT setDisplayedSlice(int index) override;

    RESULT setStorageName(const std::wstring& name) override;
    RESULT storageName(std::wstring& name) override;
    bool setDefine(IDataDefine* define) override { return define_.plug(define); }
    bool setClient(IComponent* client) override { return client_.plug(client); }
    bool clearDefine() override { return define_.unplug(); }
    bool clearClient() override { return client_.unplug(); }
    RESULT fillFrame(int slice, bool interpolate, IFrameWriter* writer) override;
    RESULT clearSlices() override;
    RESULT loadStorage() override;
    RESULT reserved4() override { return RESULT_OK; }
    RESULT viewId(std::string& id) override;
    RESULT onMessage(const data::Record& message, const std::string& text) override;
    RESULT addFrame(IFrame* frame) override;
    RESULT reserved5() override { return RESULT_NONE; }

private:
    using Slice = ChartViewSlice::Slice;

    // Hands a newly plugged client the view's request handle.
    void addSyncRequestTo(IComponent* client);
    // Takes the handle back from a client unplugged, so it tells this view nothing more.
    void withdrawSyncRequestFrom(IComponent* client);

    // The slice at the position, or null; the lock is held.
    Slice* sliceAt(int position) const;
    // Rebuilds the slice list from a "storage" message; the lock is held.
    void setSlices(const data::Record& message);
    // With a chart window: the slices neither shown, nor live, nor loading give their values
    // back (the store keeps them; shown again, a slice is read again). The emptied ones wait in
    // retired_ until the chart was told of the change. The lock is held.
    void emptyHiddenSlices();
    // Slice i becomes an empty one of the same period; the old one waits in retired_. The lock
    // is held.
    void emptySlice(std::size_t i);
    // Takes the slices retired so far, to be freed on the chart's thread once the chart was told
    // of the change; those retired after the take wait for the next notice.
    std::vector<std::unique_ptr<Slice>> takeRetiredSlices();
    // A refused "slice" or "slicedata" request of the slice being read ends that read.
    void onRefused(const data::Record& message);
    // Queues a "slice" or "slicedata" answer, its bytes moved out of the message.
    void takeChunk(const data::Record& message);
    void processPending();
    RESULT sendRequest(const data::Record& request);
    // `window`: the chart's window the load began with (0: the whole slice is read).
    RESULT sendSliceRequest(const std::wstring& name, int slice, std::size_t window);
    void callChart(const char* procedure);
    // The chart's window of points per field; 0 without a chart or window.
    std::size_t chartWindow() const;
    // chartWindow() as read when the chart was plugged, read again at most once a second.
    std::size_t liveWindow();
    void callChartLoadend();
    void logOnceWithoutClient();

    FeaturePlugSlotS<feature::Chart> chart_;
    PlugSlotS<IDataDefine> define_;
    FeaturePlugSlotS<feature::SyncClient> client_;
    feature::SyncRequest request_;
    std::atomic<bool> tracing_{true};
    // The live frames' copy of the chart's window and when it was read (tick milliseconds).
    std::atomic<bool> windowRead_{false};
    std::atomic<std::size_t> window_{0};
    std::atomic<unsigned int> windowReadAt_{0};
    const bool showPreprocess_ = false;
    const std::string viewId_;
    std::atomic<bool> loggedNoClient_{false};

    mutable std::mutex lock_;
    std::wstring storageName_;
    std::vector<std::unique_ptr<Slice>> slices_;
    int displayed_ = -1;
    // The slice whose stored data is being read; -1: none.
    int loading_ = -1;
    // The chart's window read when the last load began.
    std::size_t loadWindow_ = 0;
    std::vector<std::unique_ptr<Slice>> retired_;
    data::Record pending_;
};

}  // namespace kiv::dkmcommon
