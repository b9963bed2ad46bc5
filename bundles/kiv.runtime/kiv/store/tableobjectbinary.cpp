// The binary form of a table: name, record meta id, objects, then the cells field by field.

#include <cstring>
#include <exception>

#include "kiv/base/bytearray.h"
#include "kiv/host/log.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/ibtableeventhandler.h"
#include "kiv/store/tableobjectimpl.h"

namespace kiv {

using data::Variant;

namespace {

thread_local int readDepth = 0;

void logTableError(int line, const std::wstring& text) {
    logWriteRecord(
        L"btable",
        L"[bundles/kiv.runtime/TableObjectImpl , " + std::to_wstring(line) + L"] " + text, 1.0f);
}

// Counts the depth of nested reads on this thread.
class NestingGuard {
public:
    NestingGuard() { ++readDepth; }
    ~NestingGuard() { --readDepth; }
    bool tooDeep() const { return readDepth > TableObjectImpl::kMaxNesting; }
};

bool writeCell(ByteArray& out, type::DATA_TYPE type, uint8_t status, const Variant::Value& value) {
    if (out.write(static_cast<unsigned char>(status)) == 0) return false;
    if ((status & 1) == 0) return true;
    Variant cell;
    cell.attach(type, value);
    const bool ok = cell.write(out);
    cell.detach();
    return ok;
}

bool readStatus(const ByteArray& in, uint8_t& status) {
    unsigned char raw = 0;
    if (in.read(&raw) == 0) return false;
    status = raw;
    return true;
}

}  // namespace

bool TableObjectImpl::write(ByteArray& out) const {
    if (!m_store) return false;
    try {
        const IProvider& store = *m_store;
        BTableMetaDefine& define = m_store->metaDefine();
        // No attribute meta definition: its id is written empty and no attributes follow.
        if (out.write(kFormatNumber) != 4 || out.writeString(m_name) == 0 ||
            out.writeString(std::wstring()) == 0 || out.writeString(define.id()) == 0) {
            return false;
        }
        const int n = store.count();
        if (out.write(static_cast<int32_t>(n)) != 4) return false;
        for (int i = 0; i < n; ++i) {
            uint32_t information = 0;
            store.getObjectInformation(i, information);
            if (out.writeString(store.objectId(i)) == 0 || out.write(information) != 4)
                return false;
        }
        if (out.write(static_cast<int32_t>(define.count())) != 4) return false;
        for (const auto& field : define) {
            if (out.writeString(field.first) == 0) return false;
            for (int i = 0; i < n; ++i) {
                std::string id;
                Variant::Value value{};
                uint8_t status = 0;
                if (store.getValue(i, field.first, id, value, status, nullptr) == nullptr) {
                    return false;
                }
                if (!writeCell(out, field.second->type(), status, value)) return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        logTableError(__LINE__, L"write: " + std::wstring(e.what(), e.what() + strlen(e.what())));
        return false;
    }
}

bool TableObjectImpl::readInto(const ByteArray& in, bool skipUnknownFields, std::wstring& name,
                               std::unique_ptr<IProvider>& scratch) const {
    int32_t format = 0;
    if (in.read(&format) != 4 || format != kFormatNumber) return false;
    if (!in.readString(name)) return false;
    std::wstring attrMetaId;
    // Attributes need an attribute meta definition, which tables do not carry yet.
    if (!in.readString(attrMetaId) || !attrMetaId.empty()) return false;
    std::wstring metaId;
    if (!in.readString(metaId)) return false;
    auto store = std::make_unique<BaseProvider>();
    if (metaId == m_store->metaDefine().id()) {
        store->metaDefine().copyFrom(m_store->metaDefine());
    } else if (!store->setMetaDefine(metaId)) {
        return false;
    }
    int32_t n = 0;
    // An object takes at least its id's length and its information word.
    if (in.read(&n) != 4 || n < 0 || static_cast<unsigned>(n) > in.remaining() / 8) return false;
    store->clearObjectIndex();
    for (int32_t i = 0; i < n; ++i) {
        std::string id;
        uint32_t information = 0;
        if (!in.readString(id) || in.read(&information) != 4) return false;
        // A repeated id gives the earlier index, so position i does not exist.
        store->appendObjectById(id);
        if (!store->setObjectIdAndInformation(i, id, information) || store->count() != i + 1) {
            return false;
        }
    }
    int32_t m = 0;
    if (in.read(&m) != 4 || m < 0 || static_cast<unsigned>(m) > in.remaining() / 4) return false;
    for (int32_t f = 0; f < m; ++f) {
        std::wstring field;
        if (!in.readString(field)) return false;
        const bool known = store->metaDefine().find(field).isValid();
        if (!known && !skipUnknownFields) return false;
        // Each cell takes at least its status byte.
        if (static_cast<unsigned>(n) > in.remaining()) return false;
        for (int32_t k = 0; k < n; ++k) {
            uint8_t status = 0;
            if (!readStatus(in, status)) return false;
            if ((status & 1) == 0) continue;
            Variant value;
            if (!value.read(in)) return false;
            if (!known) continue;
            bool changed = false;
            if (store->setValue(k, field, value.type(), value.const_value(), changed) == nullptr) {
                return false;
            }
        }
    }
    scratch = std::move(store);
    return true;
}

bool TableObjectImpl::read(const ByteArray& in, bool skipUnknownFields) {
    if (!m_store) return false;
    NestingGuard nesting;
    if (nesting.tooDeep()) {
        logTableError(__LINE__, L"read: tables nested too deep");
        return false;
    }
    std::wstring name;
    std::unique_ptr<IProvider> scratch;
    try {
        // Read aside: bad input leaves the table as it was.
        if (!readInto(in, skipUnknownFields, name, scratch)) return false;
    } catch (const std::exception& e) {
        logTableError(__LINE__, L"read: " + std::wstring(e.what(), e.what() + strlen(e.what())));
        return false;
    }
    if (m_handler != nullptr) m_handler->clearLog();
    m_store = std::move(scratch);
    m_store->metaDefine().setTable(*m_creator);
    m_name = name;
    if (m_handler != nullptr) {
        m_handler->onReset(0);
        m_handler->onChanged(0);
    }
    return true;
}

}  // namespace kiv
