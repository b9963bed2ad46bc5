#pragma once
// PxlUtilImpl ("kiv.pxlt.PxlUtil", a singleton): the designer utility of both designers. The
// host mode is 255 until a launcher sets it; the settings live in the per-user INI store
// "PxlSystem.ini" of the data folder, opened afresh by every call.

#include "kiv.pxlt/ipxlutil.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::pxlt {

class PxlUtilImpl final : public kit::PropertiesByName<IPxlUtil> {
public:
    // The script configuration the utility loads when it is made.
    static constexpr const wchar_t* kScriptConfigPath = L":lib/pxlt/script/script.conf";

    PxlUtilImpl(MetaObject* meta, IComponent* parent);
    ~PxlUtilImpl() override;

    // Loads the script configuration again; a failure leaves it empty and is logged on
    // "PxlUtil".
    void loadScriptConfig();
    RESULT getAppType(int& kind) override;
    RESULT setAppType(int kind) override;
    RESULT isSubPropertyKey(const std::wstring& key, bool& result) override;
    RESULT listDictionaries(const std::wstring& folder, data::Record& out) override;
    RESULT loadDictionary(const std::wstring& path, data::Record& out) override;
    RESULT loadColorLists(const std::wstring& path, data::Record& out) override;
    RESULT scriptConfig(data::RecordRef& out) override;
    RESULT setLibraryPaths(const std::wstring& library, const std::wstring& system) override;
    RESULT getLibraryPaths(std::wstring& library, std::wstring& system) override;
    RESULT setLastProject(const std::wstring& folder) override;
    RESULT getLastProject(std::wstring& folder) override;

private:
    int appType_ = 255;
    data::Record scriptConfig_;
};

}  // namespace kiv::pxlt
