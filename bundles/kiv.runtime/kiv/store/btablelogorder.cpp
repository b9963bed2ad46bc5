// Reordering a table's objects for the change log.

#include "kiv/store/btable.h"
#include "kiv/store/iprovider.h"

namespace kiv {

bool BTable::logReorder(const std::vector<int>& order) {
    IProvider* provider = store();
    return provider != nullptr && provider->reorder(order);
}

}  // namespace kiv
