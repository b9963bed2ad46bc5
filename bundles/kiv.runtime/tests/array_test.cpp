/*
 * Exercises a counted array handle and the typed core behind it. A handle copy shares the core, so
 * a push or create through one copy shows in the others, while copyFrom gives separate elements.
 * The core holds one element kind and converts on the way in and out; the tests pin down which
 * conversions succeed and what a failed one leaves behind. The last tests fix the binary form byte
 * by byte, then feed it cut and oversized input.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "bytes_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/array.h"

using kiv::Array;
using kiv::ArrayCore;
using kiv::ByteArray;
using namespace kiv::type;

namespace {

using kivtest::arrayOf;
using kivtest::bytesOf;

// Reads a whole array as T. A failed conversion is reported as a test failure, but the vector is
// still returned, so the caller's own comparison runs too.
template <class T>
std::vector<T> elementsOf(const ArrayCore& core) {
    std::vector<T> out;
    EXPECT_TRUE(core.get(out));
    return out;
}

// A handle that was given no core still returns an object that can be called: it reports size 0,
// is not valid and refuses a push. Callers can therefore chain calls without a null check, but
// must look at the result.
TEST(ArrayHandle, WithoutCoreReadsEmptyAndRejectsWrites) {
    Array a;
    EXPECT_FALSE(a.isValid());
    EXPECT_EQ(a.object().size(), 0);
    EXPECT_FALSE(a.object().push(1));
    EXPECT_FALSE(a.object().isValid());
    EXPECT_FALSE(a.convertFrom(Array(std::vector<int>{1})));
}

TEST(ArrayHandle, CopiesShareTheCoreAndCopyFromDoesNot) {
    Array a(std::vector<int>{1, 2});
    Array shared(a);
    shared.object().push(3);
    EXPECT_EQ(a.object().size(), 3);
    // The two counts are a and shared, which is why the push through shared made a's size 3.
    EXPECT_EQ(a.object().useCount(), 2);

    Array copy;
    // The copy gets a core of its own first. Its unknown kind is then replaced by the source's, as
    // the TYPE_INT32 check below shows.
    copy.create(TYPE_UNKNOW, 0);
    copy.copyFrom(a);
    copy.object().push(4);
    EXPECT_EQ(a.object().size(), 3);
    EXPECT_EQ(copy.object().size(), 4);
    EXPECT_EQ(copy.object().type(), TYPE_INT32);

    // Assignment gives up the old core and joins the new one: a's core drops from 2 to 1, copy's
    // rises from 1 to 2. Self-assignment must leave that 2 alone.
    shared = copy;
    EXPECT_EQ(a.object().useCount(), 1);
    EXPECT_EQ(copy.object().useCount(), 2);
    shared = shared;
    EXPECT_EQ(copy.object().useCount(), 2);
}

TEST(ArrayHandle, CreateResetsTheCore) {
    Array a(std::vector<std::string>{"x", "y", "z"});
    Array other(a);
    // create works on the shared core in place rather than giving a new one. The other handle
    // therefore sees two zero ints where it had three texts.
    a.create(TYPE_INT32, 2);
    EXPECT_EQ(other.object().type(), TYPE_INT32);
    EXPECT_EQ(elementsOf<int>(other.object()), (std::vector<int>{0, 0}));
}

TEST(ArrayHandle, CountsStayExactWhenSharedAcrossThreads) {
    Array a(std::vector<int>{1});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&a] {
            for (int i = 0; i < 20000; ++i) {
                // A round takes two counts on a's core, through copy and through other, and gives
                // both back. Four threads of 20000 rounds make 160000 increments and as many
                // decrements, so a lost update would leave the final count different from 1.
                Array copy(a);
                Array other;
                other = copy;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(a.object().useCount(), 1);
}

TEST(ArrayCore, PushConvertsIntoTheElementKind) {
    // With an unknown kind there is nothing to convert to, so even a plain int is refused.
    ArrayCore none(TYPE_UNKNOW);
    EXPECT_FALSE(none.push(1));
    EXPECT_FALSE(none.push(std::string("1")));

    ArrayCore texts(TYPE_STR);
    // Conversion is not symmetric: a text array refuses the number 5, while the int array below
    // accepts the text "12".
    EXPECT_FALSE(texts.push(5));
    EXPECT_TRUE(texts.push(std::wstring(L"温度")));
    std::string text;
    EXPECT_TRUE(texts.get(0, text));
    EXPECT_EQ(text, "温度");

    ArrayCore ints(TYPE_INT32);
    EXPECT_TRUE(ints.push(std::string("12")));
    // Doubles are truncated, not rounded, so 2.9 is stored as 2. The refused "abc" adds no
    // element: four pushes leave three elements, with the date stored as its number.
    EXPECT_TRUE(ints.push(2.9));
    EXPECT_FALSE(ints.push(std::string("abc")));
    EXPECT_TRUE(ints.push(kiv::Date(20231216)));
    EXPECT_EQ(elementsOf<int>(ints), (std::vector<int>{12, 2, 20231216}));
}

TEST(ArrayCore, IndexesOutsideTheElementsFail) {
    ArrayCore core(TYPE_INT32, 2);
    // Two elements make 0 and 1 the valid indexes. The 7 shows that a refused get does not write
    // to its target.
    int v = 7;
    EXPECT_FALSE(core.set(2, 1));
    EXPECT_FALSE(core.set(-1, 1));
    EXPECT_FALSE(core.get(-1, v));
    EXPECT_FALSE(core.get(2, v));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(core.set(1, 5));
    EXPECT_TRUE(core.get(1, v));
    EXPECT_EQ(v, 5);
}

// A text that does not convert must not leave a default value in the slot. This differs from
// convertFrom, which leaves zeros behind after a failure.
TEST(ArrayCore, FailedSetLeavesTheElementAsItWas) {
    ArrayCore dates(TYPE_DATE);
    ASSERT_TRUE(dates.push(kiv::Date(20231216)));
    EXPECT_FALSE(dates.set(0, std::string("not a date")));
    kiv::Date d;
    ASSERT_TRUE(dates.get(0, d));
    EXPECT_EQ(d.value(), 20231216);

    ArrayCore times(TYPE_TIME);
    ASSERT_TRUE(times.push(kiv::Time(120000000)));
    EXPECT_FALSE(times.set(0, std::wstring(L"noon")));
    kiv::Time t;
    ASSERT_TRUE(times.get(0, t));
    EXPECT_EQ(t.value(), 120000000);

    ArrayCore texts(TYPE_STR);
    ASSERT_TRUE(texts.push(std::string("keep")));
    EXPECT_FALSE(texts.set(0, 3));
    EXPECT_TRUE(texts.set(0, std::string("new")));
    EXPECT_EQ(elementsOf<std::string>(texts), (std::vector<std::string>{"new"}));
}

TEST(ArrayCore, ReadsConvertEachElement) {
    ArrayCore dt(TYPE_DATETIME);
    ASSERT_TRUE(dt.push(kiv::DateTime(20231216120000000LL)));
    kiv::Date d;
    ASSERT_TRUE(dt.get(0, d));
    // The Date read takes the low 32 bits of the 64-bit value as an int, whereas the DateTime read
    // below returns the value whole.
    EXPECT_EQ(d.value(), static_cast<int>(20231216120000000LL & 0xFFFFFFFF));
    kiv::DateTime back;
    ASSERT_TRUE(dt.get(0, back));
    EXPECT_EQ(back.value(), 20231216120000000LL);

    ArrayCore ints(TYPE_INT32);
    // The same int reads differently by target: -5 becomes 5 as a Time, and -5 * 1000 = -5000 as a
    // DateTime.
    ints.push(-5);
    kiv::Time t;
    ASSERT_TRUE(ints.get(0, t));
    EXPECT_EQ(t.value(), 5);
    kiv::DateTime small;
    ASSERT_TRUE(ints.get(0, small));
    EXPECT_EQ(small.value(), -5000);

    std::string text;
    EXPECT_FALSE(ints.get(0, text));
    // A text element made by the size constructor is null rather than empty. Reading it in its own
    // width gives an empty text; reading it in the other width fails.
    ArrayCore wide(TYPE_WSTR, 1);
    EXPECT_FALSE(wide.get(0, text));  // a null wide element
    std::wstring w = L"x";
    EXPECT_FALSE(ArrayCore(TYPE_STR, 1).get(0, w));  // a null narrow element
    EXPECT_TRUE(wide.get(0, w));                     // reads as the empty text
    EXPECT_EQ(w, L"");
}

TEST(ArrayCore, ResizeAndVectorRoundTrips) {
    ArrayCore core(TYPE_INT32);
    ASSERT_TRUE(core.createBy(std::vector<int>{1, 2, 3, 4, 5}));
    // resize does not keep values: after 1 to 5, three elements remain and they are 0, not 1, 2,
    // 3.
    core.resize(3);
    EXPECT_EQ(elementsOf<int>(core), (std::vector<int>{0, 0, 0}));

    // createBy replaces the kind along with the elements, so the int core becomes a bool core.
    ASSERT_TRUE(core.createBy(std::vector<bool>{true, false, true}));
    EXPECT_EQ(core.type(), TYPE_BOOL);
    EXPECT_EQ(elementsOf<bool>(core), (std::vector<bool>{true, false, true}));

    ASSERT_TRUE(core.createBy(std::vector<std::string>{"a", "12", "b"}));
    // The failure at "a" ends the read, so the convertible "12" behind it is not delivered either.
    std::vector<int> partial;
    EXPECT_FALSE(core.get(partial));
    EXPECT_EQ(partial, (std::vector<int>{}));  // "a" does not convert
    EXPECT_FALSE(ArrayCore::nil().createBy(std::vector<int>{1}));
}

TEST(ArrayCore, ConvertFromKeepsItsOwnKind) {
    Array doubles(std::vector<double>{1.5, 2.7});
    Array ints;
    ints.create(TYPE_INT32, 0);
    ASSERT_TRUE(ints.convertFrom(doubles));
    EXPECT_EQ(elementsOf<int>(ints.object()), (std::vector<int>{1, 2}));

    Array texts(std::vector<std::string>{"1", "x", "3"});
    // convertFrom has no rollback. The target already has three slots when "x" fails, so it keeps
    // the converted 1 and zeros for the rest; even "3" is not reached.
    EXPECT_FALSE(ints.convertFrom(texts));
    EXPECT_EQ(elementsOf<int>(ints.object()), (std::vector<int>{1, 0, 0}));

    Array untyped;
    untyped.create(TYPE_UNKNOW, 0);
    // An untyped target reports success but takes no elements.
    EXPECT_TRUE(untyped.convertFrom(doubles));
    EXPECT_EQ(untyped.object().size(), 0);
}

TEST(ArrayCore, TypedViewIsWrittenBack) {
    ArrayCore bytes(TYPE_BYTE);
    bytes.createBy(std::vector<unsigned char>{1, 2});
    // pointer gives a std::vector of the kind's element type, owned by the array. The cast is
    // unchecked, so its element type must match the kind. Changes made through the vector reach
    // the elements when updateRef is called.
    auto* view = static_cast<std::vector<unsigned char>*>(bytes.pointer(false));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(*view, (std::vector<unsigned char>{1, 2}));
    view->push_back(3);
    bytes.updateRef();
    EXPECT_EQ(elementsOf<unsigned char>(bytes), (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(bytes.pointer(false), view);

    bytes.push(static_cast<unsigned char>(9));
    EXPECT_EQ(view->size(), 3u);  // the view is refreshed only on request
    // Refreshing refills the same vector, so an address obtained earlier stays usable: 3 elements
    // become 4.
    EXPECT_EQ(bytes.pointer(true), view);
    EXPECT_EQ(view->size(), 4u);

    ArrayCore dates(TYPE_DATE);
    auto* dateView = static_cast<std::vector<kiv::Date>*>(dates.pointer(false));
    ASSERT_NE(dateView, nullptr);
    dateView->push_back(kiv::Date(20240229));
    dates.updateRef();
    kiv::Date d;
    ASSERT_TRUE(dates.get(0, d));
    EXPECT_EQ(d.value(), 20240229);

    ArrayCore texts(TYPE_WSTR);
    auto* textView = static_cast<std::vector<std::wstring>*>(texts.pointer(false));
    textView->push_back(L"温");
    texts.updateRef();
    EXPECT_EQ(elementsOf<std::wstring>(texts), (std::vector<std::wstring>{L"温"}));

    // A record array has no typed vector to offer, so callers must be ready for null.
    EXPECT_EQ(ArrayCore(TYPE_RECORD).pointer(false), nullptr);
    EXPECT_EQ(ArrayCore::nil().pointer(false), nullptr);
}

TEST(ArrayBinary, GoldenBytesAndRoundTrip) {
    ByteArray out;
    Array(std::vector<int>{1, 2}).object().write(out);
    // One kind byte, a four-byte little-endian count, then four bytes per int: 1 + 4 + 2 * 4 = 13
    // bytes.
    EXPECT_EQ(bytesOf(out), (std::vector<unsigned char>{0x05, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));

    ByteArray none;
    // The unknown kind is a lone 0xFF with no count after it. Reading it back must also drop the
    // three ints the target held.
    ArrayCore(TYPE_UNKNOW).write(none);
    EXPECT_EQ(bytesOf(none), (std::vector<unsigned char>{0xFF}));
    none.setPosition(0);
    ArrayCore back(TYPE_INT32, 3);
    ASSERT_TRUE(back.read(none));
    EXPECT_EQ(back.type(), TYPE_UNKNOW);
    EXPECT_EQ(back.size(), 0);

    ByteArray texts;
    Array(std::vector<std::string>{"ab", ""}).object().write(texts);
    // Texts carry their own length, which includes the terminator: "ab" is stored with 3 and the
    // empty text with 1.
    EXPECT_EQ(bytesOf(texts), (std::vector<unsigned char>{0x0B, 2, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 0,
                                                          1, 0, 0, 0, 0}));

    for (const Array& a :
         {Array(std::vector<char>{'a', -1}), Array(std::vector<bool>{true}),
          Array(std::vector<unsigned short>{65535}), Array(std::vector<float>{1.5f}),
          Array(std::vector<double>{-2.5}), Array(std::vector<long long>{-1}),
          Array(std::vector<kiv::DateTime>{kiv::DateTime(20231216120000000LL)}),
          Array(std::vector<std::wstring>{L"温度", L""})}) {
        ByteArray bytes;
        ASSERT_TRUE(a.object().write(bytes));
        bytes.setPosition(0);
        // The reader starts without a kind, so the kind has to come from the bytes. Ending exactly
        // at the length shows that nothing was left unread.
        ArrayCore read(TYPE_UNKNOW);
        ASSERT_TRUE(read.read(bytes));
        EXPECT_EQ(bytes.getPosition(), bytes.getLength());
        ByteArray again;
        read.write(again);
        EXPECT_EQ(bytesOf(again), bytesOf(bytes));
    }
}

TEST(ArrayBinary, BadInputFailsWithoutLargeAllocations) {
    const std::vector<std::vector<unsigned char>> inputs = {
        {},
        {0x0D, 0, 0, 0, 0},                                      // byte arrays cannot be elements
        {0x17, 0, 0, 0, 0},                                      // kind 23
        {0x05, 1, 0},                                            // count cut short
        {0x05, 0x40, 0x42, 0x0F, 0x00, 1, 2, 3, 4, 5, 6, 7, 8},  // a million ints, 8 bytes
        {0x0B, 0x40, 0x42, 0x0F, 0x00, 1, 0, 0, 0, 0},           // a million texts
        {0x0B, 2, 0, 0, 0, 1, 0, 0, 0, 0, 9, 0, 0, 0, 'x'},      // second text cut short
    };
    for (const auto& input : inputs) {
        ByteArray bytes = arrayOf(input);
        ArrayCore core(TYPE_INT32);
        EXPECT_FALSE(core.read(bytes)) << "input of " << input.size() << " bytes";
        // A size of 1 is possible because a complete first text may be kept before the next one
        // fails. Sizing by the claimed count would give a million elements here.
        EXPECT_LE(core.size(), 1);
    }
    // The four 0xFF bytes read as the signed count -1. The kind byte still takes effect, turning
    // the double core into an int one.
    ByteArray empty = arrayOf({0x05, 0xFF, 0xFF, 0xFF, 0xFF});
    ArrayCore core(TYPE_DOUBLE);
    EXPECT_TRUE(core.read(empty));  // a negative count is an empty array
    EXPECT_EQ(core.type(), TYPE_INT32);
    EXPECT_FALSE(ArrayCore::nil().read(empty));
}

}  // namespace
