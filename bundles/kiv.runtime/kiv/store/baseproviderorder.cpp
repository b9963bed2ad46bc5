// Reordering the objects of the built-in store.

#include <vector>

#include "kiv/store/baseprovider.h"

namespace kiv {

bool BaseProvider::reorder(const std::vector<int>& order) {
    const size_t n = m_objects.size();
    if (order.size() != n) return false;
    readAllDeferred();
    std::vector<bool> taken(n, false);
    for (int from : order) {
        if (from < 0 || static_cast<size_t>(from) >= n || taken[static_cast<size_t>(from)]) {
            return false;
        }
        taken[static_cast<size_t>(from)] = true;
    }
    // The index is rebuilt from the ids' strings.
    makeIds();
    std::vector<ObjectEntry> objects;
    objects.reserve(n);
    for (int from : order) objects.push_back(std::move(m_objects[static_cast<size_t>(from)]));
    m_objects.swap(objects);
    std::vector<uint8_t> states(n);
    for (size_t i = 0; i < n; ++i) states[i] = m_states[static_cast<size_t>(order[i])];
    m_states.swap(states);
    FieldColumn cells(n);
    for (FieldColumn& column : m_columns) {
        for (size_t i = 0; i < n; ++i) cells[i] = column[static_cast<size_t>(order[i])];
        column.swap(cells);
    }
    // A repeated id keeps the first position it is found at.
    m_idIndex.rebuild(m_objects);
    return true;
}

}  // namespace kiv
