#pragma once
// The seven filter components: a Boolean and a text filter with one value, and five range
// filters with optional inclusive bounds, all built on one frame.

#include <string>

#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/view/passingfilter.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"
#include "kiv/store/tablefield.h"

namespace kiv {
class BField;
}

namespace kiv::mvc3 {

// The field of the object as the table store reads it; false when it cannot be read. The
// object is looked for first in the row after `lastRow` and in that row, which it becomes.
bool readFilterField(const BTable& table, const std::string& objectId, const TableField& field,
                     int& lastRow, BField& out);

// What every filter shares: the field name, the frame of `process` and the edit dialog.
template <class Interface>
class FilterBase : public Interface, public PassingFilter {
public:
    bool isReady() override { return true; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }

    RESULT getFieldName(std::wstring& out) override {
        out = field_;
        return RESULT_OK;
    }
    RESULT setFieldName(const std::wstring& field) override {
        field_ = field;
        return RESULT_OK;
    }
    RESULT hasField(const std::wstring& field) override {
        return field == field_ ? RESULT_OK : RESULT_NONE;
    }
    // Every kind passes every object while it has no field.
    bool passesEverything() const override { return field_.empty(); }
    RESULT editFilter() override;
    // The state record: "fieldName", then the kind's values.
    RESULT write(data::Record& out) override {
        out.setValueByName("fieldName", field_);
        writeValues(out);
        return RESULT_OK;
    }
    RESULT read(const data::Record& in) override {
        std::wstring field;
        if (in.getValueByName("fieldName", field)) field_ = field;
        readValues(in);
        return RESULT_OK;
    }

protected:
    // The kind's values under the state keys.
    virtual void writeValues(data::Record& out) const = 0;
    virtual void readValues(const data::Record& in) = 0;
    virtual const wchar_t* moduleUrl() const = 0;
    // The field of the object as the table store reads it; false when it cannot be read.
    bool readCell(const BTable& table, const std::string& objectId, BField& out) {
        if (cell_.name() != field_) cell_.setName(field_);
        return readFilterField(table, objectId, cell_, lastRow_, out);
    }

    std::wstring field_;

private:
    // The field resolved by the table last read, and the row of the object read last: a view
    // asks for the objects mostly in table order.
    TableField cell_;
    int lastRow_ = -1;
};

// The field name and the kind's values under the state keys, for a dialog or a copy.
template <class Interface>
RESULT FilterBase<Interface>::editFilter() {
    data::Record input;
    input.setValueByName("fieldName", field_);
    writeValues(input);
    data::Record output;
    // Work run from the dialog's event loop may release this filter.
    ComponentWeakHandle self(this);
    const wchar_t* url = moduleUrl();
    if (!runFilterDialog(this, url, input, output) || self.get() == nullptr) return RESULT_NONE;
    readValues(output);
    return RESULT_OK;
}

// The module dialog of a filter: the input record in, 1 from the dialog, then the output
// record; false when the module, its InputOutput feature or its UI view is missing or the
// dialog was not accepted.
bool runFilterDialog(IComponent* owner, const wchar_t* moduleUrl, const data::Record& input,
                     data::Record& output);

class BoolFilterImpl : public FilterBase<IBoolFilter> {
public:
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;
    RESULT process(const BTable& table, const std::string& objectId) override;
    RESULT appendConditionText(std::wstring& text) override;
    RESULT getFilterValue(bool& out) override;
    RESULT setFilterValue(bool value) override;

protected:
    void writeValues(data::Record& out) const override;
    void readValues(const data::Record& in) override;
    const wchar_t* moduleUrl() const override;

private:
    bool value_ = false;
};

class StringFilterImpl : public FilterBase<IStringFilter> {
public:
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;
    RESULT process(const BTable& table, const std::string& objectId) override;
    RESULT appendConditionText(std::wstring& text) override;
    RESULT getFilterValue(std::wstring& out) override;
    RESULT setFilterValue(const std::wstring& value) override;

protected:
    void writeValues(data::Record& out) const override;
    void readValues(const data::Record& in) override;
    const wchar_t* moduleUrl() const override;

private:
    std::wstring value_;
};

// A range filter of the kind interface I over values of type T; the kind's conversion, text
// and module come from RangeKind<T>.
template <class I, class T>
class RangeFilterImpl : public FilterBase<I> {
public:
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;
    RESULT process(const BTable& table, const std::string& objectId) override;
    RESULT appendConditionText(std::wstring& text) override;

    RESULT getHasMinValue(bool& out) override;
    RESULT setHasMinValue(bool has) override;
    RESULT getMinValue(T& out) override;
    RESULT setMinValue(T value) override;
    RESULT getHasMaxValue(bool& out) override;
    RESULT setHasMaxValue(bool has) override;
    RESULT getMaxValue(T& out) override;
    RESULT setMaxValue(T value) override;

protected:
    void writeValues(data::Record& out) const override;
    void readValues(const data::Record& in) override;
    const wchar_t* moduleUrl() const override;

private:
    bool hasMin_ = false;
    bool hasMax_ = false;
    T min_{};
    T max_{};
};

using IntFilterImpl = RangeFilterImpl<IIntFilter, int>;
using DoubleFilterImpl = RangeFilterImpl<IDoubleFilter, double>;
using DateFilterImpl = RangeFilterImpl<IDateFilter, Date>;
using DateTimeFilterImpl = RangeFilterImpl<IDateTimeFilter, DateTime>;
using TimeFilterImpl = RangeFilterImpl<ITimeFilter, Time>;

}  // namespace kiv::mvc3
