#pragma once
// Handles on the in-memory tables of the table store.

#include <cstdint>
#include <string>

namespace kiv {

class ByteArray;
class TableObjectImpl;

// What stands behind a table's data.
enum BTableType : int32_t {
    BTABLE_BASE = 0,      // the built-in in-memory store
    BTABLE_NO_STORE = 2,  // table data without a store
    BTABLE_NEW = 3,       // fresh table data before a store is made
};

// A handle on shared table data: the handle that created the data owns it, every other
// handle is a registered holder that is cut loose when the creator lets go.
class BTable {
public:
    BTable() = default;
    BTable(const BTable& other);
    ~BTable();
    BTable& operator=(const BTable& other);

    // The shared handle that never has table data.
    static BTable& nil();
    bool isNil() const { return this == &nil(); }

    bool attach(const BTable& other);
    void detach();
    bool create(BTableType type);
    BTableType tableType() const;

    bool isValid() const;
    bool hasData() const { return m_data != nullptr; }
    bool is(const BTable& other) const;
    // The process-unique number of the table data; 0 without data.
    uint64_t handle() const;
    // The table data itself, for identity tests; null without data.
    TableObjectImpl* data() const { return m_data; }

    std::wstring name() const;
    void setName(const std::wstring& name);

    // Binary form.
    bool write(ByteArray& out) const;
    bool read(const ByteArray& in, bool skipUnknownFields);

private:
    friend class TableObjectImpl;
    void onRelease() { m_data = nullptr; }

    TableObjectImpl* m_data = nullptr;
};

}  // namespace kiv
