/*
 * Edits one meta definition held by value, filling it from definitions the meta manager knows,
 * from single fields or from records. The editing methods refuse the shared nil object, so a
 * failed look-up can be passed on as a reference and edits on it change nothing.
 */
#include "kiv/store/custommetadefine.h"

#include "kiv/data/record.h"
#include "kiv/store/tablemetamanager.h"

namespace kiv {

BCustomMetaDefine::BCustomMetaDefine(const std::wstring& id) {
    if (!id.empty()) copyFrom(id);
}

BCustomMetaDefine& BCustomMetaDefine::nil() {
    static BCustomMetaDefine* const instance = new BCustomMetaDefine;
    return *instance;
}

bool BCustomMetaDefine::copyFrom(const std::wstring& metaId) {
    if (!isValid()) return false;
    const BMetaDefine& known = getMetaManager().getMetaDefine(metaId);
    if (!known.isValid()) {
        m_define.m_id = metaId;
        return false;
    }
    // Saved before the copy and put back after it, so the scope can go on finding the definition
    // under its own name.
    const std::wstring ownId = m_define.m_id;
    m_define.copyFrom(known);
    m_define.m_id = ownId;
    return true;
}

bool BCustomMetaDefine::setFieldDefine(const BMetaDefine::Field& field) {
    if (!isValid() || !field.isValid()) return false;
    return m_define.addField(field);
}

bool BCustomMetaDefine::setFieldDefine(const data::Record& record) {
    if (!isValid() || !record.isValid()) return false;
    if (record.keyword() == "includes") {
        for (unsigned i = 0; i < record.count(); ++i) {
            std::wstring metaId;
            // Children without a "meta" value and unknown ids are skipped; a failed merge stops
            // the loop, and earlier merges stay.
            if (!record.at(i).getValueByName("meta", metaId)) continue;
            const BMetaDefine& included = getMetaManager().getMetaDefine(metaId);
            if (included.isValid() && !m_define.merge(included)) return false;
        }
        return true;
    }
    BMetaDefine::Field field;
    if (!field.load(record)) return false;
    return setFieldDefine(field);
}

bool BCustomMetaDefine::removeFieldDefine(const std::wstring& name) {
    return isValid() && m_define.removeField(name);
}

}  // namespace kiv
