/*
 * Checks the binary form of a variant from both sides: exact bytes for small values, and
 * write-then-read for each supported kind of content. Two helpers carry most of the tests: one
 * returns the written bytes for comparison with literals, the other reads them back and insists
 * that none are left over. The remaining tests feed hand-made bytes to the reader, covering
 * unknown kinds, input that is too short and odd bool values. The last ones pin what a failed
 * write leaves behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/array.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

using kiv::ByteArray;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;
using namespace kiv::type;

namespace {

using kivtest::arrayOf;
using kivtest::bytesOf;

// A failed write is reported but does not stop the test, so the comparison still shows which bytes
// were produced.
std::vector<unsigned char> written(const Variant& v) {
    ByteArray out;
    EXPECT_TRUE(v.write(out));
    return bytesOf(out);
}

// Writes the variant, reads it back into a fresh one and checks that all bytes were used.
Variant roundTrip(const Variant& v) {
    ByteArray bytes;
    EXPECT_TRUE(v.write(bytes));
    // Writing leaves the position behind the last byte, so reading has to start over from 0.
    bytes.setPosition(0);
    Variant back;
    EXPECT_TRUE(back.read(bytes)) << "kind " << v.type();
    // A reader that stops early or runs on would misplace whatever follows the variant in a longer
    // stream.
    EXPECT_EQ(bytes.getPosition(), bytes.getLength()) << "kind " << v.type();
    return back;
}

TEST(VariantBinary, GoldenBytes) {
    using Bytes = std::vector<unsigned char>;
    // One kind byte, then the value with its low byte first: 5 becomes 05 followed by 05 00 00 00.
    EXPECT_EQ(written(Variant(5)), (Bytes{0x05, 0x05, 0x00, 0x00, 0x00}));
    EXPECT_EQ(written(Variant(true)), (Bytes{0x08, 0x01}));
    // -2 is 0xFFFE in 16 bits, so FE comes before FF.
    EXPECT_EQ(written(Variant(static_cast<short>(-2))), (Bytes{0x03, 0xFE, 0xFF}));
    // The length counts the closing zero: "ab" is announced as 3. The null text below is therefore
    // written with length 1, exactly as an empty text would be.
    EXPECT_EQ(written(Variant("ab")), (Bytes{0x0B, 0x03, 0, 0, 0, 'a', 'b', 0}));
    EXPECT_EQ(written(Variant(TYPE_STR, false)), (Bytes{0x0B, 0x01, 0, 0, 0, 0}));
    // Wide text is stored as UTF-8: the single character takes the two bytes C3 A9, which with the
    // closing zero makes 3.
    EXPECT_EQ(written(Variant(L"é")), (Bytes{0x0C, 0x03, 0, 0, 0, 0xC3, 0xA9, 0}));
    EXPECT_EQ(written(Variant(TYPE_BYTEARRAY, false)), (Bytes{0x0D, 0, 0, 0, 0}));
    EXPECT_EQ(written(Variant()), (Bytes{0xFF}));
    EXPECT_EQ(written(Variant(TYPE_TREE, false)), (Bytes{0x13, 0x00}));
    EXPECT_EQ(written(Variant(TYPE_ARRAY, false)), (Bytes{0x19, 0xFF}));
    Variant e;
    e.setAsEumn(7);
    EXPECT_EQ(written(e), (Bytes{0x11}));
}

TEST(VariantBinary, ValuesReadBack) {
    ByteArray bytes(3);
    bytes[0] = 1;
    bytes[1] = 0;
    bytes[2] = 0xFF;
    Record record("r");
    record.setValueByName("x", 4);
    // Several values sit where a wrong width or sign would show: 18000000000000000000 is above the
    // signed 64-bit range, and 4000000000 above the signed 32-bit one.
    const std::vector<Variant> values = {
        Variant('x'),
        Variant(static_cast<unsigned char>(200)),
        Variant(static_cast<unsigned short>(65535)),
        Variant(static_cast<short>(-3)),
        Variant(4000000000u),
        Variant(-7),
        Variant(18000000000000000000ull),
        Variant(-9000000000LL),
        Variant(false),
        Variant(2.5),
        Variant(-1.25f),
        Variant("温度"),
        Variant(L"温度"),
        Variant(bytes),
        Variant(record),
        Variant(kiv::Date(20231216)),
        Variant(kiv::Time(235959998)),
        Variant(kiv::DateTime(20231216235959998LL)),
    };
    for (const Variant& v : values) {
        const Variant back = roundTrip(v);
        EXPECT_EQ(back.type(), v.type());
        EXPECT_EQ(back.compare(v), 0) << "kind " << v.type();
    }
}

TEST(VariantBinary, ReadingReplacesTheHeldValue) {
    ByteArray bytes;
    Variant(3).write(bytes);
    bytes.setPosition(0);
    // The variant starts out holding text, so the read has to replace both the kind and the
    // content.
    Variant v("old text");
    ASSERT_TRUE(v.read(bytes));
    EXPECT_EQ(v.type(), TYPE_INT32);
    EXPECT_EQ(v.toInt32(), 3);
}

TEST(VariantBinary, InvalidKindByteReadsBackAsInvalid) {
    Variant v(5);
    ByteArray bytes = arrayOf({0xFF});
    ASSERT_TRUE(v.read(bytes));
    EXPECT_EQ(v.type(), TYPE_UNKNOW);
}

TEST(VariantBinary, UnknownKindBytesFailTheRead) {
    for (unsigned char kind : {16, 23, 26, 100, 254}) {
        // Eight bytes follow the kind, enough for any plain number, so the failure comes from the
        // kind and not from missing data.
        ByteArray bytes = arrayOf({kind, 1, 2, 3, 4, 5, 6, 7, 8});
        Variant v(5);
        EXPECT_FALSE(v.read(bytes)) << int(kind);
        EXPECT_EQ(v.toInt32(), 5);
    }
}

TEST(VariantBinary, ShortInputFails) {
    // Sizes are stored low byte first: 40 42 0F 00 is 0x000F4240, or 1000000 elements, with only
    // two bytes behind it. The reader has to fail on such a size whatever it announces.
    const std::vector<std::vector<unsigned char>> inputs = {
        {},
        {0x05, 0x01, 0x02},                          // int32 needs 4 bytes
        {0x07, 0x01, 0x02, 0x03, 0x04, 0x05},        // int64 needs 8 bytes
        {0x0B, 0x09, 0, 0, 0, 'a'},                  // string longer than the data
        {0x0D, 0xF0, 0xFF, 0xFF, 0xFF, 1, 2, 3},     // byte block announcing ~4 GiB
        {0x18, 0x01, 0x02},                          // record reference address
        {0x19, 0x05, 0x40, 0x42, 0x0F, 0x00, 1, 2},  // array announcing a million ints
    };
    for (const auto& input : inputs) {
        ByteArray bytes = arrayOf(input);
        Variant v;
        EXPECT_FALSE(v.read(bytes)) << "input of " << input.size() << " bytes";
    }
}

TEST(VariantBinary, BoolReadsAnyNonZeroByteAsTrue) {
    ByteArray bytes = arrayOf({0x08, 0x7F});
    Variant v;
    ASSERT_TRUE(v.read(bytes));
    // 0x7F is stored as 1, not kept as it came, so the raw slot can be compared directly.
    EXPECT_EQ(v.const_value().b, 1);
}

TEST(VariantBinary, EnumerationAndComponentCarryNoValue) {
    Variant e;
    e.setAsEumn(7);
    const Variant back = roundTrip(e);
    EXPECT_EQ(back.type(), TYPE_ENUM);
    // The 7 is not in the bytes, so the slot reads back as 0 while the kind survives.
    EXPECT_EQ(back.const_value().u32, 0u);
    EXPECT_EQ(roundTrip(Variant(static_cast<kiv::IComponent*>(nullptr))).type(), TYPE_COMPONENT);
}

TEST(VariantBinary, RecordReferenceBytesNeverBecomeAReference) {
    Record record("r");
    const Variant ref{RecordRef(record)};
    const std::vector<unsigned char> bytes = written(ref);
    // The kind byte plus eight bytes of address. An address from a byte stream says nothing about
    // a living record, so reading consumes the eight bytes but yields an invalid reference.
    ASSERT_EQ(bytes.size(), 9u);
    EXPECT_EQ(bytes[0], 0x18);
    const Variant back = roundTrip(ref);
    EXPECT_EQ(back.type(), TYPE_RECORDREF);
    EXPECT_FALSE(back.toRecordRef().record().isValid());
}

TEST(VariantBinary, HandlesReadBackIntoNewObjects) {
    kiv::Array array(std::vector<std::wstring>{L"a", L"温"});
    const Variant arrayBack = roundTrip(Variant(array));
    const kiv::Array read = static_cast<kiv::Array>(arrayBack);
    ASSERT_EQ(read.object().size(), 2);
    // Equal content in a different core: the array was rebuilt, not shared with the one written.
    EXPECT_NE(read.core(), array.core());
    std::wstring second;
    EXPECT_TRUE(read.object().get(1, second));
    EXPECT_EQ(second, L"温");

    kiv::BTable table;
    ASSERT_TRUE(table.create(kiv::BTABLE_BASE));
    table.setName(L"表");
    const Variant tableBack = roundTrip(Variant(table));
    ASSERT_NE(tableBack.toTable(), nullptr);
    EXPECT_FALSE(tableBack.toTable()->is(table));
    EXPECT_EQ(tableBack.toTable()->name(), L"表");

    kiv::BTree tree;
    tree.create();
    const Variant treeBack = roundTrip(Variant(tree));
    ASSERT_NE(treeBack.toTree(), nullptr);
    EXPECT_TRUE(treeBack.toTree()->isValid());
    EXPECT_FALSE(treeBack.toTree()->is(tree));

    // A null record is written as the nil record and comes back as no record.
    const Variant nullRecord = roundTrip(Variant(TYPE_RECORD, false));
    EXPECT_EQ(nullRecord.type(), TYPE_RECORD);
}

TEST(VariantBinary, TableWithoutDataFailsAfterTheKindByte) {
    ByteArray out;
    EXPECT_FALSE(Variant(TYPE_TABLE, false).write(out));
    // The kind byte goes out before the missing data is noticed, so a caller that sees false must
    // expect a partial write in the array.
    EXPECT_EQ(bytesOf(out), (std::vector<unsigned char>{0x12}));
}

TEST(VariantBinary, NothingIsWrittenIntoTheNilByteArray) {
    EXPECT_FALSE(Variant(5).write(ByteArray::nil()));
    EXPECT_FALSE(Variant(TYPE_WSTR, false).write(ByteArray::nil()));
}

}  // namespace
