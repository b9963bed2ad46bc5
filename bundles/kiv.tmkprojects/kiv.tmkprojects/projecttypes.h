#pragma once
// The components that register this bundle's project types: application extensions
// ("TmkApplicationExtend" of either edition's application) that, once attached, hand their
// type to the application's project manager. "kiv.tmkprojects.FolderProjectType" registers the
// first edition's folder project, "kiv.tmkprojects.AppProjectType" the second edition's
// application project.

#include "kiv/kit/builder.h"

namespace kiv::tmkprojects {

// The type ids the two register.
inline constexpr const char* kFolderProjectType = "kiv.tmkprojects.folder";
inline constexpr const wchar_t* kAppProjectType = L"kiv.tmkprojects.application";

void declareProjectTypes(kit::BundleBuilder& bundle);

}  // namespace kiv::tmkprojects
