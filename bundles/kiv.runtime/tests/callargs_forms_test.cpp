// The byte form and the record form of typed call arguments.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bytes_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

using kiv::ByteArray;
using kiv::VariantIO;
using namespace kiv::type;

namespace {

using kivtest::arrayOf;
using kivtest::bytesOf;

using Bytes = std::vector<unsigned char>;

struct Golden {
    const char* name;
    std::function<VariantIO()> make;
    Bytes bytes;
    bool answer;
};

const std::string kTextWithNul("a\0b", 3);
const std::vector<int> kSeven{7};
const std::vector<int> kNone;

std::vector<Golden> goldenCases() {
    return {
        {"int32 5", [] { return VariantIO(5); }, {0x05, 0x05, 0x00, 0x00, 0x00}, true},
        {"uint16 0x1234",
         [] { return VariantIO(static_cast<unsigned short>(0x1234)); },
         {0x02, 0x34, 0x12},
         true},
        {"bool true", [] { return VariantIO(true); }, {0x08, 0x01}, true},
        {"int64 -2",
         [] { return VariantIO(-2LL); },
         {0x07, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         true},
        {"double 1.5",
         [] { return VariantIO(1.5); },
         {0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F},
         true},
        {"string ab",
         [] { return VariantIO("ab"); },
         {0x0B, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x00},
         true},
        {"empty string", [] { return VariantIO(""); }, {0x0B, 0x00, 0x00, 0x00, 0x00}, true},
        {"string without text",
         [] { return VariantIO(static_cast<const char*>(nullptr)); },
         {0x0B, 0x00, 0x00, 0x00, 0x00},
         true},
        {"string with NUL",
         [] { return VariantIO(kTextWithNul); },
         {0x0B, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x61, 0x00},
         true},
        {"wide e-acute",
         [] { return VariantIO(L"\u00e9"); },
         {0x0C, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0xC3, 0xA9, 0x00},
         true},
        {"wide beyond the BMP counts UTF-16 units",
         [] { return VariantIO(L"\U0001F600"); },
         {0x0C, 0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0xF0, 0x9F, 0x98, 0x80, 0x00},
         true},
        {"byte array 01 02",
         [] {
             VariantIO v;
             ByteArray b;
             const unsigned char data[] = {1, 2};
             b.create(data, 2);
             v.set(&b);
             return v;
         },
         {0x0D, 0x02, 0x00, 0x00, 0x00, 0x01, 0x02},
         true},
        {"empty byte array",
         [] {
             VariantIO v;
             v.set(static_cast<ByteArray*>(nullptr));
             return v;
         },
         {0x0D, 0x00, 0x00, 0x00, 0x00},
         true},
        {"nil record",
         [] {
             VariantIO v;
             v.set(&kiv::data::Record::nil());
             return v;
         },
         {0x0E, 0x00, 0x00, 0x00, 0x00},
         true},
        {"date",
         [] {
             VariantIO v;
             v.set(kiv::Date(20240131));
             return v;
         },
         {0x14, 0x03, 0xD7, 0x34, 0x01},
         true},
        {"array of int32 7",
         [] { return VariantIO(kSeven); },
         {0x19, 0x01, 0x00, 0x00, 0x00, 0x05, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00},
         true},
        {"array without elements",
         [] { return VariantIO(kNone); },
         {0x19, 0x00, 0x00, 0x00, 0x00},
         true},
        {"empty value", [] { return VariantIO(); }, {0xFF}, false},
        {"component",
         [] { return VariantIO(static_cast<kiv::IComponent*>(nullptr)); },
         {0x0F},
         false},
        {"enum",
         [] {
             VariantIO v;
             v.setEnum(3);
             return v;
         },
         {0x11},
         false},
    };
}

TEST(CallArgsByteForm, GoldenBytes) {
    for (const Golden& c : goldenCases()) {
        ByteArray out;
        EXPECT_EQ(c.make().writeToByteArray(out), c.answer) << c.name;
        EXPECT_EQ(bytesOf(out), c.bytes) << c.name;
    }
}

// Everything that writes successfully reads back to the same bytes, consuming exactly them.
TEST(CallArgsByteForm, WrittenValuesReadBackToTheSameBytes) {
    for (const Golden& c : goldenCases()) {
        if (!c.answer) continue;
        ByteArray in = arrayOf(c.bytes);
        VariantIO back;
        ASSERT_TRUE(back.readFromByteArray(in)) << c.name;
        EXPECT_EQ(in.getPosition(), in.getLength()) << c.name;
        EXPECT_TRUE((back.mode() & VariantIO::kRef) == 0) << c.name;
        ByteArray again;
        back.writeToByteArray(again);
        // Texts come back cut at their NUL; the nil record comes back as an empty record.
        const std::string name = c.name;
        if (name != "string with NUL" && name != "nil record") {
            EXPECT_EQ(bytesOf(again), c.bytes) << c.name;
        }
    }
}

TEST(CallArgsByteForm, TextsReadBackAsOwnedCopies) {
    ByteArray in = arrayOf({0x0B, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x61, 0x00});
    VariantIO v;
    ASSERT_TRUE(v.readFromByteArray(in));
    EXPECT_EQ(v.mode(), VariantIO::kOwned);
    EXPECT_EQ(*v.getStringRef(), "a");

    ByteArray wide =
        arrayOf({0x0C, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0xC3, 0xA9, 0x00});
    ASSERT_TRUE(v.readFromByteArray(wide));
    EXPECT_EQ(*v.getWStringRef(), L"\u00e9");
}

TEST(CallArgsByteForm, ValuesFollowEachOtherInOneArray) {
    ByteArray out;
    ASSERT_TRUE(VariantIO(kNone).writeToByteArray(out));
    ASSERT_TRUE(VariantIO("next").writeToByteArray(out));
    ASSERT_TRUE(VariantIO(9).writeToByteArray(out));
    out.setPosition(0);
    VariantIO a, b, c;
    ASSERT_TRUE(a.readFromByteArray(out));
    ASSERT_TRUE(b.readFromByteArray(out));
    ASSERT_TRUE(c.readFromByteArray(out));
    EXPECT_EQ(a.type(), TYPE_ARRAY);
    EXPECT_EQ(a.getArray().object().size(), 0);
    EXPECT_EQ(*b.getStringRef(), "next");
    int i = 0;
    EXPECT_TRUE(c.get(i));
    EXPECT_EQ(i, 9);
    EXPECT_FALSE(c.readFromByteArray(out));  // nothing left
}

TEST(CallArgsByteForm, RecordsRoundTrip) {
    kiv::data::Record record("root");
    record.setValueByName("n", 3);
    record.push("child").setValueByName("t", "x");
    ByteArray out;
    ASSERT_TRUE(VariantIO(record).writeToByteArray(out));
    out.setPosition(0);
    VariantIO back;
    ASSERT_TRUE(back.readFromByteArray(out));
    ASSERT_NE(back.getRecord(), nullptr);
    EXPECT_EQ(back.getRecord()->keyword(), "root");
    EXPECT_EQ(back.getRecord()->getValueByName("n").toInt32(), 3);
    EXPECT_EQ(back.getRecord()->count(), 1u);
}

TEST(CallArgsByteForm, SpecialReads) {
    VariantIO v;
    ByteArray time = arrayOf({0x15, 0xFF, 0xFF, 0xFF, 0xFF});
    ASSERT_TRUE(v.readFromByteArray(time));
    EXPECT_EQ(v.getTimeRef()->value(), 1);

    ByteArray dateTime = arrayOf({0x16, 5, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(v.readFromByteArray(dateTime));
    EXPECT_EQ(v.getDateTimeRef()->value(), 5000);

    ByteArray noMarker = arrayOf({0x0B});
    ASSERT_TRUE(v.readFromByteArray(noMarker));
    EXPECT_EQ(*v.getStringRef(), "");

    ByteArray noRecord = arrayOf({0x0E, 0x00, 0x00, 0x00, 0x00});
    ASSERT_TRUE(v.readFromByteArray(noRecord));
    ASSERT_NE(v.getRecord(), nullptr);
    EXPECT_TRUE(v.getRecord()->isValid());
    EXPECT_EQ(v.getRecord()->count(), 0u);
}

// A record reference's 8 bytes are an address of the writing process: consumed, never used.
TEST(CallArgsByteForm, RecordReferenceNeverBecomesAPointer) {
    kiv::data::Record live("live");
    kiv::data::RecordRef ref(live);
    ByteArray out;
    ASSERT_TRUE(VariantIO(ref).writeToByteArray(out));
    ASSERT_EQ(out.getLength(), 9u);
    ASSERT_TRUE(VariantIO(7).writeToByteArray(out));
    out.setPosition(0);
    VariantIO back;
    ASSERT_TRUE(back.readFromByteArray(out));
    ASSERT_NE(back.getRecordRefRef(), nullptr);
    EXPECT_TRUE(back.getRecordRefRef()->isEmpty());
    VariantIO next;
    ASSERT_TRUE(next.readFromByteArray(out));
    int i = 0;
    EXPECT_TRUE(next.get(i));
    EXPECT_EQ(i, 7);

    ByteArray forged = arrayOf({0x18, 0xEF, 0xBE, 0xAD, 0xDE, 0, 0, 0, 0});
    ASSERT_TRUE(back.readFromByteArray(forged));
    EXPECT_TRUE(back.getRecordRefRef()->isEmpty());

    ByteArray zero = arrayOf({0x18, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(back.readFromByteArray(zero));
}

TEST(CallArgsByteForm, MalformedInputIsRefusedWithoutLargeAllocations) {
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"truncated int32", {0x05, 0x01, 0x02}},
        {"nothing at all", {}},
        {"byte array longer than the data", {0x0D, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02}},
        {"string count past the end", {0x0B, 0x05, 0x00, 0x00, 0x00, 0xF0, 0xFF, 0xFF, 0x7F, 'a'}},
        {"array count past the end",
         {0x19, 0x01, 0x00, 0x00, 0x00, 0x05, 0xFF, 0xFF, 0xFF, 0x7F, 0x01}},
        {"record body garbage", {0x0E, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"truncated date", {0x14, 0x01, 0x02}},
        {"truncated record reference", {0x18, 0x01, 0x02, 0x03}},
        {"component kind", {0x0F, 0x00}},
        {"object kind", {0x10}},
        {"enum kind", {0x11, 0x00, 0x00, 0x00, 0x00}},
        {"unused kind 23", {0x17}},
        {"kind past the last", {0x1A}},
        {"empty kind", {0xFF}},
    };
    for (const auto& c : cases) {
        ByteArray in = arrayOf(c.second);
        VariantIO v(5);
        EXPECT_FALSE(v.readFromByteArray(in)) << c.first;
        EXPECT_EQ(v.type(), TYPE_UNKNOW) << c.first;
    }
}

// ---- record form ----

TEST(CallArgsRecordForm, IntegersKeepAllBitsAndTheirSignedness) {
    const unsigned long long big = (1ULL << 53) + 1;
    kiv::data::Record record;
    ASSERT_TRUE(VariantIO(static_cast<long long>(big)).writeToRecord("i64", record));
    ASSERT_TRUE(VariantIO(~0ULL).writeToRecord("u64", record));
    ASSERT_TRUE(VariantIO(4000000000u).writeToRecord("u32", record));
    ASSERT_TRUE(VariantIO(static_cast<unsigned short>(0xFFFF)).writeToRecord("u16", record));

    VariantIO v;
    ASSERT_TRUE(v.readFromRecord("i64", record));
    EXPECT_EQ(v.type(), TYPE_INT64);
    long long ll = 0;
    EXPECT_TRUE(v.get(ll));
    EXPECT_EQ(ll, static_cast<long long>(big));

    ASSERT_TRUE(v.readFromRecord("u64", record));
    EXPECT_EQ(v.type(), TYPE_UINT64);
    unsigned long long ull = 0;
    EXPECT_TRUE(v.get(ull));
    EXPECT_EQ(ull, ~0ULL);

    ASSERT_TRUE(v.readFromRecord("u32", record));
    EXPECT_EQ(v.type(), TYPE_UINT32);
    EXPECT_TRUE(v.get(ll));
    EXPECT_EQ(ll, 4000000000LL);

    ASSERT_TRUE(v.readFromRecord("u16", record));
    EXPECT_EQ(v.type(), TYPE_UINT16);
    int i = 0;
    EXPECT_TRUE(v.get(i));
    EXPECT_EQ(i, 0xFFFF);
}

TEST(CallArgsRecordForm, ObjectsRoundTripAsOwnedCopies) {
    kiv::data::Record inner("inner");
    inner.setValueByName("x", 1);
    const kiv::DateTime when(2024, 1, 31, 12, 30, 0, 5);
    kiv::data::Record record;
    ASSERT_TRUE(VariantIO("text").writeToRecord("s", record));
    ASSERT_TRUE(VariantIO(L"\u4e2d").writeToRecord("w", record));
    ASSERT_TRUE(VariantIO(inner).writeToRecord("r", record));
    ASSERT_TRUE(VariantIO(when).writeToRecord("dt", record));

    VariantIO v;
    ASSERT_TRUE(v.readFromRecord("s", record));
    EXPECT_EQ(*v.getStringRef(), "text");
    ASSERT_TRUE(v.readFromRecord("w", record));
    EXPECT_EQ(*v.getWStringRef(), L"\u4e2d");
    ASSERT_TRUE(v.readFromRecord("r", record));
    EXPECT_EQ(v.mode(), VariantIO::kOwned);
    EXPECT_EQ(v.getRecord()->getValueByName("x").toInt32(), 1);
    EXPECT_NE(v.getRecord(), &inner);
    ASSERT_TRUE(v.readFromRecord("dt", record));
    EXPECT_EQ(v.getDateTimeRef()->value(), when.value());
}

TEST(CallArgsRecordForm, MissingPropertiesAndKindsWithoutFormLeaveThingsAlone) {
    kiv::data::Record record;
    VariantIO v(12);
    EXPECT_FALSE(v.readFromRecord("absent", record));
    int i = 0;
    EXPECT_TRUE(v.get(i));
    EXPECT_EQ(i, 12);

    VariantIO component(static_cast<kiv::IComponent*>(nullptr));
    EXPECT_FALSE(component.writeToRecord("c", record));
    VariantIO noText(static_cast<const char*>(nullptr));
    EXPECT_FALSE(noText.writeToRecord("t", record));
    EXPECT_EQ(record.getValueByName("c").type(), TYPE_UNKNOW);
    EXPECT_EQ(record.getValueByName("t").type(), TYPE_UNKNOW);
}

TEST(CallArgsRecordForm, ArrayPropertyIsShared) {
    kiv::data::Record record;
    ASSERT_TRUE(VariantIO(std::vector<int>{1, 2, 3}).writeToRecord("a", record));
    VariantIO v;
    ASSERT_TRUE(v.readFromRecord("a", record));
    EXPECT_EQ(v.type(), TYPE_ARRAY);
    ASSERT_TRUE(v.getArray().object().set(1, 20));
    kiv::Array fromRecord;
    ASSERT_TRUE(record.getValueByName("a").get(fromRecord));
    int second = 0;
    EXPECT_TRUE(fromRecord.object().get(1, second));
    EXPECT_EQ(second, 20);
}

}  // namespace
