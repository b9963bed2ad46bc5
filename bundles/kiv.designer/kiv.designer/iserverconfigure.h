#pragma once
// "kiv.designer.IServerConfigure": the designer's system configuration, a record file whose
// properties at every depth are read as one table of values by name.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
class Variant;
}  // namespace kiv::data

namespace kiv::designer {

class IServerConfigure : public BasicComponent {
public:
    KIV_INTERFACE(IServerConfigure, "kiv.designer.IServerConfigure")

    virtual RESULT setConfigureUrl(const std::wstring& url) = 0;
    virtual RESULT getConfigureUrl(std::wstring& out) = 0;
    virtual RESULT reloadConfigure() = 0;
    virtual RESULT noOperation() = 0;
    // 3 with the value, 0 (and `out` untouched) for a name not in the table.
    virtual RESULT getConfigureValue(const std::string& name, data::Variant& out) = 0;
    virtual RESULT getConfigureRecord(data::Record& out) = 0;
};

}  // namespace kiv::designer
