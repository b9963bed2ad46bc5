#pragma once
// The seven filter components: a Boolean and a text filter with one value, and five range
// filters with optional inclusive bounds, all built on one frame.

#include <string>

#include "kiv.mvc3/ifilters.h"
#include "kiv.mvc3/view/passingfilter.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/fieldhandle.h"
#include "kiv/store/objectentry.h"
#include "kiv/store/tablefield.h"

namespace kiv::mvc3 {

// The row of the object in the table, -1 when it holds none; looked for first in the row after
// `lastRow` and in that row, which it becomes.
int filterRowOf(const BTable& table, const std::string& objectId, int& lastRow);

// A cell as the table's store holds it: the kind of its field, its raw value (the field's
// default when it holds none) and whether it was set.
struct StoredCell {
    type::DATA_TYPE kind = type::TYPE_UNKNOW;
    data::Variant::Value value{};
    bool isSet = false;
};

// A field's cells in place in the store of a table, for a pass over its rows while the table
// does not change; no cells where the store does not hold them so.
struct CellColumn {
    const TableObjectImpl* table = nullptr;
    const FieldCell* cells = nullptr;
    int count = 0;
    type::DATA_TYPE kind = type::TYPE_UNKNOW;
    // What a cell without value reads as.
    data::Variant::Value none{};

    // The cell at the row from the column; false when it does not hold the table's cells.
    bool read(const BTable& of, int row, StoredCell& out) const {
        if (cells == nullptr || of.data() != table || row < 0 || row >= count) return false;
        const FieldCell& cell = cells[row];
        out.isSet = (cell.status & BField::VALUE_SET) != 0;
        out.value = out.isSet ? cell.value : none;
        out.kind = kind;
        return true;
    }
};

// The field's cells of the table, its handle resolved again when the table's fields changed.
CellColumn cellColumnOf(const BTable& table, const std::wstring& field, FieldHandle& handle);

// The cell at the row as the store holds it, through the field's handle (resolved again only
// when the table's fields changed); false where the field has no handle or the row is not the
// table's: the field is then read as a BField.
bool peekFilterCell(const BTable& table, int row, const std::wstring& field, FieldHandle& handle,
                    StoredCell& out);

// What every filter shares: the field name, the frame of `process`, the reads of the field and
// the edit dialog.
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
        setField(field);
        return RESULT_OK;
    }
    RESULT hasField(const std::wstring& field) override {
        return field == field_ ? RESULT_OK : RESULT_NONE;
    }
    // Every object passes while there is no field; else the one at its row, when the table
    // holds it, as passesRow tells.
    RESULT process(const BTable& table, const std::string& objectId) override {
        if (field_.empty()) return RESULT_OK;
        const int row = filterRowOf(table, objectId, lastRow_);
        return row >= 0 && this->passesRow(table, row) ? RESULT_OK : RESULT_NONE;
    }
    // Every kind passes every object while it has no field.
    bool passesEverything() const override { return field_.empty(); }
    void beginRows(const BTable& table) override { column_ = cellColumnOf(table, field_, handle_); }
    void endRows() override { column_ = CellColumn{}; }
    RESULT editFilter() override;
    // The state record: "fieldName", then the kind's values.
    RESULT write(data::Record& out) override {
        out.setValueByName("fieldName", field_);
        writeValues(out);
        return RESULT_OK;
    }
    RESULT read(const data::Record& in) override {
        std::wstring field;
        if (in.getValueByName("fieldName", field)) setField(field);
        readValues(in);
        return RESULT_OK;
    }

protected:
    // The kind's values under the state keys.
    virtual void writeValues(data::Record& out) const = 0;
    virtual void readValues(const data::Record& in) = 0;
    virtual const wchar_t* moduleUrl() const = 0;
    // The cell at the row as the store holds it: from the column during a pass, else as
    // peekFilterCell reads it.
    bool peekCell(const BTable& table, int row, StoredCell& out) {
        return column_.read(table, row, out) || peekFilterCell(table, row, field_, handle_, out);
    }
    // The cell at the row as the table reads it, kept until the next read; null when it cannot
    // be read.
    const BField* readCell(const BTable& table, int row) {
        return cell_.getValue(table, row, read_) ? &read_ : nullptr;
    }
    // Whether the field is the object id's pseudo-field "oid", in any case.
    bool namesTheId() const { return namesTheId_; }

    std::wstring field_;

private:
    void setField(const std::wstring& field) {
        field_ = field;
        cell_.setName(field);
        handle_ = FieldHandle{};
        column_ = CellColumn{};
        std::wstring lowered = field;
        namesTheId_ = toLower(lowered) == L"oid";
    }

    // The field as the table reads it, and its handle in the store read last.
    TableField cell_;
    FieldHandle handle_;
    // The field's cells during a pass over a table's rows.
    CellColumn column_;
    BField read_;
    bool namesTheId_ = false;
    // The row of the object asked for last: a view asks for the objects mostly in table order.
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
    bool passesRow(const BTable& table, int row) override;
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
    // The pseudo-field "oid" tests the id without looking for the object.
    RESULT process(const BTable& table, const std::string& objectId) override;
    bool passesRow(const BTable& table, int row) override;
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
    bool passesRow(const BTable& table, int row) override;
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
