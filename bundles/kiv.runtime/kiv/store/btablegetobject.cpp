// Binding an object handle to one object of a table.

#include "kiv/store/bobject.h"
#include "kiv/store/btable.h"
#include "kiv/store/tablevaluereaders.h"

namespace kiv {

bool BTable::getObject(int index, BObject& out) const {
    if (index < 0) return false;
    const std::string& id = objectId(index);
    if (id.empty()) return false;
    out.reset(*this, id);
    return true;
}

bool BTable::getObject(int index, const std::wstring& field, BObject& out) const {
    return readCell(index, field, tablevalues::readExistingObject, nullptr, &out);
}

}  // namespace kiv
