#pragma once
// The shared data of one table: store, name, creator and registered holders.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "kiv/store/btable.h"
#include "kivcommon/api.h"

namespace kiv {

class BTableMetaDefine;
class FormRanges;
class IBTableEventHandler;
class IProvider;
namespace data {
class Variant;
}

// Table data owned by its creating handle; other handles register as holders.
class KIV_API TableObjectImpl {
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
    // A registered handle other than the creator; null when there is none.
    BTable* anotherHolder() const;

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

    // Attributes: one field definition each, the value being the definition's default.
    BTableMetaDefine* attrDefine() const { return m_attrDefine.get(); }
    // An empty id removes the definition; so does a failed load.
    bool setAttrMetaDefine(const std::wstring& metaId);
    // A copy of the definition with its values; null removes this table's.
    void copyAttrDefine(const BTableMetaDefine* other);
    bool setAttrValue(const std::wstring& name, const data::Variant& value);

    // Binary form, beginning with the format number 20160616; `blocked`, the blocked form
    // (kBlockedFormatNumber) for a table of more than kBlockRows objects: after its name each
    // column has the rows of a block, the number of blocks and where each block's first cell
    // and the column's end lie in the form. A smaller table is written in the plain form.
    // A refused table (see BaseProvider::writable) says why in `why`, if given.
    bool write(ByteArray& out, bool blocked = false, std::wstring* why = nullptr) const;
    bool read(const ByteArray& in, bool skipUnknownFields);
    // Reloads a table whose record meta id matches the form's, or appends the stored objects
    // under new ids; bad input leaves the table as it was.
    bool readData(const ByteArray& in, bool skipUnknownFields);
    // As readData; the new store may keep the form's bytes, `in` then left empty. With `ranges`
    // each range is asked for before it is read; a refused one fails the read, saying why in
    // `why`.
    bool takeData(ByteArray& in, bool skipUnknownFields,
                  std::shared_ptr<FormRanges> ranges = nullptr, std::wstring* why = nullptr);
    bool appendData(const ByteArray& in, bool skipUnknownFields);

    static constexpr int32_t kFormatNumber = 20160616;
    static constexpr int32_t kBlockedFormatNumber = 20261231;
    // The rows of a block in the blocked form written here (a reader takes any count).
    static constexpr uint32_t kBlockRows = 1024;
    // Nested tables in a received form stop at this depth.
    static constexpr int kMaxNesting = 512;

private:
    enum class ReadMode { REPLACE, RELOAD, APPEND };
    struct Parsed;
    // Reads a whole form aside, without touching the table.
    bool parse(const ByteArray& in, bool skipUnknownFields, ReadMode mode, Parsed& out) const;
    // As parse, within the nesting limit; exceptions are logged and answer false.
    bool parseGuarded(const ByteArray& in, bool skipUnknownFields, ReadMode mode, Parsed& out,
                      const char* operation) const;
    // readData, the new store keeping `form`'s bytes when it is not null (`in` itself).
    bool reload(const ByteArray& in, bool skipUnknownFields, ByteArray* form,
                std::shared_ptr<FormRanges> ranges = nullptr, std::wstring* why = nullptr);
    // Puts the parsed store and attributes in place, telling the handler of the reset.
    void takeParsed(Parsed& parsed);

    std::unique_ptr<IProvider> m_store;
    std::unique_ptr<BTableMetaDefine> m_attrDefine;
    std::wstring m_name;
    BTableType m_type = BTABLE_NEW;
    bool m_readOnly = false;
    IBTableEventHandler* m_handler = nullptr;
    BTable* m_creator;
    std::set<BTable*> m_holders;
    uint64_t m_handle;
};

}  // namespace kiv
