#include "kiv/store/tableobjectimpl.h"

#include <atomic>

#include "kiv/base/bytearray.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/ibtableeventhandler.h"

namespace kiv {

namespace {

std::atomic<uint64_t> lastTableHandle{0};

}  // namespace

TableObjectImpl::TableObjectImpl(BTable* creator)
    : m_creator(creator), m_handle(lastTableHandle.fetch_add(1) + 1) {}

TableObjectImpl::~TableObjectImpl() {
    if (m_handler != nullptr) m_handler->onDestroyed();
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

void TableObjectImpl::setCreator(BTable* handle) {
    if (handle == nullptr || handle == m_creator) return;
    m_holders.insert(m_creator);
    m_holders.insert(handle);
    m_creator = handle;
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

void TableObjectImpl::setStore(std::unique_ptr<IProvider> store, BTableType type) {
    m_store = std::move(store);
    m_type = type;
}

void TableObjectImpl::clear() {
    if (m_store) m_store->clear();
}

}  // namespace kiv
