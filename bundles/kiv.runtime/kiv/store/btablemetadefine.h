#pragma once
// The columns of a table: one field definition per column, each with its position.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv/store/bfielddefine.h"
#include "kivcommon/api.h"

namespace kiv {

class KIV_API BTableMetaDefine {
public:
    using FieldDefineMap = std::map<std::wstring, std::unique_ptr<BFieldDefine>>;
    using const_iterator = FieldDefineMap::const_iterator;

    BTableMetaDefine() = default;
    BTableMetaDefine(const BTableMetaDefine& other);
    BTableMetaDefine& operator=(const BTableMetaDefine& other);
    ~BTableMetaDefine();

    static const BTableMetaDefine& nil();
    bool isValid() const { return this != &nil(); }

    const std::wstring& id() const { return m_id; }
    int count() const { return static_cast<int>(m_defines.size()); }
    const_iterator begin() const { return m_defines.begin(); }
    const_iterator end() const { return m_defines.end(); }

    // Inserts a clone at the clamped index, moving the columns from there up by one; nil (and
    // nothing changed) for nil or a name already held.
    const BFieldDefine& set(int index, const BFieldDefine& define);
    // Takes the column out and closes the gap; its former index, or -1 when not held. The
    // definition is handed to `taken` when given, else destroyed.
    int remove(const std::wstring& name, std::unique_ptr<BFieldDefine>* taken = nullptr);

    // The column of the name; part names of a dynamic column ("f*", "f@", "f@sub") find it.
    const BFieldDefine& find(const std::wstring& name) const;
    // As find, then "ref.rest" through the reference column ref into the table it refers to.
    const BFieldDefine& findWithRef(const std::wstring& name) const;
    const BFieldDefine& find(int index) const;
    // The first single (kind 4) or whole-table (kind 5) reference column into that table.
    const BFieldDefine& find(const BTable& table, bool single) const;
    // True when every column that the meta definition also names agrees in kind and data type.
    bool match(const BMetaDefine& define) const;

    // Binds every column to the table it belongs to.
    void setTable(const BTable& table);
    bool copyFrom(const BTableMetaDefine& other);
    // Rebuilds the columns from the meta definition of the id, in index order.
    bool load(const std::wstring& metaId);
    // The column names in column order.
    void fields(std::vector<std::wstring>& names) const;
    void clear();
    // Process-unique, renewed at every change of the columns: a field handle resolved in one
    // layout is never taken for a later one, nor for another table's.
    uint64_t layout() const { return m_layout; }

private:
    std::wstring m_id;
    FieldDefineMap m_defines;
    // The same columns by hashed name, open addressing in a power-of-two table at most half
    // full: a look-up costs one short hash and, mostly, one compare.
    struct NameSlot {
        size_t hash = 0;
        // The column's key in m_defines.
        const std::wstring* name = nullptr;
        const BFieldDefine* define = nullptr;
    };
    // Rebuilt at every change of the columns.
    void indexNames();
    const BFieldDefine* lookup(const std::wstring& name) const;
    std::vector<NameSlot> m_byName;
    static uint64_t nextLayout();
    uint64_t m_layout = nextLayout();
};

}  // namespace kiv
