#pragma once
// AppConfigureImpl ("kiv.bworkbench.AppConfigure", a singleton): the application's own
// configuration file ("configureURL"), read into a record and flattened into one value table
// by name: a child's value replaces its parent's, a later child's an earlier one's.

#include <string>

#include "kiv.bworkbench/configurefile.h"
#include "kiv.bworkbench/iappconfigure.h"
#include "kiv/kit/accessors.h"

namespace kiv::bworkbench {

class AppConfigureImpl : public kit::PropertiesByName<IAppConfigure> {
public:
    AppConfigureImpl(MetaObject* meta, IComponent* parent);
    ~AppConfigureImpl() override;

    RESULT setConfigureURL(const std::wstring& url) override;
    RESULT getConfigureURL(std::wstring& out) override;
    RESULT reload() override;
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT getValue(const std::string& name, data::Variant& out) override;
    RESULT getConfigureRecord(data::Record& out) override;

private:
    std::wstring url_;
    ConfigureFile file_;
};

}  // namespace kiv::bworkbench
