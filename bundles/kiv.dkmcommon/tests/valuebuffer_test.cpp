// The five typed value buffers made by id: the cache window, find, remove, removeBetween,
// repeatLast, the double view of each type, offsets and properties.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "chartstestkit.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/ifieldbuffer.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kivtest/kpccall.h"

namespace {

using chartstest::bufferValues;
using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
namespace dc = kiv::dkmcommon;

// Appends each value in the buffer's own type.
void fill(IComponent* component, const std::vector<double>& values) {
    // One loop serves the five buffer types: the cast to a type the component does not have gives
    // null, so one branch appends. Fractions are cut for the integer types, and a bool is true for
    // any value but 0.
    for (double v : values) {
        if (auto* b = dc::IDoubleBuffer::cast(component)) b->append(v);
        if (auto* b = dc::IInt32Buffer::cast(component)) b->append(static_cast<int>(v));
        if (auto* b = dc::IUInt32Buffer::cast(component)) b->append(static_cast<unsigned int>(v));
        if (auto* b = dc::IDateTimeBuffer::cast(component)) b->append(static_cast<long long>(v));
        if (auto* b = dc::IBoolBuffer::cast(component)) b->append(v != 0);
    }
}

// Makes a buffer by class id with its cache size and first values, then checks it through the
// typed interfaces. bufferValues reads any type back as doubles, so one table of expected values
// can serve several buffer types.
class ValueBufferTest : public chartstest::ChartsTest {
protected:
    IComponent* buffer(const char* classId, const std::vector<double>& values, int cache = 0) {
        IComponent* made = make(classId);
        // Set before filling, because a positive cache size empties the buffer. The default of 0
        // means no limit.
        dc::IDataBuffer::cast(made)->setCacheSize(cache);
        fill(made, values);
        return made;
    }
};

// The types whose values are searched by find. The bool buffer is left out: its find does not look
// for an interval.
const char* const kOrderedBuffers[] = {dc::kDoubleBufferClass, dc::kInt32BufferClass,
                                       dc::kUInt32BufferClass, dc::kDateTimeBufferClass};

TEST_F(ValueBufferTest, TheCacheKeepsTheNewestValuesAndInsertsAreNotTrimmed) {
    struct Case {
        int cache;
        std::vector<double> appended;
        std::vector<double> kept;
    };
    // With a cache of 3, appending 1 to 4 drops the 1; with 1, only the newest value stays; with
    // 0, nothing is dropped.
    const Case cases[] = {
        {3, {1, 2, 3, 4}, {2, 3, 4}},
        {3, {1, 2}, {1, 2}},
        {0, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {1, {7, 8}, {8}},
    };
    for (const char* classId : kOrderedBuffers) {
        for (const Case& c : cases) {
            EXPECT_EQ(bufferValues(buffer(classId, c.appended, c.cache)), c.kept) << classId;
        }
        // Exactly full, so one more value takes it over its size.
        IComponent* window = buffer(classId, {1, 2, 3}, 3);
        auto* typed = dc::IDataBuffer::cast(window);
        if (auto* b = dc::IDoubleBuffer::cast(window)) b->insertAt(0, 9);
        if (auto* b = dc::IInt32Buffer::cast(window)) b->insertAt(0, 9);
        if (auto* b = dc::IUInt32Buffer::cast(window)) b->insertAt(0, 9);
        if (auto* b = dc::IDateTimeBuffer::cast(window)) b->insertAt(0, 9);
        EXPECT_EQ(bufferValues(window), (std::vector<double>{9, 1, 2, 3})) << classId;
        fill(window, {4});
        // The insert left four values and the append makes five. The append cuts back to three
        // from the front, so both the inserted 9 and the 1 go.
        EXPECT_EQ(bufferValues(window), (std::vector<double>{2, 3, 4})) << classId;
        // A negative size is stored as 0, no limit, and unlike a positive size it leaves the
        // values in place.
        typed->setCacheSize(-2);
        int cache = -1;
        typed->cacheSize(cache);
        EXPECT_EQ(cache, 0);
        EXPECT_EQ(bufferValues(window), (std::vector<double>{2, 3, 4})) << "kept by a size of 0";
        // The three values would fit in five places, yet they are dropped: callers must set the
        // size before they fill.
        typed->setCacheSize(5);
        EXPECT_TRUE(bufferValues(window).empty()) << "a positive size starts a fresh window";
    }
}

TEST_F(ValueBufferTest, FindGivesTheIntervalAPositionFallsIn) {
    struct Case {
        std::vector<double> values;
        double x;
        int index;
    };
    // The index is that of the value at or before x, and a next value above x must exist. So 20
    // gives 1 and 35 gives 2, while the last value 40, anything outside and a series of one value
    // give -1.
    const Case cases[] = {
        {{10, 20, 30, 40}, 15, 0},
        {{10, 20, 30, 40}, 20, 1},
        {{10, 20, 30, 40}, 10, 0},
        {{10, 20, 30, 40}, 35, 2},
        {{10, 20, 30, 40}, 40, -1},
        {{10, 20, 30, 40}, 45, -1},
        {{10, 20, 30, 40}, 5, -1},
        {{10}, 10, -1},
        {{}, 1, -1},
        {{10, 20, 30, 40, 50}, 49.5, 3},
    };
    for (const char* classId : kOrderedBuffers) {
        for (const Case& c : cases) {
            // Neither a valid index here nor the -1 of a failed search, so the check shows that
            // find wrote its output.
            int index = 99;
            const kiv::RESULT result =
                dc::IDataBuffer::cast(buffer(classId, c.values))->find(c.x, index);
            EXPECT_EQ(index, c.index) << classId << " x=" << c.x;
            EXPECT_EQ(result, c.index >= 0 ? RESULT_OK : RESULT_NONE) << classId << " x=" << c.x;
        }
    }
    int index = 99;
    auto* doubles = dc::IDataBuffer::cast(buffer(dc::kDoubleBufferClass, {10, 20}));
    // NaN compares false with every value, so it must be turned away and not end up as some index.
    EXPECT_EQ(doubles->find(std::numeric_limits<double>::quiet_NaN(), index), RESULT_NONE);
    EXPECT_EQ(index, -1);
    auto* times = dc::IDataBuffer::cast(buffer(dc::kDateTimeBufferClass, {10, 20}));
    EXPECT_EQ(times->find(1e300, index), RESULT_NONE) << "no int64 holds it";
    auto* bools = dc::IDataBuffer::cast(buffer(dc::kBoolBufferClass, {0, 1}));
    index = 99;
    EXPECT_EQ(bools->find(0.5, index), RESULT_OK);
    // The call succeeds but leaves the output as it was, so a caller cannot take the index from a
    // bool buffer as an answer.
    EXPECT_EQ(index, 99) << "a bool series is not searched";
}

TEST_F(ValueBufferTest, RemoveDropsWhatLiesInsideAndIgnoresTheRest) {
    struct Case {
        int index;
        int count;
        std::vector<double> left;
    };
    // From index 3 a count of 5 is cut to the one value there. An index outside the buffer, or a
    // count of 0 or less, removes nothing; the result is RESULT_OK in each case.
    const Case cases[] = {
        {1, 2, {1, 4}},        {3, 5, {1, 2, 3}},    {4, 1, {1, 2, 3, 4}},
        {-1, 1, {1, 2, 3, 4}}, {0, 0, {1, 2, 3, 4}}, {0, -3, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        IComponent* made = buffer(dc::kInt32BufferClass, {1, 2, 3, 4});
        EXPECT_EQ(dc::IDataBuffer::cast(made)->remove(c.index, c.count), RESULT_OK);
        EXPECT_EQ(bufferValues(made), c.left) << c.index << "," << c.count;
    }
}

TEST_F(ValueBufferTest, RemoveBetweenKeepsBothEndsAndNeedsBothInsideTheRange) {
    struct Case {
        long long from;
        long long to;
        kiv::RESULT result;
        int first;
        int count;
        std::vector<double> left;
    };
    const std::vector<double> times = {100, 200, 300, 400, 500};
    // Both times go through the same interval search as find. For 100 to 450 it gives 0 and 3: the
    // first to remove is 0 + 1 = 1 and the count 3 - 1 = 2, so 200 and 300 go and 400 stays. For
    // 200 to 250 both give 1, the count is 1 - 2 = -1 and nothing is removed.
    const Case cases[] = {
        {200, 400, RESULT_OK, 2, 1, {100, 200, 400, 500}},
        {100, 450, RESULT_OK, 1, 2, {100, 400, 500}},
        {200, 500, RESULT_NONE, 2, -3, times},  // 500 is the last value: not found
        {50, 400, RESULT_NONE, -7, -7, times},  // from before the range: outputs untouched
        {200, 250, RESULT_NONE, 2, -1, times},
    };
    for (const Case& c : cases) {
        IComponent* made = buffer(dc::kDateTimeBufferClass, times);
        // A count can be negative on a refused call, so the outputs start at -7, which no case
        // computes; finding it afterwards means they were not written.
        int first = -7;
        int count = -7;
        EXPECT_EQ(dc::IDateTimeBuffer::cast(made)->removeBetween(c.from, c.to, first, count),
                  c.result);
        EXPECT_EQ(first, c.first) << c.from << ".." << c.to;
        EXPECT_EQ(count, c.count) << c.from << ".." << c.to;
        EXPECT_EQ(bufferValues(made), c.left) << c.from << ".." << c.to;
    }
    // An empty buffer has no interval for either time, so the call is refused.
    int first = 0, count = 0;
    EXPECT_EQ(dc::IDateTimeBuffer::cast(buffer(dc::kDateTimeBufferClass, {}))
                  ->removeBetween(1, 2, first, count),
              RESULT_NONE);
}

TEST_F(ValueBufferTest, RepeatLastCopiesTheNewestValueWithoutTrimming) {
    auto* empty = dc::IDataBuffer::cast(buffer(dc::kDoubleBufferClass, {}));
    EXPECT_EQ(empty->repeatLast(), RESULT_NONE);
    IComponent* one = buffer(dc::kDoubleBufferClass, {7}, 1);
    EXPECT_EQ(dc::IDataBuffer::cast(one)->repeatLast(), RESULT_OK);
    // The cache size is 1, but the repeated value is added beside the first and not in place of
    // it.
    EXPECT_EQ(bufferValues(one), (std::vector<double>{7, 7}));
}

// Times are held narrow while they fit: a time beyond 32 bits arriving by any road keeps every
// time exact, before and after it.
TEST_F(ValueBufferTest, ATimeBeyondThirtyTwoBitsKeepsEveryTimeExact) {
    constexpr long long kEpoch = 1766102400123LL;  // a day in 2026, in milliseconds
    constexpr long long kMax = std::numeric_limits<long long>::max();
    // Held as a long long so that kLowest - 1, the first value below the 32-bit range, does not
    // overflow.
    constexpr long long kLowest = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        // A plain function pointer: the lambdas below capture nothing, and can still use the
        // constants above because those are constexpr.
        void (*put)(dc::IDateTimeBuffer&);
        std::vector<long long> held;
    };
    const Case cases[] = {
        {"append", [](dc::IDateTimeBuffer& b) { b.append(kEpoch); }, {-5, 0, 2147483647, kEpoch}},
        {"setAt", [](dc::IDateTimeBuffer& b) { b.setAt(1, kMax); }, {-5, kMax, 2147483647}},
        {"insertAt",
         [](dc::IDateTimeBuffer& b) { b.insertAt(0, -kEpoch); },
         {-kEpoch, -5, 0, 2147483647}},
        {"setLast", [](dc::IDateTimeBuffer& b) { b.setLast(2147483648LL); }, {-5, 0, 2147483648LL}},
        {"lowest 32-bit value",
         [](dc::IDateTimeBuffer& b) { b.append(kLowest - 1); },
         {-5, 0, 2147483647, kLowest - 1}},
    };
    for (const Case& c : cases) {
        // Three values that fit in 32 bits, the last being the largest that does, so the call
        // under test is the first to need more.
        IComponent* made = buffer(dc::kDateTimeBufferClass, {-5, 0, 2147483647});
        auto* times = dc::IDateTimeBuffer::cast(made);
        c.put(*times);
        // A small value after the wide one must be kept exactly as well.
        times->append(7);
        std::vector<long long> expected = c.held;
        expected.push_back(7);
        int size = 0;
        times->size(size);
        ASSERT_EQ(size, static_cast<int>(expected.size())) << c.what;
        for (int i = 0; i < size; ++i) {
            long long v = 0;
            EXPECT_EQ(times->getAt(i, v), RESULT_OK) << c.what;
            EXPECT_EQ(v, expected[static_cast<std::size_t>(i)]) << c.what << " at " << i;
        }
        // After a clear, the buffer must take and return small times as a new one does.
        times->clear();
        times->append(3);
        long long first = 0;
        times->getAt(0, first);
        EXPECT_EQ(first, 3) << c.what << ": cleared";
    }
    // The values pass through double in fill. Whole numbers below 2 to the power 53 survive that
    // exactly, and these are far below it.
    auto* times = dc::IDateTimeBuffer::cast(
        buffer(dc::kDateTimeBufferClass, {0, 1000, kEpoch, kEpoch + 1000}));
    int found = -1;
    EXPECT_EQ(times->find(static_cast<double>(kEpoch + 500), found), RESULT_OK);
    // The time lies halfway between the last two values, at indices 2 and 3, so the interval is 2.
    EXPECT_EQ(found, 2);
}

TEST_F(ValueBufferTest, EachTypeKeepsItsValuesAndShowsThemAsDoubles) {
    constexpr unsigned int kMax = std::numeric_limits<unsigned int>::max();
    auto* unsigned32 = makeAs<dc::IUInt32Buffer>(dc::kUInt32BufferClass);
    unsigned32->append(kMax);
    unsigned int back = 0;
    EXPECT_EQ(unsigned32->getAt(0, back), RESULT_OK);
    EXPECT_EQ(back, kMax);
    double shown = 0;
    EXPECT_EQ(unsigned32->valueAt(0, shown), RESULT_OK);
    EXPECT_EQ(shown, 4294967295.0) << "read unsigned, never as -1";
    // One value is held, so index 1 is past the end for reading and setting, and 2 is past it for
    // inserting; each is refused.
    EXPECT_EQ(unsigned32->valueAt(1, shown), RESULT_NONE);
    EXPECT_EQ(unsigned32->setAt(1, 5), RESULT_NONE);
    EXPECT_EQ(unsigned32->insertAt(2, 5), RESULT_NONE);

    auto* signed32 = makeAs<dc::IInt32Buffer>(dc::kInt32BufferClass);
    signed32->append(-1);
    signed32->valueAt(0, shown);
    EXPECT_EQ(shown, -1.0);

    // Bits: every value of a long alternating run comes back.
    auto* bools = makeAs<dc::IBoolBuffer>(dc::kBoolBufferClass);
    // Seventy values, more than a 64-bit word has bits, so positions beyond the first word are
    // covered too.
    for (int i = 0; i < 70; ++i) bools->append(i % 3 == 0);
    bools->setAt(69, true);
    for (int i = 0; i < 70; ++i) {
        bool bit = false;
        ASSERT_EQ(bools->getAt(i, bit), RESULT_OK);
        EXPECT_EQ(bit, i % 3 == 0 || i == 69) << i;
    }
    bools->valueAt(0, shown);
    EXPECT_EQ(shown, 1.0);
    bools->setOffset(4.5);
    double offset = -1;
    bools->offset(offset);
    // A bool buffer does not keep an offset: it reads 0 after 4.5 was set. The variable starts at
    // -1, so the 0 was written by the call.
    EXPECT_EQ(offset, 0.0);

    auto* doubles = makeAs<dc::IDoubleBuffer>(dc::kDoubleBufferClass);
    doubles->setOffset(12.9);
    doubles->offset(offset);
    EXPECT_EQ(offset, 12.9);

    auto* times = makeAs<dc::IDateTimeBuffer>(dc::kDateTimeBufferClass);
    times->setOffset(12.9);
    times->offset(offset);
    // Offsets of times are whole numbers, cut towards zero: 12.9 becomes 12 and -12.9 becomes -12,
    // where rounding down would give -13.
    EXPECT_EQ(offset, 12.0);
    times->setOffset(-12.9);
    times->offset(offset);
    EXPECT_EQ(offset, -12.0);
    times->setBaseTime(20261219143000123LL);
    times->offset(offset);
    // The base time is read back through the offset. At this size doubles are 4 apart, so the
    // number becomes one ending in 124; the literal rounds the same way and the two compare equal.
    EXPECT_EQ(offset, 20261219143000123.0);
    // There is no last value to replace in an empty buffer, and setLast does not add one.
    EXPECT_EQ(times->setLast(5), RESULT_NONE);
    times->append(1);
    EXPECT_EQ(times->setLast(5), RESULT_OK);
    EXPECT_EQ(bufferValues(times), (std::vector<double>{5}));
}

TEST_F(ValueBufferTest, SizeAndCacheSizeShareTheirRecordKey) {
    IComponent* made = buffer(dc::kDoubleBufferClass, {1, 2, 3, 4});
    dc::IDataBuffer::cast(made)->setCacheSize(10);  // empties: fill again
    fill(made, {1, 2, 3, 4});
    kiv::data::Record out;
    kiv::Order order;
    int value = 0;
    EXPECT_EQ(made->getProperty("Size", out, order), RESULT_OK);
    // Both properties answer under "_size", so the record has to be read before it is used for the
    // next one.
    out.getValueByName("_size", value);
    EXPECT_EQ(value, 4);
    // Property names are matched without regard to case: "cachesize" is read here and "CacheSize"
    // is set below.
    EXPECT_EQ(made->getProperty("cachesize", out, order), RESULT_OK);
    out.getValueByName("_size", value);
    EXPECT_EQ(value, 10);
    // The size can be read but not set, and a set is answered like one for an unknown name.
    EXPECT_EQ(made->setProperty("Size", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(made->getProperty("Other", out, order), kiv::RESULT_NO_PROPERTY);

    kiv::data::Record in;
    in.setValueByName("_offset", 2.5);
    kiv::Order none;
    EXPECT_EQ(made->setProperty("Offset", in, none), RESULT_OK);
    double offset = 0;
    dc::IDataBuffer::cast(made)->offset(offset);
    EXPECT_EQ(offset, 2.5);
    // The record has just "_offset". The property is known, so the answer is RESULT_NONE and not
    // RESULT_NO_PROPERTY, and the cache size is not changed.
    EXPECT_EQ(made->setProperty("CacheSize", in, none), RESULT_NONE) << "no \"_size\" value";
}

TEST_F(ValueBufferTest, ProceduresByNameReachOnlyBuffers) {
    IComponent* doubles = buffer(dc::kDoubleBufferClass, {1, 2});
    IComponent* field = make(dc::kSimpleFieldBufferClass);
    int size = -1;
    EXPECT_EQ(kivtest::call(doubles, "size", size), RESULT_OK);
    EXPECT_EQ(size, 2);
    size = -1;
    // Laid out by hand as a call by name expects it: the number of arguments first, then a pointer
    // to each.
    void* args[] = {kiv::ProcArgs::countSlot(1), &size};
    // Runs the double buffer's procedure on a component of another kind. It must be refused before
    // the argument is written.
    EXPECT_EQ(doubles->metaObject().kpc("size", field, args), RESULT_NONE);
    EXPECT_EQ(size, -1) << "a field buffer is not a data buffer";
    double appended = 3.5;
    EXPECT_EQ(kivtest::call(doubles, "append", appended), RESULT_OK);
    // The call by name reaches the same buffer as the typed interface does: 3.5 stands behind the
    // first two values.
    EXPECT_EQ(bufferValues(doubles), (std::vector<double>{1, 2, 3.5}));
}

}  // namespace
