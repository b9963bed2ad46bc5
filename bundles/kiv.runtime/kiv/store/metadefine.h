#pragma once
// Meta definitions: the schema of one kind of object, a named set of typed fields.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiv/data/variant.h"
#include "kiv/store/tablemetametadefine.h"
#include "kivcommon/api.h"

namespace kiv {

class BField;
namespace data {
class Record;
}

enum BFieldType : int32_t {
    BFIELD_NONE = 0,
    BFIELD_VALUE = 1,
    BFIELD_DYNAMIC = 2,
    BFIELD_DYNAMIC_TYPE = 3,
    BFIELD_SINGLE_REFERENCE = 4,
    BFIELD_TABLE_REFERENCE = 5,
};

// The part of a dynamic field a field name addresses.
enum EDynamicFieldPart : int32_t {
    DYNAMIC_TYPE_PART = 0,
    DYNAMIC_VALUE_PART = 1,
    DYNAMIC_WHOLE_FIELD = 2
};

class KIV_API BMetaDefine {
public:
    enum MetaType : int32_t { STATIC = 0, DYNAMIC = 1 };

    class Field {
    public:
        Field();
        Field(const BTableMetaMetaDefine* metameta, const std::wstring& name, BFieldType fieldType,
              const std::wstring& referedMetaId, const std::wstring& databaseFieldName,
              bool editable, const std::wstring& label, const std::wstring& tooltips, bool required,
              const data::Variant& defaultValue, const std::wstring& category);
        Field(const Field& other);
        Field& operator=(const Field& other);
        ~Field();

        static const Field& nil();
        bool isValid() const { return this != &nil(); }
        bool equal(const Field& other) const;

        const BTableMetaMetaDefine& metameta() const { return *m_metameta; }
        BFieldType fieldType() const { return m_fieldType; }
        type::DATA_TYPE valueType() const { return m_valueType; }
        const std::wstring& name() const { return m_name; }
        const std::wstring& referedMetaId() const { return m_referedMetaId; }
        const std::wstring& databaseFieldName() const { return m_databaseFieldName; }
        const std::wstring& label() const { return m_label; }
        const std::wstring& tooltips() const { return m_tooltips; }
        const std::wstring& category() const { return m_category; }
        bool editable() const { return m_editable; }
        bool required() const { return m_required; }
        bool needWriteLog() const { return m_needWriteLog; }
        int index() const { return m_index; }
        const data::Variant& defaultValue() const { return m_defaultValue; }
        const Field& dynamicTypeField() const;
        const std::map<std::string, Field>& dynamicItems() const { return m_items; }

        void setEditable(bool v) { m_editable = v; }
        void setRequired(bool v) { m_required = v; }
        void setIndex(int index) { m_index = index; }
        bool setDefaultValue(const data::Variant& value) const;
        // The raw value converted to the field's data type; kind -1 leaves no default.
        bool setDefaultValue(type::DATA_TYPE kind, const data::Variant::Value& value) const;

        // Values of a dynamic field: a record whose keyword names the chosen item. All of
        // them answer nil or false on a field that is not dynamic.
        const Field& getDynamicField(const data::Record& record) const;
        const Field& getDynamicField(const data::Record& record, const std::string& name) const;
        const Field& getDynamicFieldValue(const data::Record& record, data::Variant::Value& value,
                                          bool& ok) const;
        const Field& getDynamicFieldValue(const data::Record& record, const std::string& name,
                                          data::Variant::Value& value, bool& ok) const;
        bool setDynamicFieldType(data::Record& record, const std::string& item) const;
        bool setDynamicFieldValue(data::Record& record, type::DATA_TYPE type,
                                  const data::Variant::Value& value) const;
        bool setDynamicFieldValue(data::Record& record, const std::string& name,
                                  type::DATA_TYPE type, const data::Variant::Value& value) const;

        // The text of a dynamic field's value, read item by item from its source table.
        bool customToString(const BField& value, std::wstring& out) const;

        // Fills the field from one field record of a custom definition.
        bool load(const data::Record& record);
        // Fills this fresh field as an item of the dynamic field `parentName`.
        bool loadDynamicTypeItem(const std::wstring& ns, const std::wstring& parentName,
                                 const data::Record& record);

    private:
        friend class BMetaDefine;
        void initDynamicField(const std::wstring& typeLabel);
        bool convertDefault(type::DATA_TYPE kind, const data::Variant::Value& value) const;
        void readCommon(const data::Record& record);

        const BTableMetaMetaDefine* m_metameta;
        BFieldType m_fieldType = BFIELD_NONE;
        type::DATA_TYPE m_valueType = type::TYPE_UNKNOW;
        std::wstring m_name;
        std::wstring m_referedMetaId;
        std::wstring m_databaseFieldName;
        std::wstring m_label;
        std::wstring m_tooltips;
        std::wstring m_category;
        bool m_editable = true;
        bool m_required = false;
        bool m_needWriteLog = true;
        int m_index = -1;
        mutable data::Variant m_defaultValue;
        std::unique_ptr<Field> m_dynamicTypeField;
        std::map<std::string, Field> m_items;
    };

    using FieldMap = std::map<std::wstring, std::unique_ptr<Field>>;
    using const_iterator = FieldMap::const_iterator;

    explicit BMetaDefine(MetaType type = STATIC);
    BMetaDefine(const BMetaDefine& other);
    BMetaDefine& operator=(const BMetaDefine& other);

    static const BMetaDefine& nil();
    bool isValid() const { return this != &nil(); }

    const std::wstring& id() const { return m_id; }
    const std::wstring& tableName() const { return m_tableName; }
    MetaType type() const { return m_type; }
    int count() const { return static_cast<int>(m_fields.size()); }
    const FieldMap& fields() const { return m_fields; }
    const Field& fieldAt(const std::wstring& name) const;
    BFieldType fieldType(const std::wstring& name) const;
    const BTableMetaMetaDefine& metametaDefine(const std::wstring& name) const;
    const_iterator begin() const { return m_fields.begin(); }
    const_iterator end() const { return m_fields.end(); }
    void getFieldNames(std::vector<std::wstring>& names, bool byIndex, bool skipUi) const;

    // Adds a copy; a field of the same name is replaced and its index kept.
    bool addField(const Field& field);
    // Removes the field and closes the gap in the indexes.
    bool removeField(const std::wstring& name);
    bool copyFrom(const BMetaDefine& other);
    // True when the other is this, was included or matched before, or all shared fields agree.
    bool isInclude(const BMetaDefine& other) const;
    // Moves on with every change of the fields; no two states in the process share one.
    uint64_t revision() const { return m_revision; }

    static EDynamicFieldPart getDynamicFieldNameType(const std::wstring& name);
    // The name of the dynamic field that a part name (type, value or sub-value) belongs to.
    static std::wstring dynamicFieldName(const std::wstring& partName);

    // Loaders, run by the meta manager under its lock.
    bool load(const std::wstring& ns, const data::Record& record);
    bool dynamicLoad(const std::wstring& id, const data::Record& record);

private:
    friend class BCustomMetaDefine;

    void clear();
    void touch();
    bool merge(const BMetaDefine& other);
    bool loadBody(const std::wstring& ns, const data::Record& record, bool dynamic);
    bool loadChild(const std::wstring& ns, const data::Record& child, bool dynamic);
    std::wstring qualifyMeta(const std::wstring& ns, const std::wstring& text, bool dynamic) const;

    std::wstring m_id;
    std::wstring m_tableName;
    MetaType m_type;
    FieldMap m_fields;
    mutable std::set<std::wstring> m_includes;
    uint64_t m_revision = 0;
};

}  // namespace kiv
