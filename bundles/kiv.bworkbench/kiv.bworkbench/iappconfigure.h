#pragma once
// kiv::bworkbench::IAppConfigure ("kiv.bworkbench.IAppConfigure"): read access to one record
// file of the application, its values flattened into one table by name.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::bworkbench {

class IAppConfigure : public PassiveComponent {
public:
    KIV_INTERFACE(IAppConfigure, "kiv.bworkbench.IAppConfigure")

    // Keeps the URL and reloads; 3.
    virtual RESULT setConfigureURL(const std::wstring& url) = 0;
    virtual RESULT getConfigureURL(std::wstring& out) = 0;
    // 3 whether or not the file could be read.
    virtual RESULT reload() = 0;
    // Sets the value in memory (never in the file); 3.
    virtual RESULT setValue(const std::string& name, const data::Variant& value) = 0;
    // 3 when the table holds the name, else 0 and the value untouched.
    virtual RESULT getValue(const std::string& name, data::Variant& out) = 0;
    virtual RESULT getConfigureRecord(data::Record& out) = 0;
};

}  // namespace kiv::bworkbench
