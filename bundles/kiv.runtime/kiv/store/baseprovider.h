#pragma once
// The built-in in-memory object store of a table.

#include <string>

namespace kiv {

// Objects, ids and field values of one table, described by its record meta definition.
// Holds no field definitions and no objects until the meta model can supply them.
class BaseProvider {
public:
    // Id of the record meta definition the fields come from; empty when none is loaded.
    const std::wstring& metaId() const { return m_metaId; }
    // Loads the field definitions registered under the id; the current id is kept as is.
    bool setMetaDefine(const std::wstring& metaId);
    int count() const { return 0; }
    int fieldCount() const { return 0; }
    void clear() {}

private:
    std::wstring m_metaId;
};

}  // namespace kiv
