/*
 * Keeps a table handle of its own beside an object id, and finds the index by asking the table.
 */
#include "kiv/store/bobject.h"

namespace kiv {

BObject::BObject(const BTable& table, const std::string& id) : m_table(table), m_id(id) {}

BObject& BObject::operator=(const BObject& other) {
    if (this == &other) return *this;
    m_id = other.m_id;
    m_table = other.m_table;
    return *this;
}

void BObject::reset(const BTable& table, const std::string& id) {
    m_table = table;
    m_id = id;
}

bool BObject::isValid() const {
    // The object is not looked up, so index() may still be -1.
    return m_table.hasData() && !m_id.empty();
}

int BObject::index() const {
    if (m_id.empty()) return -1;
    return m_table.objectIndex(m_id);
}

}  // namespace kiv
