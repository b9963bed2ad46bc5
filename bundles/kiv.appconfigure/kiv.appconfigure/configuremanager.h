#pragma once
// "kiv.appconfigure.ConfigureManager": the one configuration manager of the process. It keeps
// no setting itself: each operation goes to the component plugged into its slot
// "AppConfigure" as the procedure of the same name. "reloadConfigure", "setConfigure" and
// "getConfigure" are published to peers only when the configuration section
// "kiv.appconfigure" sets "publish"; a peer can never set a value.

#include <string>

#include "kiv.appconfigure/interfaces.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv::appconfigure {

class ConfigureManagerImpl : public kit::PlugsByTable<IConfigureManager> {
public:
    static constexpr const char* kSlot = "AppConfigure";
    static constexpr const char* kSettings = "kiv.appconfigure";

    ConfigureManagerImpl(MetaObject* meta, IComponent* parent);
    ~ConfigureManagerImpl() override;

    bool installAppConfigure(IComponent* store) override;
    bool uninstallAppConfigure() override;
    RESULT reloadConfigure() override;
    // 0 for a call served for a peer.
    RESULT setConfigure(const std::string& key, const data::Variant& value) override;
    RESULT getConfigure(const std::string& key, data::Variant& value) override;
    RESULT getAllConfigure(data::Record& all) override;

private:
    RESULT forward(const char* procedure, void** args);

    FeaturePlugSlotS<feature::AppConfigure> store_;
};

}  // namespace kiv::appconfigure
