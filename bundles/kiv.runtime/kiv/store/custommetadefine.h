#pragma once
// A meta definition built and edited at run time inside a custom scope.

#include <string>

#include "kiv/store/metadefine.h"
#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}

class KIV_API BCustomMetaDefine {
public:
    // Empty; a non-empty id is copied from the manager's definition of that id when known.
    explicit BCustomMetaDefine(const std::wstring& id = std::wstring());

    static BCustomMetaDefine& nil();
    bool isValid() const { return this != &nil(); }

    const std::wstring& id() const { return m_define.id(); }
    const BMetaDefine& getMetaDefine() const { return m_define; }

    // Becomes a copy of the known definition of the id, keeping its own id; otherwise takes
    // the id and keeps its content (false).
    bool copyFrom(const std::wstring& metaId);
    // Replaces the field of that name or appends a copy.
    bool setFieldDefine(const BMetaDefine::Field& field);
    // An "includes" record merges the definitions it names; any other record is one field.
    bool setFieldDefine(const data::Record& record);
    bool removeFieldDefine(const std::wstring& name);

private:
    BMetaDefine m_define;
};

}  // namespace kiv
