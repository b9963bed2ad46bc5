#pragma once
// The interfaces of kiv.appconfigure: the configuration manager and the record-file
// configuration it can forward to.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/typedfeature.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::appconfigure {

namespace feature {
inline constexpr char kAppConfigure[] = "kiv.appconfigure.feature.AppConfigure";
// A store of named settings answering "reloadConfigure", "setConfigure", "getConfigure" and
// "getAllConfigure".
using AppConfigure = TypedFeature<kAppConfigure>;
}  // namespace feature

// "kiv.appconfigure.IConfigureManager": forwards the four configuration operations to the
// component plugged into its slot "AppConfigure"; 0 without one.
class IConfigureManager : public PassiveComponent {
public:
    // Plugs a component with the feature (replacing the one plugged); always true.
    virtual bool installAppConfigure(IComponent* store) = 0;
    virtual bool uninstallAppConfigure() = 0;
    virtual RESULT reloadConfigure() = 0;
    virtual RESULT setConfigure(const std::string& key, const data::Variant& value) = 0;
    // 3 when the store has the key.
    virtual RESULT getConfigure(const std::string& key, data::Variant& value) = 0;
    virtual RESULT getAllConfigure(data::Record& all) = 0;
};

// "kiv.appconfigure.IRecordFileConfigure": settings kept as the properties of a record file.
class IRecordFileConfigure : public PassiveComponent {
public:
    // Reads the file again; 0 when it cannot be read (the settings are then empty).
    virtual RESULT reloadConfigure() = 0;
    // Sets the value and saves the file; 0 when it cannot be saved.
    virtual RESULT setConfigure(const std::string& key, const data::Variant& value) = 0;
    virtual RESULT getConfigure(const std::string& key, data::Variant& value) = 0;
    virtual RESULT getAllConfigure(data::Record& all) = 0;
    // Names the file and reads it.
    virtual RESULT setFile(const std::wstring& path) = 0;
    virtual RESULT getFile(std::wstring& path) = 0;
};

}  // namespace kiv::appconfigure
