// Reordering a table's objects and copying cells by their places for the change log.

#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablelogcells.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/iprovider.h"

namespace kiv {

bool BTable::logReorder(const std::vector<int>& order) {
    IProvider* provider = store();
    return provider != nullptr && provider->reorder(order);
}

bool BTable::logCopyFieldFrom(const BTable& other, const std::string& id, const std::wstring& field,
                              int& otherIndex, int& index) {
    IProvider* provider = store();
    const IProvider* from = other.store();
    if (provider == nullptr || from == nullptr) return false;
    bool appended = false;
    // An empty id gives no hint: more than one object may hold it.
    if (id.empty()) return provider->copyFieldFrom(other, id, field, appended);
    if (!holdsObject(*from, otherIndex, id)) otherIndex = from->objectIndex(id);
    if (otherIndex < 0) return false;
    if (!holdsObject(*provider, index, id)) {
        // The first copy of the object adds it; an unknown field adds nothing.
        if (!provider->metaDefine().find(field).isValid()) return false;
        index = provider->appendObjectById(id);
        if (index < 0) return false;
    }
    return provider->copyFieldAt(*from, otherIndex, index, field);
}

}  // namespace kiv
