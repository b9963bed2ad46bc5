#pragma once
// The columns of a table: one field definition per column, each with its position.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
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

private:
    std::wstring m_id;
    FieldDefineMap m_defines;
    // Field names are short: hashed and compared inline rather than through the library calls.
    struct NameHash {
        size_t operator()(const std::wstring& name) const noexcept {
            uint64_t h = 1469598103934665603ULL;
            for (const wchar_t c : name) h = (h ^ static_cast<uint32_t>(c)) * 1099511628211ULL;
            return static_cast<size_t>(h);
        }
    };
    struct NameEqual {
        bool operator()(const std::wstring& a, const std::wstring& b) const noexcept {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i) {
                if (a[i] != b[i]) return false;
            }
            return true;
        }
    };
    // The same columns by hashed name: a look-up costs one hash, not a chain of compares.
    std::unordered_map<std::wstring, BFieldDefine*, NameHash, NameEqual> m_byName;
};

}  // namespace kiv
