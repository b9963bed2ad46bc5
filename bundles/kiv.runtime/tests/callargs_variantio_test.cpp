// Typed call arguments: construction, reading, conversion, copies and ownership.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

using kiv::VariantIO;
using namespace kiv::type;

namespace {

TEST(CallArgsValue, EmptyValueHasNoKindNoAddressAndReadsNothing) {
    VariantIO v;
    // Both targets start with recognisable contents, because a refused get must leave its argument
    // alone. A get that wrote a default before returning false would lose the 9 and the "keep".
    int i = 9;
    std::string s = "keep";
    EXPECT_EQ(v.type(), TYPE_UNKNOW);
    EXPECT_EQ(v.pointer(), nullptr);
    EXPECT_FALSE(v.isRef());
    EXPECT_FALSE(v.get(i));
    EXPECT_FALSE(v.get(s));
    EXPECT_EQ(i, 9);
    EXPECT_EQ(s, "keep");
}

// One row of the conversion table. make builds a fresh value when the row runs, and check chains
// its reads with &&, so the first wrong read fails the row and only name tells which one it was.
struct NumberCase {
    const char* name;
    std::function<VariantIO()> make;
    std::function<bool(const VariantIO&)> check;
};

TEST(CallArgsValue, NumbersConvertByWidthSignednessAndTruncation) {
    const NumberCase cases[] = {
        {"int 300 keeps its low byte", [] { return VariantIO(300); },
         [](const VariantIO& v) {
             // 300 is 0x12C, and one byte keeps 0x2C, which is 44. The double read afterwards
             // still gives 300.0, since narrowing happens in the target and not in the value.
             unsigned char b = 0;
             double d = 0;
             return v.get(b) && b == 44 && v.get(d) && d == 300.0;
         }},
        {"double -1.5 truncates toward zero", [] { return VariantIO(-1.5); },
         [](const VariantIO& v) {
             int i = 0;
             return v.get(i) && i == -1;
         }},
        {"char -1 extends its sign", [] { return VariantIO(static_cast<char>(-1)); },
         [](const VariantIO& v) {
             // Sign extension turns the single byte 0xFF into all ones at either width, which is
             // 0xFFFFFFFF as a 32-bit unsigned number and -1 as a long long.
             unsigned int u = 0;
             long long ll = 0;
             return v.get(u) && u == 0xFFFFFFFFu && v.get(ll) && ll == -1;
         }},
        {"byte 255 extends with zeros", [] { return VariantIO(static_cast<unsigned char>(255)); },
         [](const VariantIO& v) {
             // A byte treated as signed would arrive here as -1 instead of 255.
             short s = 0;
             return v.get(s) && s == 255;
         }},
        {"uint32 4000000000 widens unsigned", [] { return VariantIO(4000000000u); },
         [](const VariantIO& v) {
             // The long long has room for the whole number. The int keeps the same 32 bits, which
             // then mean 4000000000 - 4294967296 = -294967296.
             long long ll = 0;
             int i = 0;
             return v.get(ll) && ll == 4000000000LL && v.get(i) && i == -294967296;
         }},
        {"uint64 max reads as double", [] { return VariantIO(~0ULL); },
         [](const VariantIO& v) {
             // A double cannot hold 2^64 - 1 exactly, so both the conversion and the literal round
             // to 2^64 and the comparison is exact. A path through a signed type would give -1.0.
             double d = 0;
             return v.get(d) && d == 18446744073709551615.0;
         }},
        {"a NaN gives a defined integer", [] { return VariantIO(std::nan("")); },
         [](const VariantIO& v) {
             // Casting NaN to int is undefined in C++, so the conversion has to settle on a result
             // of its own. Callers get INT_MIN.
             int i = 0;
             return v.get(i) && i == INT_MIN;
         }},
        {"a large double fills unsigned long long", [] { return VariantIO(1e19); },
         [](const VariantIO& v) {
             // 1e19 lies above the largest long long (about 9.22e18) but below 2^64 (about
             // 1.84e19), so a conversion that went through the signed type would overflow. A
             // double holds 1e19 exactly, hence the plain ==.
             unsigned long long u = 0;
             return v.get(u) && u == 10000000000000000000ULL;
         }},
    };
    for (const NumberCase& c : cases) {
        EXPECT_TRUE(c.check(c.make())) << c.name;
    }
}

// The test for true is "differs from zero" in the value's own type. Two rows would fail if the
// number were first cut to int: 0.5 would truncate to 0, and 1 << 40 has only zeros in its low 32
// bits.
TEST(CallArgsValue, AnyNonZeroNumberReadsAsTrue) {
    const std::vector<std::pair<VariantIO, bool>> cases = {
        {VariantIO(1), true},      {VariantIO(2), true},
        {VariantIO(-1), true},     {VariantIO(0), false},
        {VariantIO(0.5), true},    {VariantIO(1.9), true},
        {VariantIO(0.0), false},   {VariantIO(true), true},
        {VariantIO(false), false}, {VariantIO(static_cast<unsigned long long>(1) << 40), true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Starting from the opposite of the expected answer exposes a get that returns true
        // without writing anything.
        bool b = !cases[i].second;
        EXPECT_TRUE(cases[i].first.get(b)) << i;
        EXPECT_EQ(b, cases[i].second) << i;
    }
}

TEST(CallArgsValue, EnumsAndNumbersDoNotMix) {
    VariantIO e;
    e.setEnum(4);
    // The 7 must survive the refused get. getEnum then overwrites it with 4, so the two checks
    // tell a refusal from a read.
    unsigned int u = 7;
    EXPECT_FALSE(e.get(u));
    EXPECT_EQ(u, 7u);
    EXPECT_TRUE(e.getEnum(u));
    EXPECT_EQ(u, 4u);
    VariantIO i(3);
    EXPECT_FALSE(i.getEnum(u));
    VariantIO out;
    // Asking for a reference does not loosen the rule: a number becomes neither an enum nor an
    // array, and a refused conversion leaves out empty.
    EXPECT_FALSE(i.convertTo(out, TYPE_ENUM, true));
    EXPECT_FALSE(i.convertTo(out, TYPE_ARRAY, true));
    EXPECT_EQ(out.type(), TYPE_UNKNOW);
}

TEST(CallArgsValue, StringsByAddressAreTheCallersOwn) {
    std::string result = "before";
    // A non-const address makes the value a reference, so a write through pointer() lands in the
    // caller's string.
    VariantIO byPointer(&result);
    EXPECT_TRUE(byPointer.isRef());
    *static_cast<std::string*>(byPointer.pointer()) = "written";
    EXPECT_EQ(result, "written");

    const std::string input = "in";
    VariantIO held(input);
    // Equal addresses mean that nothing was copied, so input has to outlive held. Being const, it
    // is held without counting as a reference.
    EXPECT_EQ(held.pointer(), &input);
    EXPECT_FALSE(held.isRef());
}

TEST(CallArgsValue, ScalarMadeReferenceLivesInsideTheValue) {
    VariantIO v;
    v.set(5, true);
    ASSERT_TRUE(v.isRef());
    int* ref = v.getInt32Ref();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(v.pointer(), ref);
    const auto* begin = reinterpret_cast<const char*>(&v);
    // The referenced int lies within the bytes of v itself. The pointer is therefore good only
    // while v lives, and a copy of v has to point at its own slot instead.
    EXPECT_TRUE(reinterpret_cast<const char*>(ref) >= begin &&
                reinterpret_cast<const char*>(ref) < begin + sizeof(VariantIO));
    *ref = 11;
    int i = 0;
    EXPECT_TRUE(v.get(i));
    EXPECT_EQ(i, 11);
}

TEST(CallArgsValue, OwnedTextMadeReferenceCannotBeCopiedFrom) {
    VariantIO v;
    v.set("abc", true);
    // The mode is a set of flags: the value owns its text and at the same time offers it for
    // writing. This combination is refused by copyFrom, which leaves the target empty.
    EXPECT_EQ(v.mode(), VariantIO::kOwned | VariantIO::kRef);
    EXPECT_TRUE(v.isRef());
    VariantIO copy;
    EXPECT_FALSE(copy.copyFrom(v));
    EXPECT_EQ(copy.type(), TYPE_UNKNOW);
}

TEST(CallArgsValue, TextConversionCutsAtTheFirstNul) {
    // The explicit length is needed, because a string built from the bare literal would stop at
    // the NUL and hold only "a".
    const std::string text("a\0b", 3);
    VariantIO source(text);
    VariantIO out;
    ASSERT_TRUE(source.convertTo(out, TYPE_STR, false));
    std::string read;
    EXPECT_TRUE(out.get(read));
    EXPECT_EQ(read, "a");
    EXPECT_TRUE(source.get(read));
    EXPECT_EQ(read, text);
}

TEST(CallArgsValue, ConvertedReferenceHoldsTheConvertedValue) {
    VariantIO source(static_cast<unsigned char>(200));
    VariantIO out;
    ASSERT_TRUE(source.convertTo(out, TYPE_INT32, true));
    EXPECT_TRUE(out.isRef());
    EXPECT_EQ(*static_cast<int*>(out.pointer()), 200);
    // The reference aims at an int slot inside out. It could not aim at the source, whose single
    // byte is too small for a write through an int pointer.
    EXPECT_EQ(out.pointer(), out.getInt32Ref());

    VariantIO text("x");
    // A failed conversion must not clear its target first: "x" is no number, and the 42 has to
    // remain readable.
    VariantIO untouched(42);
    EXPECT_FALSE(text.convertTo(untouched, TYPE_INT32, true));
    int i = 0;
    EXPECT_TRUE(untouched.get(i));
    EXPECT_EQ(i, 42);
}

TEST(CallArgsValue, ObjectConversionsRequireTheSameKindAndReferToOrCopyTheObject) {
    kiv::data::Record record("node");
    record.setValueByName("a", 1);
    VariantIO source(record);

    VariantIO ref;
    // The last argument decides between the caller's object and a copy. With true the result holds
    // the address of record, and with false it holds a new record whose changes stay its own.
    ASSERT_TRUE(source.convertTo(ref, TYPE_RECORD, true));
    EXPECT_EQ(ref.pointer(), &record);

    VariantIO copy;
    ASSERT_TRUE(source.convertTo(copy, TYPE_RECORD, false));
    ASSERT_NE(copy.getRecordRef(), nullptr);
    EXPECT_NE(copy.pointer(), &record);
    EXPECT_EQ(copy.getRecordRef()->keyword(), "node");
    copy.getRecordRef()->setValueByName("a", 2);
    EXPECT_EQ(record.getValueByName("a").toInt32(), 1);

    VariantIO bytes(kiv::ByteArray::nil());
    VariantIO wrong;
    EXPECT_FALSE(bytes.convertTo(wrong, TYPE_RECORD, false));
    // A null record pointer makes the conversion fail; it does not turn into an empty record.
    EXPECT_FALSE(
        VariantIO(static_cast<kiv::data::Record*>(nullptr)).convertTo(wrong, TYPE_RECORD, false));
}

TEST(CallArgsValue, CopyFromArraySharesTheBody) {
    VariantIO source(std::vector<int>{1, 2});
    VariantIO copy;
    ASSERT_TRUE(copy.copyFrom(source));
    EXPECT_EQ(copy.type(), TYPE_ARRAY);
    // Copying an array value copies only the handle, so the 9 written through the copy shows up in
    // the source. Text behaves the other way and is duplicated.
    ASSERT_TRUE(copy.getArray().object().set(0, 9));
    int first = 0;
    EXPECT_TRUE(source.getArray().object().get(0, first));
    EXPECT_EQ(first, 9);
}

TEST(CallArgsValue, CopyFromTextOutlivesTheSource) {
    VariantIO copy;
    {
        // The source is gone before the copy is read, so the copy must not depend on it. The mode
        // check at the end confirms that it holds its own text.
        VariantIO source("x");
        ASSERT_TRUE(copy.copyFrom(source));
    }
    std::string s;
    EXPECT_TRUE(copy.get(s));
    EXPECT_EQ(s, "x");
    EXPECT_EQ(copy.mode(), VariantIO::kOwned);
}

TEST(CallArgsValue, ArrayResultArrivesInTheBodyNotTheCallersVector) {
    std::vector<int> v{1, 2, 3};
    VariantIO value(&v);
    ASSERT_EQ(value.type(), TYPE_ARRAY);
    // pointer() gives a vector view of the body, not the body itself and not v. The pushed 4
    // reaches the body only through updateRef, which takes it from 3 elements to 4, while v keeps
    // its 3.
    auto* view = static_cast<std::vector<int>*>(value.pointer());
    ASSERT_NE(view, nullptr);
    view->push_back(4);
    value.updateRef();
    EXPECT_EQ(value.getArray().object().size(), 4);
    EXPECT_EQ(v.size(), 3u);

    // Asking for the view again before updateRef refills it from the elements.
    static_cast<std::vector<int>*>(value.pointer())->push_back(5);
    view = static_cast<std::vector<int>*>(value.pointer());
    EXPECT_EQ(view->size(), 4u);
}

TEST(CallArgsValue, InitArrayNeverEmptiesABodySharedWithAnotherHolder) {
    kiv::Array shared(std::vector<int>{1, 2});
    VariantIO value;
    // Both handles now hold one body, so initArray has to give value a new one. Emptying the body
    // in place would take the two elements away from shared.
    value.set(shared);
    value.initArray(TYPE_DOUBLE, true);
    EXPECT_EQ(shared.object().size(), 2);
    EXPECT_EQ(value.getArray().object().size(), 0);
    EXPECT_EQ(value.getArray().object().type(), TYPE_DOUBLE);
}

TEST(CallArgsValue, OwningTheNilRecordNeverFreesIt) {
    {
        VariantIO v;
        // The nil record is a single shared instance. Three values that held it are destroyed at
        // the closing brace, and each must leave it alive for everyone else.
        v.set(&kiv::data::Record::nil());
        EXPECT_EQ(v.getRecordRef(), &kiv::data::Record::nil());
        VariantIO copy(v);
        VariantIO other;
        other.copyFrom(v);
    }
    EXPECT_FALSE(kiv::data::Record::nil().isValid());
    EXPECT_EQ(kiv::data::Record::nil().count(), 0u);
}

// Copies must never share an owned object nor point into the source.
TEST(CallArgsValue, CopiesOwnTheirObjectsAndTheirOwnSlots) {
    // The source lives on the heap so that it can be changed and then destroyed before the copy is
    // read. A shared string would show "changed" or lie in freed memory.
    auto owned = std::make_unique<VariantIO>("text");
    VariantIO copy(*owned);
    *owned->getStringRef() = "changed";
    owned.reset();
    std::string s;
    EXPECT_TRUE(copy.get(s));
    EXPECT_EQ(s, "text");

    VariantIO ref;
    ref.set(5, true);
    VariantIO refCopy(ref);
    // A copy made bit by bit would still point at the slot in ref, and the 6 would then turn up
    // there.
    EXPECT_EQ(refCopy.pointer(), refCopy.getInt32Ref());
    *refCopy.getInt32Ref() = 6;
    int i = 0;
    EXPECT_TRUE(ref.get(i));
    EXPECT_EQ(i, 5);

    VariantIO date;
    date.set(kiv::Date(20240131));
    VariantIO assigned("old");
    assigned = date;  // lets go of the old text (the leak checker watches) and owns a copy
    date.getDateRef()->setDay(1);
    kiv::Date d;
    EXPECT_TRUE(assigned.get(d));
    EXPECT_EQ(d.value(), 20240131);
}

TEST(CallArgsValue, CopiedComponentValueAddressesItsOwnSlot) {
    // The address belongs to no component. It works here because the test only stores and compares
    // it and never follows it.
    auto* fake = reinterpret_cast<kiv::IComponent*>(0x1000);
    VariantIO source(fake);
    VariantIO copy(source);
    // For a component, pointer() gives the address of the slot that holds the pointer, hence the
    // extra level. Clearing the slot in the copy must not reach the source.
    auto** slot = static_cast<kiv::IComponent**>(copy.pointer());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, fake);
    *slot = nullptr;
    EXPECT_EQ(copy.getComponent(), nullptr);
    EXPECT_EQ(source.getComponent(), fake);
}

TEST(CallArgsValue, RecordReferenceValuesFollowTheRecord) {
    auto record = std::make_unique<kiv::data::Record>("r");
    kiv::data::RecordRef ref(*record);
    VariantIO value(ref);
    EXPECT_EQ(value.mode(), VariantIO::kOwned);
    kiv::data::RecordRef out;
    ASSERT_TRUE(value.get(out));
    EXPECT_EQ(&out.record(), record.get());
    record.reset();
    // The read still succeeds once the record is gone, but it yields an empty reference. Callers
    // must therefore check isEmpty as well as the result of get.
    ASSERT_TRUE(value.get(out));
    EXPECT_TRUE(out.isEmpty());
}

}  // namespace
