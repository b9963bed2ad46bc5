#include "kiv/store/tableobjectimpl.h"

#include <atomic>
#include <new>

#include "kiv/base/bytearray.h"
#include "kiv/store/baseprovider.h"

namespace kiv {

namespace {

std::atomic<uint64_t> lastTableHandle{0};

}  // namespace

TableObjectImpl::TableObjectImpl(BTable* creator)
    : m_creator(creator), m_handle(lastTableHandle.fetch_add(1) + 1) {}

TableObjectImpl::~TableObjectImpl() {
    for (BTable* holder : m_holders) holder->onRelease();
    m_holders.clear();
}

void TableObjectImpl::addHolder(BTable* handle) {
    if (handle == nullptr || handle == m_creator) return;
    m_holders.insert(handle);
}

void TableObjectImpl::removeHolder(BTable* handle) {
    if (handle == m_creator) {
        delete this;
        return;
    }
    m_holders.erase(handle);
}

bool TableObjectImpl::isHolder(const BTable* handle) const {
    return m_holders.count(const_cast<BTable*>(handle)) != 0;
}

bool TableObjectImpl::setType(BTableType type) {
    if (type != m_type) {
        if (type == BTABLE_BASE) {
            m_store = std::make_unique<BaseProvider>();
            m_type = type;
        } else if (type == BTABLE_NO_STORE) {
            m_store.reset();
            m_type = type;
        }
    }
    return m_store != nullptr;
}

void TableObjectImpl::clear() {
    if (m_store) m_store->clear();
}

bool TableObjectImpl::write(ByteArray& out) const {
    if (!m_store) return false;
    try {
        // No attribute meta definition: its id is written empty and no attributes follow.
        return out.write(kFormatNumber) == 4 && out.writeString(m_name) != 0 &&
               out.writeString(std::wstring()) != 0 && out.writeString(m_store->metaId()) != 0 &&
               out.write(static_cast<int32_t>(m_store->count())) == 4 &&
               out.write(static_cast<int32_t>(m_store->fieldCount())) == 4;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool TableObjectImpl::read(const ByteArray& in, bool skipUnknownFields) {
    if (!m_store) return false;
    try {
        clear();
        int32_t format = 0;
        if (in.read(&format) == 0 || format != kFormatNumber) return false;
        if (!in.readString(m_name)) return false;
        std::wstring attrMetaId;
        // Attributes need their meta definition, which no table has yet.
        if (!in.readString(attrMetaId) || !attrMetaId.empty()) return false;
        std::wstring metaId;
        if (!in.readString(metaId) || !m_store->setMetaDefine(metaId)) return false;
        int32_t objects = 0;
        // The store holds no objects until its field definitions can be loaded.
        if (in.read(&objects) == 0 || objects > 0) return false;
        int32_t fields = 0;
        if (in.read(&fields) == 0) return false;
        if (fields > 0 && static_cast<unsigned>(fields) > in.remaining() / 4) return false;
        for (int32_t i = 0; i < fields; ++i) {
            std::wstring field;
            if (!in.readString(field)) {
                m_store->clear();
                return false;
            }
            // Every field is unknown to a store without field definitions; without
            // objects an unknown field has no entries to skip.
            if (!skipUnknownFields) return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace kiv
