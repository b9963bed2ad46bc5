#include "kiv.pxl/app/designersettings.h"

#include <filesystem>
#include <system_error>

#include "kiv.pxl/procedurecall.h"
#include "kiv.pxl/projectpaths.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/resources/resourcealias.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::pxl {

namespace {

constexpr const char* kPxlUtilClass = "kiv.pxlt.PxlUtil";

// The project root the program's runtime configuration gives (the alias "prj"), when it is a
// folder; empty otherwise.
std::wstring configuredProjectRoot() {
    ResourceAlias alias;
    if (!ResourcePathSet::instance().aliases().findAlias(L"prj", alias)) return std::wstring();
    std::error_code error;
    // The error_code overload does not throw, so a folder that cannot be queried counts as absent.
    // The native form serves the check only; the alias's own spelling is returned.
    return std::filesystem::is_directory(nativePath(alias.folder), error) ? alias.folder
                                                                          : std::wstring();
}

}  // namespace

PxlUtilSettings::PxlUtilSettings() {
    utilities_.____attach(createOptionalComponent(kPxlUtilClass, nullptr, L"pxlt"));
}

std::wstring PxlUtilSettings::readProjectRoot() {
    std::wstring root;
    if (utilities_.component() != nullptr &&
        callProcedure(utilities_.component(), "readProjectRoot", root) != RESULT_OK) {
        // Drops whatever a failed call left in the string, so that the fallback below applies.
        root.clear();
    }
    // Nothing stored (a new user, or no utilities installed): the configured root stands in.
    if (root.empty()) root = configuredProjectRoot();
    return root;
}

void PxlUtilSettings::writeProjectRoot(const std::wstring& root) {
    std::wstring value = root;
    callProcedure(utilities_.component(), "writeProjectRoot", value);
}

void PxlUtilSettings::readLibraryPaths(std::wstring& library, std::wstring& system) {
    if (callProcedure(utilities_.component(), "readLibraryPaths", library, system) != RESULT_OK) {
        // Both are cleared together, so a failed call never leaves one folder without the other.
        library.clear();
        system.clear();
    }
}

void PxlUtilSettings::writeLibraryPaths(const std::wstring& library, const std::wstring& system) {
    std::wstring l = library;
    std::wstring s = system;
    callProcedure(utilities_.component(), "writeLibraryPaths", l, s);
}

}  // namespace kiv::pxl
