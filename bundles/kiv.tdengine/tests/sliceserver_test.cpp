// The synchronisation client's answers over the embedded store in a fresh folder: frames
// written through the adapter, the slice list, each slice's layout and its chunks read back
// with the chart slices' readers, as one table of slice boundaries; several chunks of a full
// slice, read from the store one at a time; and every bad request refused with its reason.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "kiv.tdengine/platform/embeddedstore.h"
#include "kiv.tdengine/sync/sliceserver.h"
#include "kiv.tdengine/tdstatements.h"
#include "kivtest/tempdir.h"
#include "syncclient_testkit.h"

namespace {

using kiv::DateTime;
using kiv::data::Record;
using kiv::tdengine::SliceServer;
using kiv::tdengine::SliceSession;
using kiv::tdengine::TDEngineImpl;
using synctest::ChunkValue;
namespace dc = kiv::dkmcommon;
namespace tp = kiv::tdengine::platform;

constexpr long long kSliceDayMs = 24LL * 3600 * 1000;
constexpr std::size_t kSliceChunkRows = 4;

std::shared_ptr<tp::ITsClient>& sliceStore() {
    static std::shared_ptr<tp::ITsClient> client;
    return client;
}
std::shared_ptr<tp::ITsClient> sliceStoreSource() {
    return sliceStore();
}

// A request for the storage "store"; a slice or frame of -1 is left out.
struct SyncRequest {
    explicit SyncRequest(const char* keyword, int slice = -1, long long frame = -1,
                         bool named = true)
        : record(keyword) {
        if (named) record.setValueByName("name", std::wstring(L"store"));
        if (slice != -1) record.setValueByName("slice", slice);
        if (frame != -1) record.setValueByName("frame", frame);
    }
    Record record;
};

class SliceServerTest : public synctest::SyncStoreTest {
protected:
    void SetUp() override {
        SyncStoreTest::SetUp();
        sliceStore() = tp::makeEmbeddedStore(folder_.path());
        adapter_ = std::make_unique<TDEngineImpl>(&sliceStoreSource);
        prepareStore(*adapter_);
        server_ = std::make_unique<SliceServer>(sliceStore(), kSliceChunkRows);
        server_->setConfig(settings_);
    }
    void TearDown() override {
        server_.reset();
        adapter_.reset();
        sliceStore().reset();
        SyncStoreTest::TearDown();
    }

    bool ask(const SyncRequest& request, Record& answer, std::string& why) {
        return server_->answer(session_, definition_, request.record, answer, why);
    }
    // The layout of the slice and every chunk's values, following "frame" until "end".
    void readSlice(int position, std::vector<dc::StoredField>& layout,
                   std::vector<ChunkValue>& values, int& chunks) {
        Record answer;
        std::string why;
        ASSERT_TRUE(ask(SyncRequest("slice", position), answer, why)) << why;
        ASSERT_EQ(answer.keyword(), "slice");
        kiv::ByteArray data;
        ASSERT_TRUE(answer.getValueByName("data", data));
        ASSERT_EQ(dc::readStoredLayout(data.getBuffer(), data.getLength(), layout),
                  dc::StoredLayout::kRead);
        long long frame = -1;
        ASSERT_TRUE(answer.getValueByName("frame", frame));
        chunks = 0;
        for (bool end = false; !end; ++chunks) {
            ASSERT_LT(chunks, 100) << "the chunks never end";
            Record chunk;
            ASSERT_TRUE(ask(SyncRequest("slicedata", position, frame), chunk, why)) << why;
            ASSERT_EQ(chunk.keyword(), "slicedata");
            int slice = -1;
            bool keep = true;
            ASSERT_TRUE(chunk.getValueByName("slice", slice));
            EXPECT_EQ(slice, position);
            ASSERT_TRUE(chunk.getValueByName("end", end));
            ASSERT_TRUE(chunk.getValueByName("keep", keep));
            EXPECT_FALSE(keep);
            ASSERT_TRUE(chunk.getValueByName("frame", frame));
            chunk.getValueByName("data", data);
            for (const ChunkValue& value : synctest::chunkValues(data, layout)) {
                values.push_back(value);
            }
        }
    }

    // The layout of the slice begun for a view that draws the newest `points`.
    std::vector<dc::StoredField> beginNewest(int position, long long points) {
        SyncRequest request("slice", position);
        request.record.setValueByName("points", points);
        Record answer;
        std::string why;
        EXPECT_TRUE(ask(request, answer, why)) << why;
        kiv::ByteArray data;
        EXPECT_TRUE(answer.getValueByName("data", data));
        std::vector<dc::StoredField> layout;
        dc::readStoredLayout(data.getBuffer(), data.getLength(), layout);
        return layout;
    }
    // The frame numbers (whole seconds past midnight) of one chunk of the slice.
    std::vector<int> secondsInChunk(int position, long long frame,
                                    const std::vector<dc::StoredField>& layout) {
        Record chunk;
        std::string why;
        EXPECT_TRUE(ask(SyncRequest("slicedata", position, frame), chunk, why)) << why;
        kiv::ByteArray data;
        chunk.getValueByName("data", data);
        std::vector<int> numbers;
        const std::vector<ChunkValue> values = synctest::chunkValues(data, layout);
        for (std::size_t i = 0; i < values.size(); i += 3) {
            numbers.push_back(static_cast<int>(values[i].offset / 1000));
        }
        return numbers;
    }

    struct WholeSlice {
        std::vector<dc::StoredField> layout;
        std::vector<ChunkValue> values;
        int chunks = 0;
    };
    // Frames 0 .. frames - 1 a second apart from midnight of June 10, the slice list and the
    // first slice read whole.
    void storeSecondsAndRead(int frames, WholeSlice& out) {
        for (int i = 0; i < frames; ++i) {
            store(*adapter_, DateTime(2026, 6, 10, 0, 0, 0, 0).add(i * 1000LL), i);
        }
        Record list;
        std::string why;
        ASSERT_TRUE(ask(SyncRequest("storage"), list, why)) << why;
        readSlice(0, out.layout, out.values, out.chunks);
    }

    kivtest::TempDir folder_;
    std::unique_ptr<TDEngineImpl> adapter_;
    std::unique_ptr<SliceServer> server_;
    SliceSession session_;
};

// One slice as the list gives it and the offsets of the frames it holds (frame numbers count
// over the whole case).
struct ExpectedSlice {
    long long start;  // a date-time value; 0 for the slice that the first live frame starts
    long long length;
    bool active;
    std::vector<std::pair<long long, int>> frames;  // offset, frame number
};
struct BoundaryCase {
    const char* name;
    std::vector<DateTime> frames;
    std::vector<ExpectedSlice> slices;
};

DateTime juneAt(int day, int hour, int minute, int second, int millisecond = 0) {
    return DateTime(2026, 6, day, hour, minute, second, millisecond);
}
long long midnightOf(int day) {
    return juneAt(day, 0, 0, 0).value();
}

const BoundaryCase kBoundaryCases[] = {
    {"EmptyStore", {}, {{0, 0, true, {}}}},
    {"OneSlice",
     {juneAt(10, 10, 0, 0), juneAt(10, 10, 0, 1), juneAt(10, 10, 0, 2, 500)},
     {{midnightOf(10), 36002500, true, {{36000000, 0}, {36001000, 1}, {36002500, 2}}}}},
    {"FrameOnBoundary",
     {juneAt(10, 23, 59, 59, 999), juneAt(11, 0, 0, 0), juneAt(11, 0, 0, 1)},
     {{midnightOf(10), kSliceDayMs, false, {{kSliceDayMs - 1, 0}}},
      {midnightOf(11), 1000, true, {{0, 1}, {1000, 2}}}}},
    {"GapOfADay",
     {juneAt(10, 12, 0, 0), juneAt(12, 12, 0, 0)},
     {{midnightOf(10), kSliceDayMs, false, {{43200000, 0}}},
      {midnightOf(12), 43200000, true, {{43200000, 1}}}}},
};

class SliceBoundaries : public SliceServerTest,
                        public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(SliceBoundaries, SlicesListedAndChunksReadBackAsWritten) {
    const BoundaryCase& probe = GetParam();
    for (std::size_t i = 0; i < probe.frames.size(); ++i) {
        store(*adapter_, probe.frames[i], static_cast<int>(i));
    }
    Record list;
    std::string why;
    ASSERT_TRUE(ask(SyncRequest("storage"), list, why)) << why;
    ASSERT_EQ(list.keyword(), "storage");
    std::wstring name;
    ASSERT_TRUE(list.getValueByName("name", name));
    EXPECT_EQ(name, L"store");
    long long count = 0;
    ASSERT_TRUE(list.getValueByName("count", count));
    ASSERT_EQ(count, static_cast<long long>(probe.slices.size()));
    ASSERT_EQ(list.count(), probe.slices.size());
    for (std::size_t s = 0; s < probe.slices.size(); ++s) {
        SCOPED_TRACE("slice " + std::to_string(s));
        const ExpectedSlice& expected = probe.slices[s];
        const Record& slice = list.const_at(static_cast<unsigned int>(s));
        long long start = -1, length = -1;
        bool active = !expected.active;
        ASSERT_TRUE(slice.getValueByName("start", start));
        ASSERT_TRUE(slice.getValueByName("length", length));
        ASSERT_TRUE(slice.getValueByName("active", active));
        EXPECT_EQ(start, expected.start);
        EXPECT_EQ(length, expected.length);
        EXPECT_EQ(active, expected.active);

        std::vector<dc::StoredField> layout;
        std::vector<ChunkValue> values;
        int chunks = 0;
        readSlice(static_cast<int>(s), layout, values, chunks);
        ASSERT_EQ(layout.size(), 3u);
        EXPECT_EQ(layout[0].name, "a");
        EXPECT_EQ(layout[0].type, 2);
        EXPECT_EQ(layout[1].name, "b");
        EXPECT_EQ(layout[1].type, 4);
        EXPECT_EQ(layout[2].name, "c");
        EXPECT_EQ(layout[2].type, 3);
        EXPECT_EQ(chunks, 1);
        std::vector<ChunkValue> written;
        for (const auto& [offset, frame] : expected.frames) {
            for (const ChunkValue& value : expectedValues(offset, frame)) {
                written.push_back(value);
            }
        }
        EXPECT_EQ(values, written);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SliceBoundaries, ::testing::ValuesIn(kBoundaryCases),
                         [](const ::testing::TestParamInfo<BoundaryCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SliceServerTest, AFullSliceComesInChunksInTimeOrder) {
    const int frames = 2 * static_cast<int>(kSliceChunkRows) + 1;
    WholeSlice slice;
    storeSecondsAndRead(frames, slice);
    const std::vector<ChunkValue>& values = slice.values;
    EXPECT_EQ(slice.chunks, 3);
    ASSERT_EQ(values.size(), 3u * frames);
    for (int i = 0; i < frames; ++i) {
        SCOPED_TRACE(i);
        const std::vector<ChunkValue> expected = expectedValues(i * 1000LL, i);
        EXPECT_EQ(std::vector<ChunkValue>(values.begin() + 3 * i, values.begin() + 3 * i + 3),
                  expected);
    }
    // The chunks of a slice sent to its end are read again from the store when asked anew.
    Record again;
    std::string why;
    ASSERT_TRUE(ask(SyncRequest("slicedata", 0, 2), again, why)) << why;
    bool end = false;
    ASSERT_TRUE(again.getValueByName("end", end));
    EXPECT_TRUE(end);
    // A chunk moves into its answer; asked for again before the slice's end it is read again.
    Record layoutAnswer;
    ASSERT_TRUE(ask(SyncRequest("slice", 0), layoutAnswer, why)) << why;
    Record first;
    Record repeated;
    ASSERT_TRUE(ask(SyncRequest("slicedata", 0, 0), first, why)) << why;
    ASSERT_TRUE(ask(SyncRequest("slicedata", 0, 0), repeated, why)) << why;
    kiv::ByteArray firstBytes;
    kiv::ByteArray repeatedBytes;
    ASSERT_TRUE(first.getValueByName("data", firstBytes));
    ASSERT_TRUE(repeated.getValueByName("data", repeatedBytes));
    ASSERT_GT(firstBytes.getLength(), 0u);
    EXPECT_TRUE(repeatedBytes.equal(firstBytes.getBuffer(), firstBytes.getLength()));
    EXPECT_EQ(repeatedBytes.getLength(), firstBytes.getLength());
}

TEST_F(SliceServerTest, ChunksAreReadOneAtATimeFromWhereTheLastEnded) {
    const int frames = 2 * static_cast<int>(kSliceChunkRows);
    WholeSlice slice;
    storeSecondsAndRead(frames, slice);
    EXPECT_EQ(slice.chunks, 2) << "rows that fill the last chunk make no empty chunk after it";
    EXPECT_EQ(slice.values.size(), 3u * frames);
    const std::vector<dc::StoredField>& layout = slice.layout;
    std::string why;

    // The values of one chunk asked for, and whether it ends the slice.
    const auto chunkAt = [&](long long frame, bool& end) {
        Record chunk;
        std::string refused;
        EXPECT_TRUE(ask(SyncRequest("slicedata", 0, frame), chunk, refused)) << refused;
        kiv::ByteArray data;
        chunk.getValueByName("data", data);
        end = false;
        EXPECT_TRUE(chunk.getValueByName("end", end));
        long long next = -1;
        EXPECT_TRUE(chunk.getValueByName("frame", next));
        EXPECT_EQ(next, frame + 1);
        return synctest::chunkValues(data, layout);
    };
    const auto framesFrom = [&](int first, int count) {
        std::vector<ChunkValue> out;
        for (int i = first; i < first + count; ++i) {
            for (const ChunkValue& value : expectedValues(i * 1000LL, i)) out.push_back(value);
        }
        return out;
    };
    // A later chunk asked for first, straight after the layout, is read from where the first
    // ended; the first asked for after it is read again.
    Record layoutAnswer;
    ASSERT_TRUE(ask(SyncRequest("slice", 0), layoutAnswer, why)) << why;
    bool end = false;
    EXPECT_EQ(chunkAt(1, end), framesFrom(4, 4));
    EXPECT_TRUE(end);
    EXPECT_EQ(chunkAt(0, end), framesFrom(0, 4));
    EXPECT_FALSE(end);
    Record beyond;
    EXPECT_FALSE(ask(SyncRequest("slicedata", 0, 2), beyond, why));
    EXPECT_NE(why.find("no chunk 2 in slice 0 (2 chunks)"), std::string::npos) << why;

    // A row stored after the layout was sent comes with the chunk read after it.
    ASSERT_TRUE(ask(SyncRequest("slice", 0), layoutAnswer, why)) << why;
    store(*adapter_, juneAt(10, 0, 0, 0).add(frames * 1000LL), frames);
    EXPECT_EQ(chunkAt(0, end), framesFrom(0, 4));
    EXPECT_FALSE(end);
    EXPECT_EQ(chunkAt(1, end), framesFrom(4, 4));
    EXPECT_FALSE(end) << "the new row begins a third chunk";
    EXPECT_EQ(chunkAt(2, end), framesFrom(frames, 1));
    EXPECT_TRUE(end);
}

// A view that draws the newest points reads a day from its look-back on; a chunk asked for
// after another day was begun (a day change during a load) counts from that look-back too.
TEST_F(SliceServerTest, AChunkOfADayBegunAgainCountsFromTheLookBack) {
    const int frames = 20;
    for (int i = 0; i < frames; ++i) store(*adapter_, juneAt(10, 0, 0, 0).add(i * 1000LL), i);
    store(*adapter_, juneAt(11, 0, 0, 0), frames);
    Record list;
    std::string why;
    ASSERT_TRUE(ask(SyncRequest("storage"), list, why)) << why;
    const std::vector<dc::StoredField> layout = beginNewest(0, 5);
    // The newest 5 rows and one more: 14 .. 19.
    EXPECT_EQ(secondsInChunk(0, 0, layout), (std::vector<int>{14, 15, 16, 17}));
    // The next day begun with another look-back does not change this day's.
    beginNewest(1, 100);
    EXPECT_EQ(secondsInChunk(0, 1, layout), (std::vector<int>{18, 19}));
}

// The active day grows while its chunks are loaded, then the day changes and the new day is
// begun: the rest of the old day still follows from where its first chunk began, not from the
// later stamp its look-back would find over the grown day.
TEST_F(SliceServerTest, AGrownDayBegunAgainKeepsItsFirstStamp) {
    const int frames = 20;
    for (int i = 0; i < frames; ++i) store(*adapter_, juneAt(10, 0, 0, 0).add(i * 1000LL), i);
    Record list;
    std::string why;
    ASSERT_TRUE(ask(SyncRequest("storage"), list, why)) << why;
    const std::vector<dc::StoredField> layout = beginNewest(0, 5);
    EXPECT_EQ(secondsInChunk(0, 0, layout), (std::vector<int>{14, 15, 16, 17}));
    for (int i = frames; i < frames + 6; ++i) {
        const DateTime at = juneAt(10, 0, 0, 0).add(i * 1000LL);
        store(*adapter_, at, i);
        EXPECT_FALSE(SliceServer::followLive(session_, kiv::tdengine::epochMilliseconds(at)));
    }
    const DateTime nextDay = juneAt(11, 0, 0, 0);
    store(*adapter_, nextDay, frames + 6);
    ASSERT_TRUE(SliceServer::followLive(session_, kiv::tdengine::epochMilliseconds(nextDay)));
    beginNewest(1, 5);
    EXPECT_EQ(secondsInChunk(0, 1, layout), (std::vector<int>{18, 19, 20, 21}));
    EXPECT_EQ(secondsInChunk(0, 2, layout), (std::vector<int>{22, 23, 24, 25}));
    // A day begun anew for its layout takes its look-back over the rows it holds now.
    beginNewest(0, 5);
    EXPECT_EQ(secondsInChunk(0, 0, layout), (std::vector<int>{20, 21, 22, 23}));
}

// Sets TZ for the scope and restores what was there.
class SliceTimeZone {
public:
    explicit SliceTimeZone(const char* zone) {
        const char* before = std::getenv("TZ");
        had_ = before != nullptr;
        if (had_) saved_ = before;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~SliceTimeZone() {
        if (had_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    SliceTimeZone(const SliceTimeZone&) = delete;
    SliceTimeZone& operator=(const SliceTimeZone&) = delete;

private:
    bool had_ = false;
    std::string saved_;
};

TEST_F(SliceServerTest, OffsetsOfADayTheClockMovesInCountByTheCalendar) {
    SliceTimeZone berlin("Europe/Berlin");  // 2026-03-29 02:00 is 03:00
    store(*adapter_, DateTime(2026, 3, 29, 1, 0, 0, 0), 0);
    store(*adapter_, DateTime(2026, 3, 29, 4, 0, 0, 0), 1);
    store(*adapter_, DateTime(2026, 3, 30, 0, 0, 1, 0), 2);
    Record list;
    std::string why;
    ASSERT_TRUE(ask(SyncRequest("storage"), list, why)) << why;
    ASSERT_EQ(list.count(), 2u);
    long long start = 0, length = 0;
    list.const_at(0).getValueByName("start", start);
    list.const_at(0).getValueByName("length", length);
    EXPECT_EQ(start, DateTime(2026, 3, 29, 0, 0, 0, 0).value());
    EXPECT_EQ(length, kSliceDayMs) << "midnight to midnight by the calendar";
    std::vector<dc::StoredField> layout;
    std::vector<ChunkValue> values;
    int chunks = 0;
    readSlice(0, layout, values, chunks);
    std::vector<ChunkValue> expected = expectedValues(3600000, 0);
    for (const ChunkValue& value : expectedValues(4 * 3600000, 1)) expected.push_back(value);
    EXPECT_EQ(values, expected) << "04:00 is four hours after midnight, as the chart counts";
    values.clear();
    readSlice(1, layout, values, chunks);
    EXPECT_EQ(values, expectedValues(1000, 2));
}

struct BadRequestCase {
    const char* name;
    const char* keyword;
    int slice;
    long long frame;
    bool named;
    const char* reason;
};

const BadRequestCase kBadRequests[] = {
    {"UnknownKeyword", "history", -1, -1, true, "no such request"},
    {"NoStorageName", "storage", -1, -1, false, "names no storage"},
    {"NoSlicePosition", "slice", -1, -1, true, "no slice position"},
    {"SliceBeyondTheList", "slice", 1, -1, true, "no slice 1 was offered (1 slices)"},
    {"NegativeSlice", "slice", -5, -1, true, "no slice -5 was offered"},
    {"ChunkWithoutFrame", "slicedata", 0, -1, true, "no chunk (\"frame\")"},
    {"ChunkBeyondTheSlice", "slicedata", 0, 9, true, "no chunk 9 in slice 0"},
    {"ChunkOfOtherSlice", "slicedata", 3, 0, true, "no slice 3 was offered"},
};

TEST_F(SliceServerTest, BadRequestsAreRefusedWithTheirReason) {
    store(*adapter_, juneAt(10, 10, 0, 0), 0);
    Record list;
    std::string why;
    ASSERT_TRUE(ask(SyncRequest("storage"), list, why)) << why;
    for (const BadRequestCase& bad : kBadRequests) {
        SCOPED_TRACE(bad.name);
        Record answer;
        why.clear();
        EXPECT_FALSE(ask(SyncRequest(bad.keyword, bad.slice, bad.frame, bad.named), answer, why));
        EXPECT_NE(why.find(bad.reason), std::string::npos) << why;
    }
    // The good requests still work after them.
    std::vector<dc::StoredField> layout;
    std::vector<ChunkValue> values;
    int chunks = 0;
    readSlice(0, layout, values, chunks);
    EXPECT_EQ(values, expectedValues(36000000, 0));
}

TEST_F(SliceServerTest, ASliceBeforeTheListOrWithoutDefinitionOrStoreIsRefused) {
    store(*adapter_, juneAt(10, 10, 0, 0), 0);
    Record answer;
    std::string why;
    EXPECT_FALSE(ask(SyncRequest("slice", 0), answer, why));
    EXPECT_NE(why.find("no slice 0 was offered (0 slices)"), std::string::npos) << why;

    ASSERT_TRUE(ask(SyncRequest("storage"), answer, why)) << why;
    why.clear();
    Record refused;
    EXPECT_FALSE(server_->answer(session_, nullptr, SyncRequest("slice", 0).record, refused, why));
    EXPECT_NE(why.find("no data definition"), std::string::npos) << why;

    Record other;
    other.copyFrom(settings_, true);
    other.setValueByName("driver", std::string("tdengine"));
    server_->setConfig(other);
    why.clear();
    EXPECT_FALSE(ask(SyncRequest("storage"), refused, why));
    EXPECT_NE(why.find("no store is configured"), std::string::npos) << why;

    other.copyFrom(settings_, true);
    other.setValueByName("tableName", std::string("frames; drop table frames"));
    server_->setConfig(other);
    why.clear();
    EXPECT_FALSE(ask(SyncRequest("storage"), refused, why));
    EXPECT_NE(why.find("no plain name"), std::string::npos) << why;
}

}  // namespace
