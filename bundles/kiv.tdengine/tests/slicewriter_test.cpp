// The synchronisation client's byte writers read back with the chart slices' readers: the
// layout of every type, and each stored number in each field type (truncation toward zero,
// NaN as 0, out-of-range reals held at the type's bounds, the low 32 bits of integers).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "kiv.dkmcommon/slicebytes.h"
#include "kiv.tdengine/sync/slicewriter.h"
#include "kiv/base/bytearray.h"
#include "syncclient_testkit.h"

namespace {

using kiv::tdengine::ChunkWriter;
using kiv::tdengine::StoredNumber;
using kiv::tdengine::SyncField;
namespace dc = kiv::dkmcommon;
namespace td = kiv::tdengine;

// Sets isReal along with real, so the writer takes its real-number path: truncation, bounds and
// the NaN rule apply to these inputs.
StoredNumber realNumber(double value) {
    StoredNumber out;
    out.isReal = true;
    out.real = value;
    return out;
}
// Leaves isReal at its default, which the cases below rely on to mean an integer held in whole.
StoredNumber wholeNumber(long long value) {
    StoredNumber out;
    out.whole = value;
    return out;
}

TEST(SliceWriterTest, TheLayoutReadsBackWithItsNamesAndTypes) {
    // One field per stored type, and one name outside ASCII, so a name's byte length differs from
    // its character count.
    const std::vector<SyncField> fields = {{"温度", td::kSyncDouble},
                                           {"pump", td::kSyncBool},
                                           {"n", td::kSyncInt32},
                                           {"u", td::kSyncUInt32}};
    const std::vector<unsigned char> bytes = td::layoutBytes(fields);
    std::vector<dc::StoredField> read;
    ASSERT_EQ(dc::readStoredLayout(bytes.data(), bytes.size(), read), dc::StoredLayout::kRead);
    // Stops the test on a size mismatch, because the loop indexes read by the positions of fields.
    ASSERT_EQ(read.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(read[i].name, fields[i].name);
        EXPECT_EQ(read[i].type, fields[i].type);
    }
    // The 16-bit names share the 32-bit stored types, and a type name with no stored form gives 0.
    EXPECT_EQ(td::syncTypeOf("int16"), td::kSyncInt32);
    EXPECT_EQ(td::syncTypeOf("uint16"), td::kSyncUInt32);
    EXPECT_EQ(td::syncTypeOf("string"), 0);
}

// A double holds any 32-bit signed or unsigned integer exactly, so one expected field serves all
// four types without rounding.
struct ConversionCase {
    const char* name;
    int16_t type;
    StoredNumber number;
    double expected;  // as the slice reader gives it
};

TEST(SliceWriterTest, EachNumberIsWrittenInTheFieldsType) {
    // Far above 2147483647. A plain C++ cast of such a value to int32_t is undefined, so the
    // writer has to bound it before converting.
    const double huge = 1e20;
    // Worked values: -2.7 becomes -2, not the floor -3. Whole -1 has its low 32 bits all set,
    // which reads as -1 in an int32 field and 4294967295 in a uint32 one. As a bool, 0.25 gives 1,
    // so the test against zero comes before any truncation, and whole 2 is stored as 1.
    const ConversionCase cases[] = {
        {"RealAsDouble", td::kSyncDouble, realNumber(-2.5), -2.5},
        {"WholeAsDouble", td::kSyncDouble, wholeNumber(-7), -7},
        {"RealAsInt32TowardZero", td::kSyncInt32, realNumber(-2.7), -2},
        {"NanAsInt32", td::kSyncInt32, realNumber(std::nan("")), 0},
        {"HugeAsInt32", td::kSyncInt32, realNumber(huge), std::numeric_limits<int32_t>::max()},
        {"WholeAsInt32LowBits", td::kSyncInt32, wholeNumber(-1), -1},
        {"RealAsUInt32", td::kSyncUInt32, realNumber(3.9), 3},
        {"NegativeWholeAsUInt32", td::kSyncUInt32, wholeNumber(-1), 4294967295.0},
        {"ZeroRealAsBool", td::kSyncBool, realNumber(0.0), 0},
        {"RealAsBool", td::kSyncBool, realNumber(0.25), 1},
        {"WholeAsBool", td::kSyncBool, wholeNumber(2), 1},
    };
    for (const ConversionCase& conversion : cases) {
        SCOPED_TRACE(conversion.name);
        const std::vector<SyncField> fields = {{"f", conversion.type}};
        ChunkWriter writer(fields);
        writer.beginRecord(1500);
        writer.value(0, conversion.number);
        writer.endRecord();
        // This record adds nothing to the values compared below, so the walk further down is what
        // shows that its offset was written.
        writer.beginRecord(2500);  // a record without values
        writer.endRecord();
        kiv::ByteArray data;
        writer.take(data);
        // Taking the bytes leaves the writer empty.
        EXPECT_EQ(writer.size(), 0u);
        const std::vector<dc::StoredField> layout = {{"f", conversion.type}};
        EXPECT_EQ(synctest::chunkValues(data, layout),
                  (std::vector<synctest::ChunkValue>{{1500, 0, conversion.expected}}));
        dc::SliceBytes bytes(data.getBuffer(), data.getLength());
        const std::size_t width = dc::storedValueWidth(conversion.type);
        std::vector<long long> records;
        dc::walkStoredChunk(
            bytes, 1,
            [&](long long, std::size_t, dc::SliceBytes& in, int& remaining) {
                // The callback has to consume exactly the value's bytes and lower remaining by the
                // same amount, or the walk would read the next record from the wrong place.
                remaining -= static_cast<int>(width);
                return in.skip(width);
            },
            [&](long long offset) { records.push_back(offset); });
        EXPECT_EQ(records, (std::vector<long long>{1500, 2500}));
        // Nothing may trail the last record, so both records were written at their full length.
        EXPECT_EQ(bytes.left(), 0u);
    }
}

// A record written at once carries the bytes of the same record written value by value: every
// field type, absent cells left out, the block grown on the way (nothing reserved).
TEST(SliceWriterTest, AWholeRecordIsWrittenAsItsValuesOneByOne) {
    const std::vector<SyncField> fields = {{"d", td::kSyncDouble},
                                           {"b", td::kSyncBool},
                                           {"n", td::kSyncInt32},
                                           {"u", td::kSyncUInt32}};
    // Mixes reals and integers, so the comparison covers conversion as well as copying: 3 becomes
    // true, -7.9 becomes -7 and -1 becomes 4294967295.
    const std::vector<StoredNumber> cells = {realNumber(-2.5), wholeNumber(3), realNumber(-7.9),
                                             wholeNumber(-1)};
    // Full, gaps at the front and in the middle, first field alone, and a record with no cells.
    // Taken in turn, each pattern occurs 100 times in the 400 records.
    const std::vector<std::vector<char>> presence = {
        {1, 1, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 0}, {0, 0, 0, 0}};
    ChunkWriter whole(fields);
    ChunkWriter single(fields);
    for (long long offset = 0; offset < 400; ++offset) {
        const std::vector<char>& present = presence[static_cast<std::size_t>(offset) % 4];
        whole.record(offset * 1000, cells, present);
        single.beginRecord(offset * 1000);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (present[i]) single.value(i, cells[i]);
        }
        single.endRecord();
    }
    kiv::ByteArray wholeBytes;
    kiv::ByteArray singleBytes;
    whole.take(wholeBytes);
    single.take(singleBytes);
    // Equal lengths come first, since memcmp reads that many bytes from both buffers.
    ASSERT_EQ(wholeBytes.getLength(), singleBytes.getLength());
    EXPECT_EQ(std::memcmp(wholeBytes.getBuffer(), singleBytes.getBuffer(), wholeBytes.getLength()),
              0);
    std::vector<dc::StoredField> layout;
    for (const SyncField& field : fields) layout.push_back({field.name, field.type});
    const std::vector<synctest::ChunkValue> values = synctest::chunkValues(wholeBytes, layout);
    // The record at offset 0 uses the full pattern, so its four fields are the first four values.
    // Byte equality alone would pass if both paths made the same mistake, hence the fixed numbers
    // here.
    ASSERT_GE(values.size(), 4u);
    EXPECT_EQ(values[0], (synctest::ChunkValue{0, 0, -2.5}));
    EXPECT_EQ(values[2], (synctest::ChunkValue{0, 2, -7}));
    EXPECT_EQ(values[3], (synctest::ChunkValue{0, 3, 4294967295.0}));
}

}  // namespace
