// Chart slices: the stored layout parser, live frames with repeated values, stored values
// merged around live points, chunks that end early, and filling a frame at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chartdoubles_testkit.h"
#include "kiv.dkmcommon/chartviewslice.h"
#include "kiv.dkmcommon/slicebytes.h"
#include "slicebytes_testkit.h"

namespace {

using chartstest::bufferValues;
using chartstest::SliceBytesBuilder;
using chartstest::stampAt;
using kiv::IComponent;
namespace dc = kiv::dkmcommon;
using Slice = dc::ChartViewSlice::Slice;

// Separates three outcomes: a layout that was read, bytes too short to hold the count, and a count
// whose entries are cut short or of an unknown type.
TEST(StoredLayout, ReadsFieldsAndRefusesShortOrUnknownEntries) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        dc::StoredLayout result;
        std::size_t fields;
    };
    // A valid layout is a 16-bit field count followed by that many entries. This one is reused
    // below, whole and with its last byte removed, which cuts the type of "bb" short.
    const auto two = SliceBytesBuilder().put<int16_t>(2).field("a", 2).field("bb", 5).bytes;
    std::vector<unsigned char> cut = two;
    cut.pop_back();
    // A count of zero or below reads as a layout without fields, not as a fault. A malformed
    // layout yields no fields at all: in the cut one, "a" is complete but is dropped together with
    // "bb".
    const Case cases[] = {
        {"two fields", two, dc::StoredLayout::kRead, 2},
        {"no count", {}, dc::StoredLayout::kNoCount, 0},
        {"half a count", {1}, dc::StoredLayout::kNoCount, 0},
        {"zero fields", SliceBytesBuilder().put<int16_t>(0).bytes, dc::StoredLayout::kRead, 0},
        {"negative count", SliceBytesBuilder().put<int16_t>(-4).bytes, dc::StoredLayout::kRead, 0},
        {"type cut short", cut, dc::StoredLayout::kMalformed, 0},
        {"count beyond the entries", SliceBytesBuilder().put<int16_t>(3).field("a", 2).bytes,
         dc::StoredLayout::kMalformed, 0},
        {"name beyond the bytes",
         SliceBytesBuilder().put<int16_t>(1).put<uint8_t>(200).put('a').bytes,
         dc::StoredLayout::kMalformed, 0},
        {"type 6", SliceBytesBuilder().put<int16_t>(1).field("a", 6).bytes,
         dc::StoredLayout::kMalformed, 0},
        {"type 1", SliceBytesBuilder().put<int16_t>(1).field("a", 1).bytes,
         dc::StoredLayout::kMalformed, 0},
    };
    for (const Case& c : cases) {
        // The list starts with a leftover entry, so an expected size of 0 also proves that the
        // parser clears its output when it refuses the bytes.
        std::vector<dc::StoredField> fields{{"stale", 2}};
        EXPECT_EQ(dc::readStoredLayout(c.bytes.data(), c.bytes.size(), fields), c.result) << c.what;
        EXPECT_EQ(fields.size(), c.fields) << c.what;
    }
    std::vector<dc::StoredField> fields;
    dc::readStoredLayout(two.data(), two.size(), fields);
    EXPECT_EQ(fields[1].name, "bb");
    EXPECT_EQ(fields[1].type, 5);
}

// The count and the walk must agree on what a record is, including at a damaged end, so each chunk
// goes through both.
TEST(StoredChunk, CountsTheRecordsAWalkMeets) {
    const auto two = [] {
        // The first record has 6 bytes of content, a 2-byte position and a 4-byte int. The second
        // has none and still counts as a record.
        return SliceBytesBuilder().record(10, 6).put<int16_t>(0).put(1).record(20, 0);
    };
    // A record counts once its head is complete. The stray 16-bit value is too short for a head,
    // so the count stays 2, whereas the record announcing 600 bytes has a whole head and makes it
    // 3. A negative size is taken as no content, so the walk goes on to the record at 40 and
    // reaches 4.
    const std::pair<const char*, std::pair<SliceBytesBuilder, std::size_t>> cases[] = {
        {"none", {SliceBytesBuilder(), 0}},
        {"two", {two(), 2}},
        {"a head cut short after them", {two().put<int16_t>(7), 2}},
        {"a size beyond the bytes left", {two().record(30, 600).put<int16_t>(0), 3}},
        {"a negative size: an empty record", {two().record(30, -2).record(40, 0), 4}},
    };
    for (const auto& [what, c] : cases) {
        const auto& [chunk, records] = c;
        EXPECT_EQ(dc::countStoredRecords(dc::SliceBytes(chunk.bytes.data(), chunk.bytes.size())),
                  records)
            << what;
        std::size_t walked = 0;
        dc::SliceBytes bytes(chunk.bytes.data(), chunk.bytes.size());
        dc::walkStoredChunk(
            bytes, 1,
            [](long long, std::size_t, dc::SliceBytes& in, int& remaining) {
                // The callback has to account for the value's 4 bytes twice, in what remains of
                // the record and in the reader's position. If one were left out, the walk would
                // look for the next position or head in the wrong place.
                remaining -= 4;
                return in.skip(4);
            },
            [&walked](long long) { ++walked; });
        EXPECT_EQ(walked, records) << what << ": as the walk";
    }
}

// Provides a definition, one writer for live frames and short readers for a field's times and
// values, which the slice tests below share.
class ChartViewSliceTest : public chartstest::ChartViewTest {
protected:
    void SetUp() override {
        ChartViewTest::SetUp();
        // The types are chosen for their treatment: "n" is an int16, which gets no buffer, and "b"
        // is a bool that frame() never writes but that gets a buffer all the same.
        definition_ = define({{"v", "int32"}, {"d", "double"}, {"n", "int16"}, {"b", "bool"}});
        writer_ = writerOver(definition_);
    }
    // Every frame is the same writer, reset and filled again, so a returned frame has to be used
    // before the next call. The value v goes into both "v" and "n".
    dc::IFrame* frame(long long offset, int v, double d = 0) {
        writer_->reset();
        writer_->setTimeStamp(stampAt(offset));
        writer_->setInt32("v", v, 1, 0);
        writer_->setDouble("d", d, 1, 0);
        writer_->setInt32("n", v, 1, 0);
        return writer_;
    }
    // Times are milliseconds from the slice's start, not full time stamps. A missing buffer gives
    // an empty list just as an empty buffer does, so a test for absence has to ask fieldBuffer
    // itself.
    static std::vector<double> axis(const Slice& slice, const char* name) {
        IComponent* buffer = slice.fieldBuffer(name);
        return buffer != nullptr ? bufferValues(buffer->getPlug("x")) : std::vector<double>{};
    }
    static std::vector<double> values(const Slice& slice, const char* name) {
        IComponent* buffer = slice.fieldBuffer(name);
        return buffer != nullptr ? bufferValues(buffer->getPlug("y")) : std::vector<double>{};
    }

    dc::IDataDefine* definition_ = nullptr;
    dc::IFrameWriter* writer_ = nullptr;
};

// A run of equal values is kept as its first and last point. The 5 at 0 and the 5 at 100 are both
// stored, then the 5 at 200 moves the second point from 100 to 200, and the 7 at 300 starts a new
// one.
TEST_F(ChartViewSliceTest, RepeatedLiveValuesMoveTheirLastPoint) {
    Slice slice(definition_);
    for (auto [offset, v] : {std::pair{0, 5}, {100, 5}, {200, 5}, {300, 7}}) {
        EXPECT_TRUE(slice.addFrame(frame(offset, v)));
    }
    EXPECT_EQ(axis(slice, "v"), (std::vector<double>{0, 200, 300}));
    EXPECT_EQ(values(slice, "v"), (std::vector<double>{5, 5, 7}));
    // No start was set, so the slice takes it from the first frame.
    EXPECT_EQ(slice.start(), stampAt(0));
    EXPECT_EQ(slice.end(), stampAt(300));
    EXPECT_EQ(bufferValues(slice.liveMarker()->getPlug("x")), (std::vector<double>{0, 300}));
    EXPECT_EQ(slice.fieldBuffer("n"), nullptr) << "int16 is not charted";
    EXPECT_EQ(slice.fieldBuffer("b") != nullptr, true);
}

// A frame must be later than the slice's end; an equal time is already too late. The refused frame
// leaves the points as they were.
TEST_F(ChartViewSliceTest, ALiveFrameNotNewerThanTheEndIsRefusedAndLogged) {
    Slice slice(definition_);
    ASSERT_TRUE(slice.addFrame(frame(100, 1)));
    EXPECT_FALSE(slice.addFrame(frame(100, 2)));
    EXPECT_EQ(values(slice, "v"), (std::vector<double>{1}));
    // The logged text gives the slice's end and then the frame's time. Both are the stamp for 100
    // here, so the same number stands on either side of the sign.
    const std::wstring expected = kiv::toWString(
        "时间不正确, 应该: " + std::to_string(stampAt(100)) + " < " + std::to_string(stampAt(100)));
    EXPECT_TRUE(wasLogged(L"SyncChartView", expected));
    EXPECT_TRUE(wasLogged(L"SyncChartView", L"ChartViewSlice"));
}

// Stored values are merged by time: before, between and after the live points, and in place of a
// live point that has the same time.
TEST_F(ChartViewSliceTest, StoredValuesGoAroundAndOverTheLivePoints) {
    Slice slice(definition_);
    slice.setStart(stampAt(0));
    slice.addFrame(frame(1000, -1));
    slice.addFrame(frame(2000, -2));
    ASSERT_TRUE(slice.initRemoteDefine(
        SliceBytesBuilder().put<int16_t>(2).field("x", 2).field("v", 4).array()));
    // The count covers the layout's fields, including "x", which the local definition does not
    // have. It has to stay in the layout because a record refers to its fields by position.
    EXPECT_EQ(slice.remoteFieldCount(), 2u);
    SliceBytesBuilder chunk;
    int value = 10;
    // Of these offsets, 1000 and 2000 coincide with the live frames. The stored 30 and 50
    // therefore replace -1 and -2, and the field ends with six points instead of eight.
    for (long long offset : {200, 500, 1000, 1500, 2000, 2500}) {
        // An unknown double field first: its bytes are skipped.
        chunk.record(offset, 2 + 8 + 2 + 4).put<int16_t>(0).put(99.5).put<int16_t>(1).put(value);
        value += 10;
    }
    ASSERT_TRUE(slice.addRemoteData(kiv::data::Record(), chunk.array()));
    EXPECT_EQ(axis(slice, "v"), (std::vector<double>{200, 500, 1000, 1500, 2000, 2500}));
    EXPECT_EQ(values(slice, "v"), (std::vector<double>{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(bufferValues(slice.historyMarker()->getPlug("x")), (std::vector<double>{200, 2500}));
    // The stored record at 2500 moves the end past the last live frame at 2000.
    EXPECT_EQ(slice.end(), stampAt(2500));
}

// The window is a number of points. To avoid trimming on every frame, a field may grow to twice
// the window before it is cut back.
TEST_F(ChartViewSliceTest, AWindowKeepsTheNewestLivePointsAndStoredOlderOnesStayOut) {
    Slice slice(definition_);
    slice.setStart(stampAt(0));
    slice.setWindow(3);
    std::vector<int> trims;
    for (int i = 1; i <= 20; ++i) {
        // Starts as true so that addFrame has to write false itself when nothing was trimmed;
        // otherwise every frame would be listed.
        bool trimmed = true;
        ASSERT_TRUE(slice.addFrame(frame(i * 100, i), &trimmed));
        if (trimmed) trims.push_back(i);
    }
    // Past twice the window, back to the window at once.
    EXPECT_EQ(trims, (std::vector<int>{7, 11, 15, 19}));
    // With a window of 3, the seventh point exceeds 6 and leaves 3. Four more points reach 7
    // again, hence the trims at 11, 15 and 19. The last one leaves 17, 18 and 19, and frame 20
    // makes four.
    const std::vector<double> kept = values(slice, "v");
    ASSERT_GE(kept.size(), 3u);
    EXPECT_LE(kept.size(), 6u);
    EXPECT_EQ(std::vector<double>(kept.end() - 3, kept.end()), (std::vector<double>{18, 19, 20}));
    const std::vector<double> times = axis(slice, "v");
    ASSERT_EQ(times.size(), kept.size());
    EXPECT_EQ(times.back(), 2000);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));

    // Stored values older than every kept one stay out: the next trim would drop them again.
    ASSERT_TRUE(slice.initRemoteDefine(SliceBytesBuilder().put<int16_t>(1).field("v", 4).array()));
    SliceBytesBuilder chunk;
    // These times end at 1450, before the oldest kept point at 1700. The call still succeeds, but
    // neither the values nor the times may change.
    for (int t = 50; t < 1500; t += 50) chunk.record(t, 2 + 4).put<int16_t>(0).put(77);
    ASSERT_TRUE(slice.addRemoteData(kiv::data::Record(), chunk.array()));
    EXPECT_EQ(values(slice, "v"), kept);
    EXPECT_EQ(axis(slice, "v"), times);

    // Newer than the trim kept, a stored value still merges.
    SliceBytesBuilder newer;
    // Uses the time of the oldest kept point itself, so 88 replaces the value there and the number
    // of points stays the same.
    newer.record(times.front(), 2 + 4).put<int16_t>(0).put(88);
    ASSERT_TRUE(slice.addRemoteData(kiv::data::Record(), newer.array()));
    EXPECT_EQ(values(slice, "v").front(), 88);
    EXPECT_EQ(axis(slice, "v"), times);
    EXPECT_EQ(values(slice, "v").back(), 20);
}

// Appended (no live point yet: the chunk goes in as runs) or merged before a live point (value
// by value), a stored value of each type reads the same in every local type.
TEST_F(ChartViewSliceTest, StoredValuesOfEachTypeReadAlikeAppendedOrMerged) {
    struct Case {
        const char* what;
        int16_t type;
        SliceBytesBuilder value;
        std::vector<double> expected;  // as the fields d, i, u, b read it
    };
    // Negative and oversized values show the conversions. A double -1.5 is cut to -1 for int32,
    // and the same bits read as 4294967295 for uint32. 1e19 fits no 64-bit signed integer and
    // gives 0 in both integer fields, yet it is true as a bool. Any non-zero bool byte counts as
    // 1, so byte 7 does not come through as 7.
    const Case cases[] = {
        {"double -1.5", 2, SliceBytesBuilder().put(-1.5), {-1.5, -1, 4294967295.0, 1}},
        {"double 0", 2, SliceBytesBuilder().put(0.0), {0, 0, 0, 0}},
        {"double beyond int64", 2, SliceBytesBuilder().put(1e19), {1e19, 0, 0, 1}},
        {"int32 -1", 4, SliceBytesBuilder().put<int32_t>(-1), {-1, -1, 4294967295.0, 1}},
        {"uint32 max",
         5,
         SliceBytesBuilder().put<uint32_t>(4294967295u),
         {4294967295.0, -1, 4294967295.0, 1}},
        {"bool byte 7", 3, SliceBytesBuilder().put<uint8_t>(7), {1, 1, 1, 1}},
        {"bool byte 0", 3, SliceBytesBuilder().put<uint8_t>(0), {0, 0, 0, 0}},
    };
    dc::IDataDefine* typed =
        define({{"d", "double"}, {"i", "int32"}, {"u", "uint32"}, {"b", "bool"}});
    dc::IFrameWriter* live = writerOver(typed);
    const char* names[] = {"d", "i", "u", "b"};
    for (const Case& c : cases) {
        // All four stored fields get the type under test, while the local fields keep their own
        // types. One chunk thus covers all four conversions of a value.
        SliceBytesBuilder layout;
        layout.put<int16_t>(4);
        for (const char* name : names) layout.field(name, c.type);
        const auto width = static_cast<int16_t>(c.value.bytes.size());
        // Each record carries the value once per field, each with a 2-byte position in front: for
        // a double 4 * (2 + 8) = 40 bytes, for a bool 4 * (2 + 1) = 12. The value is copied as raw
        // bytes because its type changes from case to case.
        const auto chunkAt = [&](std::initializer_list<long long> offsets) {
            SliceBytesBuilder chunk;
            for (long long offset : offsets) {
                chunk.record(offset, static_cast<int16_t>(4 * (2 + width)));
                for (int16_t position = 0; position < 4; ++position) {
                    chunk.put(position);
                    chunk.bytes.insert(chunk.bytes.end(), c.value.bytes.begin(),
                                       c.value.bytes.end());
                }
            }
            return chunk.array();
        };
        // No live frame is added here, and the second chunk starts after the first one ends, so
        // both are appended.
        Slice appended(typed);
        appended.setStart(stampAt(0));
        ASSERT_TRUE(appended.initRemoteDefine(layout.array())) << c.what;
        ASSERT_TRUE(appended.addRemoteData(kiv::data::Record(), chunkAt({100, 200})));
        ASSERT_TRUE(appended.addRemoteData(kiv::data::Record(), chunkAt({300, 400})));

        // The live point at 1000 lies after both stored records, which forces them to be inserted
        // in front of it.
        Slice merged(typed);
        merged.setStart(stampAt(0));
        live->reset();
        live->setTimeStamp(stampAt(1000));
        live->setDouble("d", 5, 1, 0);
        live->setInt32("i", 5, 1, 0);
        live->setUInt32("u", 5, 1, 0);
        live->setBool("b", false, 1, 0);
        ASSERT_TRUE(merged.addFrame(live)) << c.what;
        ASSERT_TRUE(merged.initRemoteDefine(layout.array())) << c.what;
        ASSERT_TRUE(merged.addRemoteData(kiv::data::Record(), chunkAt({100, 200})));

        for (std::size_t f = 0; f < 4; ++f) {
            const double v = c.expected[f];
            // The live frame wrote 5 to the numeric fields and false to "b", the fourth name, so
            // the last merged value of "b" is 0.
            const double last = f == 3 ? 0 : 5;
            EXPECT_EQ(values(appended, names[f]), (std::vector<double>{v, v, v, v}))
                << c.what << ", appended into " << names[f];
            EXPECT_EQ(axis(appended, names[f]), (std::vector<double>{100, 200, 300, 400}));
            EXPECT_EQ(values(merged, names[f]), (std::vector<double>{v, v, last}))
                << c.what << ", merged into " << names[f];
            EXPECT_EQ(axis(merged, names[f]), (std::vector<double>{100, 200, 1000}));
        }
        // The history marker spans both chunks, from the first stored record to the last.
        EXPECT_EQ(bufferValues(appended.historyMarker()->getPlug("x")),
                  (std::vector<double>{100, 400}));
        EXPECT_EQ(appended.end(), stampAt(400));
    }
}

// A slice's first chunk makes room for the slice's length at the chunk's density: whether that
// is about right, far too much (capped) or nothing to go by, the values and times come out as
// appended one by one, also times that later need 64 bits.
TEST_F(ChartViewSliceTest, AppendedChunksReadTheSameWhateverRoomTheFirstOneMade) {
    // At one record per second, 300000 ms is room for 300 points, exactly the three chunks. At one
    // per millisecond, a week would ask for 604,800,000 points. With no length there is nothing to
    // work from.
    struct Case {
        const char* what;
        long long length;  // of the slice, in milliseconds
        long long step;    // between the records
    } cases[] = {
        {"three chunks at 1 s", 300000, 1000},
        {"a week at 1 ms", 7 * 86400000LL, 1},
        {"no length", 0, 1000},
    };
    for (const Case& c : cases) {
        Slice slice(definition_);
        slice.setStart(stampAt(0));
        slice.setEnd(stampAt(c.length));
        ASSERT_TRUE(
            slice.initRemoteDefine(SliceBytesBuilder().put<int16_t>(1).field("d", 2).array()));
        std::vector<double> offsets;
        std::vector<double> numbers;
        for (int chunk = 0; chunk < 3; ++chunk) {
            SliceBytesBuilder bytes;
            for (int i = 0; i < 100; ++i) {
                // Numbers the records across all chunks, so the values continue from one chunk to
                // the next and a lost or repeated record would show.
                const int k = chunk * 100 + i;
                // The last chunk lies past 2^31 ms from the start.
                const long long offset = chunk < 2 ? k * c.step : 3000000000LL + k;
                bytes.record(offset, 10).put<int16_t>(0).put(0.5 * k);
                offsets.push_back(static_cast<double>(offset));
                numbers.push_back(0.5 * k);
            }
            ASSERT_TRUE(slice.addRemoteData(kiv::data::Record(), bytes.array())) << c.what;
        }
        EXPECT_EQ(axis(slice, "d"), offsets) << c.what;
        EXPECT_EQ(values(slice, "d"), numbers) << c.what;
    }
}

// The chunks hold 3701 records together. "d" is in each of them and "v" in every third, which
// gives 1234 values for "v", so the two fields fill up at different rates.
TEST_F(ChartViewSliceTest, ChunksOfManyRecordsArriveWholeAndInOrder) {
    // Chunks far longer than the runs a chunk is appended in, with one field in every third
    // record only: each field gets its own values in order, nothing lost or repeated at the
    // runs' seams.
    Slice slice(definition_);
    slice.setStart(stampAt(0));
    slice.setEnd(stampAt(4000000));
    ASSERT_TRUE(slice.initRemoteDefine(
        SliceBytesBuilder().put<int16_t>(2).field("d", 2).field("v", 4).array()));
    std::vector<double> dOffsets, dValues, vOffsets, vValues;
    int k = 0;
    // The sizes also vary what a chunk starts with: the second begins at record 2600 and the third
    // holds record 3700 alone, neither divisible by 3, so both start without a "v".
    for (const int records : {2600, 1100, 1}) {
        SliceBytesBuilder bytes;
        for (int i = 0; i < records; ++i, ++k) {
            const long long offset = 1000LL * k;
            const bool both = k % 3 == 0;
            // The size must match the content: 2 + 8 bytes for "d", and another 2 + 4 when "v"
            // follows.
            bytes.record(offset, both ? 16 : 10).put<int16_t>(0).put(0.25 * k);
            if (both) bytes.put<int16_t>(1).put(k);
            dOffsets.push_back(static_cast<double>(offset));
            dValues.push_back(0.25 * k);
            if (!both) continue;
            vOffsets.push_back(static_cast<double>(offset));
            vValues.push_back(k);
        }
        ASSERT_TRUE(slice.addRemoteData(kiv::data::Record(), bytes.array())) << records;
    }
    EXPECT_EQ(axis(slice, "d"), dOffsets);
    EXPECT_EQ(values(slice, "d"), dValues);
    EXPECT_EQ(axis(slice, "v"), vOffsets);
    EXPECT_EQ(values(slice, "v"), vValues);
}

// A field missing from records, first of all the first, and a field given twice in a record:
// each field keeps the times of its own values, a repeated value at its record's time.
TEST_F(ChartViewSliceTest, FieldsMissingOrRepeatedInRecordsKeepTheirOwnTimes) {
    Slice slice(definition_);
    slice.setStart(stampAt(0));
    ASSERT_TRUE(slice.initRemoteDefine(
        SliceBytesBuilder().put<int16_t>(2).field("d", 2).field("v", 4).array()));
    SliceBytesBuilder bytes;
    bytes.record(0, 10).put<int16_t>(0).put(0.5);
    bytes.record(1000, 16).put<int16_t>(0).put(1.5).put<int16_t>(1).put(1);
    // Holds "d" twice, so its size is 10 + 6 + 10 = 26. Both values are kept, 2.5 and 2.75, and
    // the time 2000 appears twice on the axis of "d" but once on that of "v".
    bytes.record(2000, 26).put<int16_t>(0).put(2.5).put<int16_t>(1).put(2).put<int16_t>(0).put(
        2.75);
    bytes.record(3000, 6).put<int16_t>(1).put(3);
    // A record without content adds no point to either field, so 4000 is on neither axis.
    bytes.record(4000, 0);
    // The fields come in the reverse of their layout order here; the position in front of each
    // value decides where it goes.
    bytes.record(5000, 16).put<int16_t>(1).put(5).put<int16_t>(0).put(5.5);
    ASSERT_TRUE(slice.addRemoteData(kiv::data::Record(), bytes.array()));
    EXPECT_EQ(axis(slice, "d"), (std::vector<double>{0, 1000, 2000, 2000, 5000}));
    EXPECT_EQ(values(slice, "d"), (std::vector<double>{0.5, 1.5, 2.5, 2.75, 5.5}));
    EXPECT_EQ(axis(slice, "v"), (std::vector<double>{1000, 2000, 3000, 5000}));
    EXPECT_EQ(values(slice, "v"), (std::vector<double>{1, 2, 3, 5}));
    EXPECT_EQ(slice.end(), stampAt(5000));
}

// A slice must not go on writing to a field's old buffers once they have been replaced, neither
// for a stored chunk nor for a live frame.
TEST_F(ChartViewSliceTest, BuffersReplacedBetweenChunksReceiveTheNextChunk) {
    Slice slice(definition_);
    slice.setStart(stampAt(0));
    ASSERT_TRUE(slice.initRemoteDefine(SliceBytesBuilder().put<int16_t>(1).field("v", 4).array()));
    ASSERT_TRUE(slice.addRemoteData(
        kiv::data::Record(), SliceBytesBuilder().record(10, 6).put<int16_t>(0).put(1).array()));
    // A chart may retype a field's buffers: the old ones are gone, the next chunk goes to the new.
    auto* field = dc::IFieldBuffer::cast(slice.fieldBuffer("v"));
    ASSERT_NE(field, nullptr);
    // Switching each type away and back replaces the buffers but ends with the types the field had
    // before, so comparing types would not reveal the change. The point at 10 is lost with the old
    // buffers.
    field->setAxisType(dc::kInt32BufferType);
    field->setAxisType(dc::kDateTimeBufferType);
    field->setValueType(dc::kDoubleBufferType);
    field->setValueType(dc::kInt32BufferType);
    EXPECT_EQ(values(slice, "v"), std::vector<double>{});
    ASSERT_TRUE(slice.addRemoteData(kiv::data::Record(), SliceBytesBuilder()
                                                             .record(20, 6)
                                                             .put<int16_t>(0)
                                                             .put(2)
                                                             .record(30, 6)
                                                             .put<int16_t>(0)
                                                             .put(3)
                                                             .array()));
    EXPECT_EQ(axis(slice, "v"), (std::vector<double>{20, 30}));
    EXPECT_EQ(values(slice, "v"), (std::vector<double>{2, 3}));
    // Live frames after the chunk resolve the buffers themselves.
    field->setValueType(dc::kDoubleBufferType);
    field->setValueType(dc::kInt32BufferType);
    // The frame has to be later than 30, the end set by the chunk, although the field's buffer has
    // just been emptied: the slice keeps its end apart from the buffers.
    EXPECT_TRUE(slice.addFrame(frame(40, 4)));
    EXPECT_EQ(values(slice, "v"), (std::vector<double>{4}));
}

// Damage ends a chunk but does not undo it. Points read before the bad record stay, those after it
// are not reached, and the call still answers true.
TEST_F(ChartViewSliceTest, AChunkEndsAtItsFirstBadRecord) {
    struct Case {
        const char* what;
        SliceBytesBuilder chunk;
        std::vector<double> merged;
        std::vector<double> history;
    };
    const auto good = [] { return SliceBytesBuilder().record(10, 6).put<int16_t>(0).put(1); };
    // The layout has one field, so 0 is the sole valid position. In the first four cases the
    // record at 20 has a readable head, so its time enters the history marker although its value
    // is not stored. In the last case the head itself is incomplete, and the marker stays at 10.
    const Case cases[] = {
        {"a position equal to the field count",
         good().record(20, 6).put<int16_t>(1).put(2).record(30, 6).put<int16_t>(0).put(3),
         {1},
         {10, 20}},
        {"a negative position", good().record(20, 6).put<int16_t>(-1).put(2), {1}, {10, 20}},
        {"a size beyond the bytes left",
         good().record(20, 600).put<int16_t>(0).put(2),
         {1},
         {10, 20}},
        {"a value cut short", good().record(20, 6).put<int16_t>(0).put<int16_t>(2), {1}, {10, 20}},
        {"a record head cut short", good().put<int16_t>(7), {1}, {10}},
    };
    for (const Case& c : cases) {
        Slice slice(definition_);
        slice.setStart(stampAt(0));
        ASSERT_TRUE(
            slice.initRemoteDefine(SliceBytesBuilder().put<int16_t>(1).field("v", 4).array()));
        EXPECT_TRUE(slice.addRemoteData(kiv::data::Record(), c.chunk.array())) << c.what;
        EXPECT_EQ(values(slice, "v"), c.merged) << c.what;
        EXPECT_EQ(bufferValues(slice.historyMarker()->getPlug("x")), c.history) << c.what;
    }
    Slice slice(definition_);
    // Empty data is refused outright, unlike a chunk that turns bad partway. A slice without a
    // definition refuses even a chunk that is well formed.
    EXPECT_FALSE(slice.addRemoteData(kiv::data::Record(), kiv::ByteArray())) << "no data";
    Slice bare(nullptr);
    EXPECT_FALSE(bare.addRemoteData(kiv::data::Record(), good().array())) << "no definition";
    EXPECT_FALSE(bare.initRemoteDefine(good().array()));
}

// A failed layout also discards the one read before it, so later chunks cannot be read against
// outdated positions. "v" is valid in both layouts and is still gone after the unknown type 6.
TEST_F(ChartViewSliceTest, AMalformedLayoutLeavesNoRemoteFields) {
    Slice slice(definition_);
    ASSERT_TRUE(slice.initRemoteDefine(SliceBytesBuilder().put<int16_t>(1).field("v", 4).array()));
    EXPECT_FALSE(slice.initRemoteDefine(
        SliceBytesBuilder().put<int16_t>(2).field("v", 4).field("d", 6).array()));
    EXPECT_EQ(slice.remoteFieldCount(), 0u);
    EXPECT_TRUE(slice.initRemoteDefine(kiv::ByteArray())) << "no count: no fields, no fault";
}

// The target's time 50 lies halfway between the two frames, so "d" becomes 1.0 + 0.5 * (2.0 - 1.0)
// = 1.5 and "v" becomes 15.
TEST_F(ChartViewSliceTest, FillFrameWritesEachFieldAtTheWritersTime) {
    Slice slice(definition_);
    slice.addFrame(frame(0, 10, 1.0));
    slice.addFrame(frame(100, 20, 2.0));
    // A second writer is needed because writer_ is the source of the live frames; its time has to
    // be set before the fill, which reads it.
    dc::IFrameWriter* target = writerOver(definition_);
    target->setTimeStamp(stampAt(50));
    ASSERT_TRUE(slice.fillFrame(true, target));
    double d = 0;
    int v = 0, status = 0, tag = 0;
    target->getDouble("d", d, status, tag);
    target->getInt32("v", v, status, tag);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(v, 15);
    EXPECT_FALSE(slice.fillFrame(true, nullptr));
}

}  // namespace
