// Handing table data on to another holder when its creator lets go.

#include <set>

#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableobjectimpl.h"

namespace kiv {

namespace {

// The handles the table's own field definitions keep on their tables.
void addOwnHandles(const BTableMetaDefine* define, std::set<const BTable*>& out) {
    if (define == nullptr) return;
    for (const auto& column : *define) {
        out.insert(&column.second->source());
        out.insert(&column.second->table());
    }
}

}  // namespace

BTable* TableObjectImpl::anotherHolder() const {
    // A handle inside the data would keep the data alive only through itself.
    std::set<const BTable*> own;
    if (m_store != nullptr) addOwnHandles(&m_store->metaDefine(), own);
    addOwnHandles(m_attrDefine.get(), own);
    for (BTable* holder : m_holders) {
        if (holder != m_creator && own.count(holder) == 0) return holder;
    }
    return nullptr;
}

void BTable::detachKeepingData() {
    if (m_data != nullptr && m_data->isCreator(this)) {
        if (BTable* heir = m_data->anotherHolder()) heir->setAsCreator();
    }
    detach();
}

}  // namespace kiv
