// The synchronised chart view plugged with the synchronisation client, both made by id, over
// the embedded store under a fresh data folder: the view loads two stored days newest first,
// then merges a live frame into the active day; a live frame after midnight begins a new day;
// a store whose table is not made yet offers one empty slice and logs nothing; a bad request,
// or one for another storage, reaches the view as a failure it ignores and is logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "chartdoubles.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.dkmcommon/isyncchartview.h"
#include "kiv.tdengine/sync/isyncclient.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/order.h"
#include "kivtest/kpccall.h"
#include "kivtest/loglistener.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "syncclient_testkit.h"

namespace {

using kiv::DateTime;
using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
namespace dc = kiv::dkmcommon;

// The double view of the buffer behind a field buffer's plug ("x" or "y").
std::vector<double> plugValues(IComponent* fieldBuffer, const char* plug) {
    std::vector<double> out;
    auto* buffer =
        dc::IDataBuffer::cast(fieldBuffer != nullptr ? fieldBuffer->getPlug(plug) : nullptr);
    int size = 0;
    if (buffer != nullptr) buffer->size(size);
    for (int i = 0; i < size; ++i) {
        double v = 0;
        buffer->valueAt(i, v);
        out.push_back(v);
    }
    return out;
}

class SyncViewTest : public synctest::SyncStoreTest {
protected:
    void SetUp() override {
        setenv("KIV_DATA_DIR", data_.path().c_str(), 1);
        SyncStoreTest::SetUp();
        logs_.connectAll();
        adapter_ = kiv::tdengine::ITDEngine::cast(make(kiv::tdengine::kTDEngineClass));
        ASSERT_NE(adapter_, nullptr);
        makeStore();
        client_ = make(kiv::tdengine::kSyncClientClass);
        ASSERT_NE(client_, nullptr);
        ASSERT_EQ(kivtest::call(client_, "setConfig", settings_), RESULT_OK);
        ASSERT_TRUE(client_->installPlugToSlot("define", definition_));
        view_ = dc::ISyncChartView::cast(make(dc::kSyncChartViewClass));
        ASSERT_NE(view_, nullptr);
        chart_ = make(kiv::dkmcommontest::kChartClass);
        view_->setDefine(definition_);
        view_->setStorageName(L"store");
        view_->setChart(chart_);
        view_->setClient(client_);
    }
    void TearDown() override {
        SyncStoreTest::TearDown();
        unsetenv("KIV_DATA_DIR");
    }
    virtual void makeStore() { prepareStore(*adapter_); }

    // Runs the run-later queue until the view asks nothing more.
    void settle() {
        for (int i = 0; i < 50; ++i) kiv_runlater_run();
    }
    std::vector<double> values(const char* field, const char* plug) {
        IComponent* buffer = nullptr;
        if (view_->fieldBuffer(field, buffer) != RESULT_OK) return {};
        return plugValues(buffer, plug);
    }
    std::vector<std::string> chartCalls() {
        std::vector<std::string> calls;
        kivtest::call(chart_, "journal", calls);
        return calls;
    }
    std::vector<std::wstring> clientLog() const {
        std::vector<std::wstring> out;
        for (const auto& event : logs_.events) {
            if (event.kind == "add" && event.channel == L"SyncClient") out.push_back(event.text);
        }
        return out;
    }

    kivtest::TempDir data_;
    kivtest::RunLaterHost host_;
    kiv::tdengine::ITDEngine* adapter_ = nullptr;
    IComponent* client_ = nullptr;
    dc::ISyncChartView* view_ = nullptr;
    IComponent* chart_ = nullptr;
    kivtest::LogListener logs_{kiv::Log::instance()};
};

TEST_F(SyncViewTest, LoadsStoredDaysThenMergesALiveFrame) {
    store(*adapter_, DateTime(2026, 6, 10, 8, 0, 0, 0), 0);
    store(*adapter_, DateTime(2026, 6, 10, 9, 0, 0, 0), 1);
    store(*adapter_, DateTime(2026, 6, 11, 0, 0, 0, 0), 2);
    store(*adapter_, DateTime(2026, 6, 11, 0, 0, 1, 0), 3);
    store(*adapter_, DateTime(2026, 6, 11, 0, 0, 2, 0), 4);
    ASSERT_EQ(view_->loadStorage(), RESULT_OK);
    settle();

    int count = 0, displayed = -1;
    view_->sliceInfo(count, displayed);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(values("a", "y"), (std::vector<double>{3.5, 4.5, 5.5}));
    EXPECT_EQ(values("a", "x"), (std::vector<double>{0, 1000, 2000}));
    EXPECT_EQ(values("b", "y"), (std::vector<double>{-6, -9, -12}));
    EXPECT_EQ(values("c", "y"), (std::vector<double>{0, 1, 0}));
    long long start = 0, end = 0;
    ASSERT_EQ(view_->timeRange(start, end), RESULT_OK);
    EXPECT_EQ(start, DateTime(2026, 6, 11, 0, 0, 0, 0).value());
    EXPECT_EQ(end, DateTime(2026, 6, 11, 0, 0, 2, 0).value());
    const std::vector<std::string> calls = chartCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "onLoadend true"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "onDatachanged"), calls.end());

    // The older day was loaded after the newest one.
    view_->setDisplayedSlice(0);
    EXPECT_EQ(values("a", "y"), (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(values("a", "x"), (std::vector<double>{8 * 3600000.0, 9 * 3600000.0}));
    view_->setDisplayedSlice(1);

    // A live frame after the stored ones joins the active day.
    writer_->reset();
    writer_->setTimeStamp(DateTime(2026, 6, 11, 0, 0, 3, 0).value());
    writer_->setDouble(0, 42.0, 1, 0);
    writer_->setInt32(1, 7, 1, 0);
    writer_->setBool(2, true, 1, 0);
    chartCalls();
    ASSERT_EQ(view_->addFrame(writer_), RESULT_OK);
    EXPECT_EQ(values("a", "y"), (std::vector<double>{3.5, 4.5, 5.5, 42.0}));
    EXPECT_EQ(values("a", "x"), (std::vector<double>{0, 1000, 2000, 3000}));
    EXPECT_EQ(chartCalls(), (std::vector<std::string>{"onFrame"}));
    EXPECT_TRUE(clientLog().empty());
}

TEST_F(SyncViewTest, AnEmptyStoreOffersOneSliceThatLiveFramesStart) {
    ASSERT_EQ(view_->loadStorage(), RESULT_OK);
    settle();
    int count = 0, displayed = -1;
    view_->sliceInfo(count, displayed);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(displayed, 0);
    writer_->reset();
    writer_->setTimeStamp(DateTime(2026, 6, 11, 12, 0, 0, 0).value());
    writer_->setDouble(0, 3.25, 1, 0);
    ASSERT_EQ(view_->addFrame(writer_), RESULT_OK);
    EXPECT_EQ(values("a", "y"), (std::vector<double>{3.25}));
    long long start = 0, end = 0;
    ASSERT_EQ(view_->timeRange(start, end), RESULT_OK);
    EXPECT_EQ(start, DateTime(2026, 6, 11, 12, 0, 0, 0).value());
}

// A project that stores no variable: its database has no table yet.
class NewStoreSyncViewTest : public SyncViewTest {
protected:
    void makeStore() override {
        ASSERT_EQ(adapter_->createDatabase(settings_), RESULT_OK);
        adapter_->setConfig(settings_);
        adapter_->open();
        adapter_->setDataDefine(definition_);
    }
};

TEST_F(NewStoreSyncViewTest, OffersOneEmptySliceWithoutALogLine) {
    ASSERT_EQ(view_->loadStorage(), RESULT_OK);
    settle();
    int count = 0, displayed = -1;
    view_->sliceInfo(count, displayed);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(displayed, 0);
    EXPECT_EQ(clientLog(), std::vector<std::wstring>());
    EXPECT_EQ(logged(), std::vector<std::wstring>());
}

TEST_F(SyncViewTest, TwoViewsShareOneClientEachWithItsOwnRequests) {
    store(*adapter_, DateTime(2026, 6, 10, 8, 0, 0, 0), 0);
    store(*adapter_, DateTime(2026, 6, 11, 8, 0, 0, 0), 1);
    auto* second = dc::ISyncChartView::cast(make(dc::kSyncChartViewClass));
    ASSERT_NE(second, nullptr);
    second->setDefine(definition_);
    second->setStorageName(L"store");
    second->setClient(client_);
    // Their requests interleave: each one's chain goes on from its own answers.
    ASSERT_EQ(view_->loadStorage(), RESULT_OK);
    ASSERT_EQ(second->loadStorage(), RESULT_OK);
    settle();
    for (dc::ISyncChartView* view : {view_, second}) {
        int count = 0, displayed = -1;
        view->sliceInfo(count, displayed);
        EXPECT_EQ(count, 2);
        IComponent* buffer = nullptr;
        ASSERT_EQ(view->fieldBuffer("a", buffer), RESULT_OK);
        EXPECT_EQ(plugValues(buffer, "y"), (std::vector<double>{2.5}));
        view->setDisplayedSlice(0);
        ASSERT_EQ(view->fieldBuffer("a", buffer), RESULT_OK);
        EXPECT_EQ(plugValues(buffer, "y"), (std::vector<double>{1.5}));
    }
    // A view gone is no longer answered; the other one still is.
    std::string gone;
    second->viewId(gone);
    release(second);
    Record storage("storage");
    storage.setValueByName("name", std::wstring(L"store"));
    EXPECT_EQ(kivtest::call(client_, "sendCommand", gone, storage), RESULT_NONE);
    EXPECT_EQ(view_->loadStorage(), RESULT_OK);
    EXPECT_TRUE(clientLog().size() == 1u);
}

// A client keeps telling only the views still plugged into it of a new day: one unplugged
// while the client serves another view hears nothing more, one moved to a second client hears
// of the day once.
TEST_F(SyncViewTest, AViewUnpluggedFromItsClientIsNoLongerToldOfANewDay) {
    store(*adapter_, DateTime(2026, 6, 10, 23, 59, 58, 0), 0);
    IComponent* other = make(kiv::tdengine::kSyncClientClass);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(kivtest::call(other, "setConfig", settings_), RESULT_OK);
    ASSERT_TRUE(other->installPlugToSlot("define", definition_));
    auto viewOn = [&](IComponent* client) {
        auto* view = dc::ISyncChartView::cast(make(dc::kSyncChartViewClass));
        view->setDefine(definition_);
        view->setStorageName(L"store");
        view->setClient(client);
        EXPECT_EQ(view->loadStorage(), RESULT_OK);
        return view;
    };
    dc::ISyncChartView* unplugged = viewOn(client_);
    dc::ISyncChartView* moved = viewOn(client_);
    ASSERT_NE(unplugged, nullptr);
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(view_->loadStorage(), RESULT_OK);
    settle();
    unplugged->clearClient();
    moved->setClient(other);
    ASSERT_EQ(moved->loadStorage(), RESULT_OK);
    settle();

    writer_->reset();
    writer_->setTimeStamp(DateTime(2026, 6, 11, 0, 0, 0, 500).value());
    writer_->setDouble(0, 20, 1, 0);
    dc::IFrame* frame = writer_;
    ASSERT_EQ(kivtest::call(client_, "addFrame", frame), RESULT_OK);
    ASSERT_EQ(kivtest::call(other, "addFrame", frame), RESULT_OK);
    settle();
    const struct {
        const char* view;
        dc::ISyncChartView* chartView;
        int slices;
    } cases[] = {{"still plugged", view_, 2}, {"unplugged", unplugged, 1}, {"moved", moved, 2}};
    for (const auto& c : cases) {
        int count = 0, displayed = -1;
        c.chartView->sliceInfo(count, displayed);
        EXPECT_EQ(count, c.slices) << c.view;
    }
    EXPECT_TRUE(clientLog().empty());
}

TEST_F(SyncViewTest, BadRequestsAnswerZeroAndAreLoggedWithTheirReason) {
    store(*adapter_, DateTime(2026, 6, 10, 8, 0, 0, 0), 0);
    ASSERT_EQ(view_->loadStorage(), RESULT_OK);
    settle();
    std::string id;
    view_->viewId(id);

    Record slice("slice");
    slice.setValueByName("name", std::wstring(L"store"));
    slice.setValueByName("slice", 7);
    ASSERT_EQ(kivtest::call(client_, "sendCommand", id, slice), RESULT_NONE);
    std::string stranger = "not-a-view";
    Record storage("storage");
    storage.setValueByName("name", std::wstring(L"store"));
    ASSERT_EQ(kivtest::call(client_, "sendCommand", stranger, storage), RESULT_NONE);
    settle();

    int count = 0, displayed = -1;
    view_->sliceInfo(count, displayed);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(values("a", "y"), (std::vector<double>{1.5}));
    const std::vector<std::wstring> logged = clientLog();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find(L"request \"slice\" refused: no slice 7 was offered"),
              std::wstring::npos);
    EXPECT_NE(logged[1].find(L"no view of the id \"not-a-view\""), std::wstring::npos);

    // A client without store configuration refuses the list.
    Record unset("config");
    ASSERT_EQ(kivtest::call(client_, "setConfig", unset), RESULT_OK);
    EXPECT_EQ(view_->loadStorage(), RESULT_NONE);
}

// A live frame given to the client before the view: one past the view's newest day makes the
// view begin a new slice, so frames after midnight no longer join the day before.
TEST_F(SyncViewTest, AFrameAfterMidnightBeginsANewSliceThatLiveFramesJoin) {
    store(*adapter_, DateTime(2026, 6, 10, 23, 59, 58, 0), 0);
    ASSERT_EQ(view_->loadStorage(), RESULT_OK);
    settle();
    auto live = [&](const DateTime& at, double a) {
        writer_->reset();
        writer_->setTimeStamp(at.value());
        writer_->setDouble(0, a, 1, 0);
        dc::IFrame* frame = writer_;
        ASSERT_EQ(kivtest::call(client_, "addFrame", frame), RESULT_OK);
        ASSERT_EQ(view_->addFrame(writer_), RESULT_OK);
        settle();
    };
    live(DateTime(2026, 6, 10, 23, 59, 59, 0), 10);
    int count = 0, displayed = -1;
    view_->sliceInfo(count, displayed);
    EXPECT_EQ(count, 1) << "a frame of the same day begins nothing";
    EXPECT_EQ(values("a", "y"), (std::vector<double>{1.5, 10}));

    live(DateTime(2026, 6, 11, 0, 0, 0, 500), 20);
    live(DateTime(2026, 6, 11, 0, 0, 1, 500), 30);
    view_->sliceInfo(count, displayed);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(values("a", "y"), (std::vector<double>{20, 30}));
    long long start = 0, end = 0;
    ASSERT_EQ(view_->timeRange(start, end), RESULT_OK);
    EXPECT_EQ(start, DateTime(2026, 6, 11, 0, 0, 0, 500).value());
    // The day before keeps its own values (the view loads its stored part once more after the
    // new day's, as it does for every slice before the one loaded last).
    view_->setDisplayedSlice(0);
    const std::vector<double> before = values("a", "y");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.front(), 1.5);
    EXPECT_EQ(before.back(), 10);
    EXPECT_EQ(std::count(before.begin(), before.end(), 20.0), 0);
    EXPECT_TRUE(clientLog().empty());
}

// A client configured with a storage name serves that storage only.
TEST_F(SyncViewTest, RequestsForAnotherStorageThanTheConfiguredOneAreRefused) {
    store(*adapter_, DateTime(2026, 6, 10, 8, 0, 0, 0), 0);
    Record named;
    named.copyFrom(settings_, true);
    named.setValueByName("storageName", std::wstring(L"history"));
    ASSERT_EQ(kivtest::call(client_, "setConfig", named), RESULT_OK);
    EXPECT_EQ(view_->loadStorage(), RESULT_NONE) << "the view asks for \"store\"";
    settle();
    int count = 0, displayed = -1;
    view_->sliceInfo(count, displayed);
    EXPECT_EQ(count, 0);
    const std::vector<std::wstring> logged = clientLog();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(L"no storage \"store\" here (the store is \"history\")"),
              std::wstring::npos);

    view_->setStorageName(L"history");
    ASSERT_EQ(view_->loadStorage(), RESULT_OK);
    settle();
    view_->sliceInfo(count, displayed);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(values("a", "y"), (std::vector<double>{1.5}));
}

// Three stored days under a chart of a 50-point window: opening reads the newest day only, from
// near its end, and keeps its newest values up to its last stored frame; an older day is read
// (so) when shown.
TEST_F(SyncViewTest, AChartWindowBoundsWhatThreeStoredDaysLoad) {
    constexpr int kWindow = 50;
    constexpr int kFramesADay = 300;  // one a second from 08:00
    for (int day = 0; day < 3; ++day) {
        for (int i = 0; i < kFramesADay; ++i) {
            store(*adapter_, DateTime(2026, 6, 10 + day, 8, 0, 0, 0).add(i * 1000LL),
                  day * kFramesADay + i);
        }
    }
    Record setting(dc::kChartWindowProperty);
    setting.setValueByName(dc::kChartWindowKey, kWindow);
    kiv::Order order;
    ASSERT_EQ(chart_->setProperty(dc::kChartWindowProperty, setting, order), RESULT_OK);
    view_->setChart(chart_);
    ASSERT_EQ(view_->loadStorage(), RESULT_OK);
    settle();

    int count = 0, displayed = -1;
    view_->sliceInfo(count, displayed);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(displayed, 2);
    for (int day : {2, 0}) {
        if (day == 0) {
            view_->setDisplayedSlice(0);
            settle();
        }
        const std::vector<double> x = values("a", "x");
        const std::vector<double> a = values("a", "y");
        ASSERT_GE(a.size(), static_cast<std::size_t>(kWindow)) << day;
        EXPECT_LE(a.size(), static_cast<std::size_t>(2 * kWindow)) << day;
        // The day was read from near its end, not from its first frame.
        IComponent* history = nullptr;
        ASSERT_EQ(view_->findBuffer("history", history), RESULT_OK);
        const std::vector<double> read = plugValues(history, "x");
        ASSERT_FALSE(read.empty());
        EXPECT_GE(read.front(), 8 * 3600000.0 + (kFramesADay - 2 * kWindow) * 1000.0) << day;
        // The window's values are the day's newest frames, one a second up to its last.
        for (int k = 1; k <= kWindow; ++k) {
            const int i = kFramesADay - k;
            EXPECT_EQ(a[a.size() - k], synctest::aOf(day * kFramesADay + i)) << day << " " << k;
            EXPECT_EQ(x[x.size() - k], 8 * 3600000.0 + i * 1000.0) << day << " " << k;
        }
    }
}

}  // namespace
