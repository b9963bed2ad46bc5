#pragma once
// "kiv.designer.ServerConfigure" (a singleton): the designer's system configuration file, read
// into one value table by name with the application configuration's own flattening (every
// property at every depth, the last seen winning).

#include <string>

#include "kiv.bworkbench/configurefile.h"
#include "kiv.designer/iserverconfigure.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

class ServerConfigureImpl : public kit::PropertiesByName<IServerConfigure> {
public:
    ServerConfigureImpl(MetaObject* meta, IComponent* parent);
    ~ServerConfigureImpl() override;

    RESULT setConfigureUrl(const std::wstring& url) override;
    RESULT getConfigureUrl(std::wstring& out) override;
    RESULT reloadConfigure() override;
    RESULT noOperation() override { return RESULT_OK; }
    RESULT getConfigureValue(const std::string& name, data::Variant& out) override;
    RESULT getConfigureRecord(data::Record&) override { return RESULT_OK; }

    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

private:
    std::wstring url_;
    bworkbench::ConfigureFile file_;
};

}  // namespace kiv::designer
