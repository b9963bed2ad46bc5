#pragma once
// The meta-definition services of the table store as the runtime functions "metaDefineExists"
// and "createMetaDefine" reach them.

#include <string>

#include "kivcommon/api.h"

namespace kiv::data {
class Record;
}

namespace kiv::lua {

// The table store's meta manager answers by default; tests install their own. An empty entry
// answers false: no definition is known and none can be made.
struct MetaDefineServices {
    // Whether a definition other than the nil one is registered under the id.
    bool (*exists)(const std::string& id) = nullptr;
    // Builds (or finds) the definition of the id from the record; false for the nil one.
    bool (*create)(const std::wstring& id, const data::Record& record) = nullptr;
};

// The services of the process-wide meta manager.
KIV_API MetaDefineServices defaultMetaDefineServices();
KIV_API void setMetaDefineServices(const MetaDefineServices& services);

}  // namespace kiv::lua
