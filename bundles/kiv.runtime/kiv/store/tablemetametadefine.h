#pragma once
// Value types of the table store's meta model: what one field may hold and how it displays.

#include <map>
#include <string>
#include <vector>

#include "kiv/data/variant.h"
#include "kiv/store/displayformat.h"
#include "kivcommon/api.h"

namespace kiv {

class BField;
namespace data {
class Record;
}

// A value type: storage and database data types, kind, text length, value set and format.
class KIV_API BTableMetaMetaDefine {
public:
    using Format = DisplayFormat;

    enum ValueType : int32_t {
        REAL = 0,
        INTEGER = 1,
        TEXT = 2,
        BOOLEAN = 3,
        VALUE_SET = 4,
        OTHER = 5
    };

    // A unit of measure; no record key fills them yet.
    class Unit {
    public:
        Unit(const std::wstring& name, const std::wstring& symbol, const data::Variant& value);
        const std::wstring& name() const { return m_name; }
        const std::wstring& symbol() const { return m_symbol; }
        bool isValid() const { return this != &nil(); }
        static const Unit& nil();
        bool convert(int, const data::Variant::Value&, data::Variant&) const { return false; }

    private:
        std::wstring m_name;
        std::wstring m_symbol;
        data::Variant m_value;
    };

    // The allowed values of a value-set type with their labels.
    class Set {
    public:
        enum Type : int32_t { ONE_OF = 0, MULTI_CHOICE = 1, OPEN = 2 };

        // False when the label is already present.
        bool add(const std::wstring& label, const std::wstring& value);
        int count() const { return static_cast<int>(m_order.size()); }
        bool at(int i, std::wstring& label, std::wstring& value) const;
        // The value of the label; an empty text when absent.
        const std::wstring& at(const std::wstring& label) const;
        // The label of the value (the latest label added for it); an empty text when absent.
        const std::wstring& atLabel(const std::wstring& value) const;
        // The place of the value's first item in the set's order; -1 when absent.
        int placeOf(const std::wstring& value) const;
        Type type() const { return m_type; }
        void setType(Type type) { m_type = type; }
        type::DATA_TYPE valueType() const { return m_valueType; }
        void setValueType(type::DATA_TYPE t) { m_valueType = t; }
        bool read(const data::Record&) { return false; }
        bool write(data::Record&) const { return false; }
        // Not checked yet; a multi-choice text is split at U+001F first.
        bool verify(const std::wstring& text) const;

    private:
        std::map<std::wstring, std::wstring> m_labelToValue;
        std::map<std::wstring, std::wstring> m_valueToLabel;
        std::map<std::wstring, int> m_valueToPlace;
        std::vector<std::wstring> m_order;
        Type m_type = ONE_OF;
        type::DATA_TYPE m_valueType = type::TYPE_CHAR;
    };

    BTableMetaMetaDefine();
    explicit BTableMetaMetaDefine(const std::wstring& id);
    BTableMetaMetaDefine(const std::wstring& id, type::DATA_TYPE t);
    // Loads with an empty prefix; on failure the storage type is -1.
    explicit BTableMetaMetaDefine(const data::Record& record);

    static const BTableMetaMetaDefine& nil();
    bool isValid() const { return this != &nil(); }

    // Fills this type from a value type record; the id becomes "<prefix>.metameta.<name>"
    // when a prefix is given. False for a missing name or keyword, or an unknown keyword.
    bool load(const std::wstring& prefix, const data::Record& record);

    const std::wstring& name() const { return m_id; }
    ValueType type() const { return m_valueType; }
    type::DATA_TYPE storageType() const { return m_storageType; }
    type::DATA_TYPE databaseType() const { return m_databaseType; }
    // The data type of the values: the set's value type for a value set, else the storage type.
    type::DATA_TYPE dataType() const;
    int stringLength() const { return m_stringLength; }
    const Set& getSet() const { return m_set; }
    const data::Variant& minValue() const { return m_min; }
    const data::Variant& maxValue() const { return m_max; }
    const Format& format() const { return *m_format; }
    int unitCount() const { return static_cast<int>(m_units.size()); }
    const Unit& getUnit(int index) const;
    int unitIndex(const std::wstring& name) const;

    // Compares two raw values of this type's data type into -1, 0 or 1; false (result 0) for
    // unsupported types. A set's values compare by their item's place in the set, values not
    // in the set after the known ones and among themselves by value; a multi-choice set's values
    // (several items in one text) by value.
    bool compare(int, const data::Variant::Value& a, const data::Variant::Value& b,
                 int& result) const;
    // Whether compare orders values by their place in the set: a set with items, not
    // multi-choice.
    bool comparesBySetPlace() const;
    // The place in the set of a raw value of the data type, by which compare orders it; -1 when
    // the value is in no item.
    int setPlaceOf(const data::Variant::Value& value) const;
    // The display text of a field value: empty when it holds none, else its meta field's own
    // text or the rendering of its raw value.
    bool toString(const BField& field, std::wstring& out) const;
    // The display text of a raw value held in the storage type; false for kinds without one.
    bool formatValue(const data::Variant::Value& value, std::wstring& out) const;

    bool convert(int, const data::Variant::Value&, data::Variant&) const { return false; }
    bool verify(int, data::Variant&, std::wstring&) const { return false; }

private:
    std::wstring m_id;
    type::DATA_TYPE m_storageType = type::TYPE_CHAR;
    type::DATA_TYPE m_databaseType = type::TYPE_CHAR;
    ValueType m_valueType = REAL;
    std::vector<Unit> m_units;
    Set m_set;
    data::Variant m_min;
    data::Variant m_max;
    int m_stringLength = 45;
    const Format* m_format = &Format::nil();
};

}  // namespace kiv
