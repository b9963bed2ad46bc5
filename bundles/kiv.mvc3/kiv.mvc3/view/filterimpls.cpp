/*
 * Decides which rows of a table pass a yes/no, text or range filter, and lets each filter be set,
 * queried, described in words and edited in a dialog. A row check first tries to peek at the
 * stored cell, and falls back to a BField for cells that cannot be peeked or whose kind needs
 * BField's own conversion; both ways must give the same answer. The range filters share one
 * template, and RangeKind supplies what differs by value type: reading, ordering, wording and the
 * dialog module. Property calls and state records go through the same small key tables. Unless the
 * filter names the object's id, a row whose cell can be read neither way does not pass, while a
 * filter without a field passes every row it is asked about by row number.
 */
#include "kiv.mvc3/view/filterimpls.h"

#include <cmath>

#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/numberconversion.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableobjectimpl.h"
#include "kiv/store/tablevaluereaders.h"
#include "kiv/support/format.h"

namespace kiv::mvc3 {

namespace {

const char kFieldNameKey[] = "fieldName";  // the state key of FieldName
const char kFilterValueKey[] = "filterValue";
const char kHasMinKey[] = "hasMinValue";
const char kHasMaxKey[] = "hasMaxValue";
const char kMinKey[] = "minValue";
const char kMaxKey[] = "maxValue";

// One property of a filter: its name, its record key and its state key.
struct FilterProperty {
    // Matched without regard to case by the setProperty and getProperty methods.
    const char* name;
    // The key getProperty writes under, and the one setProperty reads when its order names no
    // other.
    const char* recordKey;
    // The key in the record of writeValues and readValues. The range filters also compare this
    // pointer to tell the four properties apart, so it must be one of the key arrays above and not
    // an equal literal.
    const char* stateKey;
};

constexpr FilterProperty kFieldNameProperty{"FieldName", "_fieldName", kFieldNameKey};
constexpr FilterProperty kFilterValueProperty{"FilterValue", "_filterValue", kFilterValueKey};
// The sequence is fixed: the range filters' getProperty picks the entries by index, 0 and 1 for
// the lower bound's flag and value, 2 and 3 for the upper bound's.
constexpr FilterProperty kRangeProperties[] = {
    {"HasMinValue", "_hasMinValue", kHasMinKey},
    {"MinValue", "_minValue", kMinKey},
    {"HasMaxValue", "_hasMaxValue", kHasMaxKey},
    {"MaxValue", "_maxValue", kMaxKey},
};

// Copies the value under the property's key (the order's first item, else the record key)
// from `values` into `state` under the state key; false when it is absent or of another kind.
template <class T>
bool takeProperty(const FilterProperty& property, const data::Record& values, const Order& order,
                  T& out) {
    // The callers pass a local as `out` and call the setter only on success, so a failed read
    // leaves the filter unchanged.
    return values.getValueByName(order.getItem(0, property.recordKey), out);
}

// Adds the key to the order as well as the value to the record, so a record and an initially empty
// order filled here can be handed back to takeProperty, which finds the key as the order's first
// item.
template <class T>
void giveProperty(const FilterProperty& property, const T& value, data::Record& out, Order& order) {
    out.setValueByName(property.recordKey, value);
    order.addItem(property.recordKey);
}

// Reads the value under the key when present and convertible.
template <class T>
void readKey(const data::Record& in, const char* key, T& member) {
    // Read into a local first, so a key that is missing or does not convert leaves the member at
    // its present value; a record with only some of the keys changes only those members.
    T value{};
    if (in.getValueByName(key, value)) member = value;
}

// The number a cell of a number, date or time kind holds, read by its own kind; false for the
// others and for a flag, whose byte BField reads as it is.
bool storedNumber(const StoredCell& cell, numbers::Number& out) {
    switch (cell.kind) {
        case type::TYPE_BOOL:
            return false;
        case type::TYPE_DATE:
        case type::TYPE_TIME:
            // Dates and times are stored as 32-bit integers and a date-time as a 64-bit one, so
            // they are read under the matching integer kind instead of their own.
            return numbers::readNumber(type::TYPE_INT32, &cell.value, out);
        case type::TYPE_DATETIME:
            return numbers::readNumber(type::TYPE_INT64, &cell.value, out);
        default:
            return numbers::readNumber(cell.kind, &cell.value, out);
    }
}

// The cell's value as BField's truth value gives it, for the kinds that are not texts; false
// for the others.
bool storedTruth(const StoredCell& cell, bool& out) {
    numbers::Number n;
    // The flag has to be handled before storedNumber, which refuses it.
    if (cell.kind == type::TYPE_BOOL) {
        out = cell.value.bl;
    } else if (storedNumber(cell, n)) {
        out = numbers::numberAs<bool>(n);
    } else {
        return false;
    }
    return true;
}

// The cell's number as BField's conversion to T gives it, taken as it is from a cell of T's own
// kind (`Own`, held in `Member`); false for the kinds storedNumber does not read.
template <type::DATA_TYPE Own, auto Member, class T>
bool storedAs(const StoredCell& cell, T& out) {
    // With the kinds equal there is nothing to convert. An int filter takes an int32 cell's i32
    // directly, while a date cell goes through storedNumber, and a flag is refused there and ends
    // up being read as a BField.
    if (cell.kind == Own) {
        out = cell.value.*Member;
        return true;
    }
    numbers::Number n;
    if (!storedNumber(cell, n)) return false;
    out = numbers::numberAs<T>(n);
    return true;
}

// The cell's value as a range filter of T compares it: what BField's conversion gives, for
// the kinds whose conversion needs no text; false for the others, which are read as a BField.
template <class T>
struct RangeKind;

template <>
struct RangeKind<int> {
    static int convert(const BField& f) { return f.toInt32(); }
    static bool fromStored(const StoredCell& cell, int& out) {
        return storedAs<type::TYPE_INT32, &data::Variant::Value::i32>(cell, out);
    }
    // Integers always compare, so no value needs to be turned away before the bounds are tested.
    static bool unordered(int) { return false; }
    static bool same(int a, int b) { return a == b; }
    static std::wstring show(int v) { return formatWString(L"%d", v); }
    static constexpr const wchar_t* kEqual = L"等于";
    static constexpr const wchar_t* kAbove = L"大于等于";
    static constexpr const wchar_t* kBelow = L"小于等于";
    static constexpr const wchar_t* kModule = L":lib/扩展程序/功能模型/过滤器/int过滤器.jm";
};

template <>
struct RangeKind<double> {
    static double convert(const BField& f) { return f.toDouble(); }
    static bool fromStored(const StoredCell& cell, double& out) {
        return storedAs<type::TYPE_DOUBLE, &data::Variant::Value::d>(cell, out);
    }
    // NaN must be caught here: both `value < min_` and `max_ < value` are false for it, so the
    // bound tests alone would let it pass.
    static bool unordered(double v) { return std::isnan(v); }
    static bool same(double a, double b) { return a == b; }
    static std::wstring show(double v) { return formatWString(L"%1f", v); }
    static constexpr const wchar_t* kEqual = L"等于";
    static constexpr const wchar_t* kAbove = L"大于等于";
    static constexpr const wchar_t* kBelow = L"小于等于";
    static constexpr const wchar_t* kModule = L":lib/扩展程序/功能模型/过滤器/double过滤器.jm";
};

template <>
struct RangeKind<Date> {
    static Date convert(const BField& f) { return f.toDate(); }
    static bool fromStored(const StoredCell& cell, Date& out) {
        // Only a cell of the date kind is taken directly. Any other kind, numbers included, is
        // left to BField's toDate.
        if (cell.kind != type::TYPE_DATE) return false;
        out = Date(cell.value.i32);
        return true;
    }
    static bool unordered(const Date&) { return false; }
    static bool same(const Date& a, const Date& b) { return a == b; }
    static std::wstring show(const Date& v) {
        // The quotation marks are part of the text, and the parts are padded with zeros: 5 March
        // 2024 shows as "2024/03/05".
        return formatWString(L"\"%04d/%02d/%02d\"", v.year(), v.month(), v.day());
    }
    static constexpr const wchar_t* kEqual = L"等于";
    static constexpr const wchar_t* kAbove = L"晚于";
    static constexpr const wchar_t* kBelow = L"早于";
    static constexpr const wchar_t* kModule = L":lib/扩展程序/功能模型/过滤器/date过滤器.jm";
};

template <>
struct RangeKind<DateTime> {
    static DateTime convert(const BField& f) { return f.toDateTime(); }
    static bool fromStored(const StoredCell& cell, DateTime& out) {
        // Both kinds keep their value in i64, so a plain 64-bit integer column can be filtered by
        // date and time without a BField.
        if (cell.kind != type::TYPE_DATETIME && cell.kind != type::TYPE_INT64) return false;
        out = DateTime(cell.value.i64);
        return true;
    }
    static bool unordered(const DateTime&) { return false; }
    static bool same(const DateTime& a, const DateTime& b) { return a == b; }
    static std::wstring show(const DateTime& v) {
        return formatWString(L"\"%04d/%02d/%02d %02d:%02d:%02d\"", v.year(), v.month(), v.day(),
                             v.hour(), v.minute(), v.second());
    }
    static constexpr const wchar_t* kEqual = L"等于";
    static constexpr const wchar_t* kAbove = L"晚于";
    static constexpr const wchar_t* kBelow = L"早于";
    static constexpr const wchar_t* kModule = L":lib/扩展程序/功能模型/过滤器/datetime过滤器.jm";
};

template <>
struct RangeKind<Time> {
    static Time convert(const BField& f) { return f.toTime(); }
    static bool fromStored(const StoredCell& cell, Time& out) {
        if (cell.kind != type::TYPE_TIME) return false;
        // A negative time counts by its magnitude, so -3600 is read as 3600. Widening to 64 bits
        // first keeps the negation from overflowing for the lowest 32-bit value, which has no
        // positive counterpart in 32 bits.
        const int64_t v = cell.value.i32;
        out = Time(static_cast<int>(v < 0 ? -v : v));
        return true;
    }
    static bool unordered(const Time&) { return false; }
    static bool same(const Time& a, const Time& b) { return a == b; }
    static std::wstring show(const Time& v) {
        return formatWString(L"\"%02d:%02d:%02d\"", v.hour(), v.minute(), v.second());
    }
    static constexpr const wchar_t* kEqual = L"等于";
    static constexpr const wchar_t* kAbove = L"晚于";
    static constexpr const wchar_t* kBelow = L"早于";
    static constexpr const wchar_t* kModule = L":lib/扩展程序/功能模型/过滤器/time过滤器.jm";
};

}  // namespace

// Finds the object's row by trying the places a walk in table order would reach next, before
// searching. With lastRow 4 it compares row 5, then row 4, and only then asks objectIndex. A
// lastRow of -1 makes row 0 the first guess. The id is compared at each guess, so an outdated
// lastRow costs time but cannot give a wrong row.
int filterRowOf(const BTable& table, const std::string& objectId, int& lastRow) {
    const int rows = table.count();
    int row = -1;
    for (const int near : {lastRow + 1, lastRow}) {
        // The range test comes first because lastRow may be -1, the table's last row, or left over
        // from a longer table.
        if (near >= 0 && near < rows && table.objectId(near) == objectId) {
            row = near;
            break;
        }
    }
    if (row < 0) row = table.objectIndex(objectId);
    // Stored even when the search gave a negative row, in which case the next call starts from
    // that value.
    lastRow = row;
    return row;
}

// Gives direct access to a whole column, for testing many rows without a store call for each. The
// result is an empty CellColumn when the store is not a BaseProvider, the field does not resolve
// or the store offers no plain cells; a caller must then read cell by cell. The pointer and the
// count describe the store as it is at this call.
CellColumn cellColumnOf(const BTable& table, const std::wstring& field, FieldHandle& handle) {
    const TableObjectImpl* data = table.data();
    const IProvider* store = data != nullptr ? data->store() : nullptr;
    // The cast of a null pointer gives null, so a table without data or without a store leaves by
    // the same test as a store of another class.
    const auto* base = dynamic_cast<const BaseProvider*>(store);
    if (base == nullptr) return CellColumn{};
    // The handle belongs to the caller and is kept between calls. The lookup by name runs only
    // when this store does not hold it, for instance on the first call or after the table's store
    // has changed.
    if (!base->holds(handle)) handle = base->fieldHandle(field);
    if (!handle.isResolved()) return CellColumn{};
    const FieldCell* cells = base->plainCells(handle.define->index());
    if (cells == nullptr) return CellColumn{};
    return CellColumn{data, cells, base->count(), handle.define->type(),
                      tablevalues::defaultOf(*handle.define)};
}

// Reads one cell without building a BField. The contents of `out` count only when the result is
// true, since a failed attempt may already have written part of it.
bool peekFilterCell(const BTable& table, int row, const std::wstring& field, FieldHandle& handle,
                    StoredCell& out) {
    const TableObjectImpl* data = table.data();
    const IProvider* store = data != nullptr ? data->store() : nullptr;
    if (store == nullptr || row < 0) return false;
    uint8_t status = 0;
    // The kept handle is tried before anything is checked, so the usual case costs a single store
    // call.
    if (!store->peekCellValue(row, handle, out.value, status)) {
        // If the store does hold the handle, the handle was not the reason for the failure and a
        // lookup by name would not help. Otherwise the handle is renewed and the peek tried once
        // more.
        if (store->holds(handle)) return false;
        handle = store->fieldHandle(field);
        if (!handle.isResolved() || !store->peekCellValue(row, handle, out.value, status)) {
            return false;
        }
    }
    const BFieldDefine& define = *handle.define;
    out.isSet = (status & BField::VALUE_SET) != 0;
    // An unset cell takes the field's default value, so number and flag filters compare that.
    // isSet stays false for the text filter, which treats such a cell as empty.
    if (!out.isSet) out.value = tablevalues::defaultOf(define);
    out.kind = define.type();
    return true;
}

// Runs the module at the URL as a modal dialog: `input` goes in through setModuleValue, and after
// acceptance `output` is filled through getModuleValue. False means the dialog could not be shown,
// was not accepted or lost its module; `output` is then untouched. Each exit after creation
// releases the module if it still exists.
bool runFilterDialog(IComponent* owner, const wchar_t* moduleUrl, const data::Record& input,
                     data::Record& output) {
    IComponent* created = createComponent(std::wstring(moduleUrl), owner);
    if (created == nullptr) return false;
    // The calls below run the module's own code, which may release it. The weak handle is asked
    // again at release time, so a module already gone is not released twice.
    ComponentWeakHandle hold(created);
    auto releaseModule = [&hold] {
        if (IComponent* module = hold.get()) module->release();
    };
    Feature module("kiv.common.feature.Module", created);
    Feature io("kiv.common.feature.InputOutput", module.component());
    if (!io.isValid()) {
        releaseModule();
        return false;
    }
    {
        ProcArgs args;
        // The argument list takes non-const pointers; the module receives the address of the
        // caller's own record, not a copy.
        args.push(const_cast<data::Record*>(&input));
        io.kpc("setModuleValue", args.data());
    }
    // Asked for again after setModuleValue, as the component may have gone during that call. Each
    // step of the chain passes a null on, so one test of `view` covers them all.
    IComponent* moduleComponent = module.component();
    IComponent* scene = moduleComponent != nullptr ? moduleComponent->getPlug("scene") : nullptr;
    IComponent* view = scene != nullptr ? scene->as("kiv.gui.IUiView") : nullptr;
    // This test precedes activeModule and runModule, so a module without a view to show is never
    // started.
    if (view == nullptr) {
        releaseModule();
        return false;
    }
    // Validity is tested before each call because the one before may have ended the module. The
    // temporary ProcArgs lives until the end of the full expression, which covers the call.
    if (module.isValid()) module.kpc("activeModule", ProcArgs().data());
    if (module.isValid()) module.kpc("runModule", ProcArgs().data());
    // The dialog writes its answer through this pointer. Starting from 0 makes a call that writes
    // nothing count as not accepted.
    int mode = 0;
    ProcArgs dialogArgs;
    dialogArgs.push(&mode);
    view->kpc("execDialog", dialogArgs.data());
    // The module went away while the dialog was open, so there is neither a result to fetch nor
    // anything to release.
    if (hold.get() == nullptr) return false;
    if (mode != 1) {
        releaseModule();
        return false;
    }
    if (io.isValid()) {
        ProcArgs args;
        args.push(&output);
        io.kpc("getModuleValue", args.data());
    }
    releaseModule();
    return true;
}

// ---- the Boolean filter

void BoolFilterImpl::writeValues(data::Record& out) const {
    out.setValueByName(kFilterValueKey, value_);
}

void BoolFilterImpl::readValues(const data::Record& in) {
    readKey(in, kFilterValueKey, value_);
}

const wchar_t* BoolFilterImpl::moduleUrl() const {
    return L":lib/扩展程序/功能模型/过滤器/bool过滤器.jm";
}

// RESULT_NO_PROPERTY means the name is unknown; RESULT_NONE means the name is known but the record
// has no fitting value for it.
RESULT BoolFilterImpl::setProperty(const std::string& name, const data::Record& values,
                                   const Order& order) {
    if (equalsIgnoringCase(name, kFieldNameProperty.name)) {
        std::wstring field;
        if (!takeProperty(kFieldNameProperty, values, order, field)) return RESULT_NONE;
        return setFieldName(field);
    }
    if (equalsIgnoringCase(name, kFilterValueProperty.name)) {
        bool value = false;
        if (!takeProperty(kFilterValueProperty, values, order, value)) return RESULT_NONE;
        return setFilterValue(value);
    }
    return RESULT_NO_PROPERTY;
}

RESULT BoolFilterImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    if (equalsIgnoringCase(name, kFieldNameProperty.name)) {
        giveProperty(kFieldNameProperty, field_, out, order);
        return RESULT_OK;
    }
    if (equalsIgnoringCase(name, kFilterValueProperty.name)) {
        giveProperty(kFilterValueProperty, value_, out, order);
        return RESULT_OK;
    }
    return RESULT_NO_PROPERTY;
}

// Passes a row whose cell has the wanted truth value, so a filter set to false keeps the rows that
// read as false and drops the others.
bool BoolFilterImpl::passesRow(const BTable& table, int row) {
    if (field_.empty()) return true;
    StoredCell cell;
    bool value = false;
    // storedTruth refuses the kinds that need a text conversion, and those take the BField path
    // even though the peek succeeded.
    if (!peekCell(table, row, cell) || !storedTruth(cell, value)) {
        const BField* field = readCell(table, row);
        if (field == nullptr) return false;
        value = field->toBool();
    }
    return value == value_;
}

RESULT BoolFilterImpl::appendConditionText(std::wstring& text) {
    // Only the condition is appended, to whatever the caller has already put in the text.
    text += value_ ? L"\"是\"" : L"\"否\"";
    return RESULT_OK;
}

RESULT BoolFilterImpl::getFilterValue(bool& out) {
    out = value_;
    return RESULT_OK;
}

RESULT BoolFilterImpl::setFilterValue(bool value) {
    value_ = value;
    return RESULT_OK;
}

// ---- the text filter

void StringFilterImpl::writeValues(data::Record& out) const {
    out.setValueByName(kFilterValueKey, value_);
}

void StringFilterImpl::readValues(const data::Record& in) {
    readKey(in, kFilterValueKey, value_);
}

const wchar_t* StringFilterImpl::moduleUrl() const {
    return L":lib/扩展程序/功能模型/过滤器/string过滤器.jm";
}

RESULT StringFilterImpl::setProperty(const std::string& name, const data::Record& values,
                                     const Order& order) {
    // Both properties are texts, so one read serves either; the pointer then tells which setter
    // gets the value.
    const FilterProperty* property =
        equalsIgnoringCase(name, kFieldNameProperty.name)     ? &kFieldNameProperty
        : equalsIgnoringCase(name, kFilterValueProperty.name) ? &kFilterValueProperty
                                                              : nullptr;
    if (property == nullptr) return RESULT_NO_PROPERTY;
    std::wstring value;
    if (!takeProperty(*property, values, order, value)) return RESULT_NONE;
    return property == &kFieldNameProperty ? setFieldName(value) : setFilterValue(value);
}

RESULT StringFilterImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    if (equalsIgnoringCase(name, kFieldNameProperty.name)) {
        giveProperty(kFieldNameProperty, field_, out, order);
        return RESULT_OK;
    }
    if (equalsIgnoringCase(name, kFilterValueProperty.name)) {
        giveProperty(kFilterValueProperty, value_, out, order);
        return RESULT_OK;
    }
    return RESULT_NO_PROPERTY;
}

// A filter on the object's id needs no row: it searches the id text itself. Other fields, and a
// filter without a field, go to the base class.
RESULT StringFilterImpl::process(const BTable& table, const std::string& objectId) {
    if (!field_.empty() && namesTheId()) {
        // An empty filter value is found at position 0 of any id, so it passes every object here,
        // unlike on an ordinary field, where it passes empty texts only.
        return toWString(objectId).find(value_) != std::wstring::npos ? RESULT_OK : RESULT_NONE;
    }
    return FilterBase::process(table, objectId);
}

bool StringFilterImpl::passesRow(const BTable& table, int row) {
    if (field_.empty()) return true;
    // Must stay the same test as in process, so that asking by row and asking by id agree.
    if (namesTheId()) return toWString(table.objectId(row)).find(value_) != std::wstring::npos;
    StoredCell cell;
    std::wstring read;
    const std::wstring* text = nullptr;
    if (peekCell(table, row, cell) && cell.kind == type::TYPE_WSTR) {
        // As BField's text: none for a cell that was never set.
        static const std::wstring none;
        // Points at the stored string instead of copying it. A null string counts as empty, like a
        // cell never set.
        text = cell.isSet && cell.value.wstr != nullptr ? cell.value.wstr : &none;
    } else {
        const BField* field = readCell(table, row);
        if (field == nullptr) return false;
        read = field->toWString();
        // `read` is declared outside this branch so that the pointer is still good for the tests
        // below.
        text = &read;
    }
    // An empty filter value looks for empty cells. It needs its own tests because find would
    // locate an empty value in any text: "" passes a cell "" but not "abc", while "b" passes
    // "abc". The search respects case.
    if (text->empty()) return value_.empty();
    if (value_.empty()) return false;
    return text->find(value_) != std::wstring::npos;
}

RESULT StringFilterImpl::appendConditionText(std::wstring& text) {
    text += formatWString(L"包含\"%ls\"", value_.c_str());
    return RESULT_OK;
}

RESULT StringFilterImpl::getFilterValue(std::wstring& out) {
    out = value_;
    return RESULT_OK;
}

RESULT StringFilterImpl::setFilterValue(const std::wstring& value) {
    value_ = value;
    return RESULT_OK;
}

// ---- the range filters

template <class I, class T>
void RangeFilterImpl<I, T>::writeValues(data::Record& out) const {
    // The bounds are written even when their flags are off, so a value the user has switched off
    // survives saving and loading.
    out.setValueByName(kHasMinKey, hasMin_);
    out.setValueByName(kHasMaxKey, hasMax_);
    out.setValueByName(kMinKey, min_);
    out.setValueByName(kMaxKey, max_);
}

template <class I, class T>
void RangeFilterImpl<I, T>::readValues(const data::Record& in) {
    readKey(in, kHasMinKey, hasMin_);
    readKey(in, kHasMaxKey, hasMax_);
    readKey(in, kMinKey, min_);
    readKey(in, kMaxKey, max_);
}

template <class I, class T>
const wchar_t* RangeFilterImpl<I, T>::moduleUrl() const {
    return RangeKind<T>::kModule;
}

template <class I, class T>
RESULT RangeFilterImpl<I, T>::setProperty(const std::string& name, const data::Record& values,
                                          const Order& order) {
    if (equalsIgnoringCase(name, kFieldNameProperty.name)) {
        std::wstring field;
        if (!takeProperty(kFieldNameProperty, values, order, field)) return RESULT_NONE;
        return this->setFieldName(field);
    }
    for (const FilterProperty& property : kRangeProperties) {
        if (!equalsIgnoringCase(name, property.name)) continue;
        // These are comparisons of addresses, not of characters; they hold because
        // kRangeProperties is built from these same arrays.
        const bool isFlag = property.stateKey == kHasMinKey || property.stateKey == kHasMaxKey;
        const bool isMin = property.stateKey == kHasMinKey || property.stateKey == kMinKey;
        if (isFlag) {
            bool flag = false;
            if (!takeProperty(property, values, order, flag)) return RESULT_NONE;
            return isMin ? setHasMinValue(flag) : setHasMaxValue(flag);
        }
        // Bounds are read as the filter's own type, and a value the record cannot give as T is
        // refused before any member changes.
        T value{};
        if (!takeProperty(property, values, order, value)) return RESULT_NONE;
        return isMin ? setMinValue(value) : setMaxValue(value);
    }
    return RESULT_NO_PROPERTY;
}

template <class I, class T>
RESULT RangeFilterImpl<I, T>::getProperty(const std::string& name, data::Record& out,
                                          Order& order) {
    if (equalsIgnoringCase(name, kFieldNameProperty.name)) {
        giveProperty(kFieldNameProperty, this->field_, out, order);
        return RESULT_OK;
    }
    // Indexes follow the sequence of kRangeProperties; reordering that table without these lines
    // would return the wrong member under a name.
    if (equalsIgnoringCase(name, kRangeProperties[0].name)) {
        giveProperty(kRangeProperties[0], hasMin_, out, order);
    } else if (equalsIgnoringCase(name, kRangeProperties[1].name)) {
        giveProperty(kRangeProperties[1], min_, out, order);
    } else if (equalsIgnoringCase(name, kRangeProperties[2].name)) {
        giveProperty(kRangeProperties[2], hasMax_, out, order);
    } else if (equalsIgnoringCase(name, kRangeProperties[3].name)) {
        giveProperty(kRangeProperties[3], max_, out, order);
    } else {
        return RESULT_NO_PROPERTY;
    }
    return RESULT_OK;
}

// Both bounds are inclusive: with 10 and 20 set, 10 and 20 pass while 9 and 21 do not. A lower
// bound above the upper one passes nothing.
template <class I, class T>
bool RangeFilterImpl<I, T>::passesRow(const BTable& table, int row) {
    if (this->field_.empty()) return true;
    StoredCell cell;
    T value{};
    // The second test fails for a cell that was peeked but is of a kind RangeKind does not take,
    // so its value comes from the BField conversion instead.
    if (!this->peekCell(table, row, cell) || !RangeKind<T>::fromStored(cell, value)) {
        const BField* field = this->readCell(table, row);
        if (field == nullptr) return false;
        value = RangeKind<T>::convert(*field);
    }
    // A value without order (NaN) lies within no bound.
    if ((hasMin_ || hasMax_) && RangeKind<T>::unordered(value)) return false;
    if (hasMin_ && value < min_) return false;
    // Written with the bound on the left so that T needs only operator<.
    if (hasMax_ && max_ < value) return false;
    return true;
}

template <class I, class T>
RESULT RangeFilterImpl<I, T>::appendConditionText(std::wstring& text) {
    using Kind = RangeKind<T>;
    // Equal bounds read as one value: 5 and 5 give 等于5, while 5 and 9 give the "between" form with
    // both. With neither bound on, nothing is appended.
    if (hasMin_ && hasMax_) {
        if (Kind::same(min_, max_)) {
            text += Kind::kEqual + Kind::show(min_);
        } else {
            text += L"介于" + Kind::show(min_) + L"和" + Kind::show(max_) + L"之间";
        }
    } else if (hasMin_) {
        text += Kind::kAbove + Kind::show(min_);
    } else if (hasMax_) {
        text += Kind::kBelow + Kind::show(max_);
    }
    return RESULT_OK;
}

template <class I, class T>
RESULT RangeFilterImpl<I, T>::getHasMinValue(bool& out) {
    out = hasMin_;
    return RESULT_OK;
}
template <class I, class T>
RESULT RangeFilterImpl<I, T>::setHasMinValue(bool has) {
    hasMin_ = has;
    return RESULT_OK;
}
template <class I, class T>
RESULT RangeFilterImpl<I, T>::getMinValue(T& out) {
    out = min_;
    return RESULT_OK;
}
// Storing a bound does not switch it on; passesRow ignores it until the matching flag is set. The
// same holds for the upper bound, and neither setter compares the two.
template <class I, class T>
RESULT RangeFilterImpl<I, T>::setMinValue(T value) {
    min_ = value;
    return RESULT_OK;
}
template <class I, class T>
RESULT RangeFilterImpl<I, T>::getHasMaxValue(bool& out) {
    out = hasMax_;
    return RESULT_OK;
}
template <class I, class T>
RESULT RangeFilterImpl<I, T>::setHasMaxValue(bool has) {
    hasMax_ = has;
    return RESULT_OK;
}
template <class I, class T>
RESULT RangeFilterImpl<I, T>::getMaxValue(T& out) {
    out = max_;
    return RESULT_OK;
}
template <class I, class T>
RESULT RangeFilterImpl<I, T>::setMaxValue(T value) {
    max_ = value;
    return RESULT_OK;
}

// The member definitions are in this source file, so other sources can link only against the
// instantiations listed here. A further value type needs its own RangeKind specialization and a
// line in this list.
template class RangeFilterImpl<IIntFilter, int>;
template class RangeFilterImpl<IDoubleFilter, double>;
template class RangeFilterImpl<IDateFilter, Date>;
template class RangeFilterImpl<IDateTimeFilter, DateTime>;
template class RangeFilterImpl<ITimeFilter, Time>;

}  // namespace kiv::mvc3
