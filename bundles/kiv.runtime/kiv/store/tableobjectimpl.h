#pragma once
// The shared data of one table: store, name, creator and registered holders.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "kiv/store/btable.h"

namespace kiv {

class BaseProvider;

// Table data owned by its creating handle; other handles register as holders.
class TableObjectImpl {
public:
    explicit TableObjectImpl(BTable* creator);
    ~TableObjectImpl();
    TableObjectImpl(const TableObjectImpl&) = delete;
    TableObjectImpl& operator=(const TableObjectImpl&) = delete;

    void addHolder(BTable* handle);
    // A holder is forgotten; the creator's release destroys this table data.
    void removeHolder(BTable* handle);
    bool isCreator(const BTable* handle) const { return handle == m_creator; }
    bool isHolder(const BTable* handle) const;

    uint64_t handle() const { return m_handle; }
    BTableType type() const { return m_type; }
    // Installs the store the type asks for; true when the table then has a store.
    bool setType(BTableType type);
    BaseProvider* store() const { return m_store.get(); }

    const std::wstring& name() const { return m_name; }
    void setName(const std::wstring& name) { m_name = name; }

    // Drops every object (the field definitions stay).
    void clear();

    // Binary form, beginning with the format number 20160616.
    bool write(ByteArray& out) const;
    bool read(const ByteArray& in, bool skipUnknownFields);

    static constexpr int32_t kFormatNumber = 20160616;

private:
    std::unique_ptr<BaseProvider> m_store;
    std::wstring m_name;
    BTableType m_type = BTABLE_NEW;
    BTable* m_creator;
    std::set<BTable*> m_holders;
    uint64_t m_handle;
};

}  // namespace kiv
