/*
 * Turns value type records into objects that say how a field's raw value is stored, ordered and
 * shown as text. load fills such an object; the comparison and display methods then read its
 * fields without changing them. Value sets key their items by text, whatever type the cells hold,
 * so raw values pass through plainValueText before a lookup. toString asks the field's own
 * definition first and falls back to formatValue. The nil objects are recognised by address, so a
 * copy of one counts as valid.
 */
#include "kiv/store/tablemetametadefine.h"

#include "kiv/store/bfield.h"

#include <cmath>
#include <cstdlib>

#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/store/formatdefinefile.h"
#include "kiv/store/mmdftext.h"
#include "kiv/store/valueorder.h"
#include "kiv/store/valuetypekeyword.h"
#include "kiv/support/format.h"

namespace kiv {

namespace {

using data::Record;
using data::Variant;

// The integer case is a range test, so it depends on the order of the DATA_TYPE constants from
// TYPE_CHAR to TYPE_INT64.
BTableMetaMetaDefine::ValueType kindOf(type::DATA_TYPE t) {
    switch (t) {
        case type::TYPE_BOOL:
            return BTableMetaMetaDefine::BOOLEAN;
        case type::TYPE_DOUBLE:
        case type::TYPE_FLOAT:
            return BTableMetaMetaDefine::REAL;
        case type::TYPE_STR:
        case type::TYPE_WSTR:
            return BTableMetaMetaDefine::TEXT;
        default:
            return t >= type::TYPE_CHAR && t <= type::TYPE_INT64 ? BTableMetaMetaDefine::INTEGER
                                                                 : BTableMetaMetaDefine::OTHER;
    }
}

// The text of a value held as `valueType`: its own text, or the number it holds.
std::wstring plainValueText(type::DATA_TYPE valueType, const Variant::Value& value) {
    // The result serves as a lookup key in a set: an int32 cell holding 3 gives "3", which finds
    // the item whose value text is "3". A null text pointer gives an empty text.
    switch (valueType) {
        case type::TYPE_WSTR:
            return value.wstr != nullptr ? *value.wstr : std::wstring();
        case type::TYPE_STR:
            return value.str != nullptr ? toWString(*value.str) : std::wstring();
        case type::TYPE_FLOAT:
            return toWString(formatString("%g", value.f));
        case type::TYPE_DOUBLE:
            return toWString(formatString("%g", value.d));
        case type::TYPE_UINT64:
            return toWString(formatString("%llu", value.u64));
        default: {
            // The remaining types share one path through int64; one that cannot be converted gives
            // an empty text.
            Variant::Value asInt{};
            if (!Variant::convertValueTo(valueType, value, type::TYPE_INT64, asInt)) return {};
            return toWString(formatString("%lld", asInt.i64));
        }
    }
}

// Date, time and date-time values as their Chinese unit texts; false for other types.
bool formatCalendar(type::DATA_TYPE t, const Variant::Value& v, std::wstring& out) {
    if (t == type::TYPE_DATE) {
        // A date is packed as decimal digits: 20240315 gives 2024, 3 and 15. The remainders of a
        // negative date are negative too, so abs keeps the minus sign on the year alone.
        out = toWString(formatString("%d年%d月%d日", v.i32 / 10000, std::abs(v.i32 / 100 % 100),
                                     std::abs(v.i32 % 100)));
        return true;
    }
    if (t == type::TYPE_TIME) {
        // Time digits are hours, minutes, seconds and three more that are dropped: 143005250 shows
        // 14, 30 and 5. Widening before taking the absolute value keeps the smallest int32 from
        // overflowing.
        const long long a = std::llabs(static_cast<long long>(v.i32));
        out = toWString(formatString("%d时%d分%d秒", static_cast<int>(a / 10000000),
                                     static_cast<int>(a / 100000 % 100),
                                     static_cast<int>(a / 1000 % 100)));
        return true;
    }
    if (t == type::TYPE_DATETIME) {
        const DateTime dt(static_cast<int64_t>(v.i64));
        out = toWString(formatString("%d年%d月%d日%d时%d分%d秒", dt.year(), dt.month(), dt.day(),
                                     dt.hour(), dt.minute(), dt.second()));
        return true;
    }
    return false;
}

const std::wstring& metaDefineEmptyText() {
    // The lookups return references, so a miss needs an empty text that outlives the call.
    static const std::wstring empty;
    return empty;
}

}  // namespace

// ---- units ----

BTableMetaMetaDefine::Unit::Unit(const std::wstring& name, const std::wstring& symbol,
                                 const Variant& value)
    : m_name(name), m_symbol(symbol), m_value(value) {}

const BTableMetaMetaDefine::Unit& BTableMetaMetaDefine::Unit::nil() {
    static const Unit instance{std::wstring(), std::wstring(), Variant()};
    return instance;
}

// ---- value types ----

BTableMetaMetaDefine::BTableMetaMetaDefine() = default;

BTableMetaMetaDefine::BTableMetaMetaDefine(const std::wstring& id)
    : m_id(id), m_storageType(type::TYPE_STR), m_databaseType(type::TYPE_STR), m_valueType(TEXT) {}

// Storage and database type start out equal. A calendar type that kindOf leaves as OTHER is still
// displayed, through the OTHER case of formatValue.
BTableMetaMetaDefine::BTableMetaMetaDefine(const std::wstring& id, type::DATA_TYPE t)
    : m_id(id), m_storageType(t), m_databaseType(t), m_valueType(kindOf(t)) {}

BTableMetaMetaDefine::BTableMetaMetaDefine(const Record& record) {
    // A constructor has no result to return, so the storage type carries the failure, also when
    // load stopped before setting it.
    if (!load(std::wstring(), record)) m_storageType = type::TYPE_UNKNOW;
}

const BTableMetaMetaDefine& BTableMetaMetaDefine::nil() {
    static const BTableMetaMetaDefine instance;
    return instance;
}

// Meant for a newly built object: set items are added to those already there, and absent optional
// keys leave their fields as they were. Fields are filled in place, so after false the object may
// be partly changed.
bool BTableMetaMetaDefine::load(const std::wstring& prefix, const Record& record) {
    if (!isValid()) return false;
    std::string keyword;
    const bool hasName = record.getValueByName("name", m_id);
    if (!hasName || !record.getValueByName("valuetype", keyword)) return false;
    if (!prefix.empty()) m_id = prefix + L".metameta." + m_id;

    type::DATA_TYPE storage;
    if (!valueTypeKeyword(keyword, storage)) {
        m_storageType = type::TYPE_UNKNOW;
        logWriteRecord(L"mmdf",
                       mmdfLocation(__LINE__) + m_id + L" 未知的数据类型: " + toWString(keyword),
                       2.0f);
        return false;
    }
    m_storageType = storage;
    // Calendar types count as INTEGER here, whatever kindOf would say; formatValue tries the
    // calendar texts before plain digits.
    m_valueType =
        storage >= type::TYPE_DATE && storage <= type::TYPE_DATETIME ? INTEGER : kindOf(storage);
    std::string databaseKeyword;
    type::DATA_TYPE database;
    // A missing or unknown database keyword does not fail the load; the storage type is used
    // instead.
    m_databaseType = record.getValueByName("databasetype", databaseKeyword) &&
                             valueTypeKeyword(databaseKeyword, database)
                         ? database
                         : storage;

    std::string kind;
    if (record.getValueByName("type", kind)) {
        if (kind == "string" || kind == "wstring") {
            int length = 0;
            // A length that is absent, zero or negative leaves the default in place.
            if (record.at("length").getValueByName("value", length) && length > 0)
                m_stringLength = length;
        } else if (kind == "set" && record.indexOf("set") >= 0) {
            const Record& set = record.at("set");
            std::string setKind;
            set.getValueByName("type", setKind);
            m_set.setType(setKind == "multichoice" ? Set::MULTI_CHOICE
                          : setKind == "open"      ? Set::OPEN
                                                   : Set::ONE_OF);
            // The set keeps the keyword's type before the storage type is overwritten. With an
            // int32 keyword, dataType() stays int32 while storageType() becomes wide text.
            m_set.setValueType(storage);
            m_storageType = type::TYPE_WSTR;
            m_valueType = VALUE_SET;
            for (unsigned i = 0; i < set.count(); ++i) {
                const Record& item = set.at(i);
                const Variant& value = item.getValueByName("value");
                std::wstring label;
                // An item counts only with a wide text value and a label; others are skipped, so
                // the set can end up with fewer items than the record lists.
                if (value.type() == type::TYPE_WSTR && item.getValueByName("label", label)) {
                    m_set.add(label, value.toWString());
                }
            }
        }
    }
    const Variant& format = record.getValueByName("format");
    if (format.type() == type::TYPE_WSTR)
        m_format = &FormatDefineRegistry::findFormat(format.toWString());
    return true;
}

type::DATA_TYPE BTableMetaMetaDefine::dataType() const {
    return m_valueType == VALUE_SET ? m_set.valueType() : m_storageType;
}

const BTableMetaMetaDefine::Unit& BTableMetaMetaDefine::getUnit(int index) const {
    // An index out of range, including the -1 of unitIndex, gives the nil unit.
    return index >= 0 && index < unitCount() ? m_units[index] : Unit::nil();
}

int BTableMetaMetaDefine::unitIndex(const std::wstring& name) const {
    for (int i = 0; i < unitCount(); ++i) {
        if (m_units[i].name() == name) return i;
    }
    return -1;
}

bool BTableMetaMetaDefine::compare(int, const Variant::Value& a, const Variant::Value& b,
                                   int& result) const {
    // Place order puts known values first. With items valued "b", "a" in that order, "b" sorts
    // before "a", and "c", which is in no item, after both.
    if (!comparesBySetPlace()) return valueorder::compare(dataType(), a, b, result);
    const int placeA = setPlaceOf(a);
    const int placeB = setPlaceOf(b);
    if (placeA >= 0 && placeB >= 0) {
        result = placeA < placeB ? -1 : placeA > placeB ? 1 : 0;
    } else if (placeA >= 0 || placeB >= 0) {
        result = placeA >= 0 ? -1 : 1;
    } else {
        return valueorder::compare(dataType(), a, b, result);  // neither in the set: by value
    }
    return true;
}

// A wide text is looked up where it is; other values through their text.
int BTableMetaMetaDefine::setPlaceOf(const Variant::Value& value) const {
    // Looking up the cell's own string avoids a copy; a null pointer takes the other path and is
    // looked up as an empty text.
    if (dataType() == type::TYPE_WSTR && value.wstr != nullptr) return m_set.placeOf(*value.wstr);
    return m_set.placeOf(plainValueText(dataType(), value));
}

bool BTableMetaMetaDefine::comparesBySetPlace() const {
    // A multi-choice value joins several items in one text: it has no one place in the set.
    return m_valueType == VALUE_SET && m_set.count() != 0 && m_set.type() != Set::MULTI_CHOICE;
}

bool BTableMetaMetaDefine::toString(const BField& field, std::wstring& out) const {
    if (!isValid()) return false;
    if (!field.isValueValid()) {
        // A field without a value is a success with empty text, decided before the custom text is
        // asked for.
        out.clear();
        return true;
    }
    // The custom text goes to a separate string, so a refused attempt cannot leave anything in
    // out.
    std::wstring custom;
    if (field.realDefine().customToString(field, custom)) {
        out = custom;
        return true;
    }
    return formatValue(field.value(), out);
}

bool BTableMetaMetaDefine::formatValue(const Variant::Value& value, std::wstring& out) const {
    if (!isValid()) return false;
    if (m_valueType == VALUE_SET) {
        // A set's cells hold values of the set's own value type (int32 for a numbered set).
        const std::wstring text = plainValueText(dataType(), value);
        // A one-of set shows the label, or an empty text for a value in no item. Open and
        // multi-choice sets show the value's text itself.
        out = m_set.type() == Set::ONE_OF ? m_set.atLabel(text) : text;
        return true;
    }
    // A valid format settles the result, failure included; there is no fallback to the default
    // texts below. Value sets have returned by now, so a format has no effect on them.
    if (m_format->isValid()) {
        out.clear();
        Format::Job job(*m_format, out);
        job.add(m_storageType, value);
        return job.end();
    }
    switch (m_valueType) {
        case REAL: {
            // The value is a bare union without a type tag, so the member read has to match the
            // storage type.
            const double d = m_storageType == type::TYPE_FLOAT ? value.f : value.d;
            std::string text = formatString("%.2f", d);
            const std::size_t point = text.find('.');
            // Trailing zeros go, and the point with them when no decimals remain: 2.50 gives "2.5"
            // and 100.00 gives "100". Infinity and NaN print without a point and stay as they are.
            if (point != std::string::npos) {
                std::size_t last = text.find_last_not_of('0');
                if (last == point) --last;
                text.erase(last + 1);
            }
            out = toWString(text);
            return true;
        }
        case INTEGER:
            if (formatCalendar(m_storageType, value, out)) return true;
            // Unsigned values print unsigned, also from 2^31 and 2^63 up.
            if (m_storageType == type::TYPE_UINT64) {
                out = toWString(formatString("%llu", value.u64));
            } else if (m_storageType == type::TYPE_INT64) {
                out = toWString(formatString("%lld", value.i64));
            } else if (m_storageType == type::TYPE_UINT32) {
                out = toWString(formatString("%u", value.u32));
            } else {
                // The other integer types go through int32, so one print format serves them all.
                Variant::Value asInt{};
                Variant::convertValueTo(m_storageType, value, type::TYPE_INT32, asInt);
                out = toWString(formatString("%d", asInt.i32));
            }
            return true;
        case TEXT:
            if (m_storageType == type::TYPE_WSTR) {
                out = value.wstr != nullptr ? *value.wstr : std::wstring();
            } else {
                out = value.str != nullptr ? toWString(*value.str) : std::wstring();
            }
            return true;
        case BOOLEAN:
            out = value.bl ? L"是" : L"否";
            return true;
        case OTHER:
            // A type without a calendar text returns false and leaves out untouched.
            return formatCalendar(m_storageType, value, out);
        default:
            return false;
    }
}

// ---- value sets ----

bool BTableMetaMetaDefine::Set::add(const std::wstring& label, const std::wstring& value) {
    // A repeated label stops here, before the other containers change, which keeps them in step.
    if (!m_labelToValue.emplace(label, value).second) return false;
    // Assignment lets the latest label win, while emplace below keeps the first place. After
    // adding "Low" and then "Small", both with value "1", atLabel("1") is "Small" and placeOf("1")
    // is 0.
    m_valueToLabel[value] = label;
    // The place is the size before the label is appended, so this has to come before push_back.
    m_valueToPlace.emplace(value, static_cast<int>(m_order.size()));
    m_order.push_back(label);
    return true;
}

bool BTableMetaMetaDefine::Set::at(int i, std::wstring& label, std::wstring& value) const {
    if (i < 0 || i >= count()) return false;
    label = m_order[i];
    // This lookup cannot miss, since add enters each ordered label in the map as well.
    value = m_labelToValue.at(label);
    return true;
}

const std::wstring& BTableMetaMetaDefine::Set::at(const std::wstring& label) const {
    auto it = m_labelToValue.find(label);
    // An absent label and a label with an empty value look the same to the caller.
    return it != m_labelToValue.end() ? it->second : metaDefineEmptyText();
}

const std::wstring& BTableMetaMetaDefine::Set::atLabel(const std::wstring& value) const {
    // The reference points into the map: a later add with the same value changes the text it
    // refers to.
    auto it = m_valueToLabel.find(value);
    return it != m_valueToLabel.end() ? it->second : metaDefineEmptyText();
}

int BTableMetaMetaDefine::Set::placeOf(const std::wstring& value) const {
    auto it = m_valueToPlace.find(value);
    return it != m_valueToPlace.end() ? it->second : -1;
}

bool BTableMetaMetaDefine::Set::verify(const std::wstring&) const {
    return false;
}

}  // namespace kiv
