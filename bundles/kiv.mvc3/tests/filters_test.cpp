// The seven filters: which objects pass, the condition texts, the state record, properties and
// an edit without its module.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv/base/datetime.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/store/btable.h"
#include "mvc3_testsupport.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::mvc3::ITableDataViewFilter;

const std::wstring kFilterMeta = L"mvc3test.FilterRow";

class FiltersTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kFilterMeta, {{L"i", L"int32"},
                                             {L"d", L"double"},
                                             {L"b", L"bool"},
                                             {L"s", L"wstring"},
                                             {L"date", L"date"},
                                             {L"t", L"time"},
                                             {L"dt", L"datetime"}});
        data = makeTable();
        data->setName(L"f");
        data->setMetaID(kFilterMeta);
        data->appendObject(id);
        data->appendObject(unread);
        data->getTable(table);
    }

    template <class I>
    I* filterOf(const char* classId, const wchar_t* field) {
        I* filter = I::cast(make(classId));
        EXPECT_NE(filter, nullptr) << classId;
        if (filter != nullptr) filter->setFieldName(field);
        return filter;
    }

    kiv::mvc3::IDataTable* data = nullptr;
    kiv::BTable table;
    std::string id;
    std::string unread;  // an object whose fields were never written
};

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
    setRange(filter, false, 0, false, 0);
    EXPECT_EQ(filter->process(table, "no such object"), RESULT_NONE) << "unreadable field";
    filter->setFieldName(L"");
    EXPECT_EQ(filter->process(table, "no such object"), RESULT_OK) << "empty field name";
}

TEST_F(FiltersTest, NotANumberFailsADoubleFilterWithABound) {
    auto* filter = filterOf<kiv::mvc3::IDoubleFilter>("kiv.mvc3.DoubleFilter", L"d");
    ASSERT_NE(filter, nullptr);
    data->setDouble(id, L"d", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(filter->process(table, id), RESULT_OK) << "no bound switched on";
    setRange(filter, true, 0.0, true, 1.0);
    EXPECT_EQ(filter->process(table, id), RESULT_NONE);
    data->setDouble(id, L"d", 1.0);
    EXPECT_EQ(filter->process(table, id), RESULT_OK);
}

TEST_F(FiltersTest, CalendarBoundsCompareByTheirPackedValues) {
    auto* dates = filterOf<kiv::mvc3::IDateFilter>("kiv.mvc3.DateFilter", L"date");
    auto* times = filterOf<kiv::mvc3::ITimeFilter>("kiv.mvc3.TimeFilter", L"t");
    auto* stamps = filterOf<kiv::mvc3::IDateTimeFilter>("kiv.mvc3.DateTimeFilter", L"dt");
    ASSERT_TRUE(dates && times && stamps);
    data->setDate(id, L"date", kiv::Date(2024, 3, 1));
    setRange(dates, true, kiv::Date(2024, 3, 1), false, kiv::Date());
    EXPECT_EQ(dates->process(table, id), RESULT_OK);
    setRange(dates, true, kiv::Date(2024, 3, 2), false, kiv::Date());
    EXPECT_EQ(dates->process(table, id), RESULT_NONE);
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
    text->setFilterValue(kiv::toWString(id.substr(2, 4)));
    EXPECT_EQ(text->process(kiv::BTable(), id), RESULT_OK);
    EXPECT_EQ(text->process(kiv::BTable(), unread), RESULT_NONE);
    data->setBool(id, L"b", false);
    flag->setFilterValue(true);
    EXPECT_EQ(flag->process(table, id), RESULT_NONE);
    flag->setFilterValue(false);
    EXPECT_EQ(flag->process(table, id), RESULT_OK);
    EXPECT_EQ(flag->hasField(L"B"), RESULT_NONE) << "case counts";
    EXPECT_EQ(flag->hasField(L"b"), RESULT_OK);
}

TEST_F(FiltersTest, ConditionTextsAreAppended) {
    auto* ints = filterOf<kiv::mvc3::IIntFilter>("kiv.mvc3.IntFilter", L"i");
    auto* doubles = filterOf<kiv::mvc3::IDoubleFilter>("kiv.mvc3.DoubleFilter", L"d");
    auto* dates = filterOf<kiv::mvc3::IDateFilter>("kiv.mvc3.DateFilter", L"date");
    auto* times = filterOf<kiv::mvc3::ITimeFilter>("kiv.mvc3.TimeFilter", L"t");
    auto* stamps = filterOf<kiv::mvc3::IDateTimeFilter>("kiv.mvc3.DateTimeFilter", L"dt");
    auto* text = filterOf<kiv::mvc3::IStringFilter>("kiv.mvc3.StringFilter", L"s");
    auto* flag = filterOf<kiv::mvc3::IBoolFilter>("kiv.mvc3.BoolFilter", L"b");
    ASSERT_TRUE(ints && doubles && dates && times && stamps && text && flag);
    struct Case {
        std::function<void()> set;
        ITableDataViewFilter* filter;
        const wchar_t* text;
    };
    const Case cases[] = {
        {[&] { setRange(ints, true, 5, true, 5); }, ints, L"等于5"},
        {[&] { setRange(ints, true, 7, true, 3); }, ints, L"介于7和3之间"},
        {[&] { setRange(ints, true, 2, false, 0); }, ints, L"大于等于2"},
        {[&] { setRange(ints, false, 0, true, 9); }, ints, L"小于等于9"},
        {[&] { setRange(ints, false, 1, false, 2); }, ints, L""},
        {[&] { setRange(doubles, true, 0.5, true, 1.0); }, doubles, L"介于0.500000和1.000000之间"},
        {[&] { setRange(dates, true, kiv::Date(2024, 3, 1), false, kiv::Date()); }, dates,
         L"晚于\"2024/03/01\""},
        {[&] { setRange(times, true, kiv::Time(10, 0, 0, 1), true, kiv::Time(10, 0, 0, 2)); },
         times, L"介于\"10:00:00\"和\"10:00:00\"之间"},
        {[&] {
             setRange(stamps, false, kiv::DateTime(), true, kiv::DateTime(2024, 3, 1, 8, 5, 9, 0));
         },
         stamps, L"早于\"2024/03/01 08:05:09\""},
        {[&] { text->setFilterValue(L"ab"); }, text, L"包含\"ab\""},
        {[&] { flag->setFilterValue(true); }, flag, L"\"是\""},
        {[&] { flag->setFilterValue(false); }, flag, L"\"否\""},
    };
    for (const Case& c : cases) {
        c.set();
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
    auto* copy = filterOf<kiv::mvc3::IDateFilter>("kiv.mvc3.DateFilter", L"");
    ASSERT_EQ(copy->read(state), RESULT_OK);
    std::wstring field;
    copy->getFieldName(field);
    EXPECT_EQ(field, L"date");
    kiv::Date min, max;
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
    in.setValueByName("_minValue", 4);
    EXPECT_EQ(ints->setProperty("minvalue", in, kiv::Order()), RESULT_OK);
    int min = 0;
    ints->getMinValue(min);
    EXPECT_EQ(min, 4);
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(ints->getProperty("MinValue", out, order), RESULT_OK);
    EXPECT_EQ(order.getItem(0, ""), "_minValue");
    EXPECT_EQ(ints->setProperty("MaxValue", kiv::data::Record(), kiv::Order()), RESULT_NONE);
    EXPECT_EQ(flag->setProperty("MinValue", in, kiv::Order()), kiv::RESULT_NO_PROPERTY);
}

TEST_F(FiltersTest, EditingWithoutItsModuleChangesNothing) {
    auto* ints = filterOf<kiv::mvc3::IIntFilter>("kiv.mvc3.IntFilter", L"i");
    ASSERT_NE(ints, nullptr);
    setRange(ints, true, 1, false, 0);
    EXPECT_EQ(ints->editFilter(), RESULT_NONE);
    bool hasMin = false;
    ints->getHasMinValue(hasMin);
    EXPECT_TRUE(hasMin);
}

}  // namespace
