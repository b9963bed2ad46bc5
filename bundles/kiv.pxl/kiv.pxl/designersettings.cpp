/*
 * Passes the designer's folder settings to a utilities component, calling its procedures by name.
 * The constructor creates the component and logs when that fails. A read whose call fails yields
 * empty strings, which callers take as unset.
 */
#include "kiv.pxl/designersettings.h"

#include "kiv.pxl/procedurecall.h"
#include "kiv/component/componentinfo.h"
#include "kiv/log/log.h"

namespace kiv::pxl {

namespace {

constexpr const char* kPxlUtilClass = "kiv.pxlt.PxlUtil";

}  // namespace

PxlUtilSettings::PxlUtilSettings() {
    utilities_.____attach(createComponent(std::string(kPxlUtilClass), nullptr));
    if (utilities_.component() == nullptr) {
        logWriteRecord(L"pxlt", L"Application: no designer utilities kiv.pxlt.PxlUtil", 3);
    }
}

std::wstring PxlUtilSettings::readProjectRoot() {
    std::wstring root;
    // An empty result covers both a root that was never stored and a call that failed.
    if (callProcedure(utilities_.component(), "readProjectRoot", root) != RESULT_OK) root.clear();
    return root;
}

void PxlUtilSettings::writeProjectRoot(const std::wstring& root) {
    std::wstring value = root;
    callProcedure(utilities_.component(), "writeProjectRoot", value);
}

void PxlUtilSettings::readLibraryPaths(std::wstring& library, std::wstring& system) {
    // One failure clears both folders, so the pair is never half filled.
    if (callProcedure(utilities_.component(), "readLibraryPaths", library, system) != RESULT_OK) {
        library.clear();
        system.clear();
    }
}

}  // namespace kiv::pxl
