#pragma once
// The first edition's wizard of a folder project: "kiv.tmkprojects.FolderProjectWizard", a
// project wizard that brings its one page, "kiv.tmkprojects.FolderProjectPage", which asks for
// the project's name and the folder it goes in (the tool's working location at first, else
// the home folder) and writes them as "projectName" and "location" into the wizard's data. The page
// is complete while both are filled.

#include "kiv/kit/builder.h"

namespace kiv::tmkprojects {

inline constexpr const char* kFolderProjectWizard = "kiv.tmkprojects.FolderProjectWizard";
inline constexpr const char* kFolderProjectPage = "kiv.tmkprojects.FolderProjectPage";

void declareFolderProjectWizard(kit::BundleBuilder& bundle);

}  // namespace kiv::tmkprojects
