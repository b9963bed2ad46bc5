// Dates, date-time components and byte arrays of kiv.utility, called by name as scripts do.

#include <gtest/gtest.h>

#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "utility_testsupport.h"

namespace {

using kiv::Date;
using kiv::DateTime;
using kiv::IComponent;
using kiv::Time;
using kivtest::call;

// Holds one date component per test, created by name, and reaches it through call() with a
// procedure name.
class DateUtil : public utilitytest::UtilityBundleTest {
protected:
    void SetUp() override {
        // The base class prepares the bundle, so its SetUp comes before make().
        UtilityBundleTest::SetUp();
        dates = make("kiv.utility.DateUtil");
    }
    // Runs one of the procedures that take a date and a count. A failed call is reported with the
    // procedure's name, and the test goes on with whatever result holds, at first Date(0).
    Date moved(const char* procedure, Date date, int count) {
        Date result(0);
        EXPECT_EQ(call(dates, procedure, date, count, result), kiv::RESULT_OK) << procedure;
        return result;
    }
    IComponent* dates = nullptr;
};

// A day the target month lacks becomes its last day: 31 January plus one month is 28 February in
// 2023 and 29 February in 2024. The same holds backwards, from 31 March to 29 February, and for 29
// February moved into a common year.
TEST_F(DateUtil, MonthAndYearStepsLandOnTheLastDayTheTargetMonthHas) {
    EXPECT_EQ(moved("addMonths", Date(2023, 1, 31), 1), Date(2023, 2, 28));
    EXPECT_EQ(moved("addMonths", Date(2024, 1, 31), 1), Date(2024, 2, 29));
    EXPECT_EQ(moved("addYears", Date(2024, 2, 29), 1), Date(2025, 2, 28));
    EXPECT_EQ(moved("addDays", Date(2024, 2, 28), 1), Date(2024, 2, 29));
    EXPECT_EQ(moved("addDays", Date(2023, 12, 31), 1), Date(2024, 1, 1));
    EXPECT_EQ(moved("addMonths", Date(2024, 3, 31), -1), Date(2024, 2, 29));
}

TEST_F(DateUtil, DateTimeStepsKeepTheTimeOfDay) {
    DateTime value(2024, 1, 31, 13, 14, 15, 16);
    DateTime result(0);
    int months = 1;
    EXPECT_EQ(call(dates, "addMonthsDateTime", value, months, result), kiv::RESULT_OK);
    EXPECT_EQ(result, DateTime(2024, 2, 29, 13, 14, 15, 16));
    // Going back 31 days from 31 January crosses both the month and the year, to 31 December 2023.
    int days = -31;
    EXPECT_EQ(call(dates, "addDaysDateTime", value, days, result), kiv::RESULT_OK);
    EXPECT_EQ(result, DateTime(2023, 12, 31, 13, 14, 15, 16));
}

// The result is the first date minus the second, so swapping the arguments flips the sign. The
// rows cover the leap year rule: from 28 February to 1 March is two days in 2024 and 2000 but one
// in 2023 and 1900, since a century year is a leap year only when 400 divides it.
TEST_F(DateUtil, DaysBetweenCountsCalendarDaysEitherWay) {
    struct Row {
        Date a, b;
        int days;
    };
    const Row rows[] = {
        {Date(2024, 3, 1), Date(2024, 2, 28), 2},  {Date(2023, 3, 1), Date(2023, 2, 28), 1},
        {Date(2000, 1, 1), Date(1999, 12, 31), 1}, {Date(2000, 3, 1), Date(2000, 2, 28), 2},
        {Date(1900, 3, 1), Date(1900, 2, 28), 1},  {Date(2025, 1, 1), Date(2024, 1, 1), 366}};
    for (const Row& row : rows) {
        Date a = row.a, b = row.b;
        int days = 0;
        EXPECT_EQ(call(dates, "daysBetween", a, b, days), kiv::RESULT_OK);
        EXPECT_EQ(days, row.days) << a.value() << " - " << b.value();
        EXPECT_EQ(call(dates, "daysBetween", b, a, days), kiv::RESULT_OK);
        EXPECT_EQ(days, -row.days) << b.value() << " - " << a.value();
    }
}

TEST_F(DateUtil, ComparisonsOrderDatesTimesAndDateTimes) {
    // Starts at 7, which no comparison is expected to give, so an answer that was never written
    // shows up. The answers are 1, 0 and -1 for later, equal and earlier.
    int order = 7;
    Time late(23, 59, 59, 999), midnight(0, 0, 0, 0), same(0, 0, 0, 0);
    EXPECT_EQ(call(dates, "compareTime", late, midnight, order), kiv::RESULT_OK);
    EXPECT_EQ(order, 1);
    EXPECT_EQ(call(dates, "compareTime", midnight, same, order), kiv::RESULT_OK);
    EXPECT_EQ(order, 0);
    Date earlier(2024, 1, 1), later(2024, 1, 2);
    EXPECT_EQ(call(dates, "compare", earlier, later, order), kiv::RESULT_OK);
    EXPECT_EQ(order, -1);
    // The two differ by a single millisecond, so the comparison has to go down to the smallest
    // field.
    DateTime a(2024, 1, 1, 0, 0, 0, 1), b(2024, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(call(dates, "compareDateTime", a, b, order), kiv::RESULT_OK);
    EXPECT_EQ(order, 1);
}

class QDateTimeComponent : public utilitytest::UtilityBundleTest {};

TEST_F(QDateTimeComponent, StartsValidAndRefusesFieldsOutsideTheCalendar) {
    IComponent* value = make("kiv.utility.QDateTime");
    EXPECT_TRUE(value->isReady());
    // Gets the same date and time as the value under test and stays as the reference for the check
    // at the end.
    IComponent* other = make("kiv.utility.QDateTime");
    int y = 2024, mo = 2, d = 29, h = 12, mi = 0, s = 0, ms = 0;
    EXPECT_EQ(call(other, "setDateTime", y, mo, d, h, mi, s, ms), kiv::RESULT_OK);
    EXPECT_EQ(call(value, "setDateTime", y, mo, d, h, mi, s, ms), kiv::RESULT_OK);
    struct Fields {
        int y, mo, d, h, mi, s, ms;
    };
    // Each row is wrong in one field: 30 February, month 13, 31 April, hour 24 and millisecond
    // 1000. Hour 24 is refused and not carried into the next day.
    for (Fields f : {Fields{2024, 2, 30, 0, 0, 0, 0}, Fields{2024, 13, 1, 0, 0, 0, 0},
                     Fields{2024, 4, 31, 0, 0, 0, 0}, Fields{2024, 1, 1, 24, 0, 0, 0},
                     Fields{2024, 1, 1, 0, 0, 0, 1000}}) {
        EXPECT_EQ(call(value, "setDateTime", f.y, f.mo, f.d, f.h, f.mi, f.s, f.ms),
                  kiv::RESULT_NONE);
    }
    // Starts at 5, so the 0 below must come from the call.
    int days = 5;
    EXPECT_EQ(call(value, "daysTo", other, days), kiv::RESULT_OK);
    EXPECT_EQ(days, 0);  // the value was kept
}

TEST_F(QDateTimeComponent, DistancesAreMeasuredToAnotherDateTimeComponentOnly) {
    IComponent* from = make("kiv.utility.QDateTime");
    IComponent* to = make("kiv.utility.QDateTime");
    IComponent* dates = make("kiv.utility.DateUtil");
    // On the night after 9 March 2024 clocks go forward in the United States. The distances below
    // count a full 24 hours from 23:00 to 23:00, which a local time with that change would not
    // give.
    int y = 2024, mo = 3, d = 9, h = 23, mi = 0, s = 0, ms = 0;
    call(from, "setDateTime", y, mo, d, h, mi, s, ms);
    call(to, "setDateTime", y, mo, d, h, mi, s, ms);
    int oneDay = 1;
    EXPECT_EQ(call(to, "addDays", oneDay), kiv::RESULT_OK);
    int days = 0, seconds = 0;
    long long milliseconds = 0;
    EXPECT_EQ(call(from, "daysTo", to, days), kiv::RESULT_OK);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(call(from, "daysTo", from, days), kiv::RESULT_OK);
    EXPECT_EQ(days, 0);
    // Moves `to` back to 22:59:58.500 on 10 March. Measured from it, the earlier time is
    // -(86400000 - 1500) = -86398500 milliseconds away.
    long long back = -1500;
    EXPECT_EQ(call(to, "addMSecs", back), kiv::RESULT_OK);
    EXPECT_EQ(call(to, "msecsTo", from, milliseconds), kiv::RESULT_OK);
    EXPECT_EQ(milliseconds, -(24LL * 3600 * 1000 - 1500));
    EXPECT_EQ(call(from, "secsTo", to, seconds), kiv::RESULT_OK);
    // The distance is 86398.5 seconds; the half second is cut off, leaving 86398.
    EXPECT_EQ(seconds, 24 * 3600 - 2);

    // Neither a component of another kind nor a null pointer may touch the output, so 42 has to
    // survive both calls.
    days = 42;
    EXPECT_EQ(call(from, "daysTo", dates, days), kiv::RESULT_NONE);
    IComponent* none = nullptr;
    EXPECT_EQ(call(from, "daysTo", none, days), kiv::RESULT_NONE);
    EXPECT_EQ(days, 42);
}

class ByteArrayUtil : public utilitytest::UtilityBundleTest {
protected:
    void SetUp() override {
        UtilityBundleTest::SetUp();
        arrays = make("kiv.utility.ByteArrayUtil");
    }
    // Writes the value, goes back to the start and reads it again.
    template <class T>
    T roundTrip(const std::string& type, T value) {
        kiv::ByteArray array;
        EXPECT_EQ(call(arrays, "write" + type, array, value), kiv::RESULT_OK) << type;
        // Writing leaves the position behind the value, so it must go back to 0 before the read.
        int start = 0;
        EXPECT_EQ(call(arrays, "setPosition", array, start), kiv::RESULT_OK) << type;
        T back{};
        EXPECT_EQ(call(arrays, "read" + type, array, back), kiv::RESULT_OK) << type;
        // The two start out different, so calls that wrote nothing would fail the comparison.
        // Equal values mean the read consumed exactly the bytes the write produced.
        int position = -1, length = -2;
        call(arrays, "getPosition", array, position);
        call(arrays, "getLength", array, length);
        EXPECT_EQ(position, length) << type;
        return back;
    }
    IComponent* arrays = nullptr;
};

// The numbers are picked by range: 54321 doesn't fit a signed short, 4000000000 a signed int, nor
// 1 << 50 any 32 bits. A value passed through a narrower type would come back changed.
TEST_F(ByteArrayUtil, EveryTypeComesBackAsWritten) {
    EXPECT_EQ(roundTrip<bool>("Bool", true), true);
    EXPECT_EQ(roundTrip<char>("Char", 'x'), 'x');
    EXPECT_EQ(roundTrip<unsigned char>("UChar", 0xfe), 0xfe);
    EXPECT_EQ(roundTrip<short>("Short", -12345), -12345);
    EXPECT_EQ(roundTrip<unsigned short>("UShort", 54321), 54321);
    EXPECT_EQ(roundTrip<int>("Int", -123456789), -123456789);
    EXPECT_EQ(roundTrip<unsigned int>("UInt", 4000000000u), 4000000000u);
    EXPECT_EQ(roundTrip<long long>("Int64", -(1LL << 50)), -(1LL << 50));
    EXPECT_EQ(roundTrip<unsigned long long>("UInt64", ~0ULL), ~0ULL);
    EXPECT_EQ(roundTrip<float>("Float", 1.5f), 1.5f);
    EXPECT_EQ(roundTrip<double>("Double", -0.1), -0.1);
    EXPECT_EQ(roundTrip<std::string>("String", "abc"), "abc");
    EXPECT_EQ(roundTrip<std::wstring>("WString", L"中文"), L"中文");
    kiv::ByteArray block;
    // An int makes the block 4 bytes long. The array read back has that length again, without
    // anything the outer array may need to store it.
    block.write(7);
    EXPECT_EQ(roundTrip<kiv::ByteArray>("ByteArray", block).getLength(), 4u);
    kiv::data::Record record("row");
    record.setValueByName("n", 5, true);
    // A record is compared through a value it holds, so it goes through the same steps by hand.
    kiv::ByteArray array;
    EXPECT_EQ(call(arrays, "writeRecord", array, record), kiv::RESULT_OK);
    int start = 0;
    call(arrays, "setPosition", array, start);
    kiv::data::Record back;
    EXPECT_EQ(call(arrays, "readRecord", array, back), kiv::RESULT_OK);
    int n = 0;
    EXPECT_TRUE(back.getValueByName("n", n));
    EXPECT_EQ(n, 5);
}

TEST_F(ByteArrayUtil, AReadPastTheEndAndAPositionPastTheEndAnswerZero) {
    kiv::ByteArray array;
    // Three bytes are one short of an int, so the read must fail instead of returning a partial
    // number.
    unsigned char three[] = {1, 2, 3};
    array.writeBytes(three, 3);
    int start = 0;
    ASSERT_EQ(call(arrays, "setPosition", array, start), kiv::RESULT_OK);
    int value = 77;
    EXPECT_EQ(call(arrays, "readInt", array, value), kiv::RESULT_NONE);
    // With a length of 3, position 4 is the first one tested beyond the end.
    int past = 4, negative = -1;
    EXPECT_EQ(call(arrays, "setPosition", array, past), kiv::RESULT_NONE);
    EXPECT_EQ(call(arrays, "setPosition", array, negative), kiv::RESULT_NONE);
}

}  // namespace
