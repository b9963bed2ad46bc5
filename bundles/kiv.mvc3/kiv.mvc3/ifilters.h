/*
 * A caller sets a filter up through its typed setters, then passes a table and an object id to
 * process for each object to test. The table comes with every call, so the interface itself ties a
 * filter to no table. The range kinds share one template and differ only in value type and
 * interface id.
 */
#pragma once
// The table data view's filters: one field tested per object, by value kind.

#include <string>

#include "kiv/base/datetime.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
class BTable;
}

namespace kiv::mvc3 {

class ITableDataViewFilter : public BasicComponent {
public:
    KIV_INTERFACE(ITableDataViewFilter, "kiv.mvc3.ITableDataViewFilter")

    virtual RESULT getFieldName(std::wstring& out) = 0;
    virtual RESULT setFieldName(const std::wstring& field) = 0;
    // 3 when the filter reads that field.
    virtual RESULT hasField(const std::wstring& field) = 0;
    // 3 when the object passes.
    virtual RESULT process(const BTable& table, const std::string& objectId) = 0;
    // The text is both input and output: add to what is there and do not clear it, so that one
    // string can gather the conditions of several filters.
    virtual RESULT appendConditionText(std::wstring& text) = 0;
    virtual RESULT editFilter() = 0;
};

// A filter passing values within optional bounds of type T.
template <class T>
class IRangeFilter : public ITableDataViewFilter {
public:
    // Each bound has its own switch, so no value of T has to stand for "no bound". With the
    // minimum on at 5 and the maximum off, 9 passes and 2 does not.
    virtual RESULT getHasMinValue(bool& out) = 0;
    virtual RESULT setHasMinValue(bool has) = 0;
    virtual RESULT getMinValue(T& out) = 0;
    virtual RESULT setMinValue(T value) = 0;
    virtual RESULT getHasMaxValue(bool& out) = 0;
    virtual RESULT setHasMaxValue(bool has) = 0;
    virtual RESULT getMaxValue(T& out) = 0;
    virtual RESULT setMaxValue(T value) = 0;
};

// A named class for each value type gives each its own interface id; IRangeFilter declares none,
// so casts must name the concrete interface.
class ITimeFilter : public IRangeFilter<Time> {
public:
    KIV_INTERFACE(ITimeFilter, "kiv.mvc3.ITimeFilter")
};
class IIntFilter : public IRangeFilter<int> {
public:
    KIV_INTERFACE(IIntFilter, "kiv.mvc3.IIntFilter")
};
class IDoubleFilter : public IRangeFilter<double> {
public:
    KIV_INTERFACE(IDoubleFilter, "kiv.mvc3.IDoubleFilter")
};
class IDateFilter : public IRangeFilter<Date> {
public:
    KIV_INTERFACE(IDateFilter, "kiv.mvc3.IDateFilter")
};
class IDateTimeFilter : public IRangeFilter<DateTime> {
public:
    KIV_INTERFACE(IDateTimeFilter, "kiv.mvc3.IDateTimeFilter")
};

class IBoolFilter : public ITableDataViewFilter {
public:
    KIV_INTERFACE(IBoolFilter, "kiv.mvc3.IBoolFilter")

    virtual RESULT getFilterValue(bool& out) = 0;
    virtual RESULT setFilterValue(bool value) = 0;
};

// Holds a single text and no bounds; how a field's value is matched against it is left to the
// implementer.
class IStringFilter : public ITableDataViewFilter {
public:
    KIV_INTERFACE(IStringFilter, "kiv.mvc3.IStringFilter")

    virtual RESULT getFilterValue(std::wstring& out) = 0;
    virtual RESULT setFilterValue(const std::wstring& value) = 0;
};

}  // namespace kiv::mvc3
