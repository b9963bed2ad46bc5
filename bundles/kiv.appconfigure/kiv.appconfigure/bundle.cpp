// The declaration of kiv.appconfigure: the configuration manager and a record-file store.

#include "kiv.appconfigure/configuremanager.h"
#include "kiv.appconfigure/recordfileconfigure.h"
#include "kiv/kit/entry.h"

namespace kiv::appconfigure {

namespace {

constexpr const char* kValueKey = "#B #ZBkiv.data.Variant";
constexpr const char* kValueOutKey = "#B )ZBkiv.data.Variant";

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.appconfigure");
    bundle.feature(feature::kAppConfigure)
        .service("reloadConfigure", "")
        .service("setConfigure", kValueKey)
        .service("getConfigure", kValueOutKey)
        .service("getAllConfigure", ")x");

    bundle.interface<IConfigureManager>("kiv.appconfigure.IConfigureManager")
        .procedure<&IConfigureManager::reloadConfigure>("reloadConfigure", "")
        .procedure<&IConfigureManager::setConfigure>("setConfigure", kValueKey)
        .procedure<&IConfigureManager::getConfigure>("getConfigure", kValueOutKey)
        .procedure<&IConfigureManager::getAllConfigure>("getAllConfigure", ")x");
    bundle.interface<IRecordFileConfigure>("kiv.appconfigure.IRecordFileConfigure")
        .procedure<&IRecordFileConfigure::reloadConfigure>("reloadConfigure", "")
        .procedure<&IRecordFileConfigure::setConfigure>("setConfigure", kValueKey)
        .procedure<&IRecordFileConfigure::getConfigure>("getConfigure", kValueOutKey)
        .procedure<&IRecordFileConfigure::getAllConfigure>("getAllConfigure", ")x")
        .setter<&IRecordFileConfigure::setFile>("File", "#C")
        .getter<&IRecordFileConfigure::getFile>("File", ")C");

    bundle.component<ConfigureManagerImpl>("kiv.appconfigure.ConfigureManager")
        .implements<IConfigureManager>()
        .singleton()
        .plugSlot(ConfigureManagerImpl::kSlot, kit::featureType(feature::kAppConfigure), true);
    bundle.component<RecordFileConfigureImpl>("kiv.appconfigure.RecordFileConfigure")
        .implements<IRecordFileConfigure>()
        .feature(feature::kAppConfigure);
}

}  // namespace

}  // namespace kiv::appconfigure

KIV_BUNDLE(kiv::appconfigure::declareBundle)
