// The synchronised chart view with a scripted client and a recording chart: the slice list
// from a "storage" answer, the loading chain newest first, live frames into the active slice,
// messages for other storages, and answers racing live frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "chartdoubles_testkit.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/isyncchartview.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/order.h"
#include "kivtest/runlaterhost.h"
#include "slicebytes_testkit.h"

namespace {

using chartstest::bufferValues;
using chartstest::SliceBytesBuilder;
using chartstest::stampAt;
using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using Journal = std::vector<std::string>;
namespace dc = kiv::dkmcommon;
namespace dt = kiv::dkmcommontest;

// Wires a view made by id to a client and a chart that both keep a journal, then plays the server
// by delivering "storage", "slice" and "slicedata" messages through the client. The view's
// requests show up in the client's journal and its signals in the chart's. Reading a journal
// empties it, so each comparison covers what happened since the last read. Work for the chart is
// queued and runs when a test calls kiv_runlater_run, which makes the state before and after it
// checkable.
class SyncChartViewTest : public chartstest::ChartViewTest {
protected:
    void SetUp() override {
        ChartViewTest::SetUp();
        definition_ = define({{"v", "int32"}});
        writer_ = writerOver(definition_);
        view_ = makeAs<dc::ISyncChartView>(dc::kSyncChartViewClass);
        view_->setDefine(definition_);
        view_->setStorageName(L"store");
        chart_ = make(dt::kChartClass);
        client_ = make(dt::kSyncClientClass);
        view_->setChart(chart_);
        view_->setClient(client_);
        // These two reads check the wiring and also empty the journals, so a test starts with
        // nothing recorded.
        EXPECT_EQ(journalOf(chart_), (Journal{"setChartView view"}));
        EXPECT_EQ(journalOf(client_), (Journal{"addSyncRequest view"}));
    }
    // A failed ASSERT in here leaves this helper and not the test, so the test goes on after an
    // undelivered message.
    void deliver(const Record& message) {
        Record copy;
        copy.copyFrom(message, true);
        ASSERT_EQ(kivtest::call(client_, "deliver", copy), RESULT_OK);
    }
    // A "storage" answer with `count` and one child per described slice (the last active).
    static void fillStorage(Record& message, long long count, int described,
                            const wchar_t* name = L"store") {
        message.setKeyword("storage");
        message.setValueByName("name", std::wstring(name));
        // The count is set apart from the number of children pushed below, so a test can announce
        // more slices than it describes.
        message.setValueByName("count", count);
        for (int i = 0; i < described; ++i) {
            Record& slice = message.push("slice");
            // Slices lie end to end, one minute each in milliseconds: slice 0 covers 0 to 60000,
            // slice 2 covers 120000 to 180000. With `described` 0 the loop adds no child at all.
            slice.setValueByName("start", stampAt(i * 60000LL));
            slice.setValueByName("length", 60000LL);
            slice.setValueByName("active", i == described - 1);
        }
    }
    static void fillSlice(Record& message, const char* keyword, int slice,
                          const kiv::ByteArray& data) {
        message.setKeyword(keyword);
        message.setValueByName("name", std::wstring(L"store"));
        message.setValueByName("slice", slice);
        // The view sends this number back: its "slicedata" requests read "frame=7" in the client's
        // journal.
        message.setValueByName("frame", 7LL);
        message.setValueByName("data", data);
    }
    void storage(long long count, int described, const wchar_t* name = L"store") {
        Record message;
        fillStorage(message, count, described, name);
        deliver(message);
    }
    // Also used for "newslice" and "newstorage", where the position passed does not choose the
    // slice: a new slice goes to the end of the list whatever it says.
    void slice(const char* keyword, int position, const kiv::ByteArray& data = kiv::ByteArray()) {
        Record message;
        fillSlice(message, keyword, position, data);
        deliver(message);
    }
    // One part of a slice's stored rows. With `end` false the view asks for the next part; with
    // `end` true the slice is complete and the view may go on to another one.
    void chunk(int position, bool end, const kiv::ByteArray& data) {
        Record message;
        fillSlice(message, "slicedata", position, data);
        message.setValueByName("end", end);
        message.setValueByName("keep", false);
        deliver(message);
    }
    // The data of a "slice" answer, naming the one field "v". The view asks for rows with
    // "slicedata" once it has this, so tests deliver it before any chunk.
    static kiv::ByteArray layout() {
        return SliceBytesBuilder().put<int16_t>(1).field("v", 4).array();
    }
    // Refills the one shared writer, so the frame returned holds its values until the next call.
    // Hand it to the view before making another.
    dc::IFrame* frame(long long offset, int v) {
        writer_->reset();
        writer_->setTimeStamp(stampAt(offset));
        writer_->setInt32("v", v, 1, 0);
        return writer_;
    }
    std::pair<int, int> sliceInfo() {
        // An empty list answers 0 and -1, so the outputs start at other values; an output the view
        // left alone cannot pass for an answer.
        int count = -1, displayed = -2;
        view_->sliceInfo(count, displayed);
        return {count, displayed};
    }

    // Holds the queued work the view posts; a test decides when it runs by calling
    // kiv_runlater_run.
    kivtest::RunLaterHost host_;
    dc::IDataDefine* definition_ = nullptr;
    dc::IFrameWriter* writer_ = nullptr;
    dc::ISyncChartView* view_ = nullptr;
    IComponent* chart_ = nullptr;
    IComponent* client_ = nullptr;
};

// Follows the whole chain for three slices: the list arrives, slice 2 is asked for, and the end of
// each slice brings the request for the one before it, down to slice 0.
TEST_F(SyncChartViewTest, TheSlicesLoadNewestFirst) {
    EXPECT_EQ(view_->loadStorage(), RESULT_OK);
    EXPECT_EQ(journalOf(client_), (Journal{"storage name=store"}));
    storage(3, 3);
    EXPECT_TRUE(wasLogged(L"SYNC", L"切片数量 = 3"));
    EXPECT_EQ(sliceInfo(), (std::pair{3, 2}));
    // The request for the newest slice goes out while the "storage" answer is handled, before any
    // queued work has run; the chart hears of the list in the queued work below.
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=2 name=store"}));
    kiv_runlater_run();
    EXPECT_EQ(journalOf(chart_), (Journal{"onLoadend true"}));
    long long start = 0, end = 0;
    ASSERT_EQ(view_->timeRange(start, end), RESULT_OK);
    // The range is that of the displayed slice 2, which starts at 2 * 60000 and lasts 60000.
    EXPECT_EQ(start, stampAt(120000));
    EXPECT_EQ(end, stampAt(180000));

    for (int position : {2, 1, 0}) {
        slice("slice", position, layout());
        EXPECT_EQ(journalOf(client_),
                  (Journal{"slicedata slice=" + std::to_string(position) + " frame=7 name=store"}));
        kiv_runlater_run();
        // A row at offset 10 with 6 bytes: a two-byte 0 and the four-byte value 4. The size given
        // to record must match what is put after it.
        chunk(position, false, SliceBytesBuilder().record(10, 6).put<int16_t>(0).put(4).array());
        kiv_runlater_run();
        EXPECT_EQ(journalOf(client_), (Journal{"slicedata slice=" + std::to_string(position) +
                                               " frame=7 keep=0 name=store"}));
        // The chart hears nothing when the layout is read; the first signal comes with the first
        // rows.
        EXPECT_EQ(journalOf(chart_), (Journal{"onDatachanged"}));
        chunk(position, true, SliceBytesBuilder().record(20, 6).put<int16_t>(0).put(5).array());
        kiv_runlater_run();
        // After slice 2 the view asks for 1, after 1 for 0, and after 0 the chain ends with no
        // request.
        const Journal next =
            position > 0 ? Journal{"slice slice=" + std::to_string(position - 1) + " name=store"}
                         : Journal{};
        EXPECT_EQ(journalOf(client_), next) << position;
        // The end of the displayed slice 2 is signalled with onLoadend; the older slices, loaded
        // behind it, bring onDatachanged alone.
        EXPECT_EQ(journalOf(chart_), position == 2 ? (Journal{"onLoadend true", "onDatachanged"})
                                                   : (Journal{"onDatachanged"}))
            << position;
    }
    IComponent* buffer = nullptr;
    ASSERT_EQ(view_->fieldBuffer("v", buffer), RESULT_OK);
    // The displayed slice is still 2, so the buffer has the rows of its two chunks in the order
    // they came, and not those of slices 1 and 0.
    EXPECT_EQ(bufferValues(buffer->getPlug("x")), (std::vector<double>{10, 20}));
    EXPECT_EQ(bufferValues(buffer->getPlug("y")), (std::vector<double>{4, 5}));
    ASSERT_EQ(view_->findBuffer("history", buffer), RESULT_OK);
    EXPECT_EQ(bufferValues(buffer->getPlug("x")), (std::vector<double>{10, 20}));
}

// A new period's slice loads alone: the slices the storage's chain read are not read again.
TEST_F(SyncChartViewTest, ANewPeriodLoadsOnlyItsOwnSlice) {
    // Loads one slice with a single closing chunk. The journal is emptied before that chunk, which
    // drops the "slicedata" request, so the result is just what the view asks for once the slice
    // is complete.
    const auto load = [this](int position) {
        slice("slice", position, layout());
        kiv_runlater_run();
        journalOf(client_);
        chunk(position, true, SliceBytesBuilder().record(10, 6).put<int16_t>(0).put(4).array());
        kiv_runlater_run();
        return journalOf(client_);
    };
    storage(2, 2);
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=1 name=store"}));
    EXPECT_EQ(load(1), (Journal{"slice slice=0 name=store"}));
    EXPECT_EQ(load(0), (Journal{}));

    slice("newslice", 0);
    // The message says slice 0, yet the new slice is added behind the two known ones, becomes
    // slice 2 and is displayed at once.
    EXPECT_EQ(sliceInfo(), (std::pair{3, 2}));
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=2 name=store"}));
    EXPECT_EQ(load(2), (Journal{})) << "the slice before the new one was read already";
    // The chart has no window here, so slice 1 keeps its rows after it is left and can be shown
    // again without a request.
    ASSERT_EQ(view_->setDisplayedSlice(1), RESULT_OK);
    IComponent* buffer = nullptr;
    ASSERT_EQ(view_->fieldBuffer("v", buffer), RESULT_OK);
    EXPECT_EQ(bufferValues(buffer->getPlug("y")), (std::vector<double>{4}));
}

// A chunk answered on the client's thread reaches the field buffers only in the run-later work,
// on the thread the chart reads them from.
TEST_F(SyncChartViewTest, AChunkAnsweredOnAnotherThreadIsReadInTheRunLaterWork) {
    storage(1, 1);
    slice("slice", 0, layout());
    // The field buffers are made from the layout in this run; without it the fieldBuffer call
    // below would have nothing to return.
    kiv_runlater_run();
    IComponent* buffer = nullptr;
    ASSERT_EQ(view_->fieldBuffer("v", buffer), RESULT_OK);
    std::thread client(
        [&] { chunk(0, true, SliceBytesBuilder().record(10, 6).put<int16_t>(0).put(4).array()); });
    // Joined before anything is checked, so the chunk has certainly been delivered. The buffer
    // being empty afterwards shows that the rows wait in the queue and not that they are late.
    client.join();
    EXPECT_TRUE(bufferValues(buffer->getPlug("y")).empty());
    journalOf(chart_);
    kiv_runlater_run();
    EXPECT_EQ(bufferValues(buffer->getPlug("x")), (std::vector<double>{10}));
    EXPECT_EQ(bufferValues(buffer->getPlug("y")), (std::vector<double>{4}));
    // The single chunk is also the last, so the end of the load and the new rows are signalled
    // from the same run, in this order.
    EXPECT_EQ(journalOf(chart_), (Journal{"onLoadend true", "onDatachanged"}));
}

TEST_F(SyncChartViewTest, SlicesWithoutDescriptionAreLoggedAndStillBuilt) {
    storage(2, 1);
    // The log counts slices from 1: the "storage" answer describes slice 0, and the missing slice
    // 1 is logged as 2.
    EXPECT_TRUE(wasLogged(L"SYNC", L"2 : 错误, 没有切片信息"));
    EXPECT_EQ(sliceInfo(), (std::pair{2, 1}));
    // Starts at -1 so that the 0 checked below must have been written by the view.
    long long start = -1, end = -1;
    view_->timeRange(start, end);
    EXPECT_EQ(start, 0) << "the undescribed slice keeps zero times";

    Record partial;
    fillStorage(partial, 1, 0);
    // A child with a start and no length. It counts as described but incomplete, and is logged
    // with the length 0.
    partial.push("slice").setValueByName("start", stampAt(0));
    deliver(partial);
    EXPECT_TRUE(wasLogged(
        L"SYNC",
        L"1 : 错误, 起始时间 = " + kiv::toWString(std::to_string(stampAt(0))) + L", 时间长度 = 0"));

    // An absurd count builds no more than the described slices and one more.
    storage(1LL << 40, 2);
    EXPECT_EQ(sliceInfo(), (std::pair{3, 2}));
    // A later "storage" answer replaces the list, so a count of 0 empties it and leaves no slice
    // displayed, told by -1.
    storage(0, 0);
    EXPECT_EQ(sliceInfo(), (std::pair{0, -1}));
}

// A period message needs a list made by a "storage" answer. Without one, "newslice" adds no slice
// and sends no request.
TEST_F(SyncChartViewTest, PeriodMessagesOnAnEmptyListDoNothing) {
    slice("newslice", 0, kiv::ByteArray());
    slice("newstorage", 0, kiv::ByteArray());
    EXPECT_EQ(sliceInfo(), (std::pair{0, -1}));
    EXPECT_TRUE(journalOf(client_).empty());
    // Runs the queue as well, to show that no signal to the chart was left waiting in it.
    kiv_runlater_run();
    EXPECT_TRUE(journalOf(chart_).empty());
}

TEST_F(SyncChartViewTest, TheLiveSliceKeepsAsManyPointsAsItsChartDraws) {
    // The values of "v" in the displayed slice, which is the live one in this test.
    const auto liveValues = [this]() {
        IComponent* buffer = nullptr;
        EXPECT_EQ(view_->fieldBuffer("v", buffer), RESULT_OK);
        return buffer != nullptr ? bufferValues(buffer->getPlug("y")) : std::vector<double>{};
    };
    storage(1, 1);
    kiv_runlater_run();
    slice("newslice", 0, kiv::ByteArray());
    for (int i = 1; i <= 8; ++i) view_->addFrame(frame(i * 100, i));
    EXPECT_EQ(liveValues().size(), 8u) << "without a window every frame stays";

    kiv::data::Record setting(dc::kChartWindowProperty);
    // A window of 2 lets the slice hold from 2 to 4 values: trimming is done in batches and not at
    // each frame.
    setting.setValueByName(dc::kChartWindowKey, 2);
    kiv::Order order;
    ASSERT_EQ(chart_->setProperty(dc::kChartWindowProperty, setting, order), RESULT_OK);
    // Live frames read the window when the chart is plugged (and again at most once a second).
    view_->setChart(chart_);
    for (int i = 9; i <= 30; ++i) view_->addFrame(frame(i * 100, i));
    const std::vector<double> kept = liveValues();
    ASSERT_GE(kept.size(), 2u);
    EXPECT_LE(kept.size(), 4u);
    // Whatever the moment of the last trim, the newest two values must be there, since they are
    // what the chart draws.
    EXPECT_EQ(std::vector<double>(kept.end() - 2, kept.end()), (std::vector<double>{29, 30}));
}

// A trim moves the indices the chart has read: it is told to read all again, not one more frame.
TEST_F(SyncChartViewTest, ATrimOfTheLiveSliceMakesTheChartReadItAgain) {
    storage(1, 1);
    kiv_runlater_run();
    slice("newslice", 0, kiv::ByteArray());
    kiv::data::Record setting(dc::kChartWindowProperty);
    setting.setValueByName(dc::kChartWindowKey, 2);
    kiv::Order order;
    ASSERT_EQ(chart_->setProperty(dc::kChartWindowProperty, setting, order), RESULT_OK);
    // Drops the signals of the storage and the new slice, so that the journal below is of frames
    // alone.
    journalOf(chart_);
    for (int i = 1; i <= 9; ++i) view_->addFrame(frame(i * 100, i));
    // With a window of 2 the slice may grow to 4 values. Frames 1 to 4 are added singly; frame 5
    // makes a trim back to 2 values and a full reread. Frames 6 and 7 grow it to 4 again, frame 8
    // trims again, and frame 9 is a plain addition.
    EXPECT_EQ(journalOf(chart_),
              (Journal{"onFrame", "onFrame", "onFrame", "onFrame", "onDatachanged", "onFrame",
                       "onFrame", "onDatachanged", "onFrame"}));
}

TEST_F(SyncChartViewTest, LiveFramesGoToTheActiveNewestSlice) {
    storage(1, 1);
    journalOf(client_);
    kiv_runlater_run();
    journalOf(chart_);
    view_->addFrame(frame(100, 1));
    // With tracing off, a live frame reaches the chart as onDatachanged and no longer as onFrame,
    // here and for the frame at 400 below.
    view_->setTracing(false);
    view_->addFrame(frame(200, 2));
    EXPECT_EQ(journalOf(chart_), (Journal{"onFrame", "onDatachanged"}));

    // Ends the running period without opening another. Until "newslice" comes there is no active
    // slice, so the frame at 300 is dropped.
    slice("newstorage", 0, kiv::ByteArray());
    view_->addFrame(frame(300, 3));
    EXPECT_TRUE(journalOf(chart_).empty()) << "the period ended";

    slice("newslice", 0, kiv::ByteArray());
    EXPECT_EQ(sliceInfo(), (std::pair{2, 1}));
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=1 name=store"}));
    view_->addFrame(frame(400, 4));
    EXPECT_EQ(journalOf(chart_), (Journal{"onDatachanged"}));
    IComponent* buffer = nullptr;
    ASSERT_EQ(view_->fieldBuffer("v", buffer), RESULT_OK);
    // The new slice holds the frame at 400 alone: neither the earlier frames 1 and 2 nor the
    // dropped 3 have moved into it.
    EXPECT_EQ(bufferValues(buffer->getPlug("y")), (std::vector<double>{4}));
    ASSERT_EQ(view_->findBuffer("realtime", buffer), RESULT_OK);
    // The frame is stamped 400 but its position is 0, so positions in the new slice do not count
    // from the same start as the stamps.
    EXPECT_EQ(bufferValues(buffer->getPlug("x")), (std::vector<double>{0}));

    dc::IFrameWriter* target = writerOver(definition_);
    // The stamp put in the target tells which row is wanted; fillFrame then writes that row's
    // values into the same writer.
    target->setTimeStamp(stampAt(400));
    EXPECT_EQ(view_->fillFrame(1, false, target), RESULT_OK);
    int v = 0, status = 0, tag = 0;
    target->getInt32("v", v, status, tag);
    EXPECT_EQ(v, 4);
    // The list has the slices 0 and 1, so there is no slice 2 to fill from.
    EXPECT_EQ(view_->fillFrame(2, false, target), RESULT_NONE);
}

TEST_F(SyncChartViewTest, MessagesOfAnotherStorageOrWithATextAreIgnored) {
    // "Store" is not "store": names are compared with case, and the answer is ignored as another
    // storage's.
    storage(2, 2, L"Store");
    EXPECT_EQ(sliceInfo(), (std::pair{0, -1}));
    Record message;
    fillStorage(message, 2, 2);
    // A text beside the message marks a failed request. The record is complete and carries the
    // right name, yet it must not build slices; the call still returns RESULT_OK.
    std::string text = "failed";
    EXPECT_EQ(view_->onMessage(message, text), RESULT_OK);
    EXPECT_EQ(sliceInfo(), (std::pair{0, -1}));
    EXPECT_TRUE(journalOf(client_).empty());

    view_->setStorageName(L"other");
    storage(1, 1, L"other");
    EXPECT_EQ(sliceInfo(), (std::pair{1, 0}));
    view_->setStorageName(L"other");
    EXPECT_EQ(sliceInfo(), (std::pair{1, 0})) << "the same name keeps the slices";
    // A different name drops the list at once, before any answer for the new storage.
    view_->setStorageName(L"third");
    EXPECT_EQ(sliceInfo(), (std::pair{0, -1}));
}

TEST_F(SyncChartViewTest, TracingIsSignalledAndPropertiesRead) {
    IComponent* view = IComponent::cast(view_);
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(view->getProperty("StorageName", out, order), RESULT_OK);
    // The name comes back under the key "_url" and not under the property's own name.
    std::wstring name;
    out.getValueByName("_url", name);
    EXPECT_EQ(name, L"store");
    EXPECT_EQ(view->getProperty("FieldCount", out, order), RESULT_OK);
    int count = -1;
    out.getValueByName("_count", count);
    // The definition has a field, but no layout has been read, so the count is 0. It starts at -1
    // to prove that the property was written.
    EXPECT_EQ(count, 0);
    std::string id;
    view_->viewId(id);
    // A UUID written with its hyphens has 36 characters; just the length is checked, as the id
    // differs from view to view.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(IComponent::cast(view_)->kpc("reserved5", nullptr) == RESULT_NONE, true);
    view_->clearClient();
    // Without a client there is nobody to ask, so the call reports RESULT_NONE.
    EXPECT_EQ(view_->loadStorage(), RESULT_NONE);
}

// Answers on one thread while live frames and reads arrive on another: every slice is used
// under the view's lock (run under ThreadSanitizer too).
TEST_F(SyncChartViewTest, AnswersRaceLiveFramesSafely) {
    storage(1, 1);
    // Atomic because it is set on the answering thread and polled on this one.
    std::atomic<bool> done{false};
    std::thread answers([&] {
        for (int round = 0; round < 200; ++round) {
            Record next("newslice");
            next.setValueByName("name", std::wstring(L"store"));
            view_->onMessage(next, std::string());
            // At rounds 0, 50, 100 and 150 the whole list is replaced by two slices while this
            // test's other thread adds frames and reads.
            if (round % 50 == 0) {
                Record again;
                fillStorage(again, 2, 2);
                view_->onMessage(again, std::string());
            }
        }
        done = true;
    });
    long long offset = 0;
    while (!done) {
        offset += 10;
        // The shared writer is touched on this thread alone; what the two threads share is the
        // view.
        view_->addFrame(frame(offset, static_cast<int>(offset)));
        IComponent* buffer = nullptr;
        view_->fieldBuffer("v", buffer);
        int count = 0, displayed = 0;
        view_->sliceInfo(count, displayed);
    }
    // The thread uses locals of this test by reference, and a std::thread destroyed without a join
    // ends the program, so it is joined before the last checks.
    answers.join();
    kiv_runlater_run();
    // The last replacement, in round 150, leaves 2 slices and rounds 151 to 199 add 49 more, which
    // makes 51.
    EXPECT_GT(sliceInfo().first, 2);
}

}  // namespace

// With a chart window: a storage of three days reads only its newest slice, whose fields keep
// about the window's newest values; an older day is read when shown and given back when left.
class BoundedSyncChartViewTest : public SyncChartViewTest {
protected:
    static constexpr int kWindow = 100;
    void SetUp() override {
        // Comes first because it makes the chart and the view used below.
        SyncChartViewTest::SetUp();
        kiv::data::Record setting(dc::kChartWindowProperty);
        setting.setValueByName(dc::kChartWindowKey, kWindow);
        kiv::Order order;
        ASSERT_EQ(chart_->setProperty(dc::kChartWindowProperty, setting, order), RESULT_OK);
        view_->setChart(chart_);  // the view reads the window again
        journalOf(chart_);
    }
    // The slice's stored data in chunks of 100 records, one every 50 ms, value = record number.
    void load(int position, int records) {
        slice("slice", position, layout());
        // Builds the slice's buffers from the layout before the first rows arrive.
        kiv_runlater_run();
        int first = 0;
        do {  // an empty slice ends with one empty chunk
            SliceBytesBuilder data;
            for (int i = first; i < std::min(records, first + 100); ++i) {
                data.record(i * 50LL, 6).put<int16_t>(0).put(i);
            }
            // Moved on before the chunk is sent, so the test for the end looks at the next start.
            // With 300 records the third pass reaches 300 and closes the slice; with 0 records the
            // first pass sends no rows and closes it.
            first += 100;
            chunk(position, first >= records, data.array());
            // Each chunk is read before the next one is sent, as its rows reach the buffers in the
            // queued work.
            kiv_runlater_run();
        } while (first < records);
    }
    // The shown slice's values of "v"; none while it holds no field buffers (not read yet).
    std::vector<double> shown(const char* plug) {
        IComponent* buffer = nullptr;
        view_->fieldBuffer("v", buffer);
        return buffer != nullptr ? bufferValues(buffer->getPlug(plug)) : std::vector<double>{};
    }
    // The client's journal since the last look has no "slice" request.
    bool askedForNoSlice() {
        for (const std::string& entry : journalOf(client_)) {
            // The space after "slice" matters: it keeps "slicedata" requests, which start with the
            // same letters, from counting.
            if (entry.rfind("slice ", 0) == 0) return false;
        }
        return true;
    }
};

TEST_F(BoundedSyncChartViewTest, OnlyTheShownDayIsReadAndItKeepsToTheWindow) {
    storage(3, 3);
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=2 name=store"}));
    load(2, 1000);
    EXPECT_TRUE(askedForNoSlice()) << "the older days are not read";
    std::vector<double> values = shown("y");
    // The slice may hold between one and two windows, 100 to 200 values, out of the 1000 sent.
    ASSERT_GE(values.size(), static_cast<std::size_t>(kWindow));
    EXPECT_LE(values.size(), static_cast<std::size_t>(2 * kWindow));
    // What the chart draws, its window of the newest values, has every record.
    std::vector<double> expected;
    // The values 900 to 999, in order and without a gap.
    for (int i = 1000 - kWindow; i < 1000; ++i) expected.push_back(i);
    EXPECT_EQ(std::vector<double>(values.end() - kWindow, values.end()), expected);
    const std::vector<double> times = shown("x");
    // Times are trimmed together with the values: the last row is number 999, at 999 * 50 = 49950
    // ms.
    EXPECT_EQ(times.back(), 999 * 50.0);

    // An older day shown is read, and keeps to the window too.
    ASSERT_EQ(view_->setDisplayedSlice(1), RESULT_OK);
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=1 name=store"}));
    load(1, 300);
    values = shown("y");
    EXPECT_LE(values.size(), static_cast<std::size_t>(2 * kWindow));
    EXPECT_EQ(values.back(), 299);
    // Back on the newest day, the older one gives its values back: shown again, it is read again.
    journalOf(client_);
    ASSERT_EQ(view_->setDisplayedSlice(2), RESULT_OK);
    EXPECT_TRUE(askedForNoSlice()) << "the newest day stays";
    // The newest slice was not displayed for a while but kept its values, so no request is needed
    // to show it.
    EXPECT_EQ(shown("y").back(), 999);
    ASSERT_EQ(view_->setDisplayedSlice(1), RESULT_OK);
    // Slice 1 lost its values when slice 2 was shown. It stays empty until the answer to the new
    // request is read.
    EXPECT_TRUE(shown("y").empty());
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=1 name=store"}));
}

TEST_F(BoundedSyncChartViewTest, ADayChangeWhileShownMovesTheChartToTheNewDay) {
    storage(1, 1);
    load(0, 500);
    journalOf(client_);
    // These stamps lie past the slice's own range of 0 to 60000. Until "newslice" arrives the
    // frames still go into slice 0, behind its 500 stored rows.
    for (int i = 1; i <= 3; ++i) view_->addFrame(frame(60000 + i * 100, 1000 + i));
    EXPECT_EQ(shown("y").back(), 1003);

    slice("newslice", 0);
    EXPECT_EQ(sliceInfo(), (std::pair{2, 1}));
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=1 name=store"}));
    // An empty closing chunk: the new day has no stored rows, and its loading is over before live
    // frames come.
    load(1, 0);
    for (int i = 4; i <= 6; ++i) view_->addFrame(frame(60000 + i * 100, 1000 + i));
    EXPECT_EQ(shown("y"), (std::vector<double>{1004, 1005, 1006}));
    // The day before gave its values back; shown, it is read again.
    journalOf(client_);
    ASSERT_EQ(view_->setDisplayedSlice(0), RESULT_OK);
    EXPECT_TRUE(shown("y").empty());
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=0 name=store"}));
}

TEST_F(BoundedSyncChartViewTest, TheDayLeftAtADayChangeIsFreedOnlyAfterTheChartWasTold) {
    storage(1, 1);
    load(0, 500);
    for (int i = 1; i <= 3; ++i) view_->addFrame(frame(60000 + i * 100, 1000 + i));
    // Taken before the day changes and read again after it, as a chart would that has not been
    // told yet.
    IComponent* buffer = nullptr;
    ASSERT_EQ(view_->fieldBuffer("v", buffer), RESULT_OK);
    journalOf(chart_);

    slice("newslice", 0);
    // The chart reads what it had until the run-later work tells it of the new day.
    EXPECT_EQ(bufferValues(buffer->getPlug("y")).back(), 1003);
    EXPECT_TRUE(journalOf(chart_).empty());
    // This run tells the chart of the new day and frees the old one. The pointer taken above must
    // not be used after it.
    kiv_runlater_run();
    EXPECT_EQ(journalOf(chart_), (Journal{"onLoadend true"}));
    EXPECT_TRUE(shown("y").empty()) << "the new day holds nothing yet";
}

TEST_F(BoundedSyncChartViewTest, ADayChangeBeforeAnyLiveFrameGivesTheDayBeforeBack) {
    storage(1, 1);
    load(0, 500);
    slice("newslice", 0);
    // With no live frame in either day, finishing the load of the new one must be enough to
    // release the old one.
    load(1, 0);
    journalOf(client_);
    ASSERT_EQ(view_->setDisplayedSlice(0), RESULT_OK);
    EXPECT_TRUE(shown("y").empty());
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=0 name=store"}));
}

// A refused read of the day being read ends it: a day shown meanwhile is read then; a refusal
// of another day changes nothing.
// A stored day refused part way gives back what it read: read again, it holds its rows once.
TEST_F(BoundedSyncChartViewTest, ADayRefusedPartWayHoldsItsRowsOnceWhenReadAgain) {
    storage(3, 3);
    // Completes the newest day first, so that showing slice 0 can start its read at once.
    load(2, 10);
    ASSERT_EQ(view_->setDisplayedSlice(0), RESULT_OK);
    slice("slice", 0, layout());
    kiv_runlater_run();
    SliceBytesBuilder part;
    // Eighty rows, more than the sixty sent on the second read, so rows left over from the first
    // would show in the result.
    for (int i = 0; i < 80; ++i) part.record(i * 50LL, 6).put<int16_t>(0).put(i);
    chunk(0, false, part.array());
    kiv_runlater_run();
    Record refused("slicedata");
    refused.setValueByName("name", std::wstring(L"store"));
    refused.setValueByName("slice", 0);
    // The text makes this a refusal of the read in progress; the 80 rows already taken are given
    // back.
    EXPECT_EQ(view_->onMessage(refused, "the store went away"), RESULT_OK);
    kiv_runlater_run();
    journalOf(client_);
    // Slice 0 is already displayed. Setting it again asks for it anew, since it holds nothing
    // after the refusal.
    ASSERT_EQ(view_->setDisplayedSlice(0), RESULT_OK);
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=0 name=store"}));
    load(0, 60);
    std::vector<double> expected;
    for (int i = 0; i < 60; ++i) expected.push_back(i);
    // Exactly 0 to 59: rows kept from the refused read would make the list longer.
    EXPECT_EQ(shown("y"), expected);
}

TEST_F(BoundedSyncChartViewTest, ARefusedReadOfTheLoadingDayLetsTheShownDayBeRead) {
    storage(3, 3);
    journalOf(client_);
    ASSERT_EQ(view_->setDisplayedSlice(1), RESULT_OK);
    // One slice is read at a time, so the request for slice 1 waits until the read of slice 2
    // ends.
    EXPECT_TRUE(askedForNoSlice()) << "the newest day is still read";
    const auto refuse = [this](const char* keyword, int position) {
        Record refused(keyword);
        refused.setValueByName("name", std::wstring(L"store"));
        refused.setValueByName("slice", position);
        EXPECT_EQ(view_->onMessage(refused, "the store went away"), RESULT_OK);
    };
    // Slice 0 is not the one being read, so its refusal must not release the waiting request.
    refuse("slicedata", 0);
    EXPECT_TRUE(journalOf(client_).empty());
    refuse("slicedata", 2);
    // The refusal ends the read of slice 2, and the displayed slice 1 is asked for at once,
    // without queued work in between.
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=1 name=store"}));
    // Refuses slice 1 at its layout request, a step earlier than the refusal of slice 2. That ends
    // the read too, so slice 2 can be asked for again.
    refuse("slice", 1);
    ASSERT_EQ(view_->setDisplayedSlice(2), RESULT_OK);
    EXPECT_EQ(journalOf(client_), (Journal{"slice slice=2 name=store"}));
    load(2, 300);
    EXPECT_EQ(shown("y").back(), 299);
}
