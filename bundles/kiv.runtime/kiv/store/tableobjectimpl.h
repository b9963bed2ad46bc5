#pragma once
// The shared data of one table: store, name, creator and registered holders.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "kiv/store/btable.h"

namespace kiv {

class IBTableEventHandler;
class IProvider;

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
    IProvider* store() const { return m_store.get(); }
    // Puts a store in place of the present one, which is deleted.
    void setStore(std::unique_ptr<IProvider> store, BTableType type);

    const std::wstring& name() const { return m_name; }
    void setName(const std::wstring& name) { m_name = name; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    IBTableEventHandler* eventHandler() const { return m_handler; }
    void setEventHandler(IBTableEventHandler* handler) { m_handler = handler; }
    BTable& creator() const { return *m_creator; }
    // The handle becomes the creator; the former creator stays as a holder.
    void setCreator(BTable* handle);

    // Drops every object (the field definitions stay).
    void clear();

    // Binary form, beginning with the format number 20160616.
    bool write(ByteArray& out) const;
    bool read(const ByteArray& in, bool skipUnknownFields);

    static constexpr int32_t kFormatNumber = 20160616;
    // Nested tables in a received form stop at this depth.
    static constexpr int kMaxNesting = 512;

private:
    bool readInto(const ByteArray& in, bool skipUnknownFields, std::wstring& name,
                  std::unique_ptr<IProvider>& scratch) const;

    std::unique_ptr<IProvider> m_store;
    std::wstring m_name;
    BTableType m_type = BTABLE_NEW;
    bool m_readOnly = false;
    IBTableEventHandler* m_handler = nullptr;
    BTable* m_creator;
    std::set<BTable*> m_holders;
    uint64_t m_handle;
};

}  // namespace kiv
