// Binding an object handle to one object of a table.

#include "kiv/store/bfielddefine.h"
#include "kiv/store/bobject.h"
#include "kiv/store/btable.h"
#include "kiv/store/iprovider.h"

namespace kiv {

bool BTable::getObject(int index, BObject& out) const {
    if (index < 0) return false;
    const std::string& id = objectId(index);
    if (id.empty()) return false;
    out.reset(*this, id);
    return true;
}

bool BTable::getObject(int index, const std::wstring& field, BObject& out) const {
    const IProvider* provider = store();
    if (provider == nullptr || index < 0 || index >= provider->count()) return false;
    std::string id;
    data::Variant::Value value{};
    uint8_t status = 0;
    const BFieldDefine* define = provider->getValue(index, field, id, value, status, nullptr);
    if (define == nullptr) {
        const BTable* target = nullptr;
        int targetIndex = -1;
        std::wstring rest;
        return followPath(index, field, target, targetIndex, rest) &&
               target->getObject(targetIndex, rest, out);
    }
    if ((status & 1) == 0 || define->type() != type::TYPE_STR || value.str == nullptr) {
        return false;
    }
    const BTable& bound = define->table();
    if (!bound.hasData() || bound.isNil() || bound.objectIndex(*value.str) < 0) return false;
    out.reset(bound, *value.str);
    return true;
}

}  // namespace kiv
