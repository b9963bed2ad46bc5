#pragma once
// One column of a table: a meta field bound to the table it belongs to and, for reference
// columns, to the table it refers to.

#include <cstdint>
#include <memory>
#include <string>

#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/metadefine.h"
#include "kivcommon/api.h"

namespace kiv {

class KIV_API BFieldDefine {
public:
    // A copy of the meta field; a referred-table handle only when that table has data.
    BFieldDefine(const BTable& source, const BMetaDefine::Field& field, const BTable& table);
    // A plain column typed by the value type (the nil type for null).
    BFieldDefine(const BTable& source, const std::wstring& name,
                 const BTableMetaMetaDefine* metameta, const std::wstring& category, bool editable,
                 bool required);
    // A column of the given kind without value type, such as a reference column.
    BFieldDefine(const BTable& source, const std::wstring& name, const BTable& table,
                 const std::wstring& category, bool editable, bool required, BFieldType fieldType,
                 const std::wstring& referedMetaId);
    BFieldDefine(const BFieldDefine&) = delete;
    BFieldDefine& operator=(const BFieldDefine&) = delete;
    ~BFieldDefine();

    static const BFieldDefine& nil();
    bool isValid() const { return this != &nil(); }

    // A new definition with the same field, tables and index; null for nil.
    std::unique_ptr<BFieldDefine> clone() const;

    const BMetaDefine::Field& define() const { return m_define; }
    const std::wstring& name() const { return m_define.name(); }
    const BTableMetaMetaDefine& metameta() const { return m_define.metameta(); }
    type::DATA_TYPE type() const { return m_define.valueType(); }
    const data::Variant& defaultValue() const { return m_define.defaultValue(); }

    int index() const { return m_index; }
    void setIndex(int index);
    const BTable& table() const;
    void setTable(const BTable& table);
    const BTable& source() const { return *m_source; }
    void setSource(const BTable& table);

    bool setDefaultValue(const data::Variant& value);
    void setEditable(bool editable) { m_define.setEditable(editable); }
    bool setDefaultValue(type::DATA_TYPE kind, const data::Variant::Value& value);

private:
    BFieldDefine();

    BMetaDefine::Field m_define;
    std::unique_ptr<BTable> m_table;
    std::unique_ptr<BTable> m_source;
    int m_index = -1;
};

}  // namespace kiv
