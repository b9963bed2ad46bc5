// The seven filters: which objects pass, the condition texts, the state record, properties and
// an edit without its module.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv/base/datetime.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "mvc3_testsupport.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::mvc3::ITableDataViewFilter;

const std::wstring kFilterMeta = L"mvc3test.FilterRow";

// Holds one table with two objects: id, whose fields the tests write, and unread, whose fields
// stay unwritten. Tests write through data and let filters read through table, which is fetched
// once in SetUp(), so they count on later writes showing up in it.
class FiltersTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        // The fields of every kind, and one whose meta declares a default.
        kiv::data::Record meta("meta");
        // Each pair is a field's name and its kind. The order matters to the test with two tables,
        // where "i" must not lie at the same position in both.
        const std::pair<const wchar_t*, const wchar_t*> fields[] = {
            {L"i", L"int32"},    {L"d", L"double"}, {L"b", L"bool"},      {L"s", L"wstring"},
            {L"date", L"date"},  {L"t", L"time"},   {L"dt", L"datetime"}, {L"a", L"string"},
            {L"big", L"int64"},  {L"f", L"float"},  {L"u", L"uint32"},    {L"ul", L"uint64"},
            {L"seven", L"int32"}};
        for (const auto& field : fields) {
            // The reference to the new child is used up within this pass, before the next push can
            // change the record's children.
            kiv::data::Record& child = meta.push("field");
            child.setValueByName("name", std::wstring(field.first));
            child.setValueByName("metameta", std::wstring(field.second));
            // The wstring on the right makes this a comparison of characters; two wchar_t pointers
            // would compare addresses. Only "seven" gets a default, so an unwritten field of the
            // other names reads as zero, false or empty.
            if (field.first == std::wstring(L"seven")) child.setValueByName("default", int32_t{7});
        }
        bool loaded = false;
        ASSERT_TRUE(kiv::getMetaManager().createMetaDefine(kFilterMeta, meta, loaded).isValid());
        data = makeTable();
        data->setName(L"f");
        data->setMetaID(kFilterMeta);
        data->appendObject(id);
        data->appendObject(unread);
        data->getTable(table);
    }

    // Makes a new filter on each call and points it at the field. A failed cast is reported but
    // not fatal, because ASSERT macros need a function returning void; callers therefore check the
    // pointer themselves before they use it.
    template <class I>
    I* filterOf(const char* classId, const wchar_t* field) {
        I* filter = I::cast(make(classId));
        EXPECT_NE(filter, nullptr) << classId;
        if (filter != nullptr) filter->setFieldName(field);
        return filter;
    }

    // One filter of each kind, each on the field of its kind.
    struct Kinds {
        kiv::mvc3::IIntFilter* ints;
        kiv::mvc3::IDoubleFilter* doubles;
        kiv::mvc3::IDateFilter* dates;
        kiv::mvc3::ITimeFilter* times;
        kiv::mvc3::IDateTimeFilter* stamps;
        kiv::mvc3::IStringFilter* text;
        kiv::mvc3::IBoolFilter* flag;
        // True only when all seven casts succeeded. Tests assert it once and then use the pointers
        // unchecked.
        bool made() const { return ints && doubles && dates && times && stamps && text && flag; }
    };
    Kinds everyKind() {
        // The initialisers follow the order in which Kinds declares its members.
        return {filterOf<kiv::mvc3::IIntFilter>("kiv.mvc3.IntFilter", L"i"),
                filterOf<kiv::mvc3::IDoubleFilter>("kiv.mvc3.DoubleFilter", L"d"),
                filterOf<kiv::mvc3::IDateFilter>("kiv.mvc3.DateFilter", L"date"),
                filterOf<kiv::mvc3::ITimeFilter>("kiv.mvc3.TimeFilter", L"t"),
                filterOf<kiv::mvc3::IDateTimeFilter>("kiv.mvc3.DateTimeFilter", L"dt"),
                filterOf<kiv::mvc3::IStringFilter>("kiv.mvc3.StringFilter", L"s"),
                filterOf<kiv::mvc3::IBoolFilter>("kiv.mvc3.BoolFilter", L"b")};
    }

    // The object's field as a BField reads it.
    kiv::BField fieldOf(const std::string& object, const wchar_t* field) const {
        kiv::BField read;
        // The row is looked up by id on each call. A missing object or field fails the test here,
        // yet a default BField is still returned.
        EXPECT_TRUE(table.getValue(table.objectIndex(object), field, read)) << field;
        return read;
    }

    kiv::mvc3::IDataTable* data = nullptr;
    kiv::BTable table;
    std::string id;
    std::string unread;  // an object whose fields were never written
};

// Sets both bounds and both switches on each call, so a filter used for several cases keeps
// nothing from the one before. A bound's value is set even when its switch is off, which lets a
// case show that such a value is ignored. min and max share T, so both arguments must have the
// same type.
template <class I, class T>
void setRange(I* filter, bool hasMin, T min, bool hasMax, T max) {
    filter->setHasMinValue(hasMin);
    filter->setMinValue(min);
    filter->setHasMaxValue(hasMax);
    filter->setMaxValue(max);
}

TEST_F(FiltersTest, RangeFiltersPassValuesWithinInclusiveBounds) {
    struct Case {
        const char* what;
        int value;
        bool hasMin, hasMax;
        int min, max;
        bool passes;
    };
    // Bounds that are off hold 0, which would matter if they counted: 9 passes with an upper bound
    // of 0 switched off. Crossed bounds are not swapped: 5 lies between 3 and 7, but it is below
    // the minimum of 7 and fails.
    const Case cases[] = {
        {"no bound", 9, false, false, 0, 0, true},
        {"on the lower bound", 5, true, false, 5, 0, true},
        {"below the lower bound", 4, true, false, 5, 0, false},
        {"on the upper bound", 7, false, true, 0, 7, true},
        {"above the upper bound", 8, false, true, 0, 7, false},
        {"equal bounds", 5, true, true, 5, 5, true},
        {"crossed bounds", 5, true, true, 7, 3, false},
        {"negative", -3, true, true, -5, -1, true},
    };
    auto* filter = filterOf<kiv::mvc3::IIntFilter>("kiv.mvc3.IntFilter", L"i");
    ASSERT_NE(filter, nullptr);
    for (const Case& c : cases) {
        data->setInt32(id, L"i", c.value);
        setRange(filter, c.hasMin, c.min, c.hasMax, c.max);
        EXPECT_EQ(filter->process(table, id) == RESULT_OK, c.passes) << c.what;
    }
    // With no bound on, each readable value passes, so RESULT_NONE here comes from the failed read
    // alone. The empty field name is then tried with the same missing object: it passes, so the
    // name decides before the object matters.
    setRange(filter, false, 0, false, 0);
    EXPECT_EQ(filter->process(table, "no such object"), RESULT_NONE) << "unreadable field";
    filter->setFieldName(L"");
    EXPECT_EQ(filter->process(table, "no such object"), RESULT_OK) << "empty field name";
}

TEST_F(FiltersTest, NotANumberFailsADoubleFilterWithABound) {
    auto* filter = filterOf<kiv::mvc3::IDoubleFilter>("kiv.mvc3.DoubleFilter", L"d");
    ASSERT_NE(filter, nullptr);
    // Each ordered comparison with NaN is false. A filter that rejects on "value < min" or "value
    // > max" would let it through; one that passes only on "value >= min" and "value <= max"
    // rejects it. With both switches off nothing is compared and NaN passes.
    data->setDouble(id, L"d", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(filter->process(table, id), RESULT_OK) << "no bound switched on";
    setRange(filter, true, 0.0, true, 1.0);
    EXPECT_EQ(filter->process(table, id), RESULT_NONE);
    // 1.0 lies on the upper bound and passes under the same settings, so the rejection above was
    // due to the value and not to the bounds.
    data->setDouble(id, L"d", 1.0);
    EXPECT_EQ(filter->process(table, id), RESULT_OK);
}

TEST_F(FiltersTest, CalendarBoundsCompareByTheirPackedValues) {
    auto* dates = filterOf<kiv::mvc3::IDateFilter>("kiv.mvc3.DateFilter", L"date");
    auto* times = filterOf<kiv::mvc3::ITimeFilter>("kiv.mvc3.TimeFilter", L"t");
    auto* stamps = filterOf<kiv::mvc3::IDateTimeFilter>("kiv.mvc3.DateTimeFilter", L"dt");
    ASSERT_TRUE(dates && times && stamps);
    data->setDate(id, L"date", kiv::Date(2024, 3, 1));
    // The lower bound is the stored day itself, which passes because bounds are inclusive; one day
    // later fails. Date() merely fills the place of the bound that is off.
    setRange(dates, true, kiv::Date(2024, 3, 1), false, kiv::Date());
    EXPECT_EQ(dates->process(table, id), RESULT_OK);
    setRange(dates, true, kiv::Date(2024, 3, 2), false, kiv::Date());
    EXPECT_EQ(dates->process(table, id), RESULT_NONE);
    // The stored time and the upper bound differ by one millisecond, 500 against 499, so a
    // comparison by whole seconds would wrongly pass it.
    data->setTime(id, L"t", kiv::Time(10, 0, 0, 500));
    setRange(times, false, kiv::Time(), true, kiv::Time(10, 0, 0, 499));
    EXPECT_EQ(times->process(table, id), RESULT_NONE) << "milliseconds count";
    data->setDateTime(id, L"dt", kiv::DateTime(2024, 3, 1, 8, 0, 0, 0));
    setRange(stamps, true, kiv::DateTime(2024, 3, 1, 8, 0, 0, 0), true,
             kiv::DateTime(2024, 3, 1, 9, 0, 0, 0));
    EXPECT_EQ(stamps->process(table, id), RESULT_OK);
}

TEST_F(FiltersTest, TextAndBooleanFiltersTestTheirField) {
    auto* text = filterOf<kiv::mvc3::IStringFilter>("kiv.mvc3.StringFilter", L"s");
    auto* flag = filterOf<kiv::mvc3::IBoolFilter>("kiv.mvc3.BoolFilter", L"b");
    ASSERT_TRUE(text && flag);
    struct Case {
        const wchar_t* field;
        const wchar_t* value;
        bool passes;
    };
    // The field must contain the filter's text with matching case: "cab" holds "ab", "AB" does
    // not. An empty filter text is a special case. A plain substring search finds it in every
    // string, but here it passes an empty field and rejects "x".
    const Case cases[] = {
        {L"cab", L"ab", true}, {L"AB", L"ab", false}, {L"", L"", true},
        {L"x", L"", false},    {L"", L"a", false},
    };
    for (const Case& c : cases) {
        data->setWString(id, L"s", c.field);
        text->setFilterValue(c.value);
        EXPECT_EQ(text->process(table, id) == RESULT_OK, c.passes) << c.field << " / " << c.value;
    }
    // The pseudo-field tests the id in any case and reads no table.
    text->setFieldName(L"OID");
    // Takes four characters from inside the id, starting at the third. The id needs at least two
    // characters, or substr throws, and the piece must not occur in the id of unread, which has to
    // fail below.
    text->setFilterValue(kiv::toWString(id.substr(2, 4)));
    EXPECT_EQ(text->process(kiv::BTable(), id), RESULT_OK);
    EXPECT_EQ(text->process(kiv::BTable(), unread), RESULT_NONE);
    // The filter wants equality with its value: set to false it passes a false field, rather than
    // switching itself off.
    data->setBool(id, L"b", false);
    flag->setFilterValue(true);
    EXPECT_EQ(flag->process(table, id), RESULT_NONE);
    flag->setFilterValue(false);
    EXPECT_EQ(flag->process(table, id), RESULT_OK);
    EXPECT_EQ(flag->hasField(L"B"), RESULT_NONE) << "case counts";
    EXPECT_EQ(flag->hasField(L"b"), RESULT_OK);
}

// A filter reads a field of another kind as BField's conversion to its own kind does, asked
// for an object by its id and plugged into a view that tests every row of the table. The view
// tests the rows on the stored cells only where a call by name reaches the filter's own stub,
// which the compiler's layout of the component tells (GCC only); elsewhere it calls by name.
TEST_F(FiltersTest, AFieldOfAnotherKindIsReadAsItsConversionGivesIt) {
    // One set of filters serves all the cases below, so each case must set the field name as well
    // as the value or bounds of the filter it returns.
    const Kinds kinds = everyKind();
    ASSERT_TRUE(kinds.made());
    const kiv::DateTime morning(2024, 3, 1, 8, 0, 0, 0);
    struct Case {
        const char* what;
        // Writes the object's field and sets the filter up; answers the filter.
        std::function<ITableDataViewFilter*()> arrange;
        bool onUnread;  // the object tested is the one never written
        bool passes;
    };
    // These helpers return the concrete filter; std::function converts the pointer to
    // ITableDataViewFilter. They capture locals by reference, so the cases must run before this
    // test body ends.
    auto intsOn = [&](const wchar_t* field, bool hasMin, int min, bool hasMax, int max) {
        kinds.ints->setFieldName(field);
        setRange(kinds.ints, hasMin, min, hasMax, max);
        return kinds.ints;
    };
    auto doublesOn = [&](const wchar_t* field, bool hasMin, double min, bool hasMax, double max) {
        kinds.doubles->setFieldName(field);
        setRange(kinds.doubles, hasMin, min, hasMax, max);
        return kinds.doubles;
    };
    auto flagOn = [&](const wchar_t* field, bool value) {
        kinds.flag->setFieldName(field);
        kinds.flag->setFilterValue(value);
        return kinds.flag;
    };
    auto textOn = [&](const wchar_t* field, const wchar_t* value) {
        kinds.text->setFieldName(field);
        kinds.text->setFilterValue(value);
        return kinds.text;
    };
    // Bounds on the value BField's conversion gives: the filter passes only what it reads so.
    auto intsAsConverted = [&](const std::string& object, const wchar_t* field) {
        // Both bounds are the converted value, so the filter passes only if it reads exactly the
        // same number. The value itself is not checked; cases that must pin it down spell out
        // their bounds.
        const int v = fieldOf(object, field).toInt32();
        return intsOn(field, true, v, true, v);
    };
    auto doublesAsConverted = [&](const std::string& object, const wchar_t* field) {
        // This cannot serve for NaN, which lies within no bounds, not even its own; the NaN case
        // gives its bounds directly.
        const double v = fieldOf(object, field).toDouble();
        return doublesOn(field, true, v, true, v);
    };
    auto flagAsConverted = [&](const wchar_t* field) {
        // Reads the object id, so a case using this helper must write that object's field first
        // and leave onUnread false.
        return flagOn(field, fieldOf(id, field).toBool());
    };
    auto timesAsConverted = [&](const wchar_t* field) {
        const kiv::Time v = fieldOf(id, field).toTime();
        kinds.times->setFieldName(field);
        setRange(kinds.times, true, v, true, v);
        return kinds.times;
    };
    // Nothing in these lambdas runs while the array is built; the loop below calls them in turn.
    // What a case writes stays in the object, so a case on id writes the field it reads. Cases on
    // unread write nothing, or unread would no longer be unwritten.
    const Case cases[] = {
        {"an unwritten field reads its declared default",
         [&] {
             // The bounds below come from the value read, so a lost default would give 0 on both
             // sides and still pass. This check ties the value to 7.
             EXPECT_EQ(fieldOf(unread, L"seven").toInt32(), 7) << "the fixture's default";
             return intsAsConverted(unread, L"seven");
         },
         true, true},
        {"a double filter reads the declared default",
         [&] { return doublesAsConverted(unread, L"seven"); }, true, true},
        {"a Boolean filter reads the declared default",
         [&] { return flagOn(L"seven", fieldOf(unread, L"seven").toBool()); }, true, true},
        {"an int filter reads a date",
         [&] {
             data->setDate(id, L"date", kiv::Date(2024, 3, 1));
             return intsAsConverted(id, L"date");
         },
         false, true},
        {"a double filter reads a time",
         [&] {
             data->setTime(id, L"t", kiv::Time(9, 30, 0, 250));
             return doublesAsConverted(id, L"t");
         },
         false, true},
        {"an int filter reads a date-time",
         [&] {
             data->setDateTime(id, L"dt", morning);
             return intsAsConverted(id, L"dt");
         },
         false, true},
        {"a Boolean filter reads a date",
         [&] {
             data->setDate(id, L"date", kiv::Date(2024, 3, 1));
             return flagAsConverted(L"date");
         },
         false, true},
        {"a Boolean filter reads a time",
         [&] {
             // Midnight has all its parts at zero. Whichever way toBool() takes it, the filter has
             // to agree.
             data->setTime(id, L"t", kiv::Time(0, 0, 0, 0));
             return flagAsConverted(L"t");
         },
         false, true},
        {"an int filter reads a float",
         [&] {
             // A negative fraction tells the conversions apart: -2.75 truncates to -2 but rounds
             // to -3.
             data->setFloat(id, L"f", -2.75f);
             return intsAsConverted(id, L"f");
         },
         false, true},
        {"a double filter reads a float",
         [&] {
             // 0.1f widened to double is about 0.100000001, not the double 0.1. With equal bounds,
             // a filter that read the float by way of a decimal text would miss.
             data->setFloat(id, L"f", 0.1f);
             return doublesAsConverted(id, L"f");
         },
         false, true},
        {"an int filter reads a uint32 above the int range",
         [&] {
             // 4294967280 is above the largest int, 2147483647; its 32 bits read as signed give
             // -16. The filter must end at the same int as toInt32().
             data->setUInt32(id, L"u", 0xFFFFFFF0u);
             return intsAsConverted(id, L"u");
         },
         false, true},
        {"a double filter reads a uint64",
         [&] {
             // The largest uint64 has no exact double; the nearest is 2^64. A detour through a
             // signed 64-bit integer would give -1 instead.
             data->setUInt64(id, L"ul", 0xFFFFFFFFFFFFFFFFull);
             return doublesAsConverted(id, L"ul");
         },
         false, true},
        {"an int filter reads a uint64",
         [&] {
             // 2^33 + 9 does not fit an int, and its low 32 bits are 9.
             data->setUInt64(id, L"ul", (1ULL << 33) + 9);
             return intsAsConverted(id, L"ul");
         },
         false, true},
        {"a Boolean filter reads a uint64",
         [&] {
             // The low 32 bits of 2^40 are all zero, so narrowing to int before the test would
             // turn a non-zero number into false.
             data->setUInt64(id, L"ul", 1ULL << 40);
             return flagAsConverted(L"ul");
         },
         false, true},
        {"a double filter's bounds pass no NaN",
         [&] {
             data->setDouble(id, L"d", std::numeric_limits<double>::quiet_NaN());
             EXPECT_TRUE(std::isnan(fieldOf(id, L"d").toDouble()));
             // These bounds admit practically any ordinary number, so the rejection is down to
             // NaN.
             return doublesOn(L"d", true, -1e300, true, 1e300);
         },
         false, false},
        {"a time filter reads a negative number written into a time",
         [&] {
             data->setInt32(id, L"t", -3600000);
             return timesAsConverted(L"t");
         },
         false, true},
        {"an int filter truncates a double",
         [&] {
             // Only 2 passes these bounds, while rounding 2.9 would give 3.
             data->setDouble(id, L"d", 2.9);
             return intsOn(L"d", true, 2, true, 2);
         },
         false, true},
        {"an int filter truncates a negative double toward zero",
         [&] {
             // Rounding down would give -1 and fail; truncation gives 0.
             data->setDouble(id, L"d", -0.5);
             return intsOn(L"d", true, 0, true, 0);
         },
         false, true},
        {"an int filter keeps the low 32 bits of an int64",
         [&] {
             // 2^32 + 5 is 4294967301. Dropping the high half leaves 5, whereas clamping to the
             // int range would give 2147483647 and fail.
             data->setInt64(id, L"big", (1LL << 32) + 5);
             return intsOn(L"big", true, 5, true, 5);
         },
         false, true},
        {"an int filter reads the number of a text",
         [&] {
             data->setWString(id, L"s", L"12");
             return intsOn(L"s", true, 12, true, 12);
         },
         false, true},
        {"a double filter reads an int64 whole",
         [&] {
             data->setInt64(id, L"big", 1LL << 40);
             // 1099511627776 is 2^40, which a double holds exactly. Read through an int it would
             // become 0 and fall below the bound.
             return doublesOn(L"big", true, 1099511627776.0, false, 0);
         },
         false, true},
        {"a double filter reads a negative int32",
         [&] {
             data->setInt32(id, L"i", -3);
             // -3 is below -2.5 and must fail. Taken as unsigned it would be 4294967293 and pass.
             return doublesOn(L"i", true, -2.5, false, 0);
         },
         false, false},
        {"a Boolean filter takes a non-zero integer as true",
         [&] {
             data->setInt32(id, L"i", 2);
             return flagOn(L"i", true);
         },
         false, true},
        {"a Boolean filter takes a fraction as true",
         [&] {
             data->setDouble(id, L"d", 0.25);
             // The flag asked for is false, so this case must not pass: 0.25 counts as true.
             // Truncating it to an integer first would give 0, hence false, and a wrong pass.
             return flagOn(L"d", false);
         },
         false, false},
        {"a Boolean filter reads a text",
         [&] {
             data->setWString(id, L"s", L"TRUE");
             return flagOn(L"s", true);
         },
         false, true},
        {"a text filter reads a number's text",
         [&] {
             data->setInt32(id, L"i", 42);
             return textOn(L"i", L"4");
         },
         false, true},
        {"a text filter reads a narrow text",
         [&] {
             data->setString(id, L"a", "abc");
             return textOn(L"a", L"bc");
         },
         false, true},
        {"a date filter reads the day of a date-time",
         [&] {
             data->setDateTime(id, L"dt", morning);
             // The date filter is pointed at the date-time field. Its 08:00 is dropped, leaving
             // 2024/03/01, which equals both bounds.
             kinds.dates->setFieldName(L"dt");
             setRange(kinds.dates, true, kiv::Date(2024, 3, 1), true, kiv::Date(2024, 3, 1));
             return kinds.dates;
         },
         false, true},
        {"a date-time filter reads a date as its midnight",
         [&] {
             data->setDate(id, L"date", kiv::Date(2024, 3, 1));
             kinds.stamps->setFieldName(L"date");
             setRange(kinds.stamps, true, kiv::DateTime(2024, 3, 1, 0, 0, 0, 0), true,
                      kiv::DateTime(2024, 3, 1, 0, 0, 0, 0));
             return kinds.stamps;
         },
         false, true},
        {"a time filter reads the time of a date-time",
         [&] {
             data->setDateTime(id, L"dt", morning);
             kinds.times->setFieldName(L"dt");
             setRange(kinds.times, true, kiv::Time(8, 0, 0, 0), true, kiv::Time(8, 0, 0, 0));
             return kinds.times;
         },
         false, true},
        {"an unwritten number is 0", [&] { return intsOn(L"i", true, 0, true, 0); }, true, true},
        {"an unwritten number is below 1", [&] { return intsOn(L"i", true, 1, false, 0); }, true,
         false},
        {"an unwritten text is empty", [&] { return textOn(L"s", L""); }, true, true},
        {"an unwritten text holds nothing", [&] { return textOn(L"s", L"x"); }, true, false},
        {"an unwritten flag is false", [&] { return flagOn(L"b", false); }, true, true},
        {"a field the table lacks passes nothing",
         [&] { return intsOn(L"nope", false, 0, false, 0); }, false, false},
    };
    auto* view = kiv::mvc3::ITableDataView::cast(make("kiv.mvc3.TableDataView"));
    ASSERT_NE(view, nullptr);
    view->setDataTable(data);
    // Each case is tested twice, by asking the filter about one object and by plugging it into the
    // view, and both must agree.
    for (const Case& c : cases) {
        // This has to come first: it writes the field and sets the filter up, and only then are
        // both ready to be asked.
        ITableDataViewFilter* filter = c.arrange();
        const std::string& object = c.onUnread ? unread : id;
        EXPECT_EQ(filter->process(table, object) == RESULT_OK, c.passes) << c.what;
        ASSERT_TRUE(view->addDataViewFilter(filter)) << c.what;
        // Requested after the filter is added, so that the tree read below is made with it. Only
        // the tested object is looked up; the other one may be in the tree or not.
        view->requestRegen();
        kiv::BTree root;
        view->getTree(root);
        EXPECT_EQ(root.find(object).isValid(), c.passes) << c.what << ": in a view";
        // Left in place, the filter would go on testing rows in the next case, whose object would
        // then have to pass both.
        view->removeDataViewFilter(filter);
    }
}

// One filter asked about the objects of two tables whose fields lie in other orders.
TEST_F(FiltersTest, AFilterReadsItsFieldInEachTableItIsAskedAbout) {
    const std::wstring otherMeta = L"mvc3test.OtherFilterRow";
    // Here "i" is the third field, while in the fixture's table it is the first. A filter that
    // kept the position found in one table would read "s" here, or "b" there.
    mvc3test::registerMeta(otherMeta, {{L"s", L"wstring"}, {L"x", L"int32"}, {L"i", L"int32"}});
    kiv::mvc3::IDataTable* other = makeTable();
    other->setName(L"g");
    other->setMetaID(otherMeta);
    std::string otherId;
    other->appendObject(otherId);
    other->setInt32(otherId, L"x", 1);
    other->setInt32(otherId, L"i", 7);
    kiv::BTable otherTable;
    other->getTable(otherTable);
    // In this table "i" is 1 and its neighbour "d" is 7, while the filter asks for 7; reading the
    // wrong column could therefore pass. In the other table it is the reverse: "x" is 1 and "i" is
    // 7.
    data->setInt32(id, L"i", 1);
    data->setDouble(id, L"d", 7.0);
    auto* filter = filterOf<kiv::mvc3::IIntFilter>("kiv.mvc3.IntFilter", L"i");
    ASSERT_NE(filter, nullptr);
    setRange(filter, true, 7, true, 7);
    // The first round only goes from the first table to the other. The second also goes back,
    // which would show a position left over from the other table.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(filter->process(table, id), RESULT_NONE) << round;
        EXPECT_EQ(filter->process(otherTable, otherId), RESULT_OK) << round;
    }
}

TEST_F(FiltersTest, ConditionTextsAreAppended) {
    const Kinds kinds = everyKind();
    ASSERT_TRUE(kinds.made());
    struct Case {
        std::function<void()> set;
        ITableDataViewFilter* filter;
        const wchar_t* text;
    };
    // Equal bounds give the text for a single value, and crossed bounds are printed as they stand,
    // 7 before 3. Bounds that are off add nothing, though 1 and 2 are set. The two times differ
    // only in milliseconds and print alike, yet keep the form for a range: the bounds are compared
    // by value, not by their texts.
    const Case cases[] = {
        {[&] { setRange(kinds.ints, true, 5, true, 5); }, kinds.ints, L"等于5"},
        {[&] { setRange(kinds.ints, true, 7, true, 3); }, kinds.ints, L"介于7和3之间"},
        {[&] { setRange(kinds.ints, true, 2, false, 0); }, kinds.ints, L"大于等于2"},
        {[&] { setRange(kinds.ints, false, 0, true, 9); }, kinds.ints, L"小于等于9"},
        {[&] { setRange(kinds.ints, false, 1, false, 2); }, kinds.ints, L""},
        {[&] { setRange(kinds.doubles, true, 0.5, true, 1.0); }, kinds.doubles,
         L"介于0.500000和1.000000之间"},
        {[&] { setRange(kinds.dates, true, kiv::Date(2024, 3, 1), false, kiv::Date()); },
         kinds.dates, L"晚于\"2024/03/01\""},
        {[&] { setRange(kinds.times, true, kiv::Time(10, 0, 0, 1), true, kiv::Time(10, 0, 0, 2)); },
         kinds.times, L"介于\"10:00:00\"和\"10:00:00\"之间"},
        {[&] {
             setRange(kinds.stamps, false, kiv::DateTime(), true,
                      kiv::DateTime(2024, 3, 1, 8, 5, 9, 0));
         },
         kinds.stamps, L"早于\"2024/03/01 08:05:09\""},
        {[&] { kinds.text->setFilterValue(L"ab"); }, kinds.text, L"包含\"ab\""},
        {[&] { kinds.flag->setFilterValue(true); }, kinds.flag, L"\"是\""},
        {[&] { kinds.flag->setFilterValue(false); }, kinds.flag, L"\"否\""},
    };
    for (const Case& c : cases) {
        c.set();
        // Text already in the string must survive, so a filter that assigned instead of appending
        // would lose the ">".
        std::wstring out = L">";
        c.filter->appendConditionText(out);
        EXPECT_EQ(out, std::wstring(L">") + c.text);
    }
}

TEST_F(FiltersTest, TheStateRecordCopiesAFilter) {
    auto* original = filterOf<kiv::mvc3::IDateFilter>("kiv.mvc3.DateFilter", L"date");
    ASSERT_NE(original, nullptr);
    setRange(original, true, kiv::Date(2020, 1, 2), true, kiv::Date(2021, 3, 4));
    kiv::data::Record state;
    ASSERT_EQ(original->write(state), RESULT_OK);
    // The copy starts with no field name, so the "date" read back can only come from the state
    // record.
    auto* copy = filterOf<kiv::mvc3::IDateFilter>("kiv.mvc3.DateFilter", L"");
    ASSERT_EQ(copy->read(state), RESULT_OK);
    std::wstring field;
    copy->getFieldName(field);
    EXPECT_EQ(field, L"date");
    kiv::Date min, max;
    // Both start false, so a getter that wrote nothing would fail the check below.
    bool hasMin = false, hasMax = false;
    copy->getHasMinValue(hasMin);
    copy->getHasMaxValue(hasMax);
    copy->getMinValue(min);
    copy->getMaxValue(max);
    EXPECT_TRUE(hasMin && hasMax);
    EXPECT_EQ(min, kiv::Date(2020, 1, 2));
    EXPECT_EQ(max, kiv::Date(2021, 3, 4));
}

TEST_F(FiltersTest, PropertiesUseTheirRecordKeys) {
    auto* ints = filterOf<kiv::mvc3::IIntFilter>("kiv.mvc3.IntFilter", L"i");
    auto* flag = filterOf<kiv::mvc3::IBoolFilter>("kiv.mvc3.BoolFilter", L"b");
    ASSERT_TRUE(ints && flag);
    kiv::data::Record in;
    // The record's key is "_minValue", whereas the property is called by the name MinValue in any
    // case; "minvalue" and "MinValue" both reach it.
    in.setValueByName("_minValue", 4);
    EXPECT_EQ(ints->setProperty("minvalue", in, kiv::Order()), RESULT_OK);
    int min = 0;
    ints->getMinValue(min);
    EXPECT_EQ(min, 4);
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(ints->getProperty("MinValue", out, order), RESULT_OK);
    // getProperty also names the key it used in order, so a caller can find the value in the
    // record without knowing the key beforehand.
    EXPECT_EQ(order.getItem(0, ""), "_minValue");
    // Two refusals are told apart: RESULT_NONE for a known property whose key the record lacks,
    // and RESULT_NO_PROPERTY for a property that the filter does not have.
    EXPECT_EQ(ints->setProperty("MaxValue", kiv::data::Record(), kiv::Order()), RESULT_NONE);
    EXPECT_EQ(flag->setProperty("MinValue", in, kiv::Order()), kiv::RESULT_NO_PROPERTY);
}

TEST_F(FiltersTest, EditingWithoutItsModuleChangesNothing) {
    auto* ints = filterOf<kiv::mvc3::IIntFilter>("kiv.mvc3.IntFilter", L"i");
    ASSERT_NE(ints, nullptr);
    // The lower bound is switched on first so that there is a setting to lose; a failed edit must
    // leave it on.
    setRange(ints, true, 1, false, 0);
    EXPECT_EQ(ints->editFilter(), RESULT_NONE);
    bool hasMin = false;
    ints->getHasMinValue(hasMin);
    EXPECT_TRUE(hasMin);
}

}  // namespace
