#pragma once
// The first edition's folder project "kiv.tmkprojects.FolderProject": a project folder below
// the projects folder holding its ".prj" (record text: id, label, project type) and whatever
// files the user keeps there, shown as a local-folder part that follows the disk.

#include "kiv/kit/builder.h"

namespace kiv::tmkprojects {

void declareFolderProject(kit::BundleBuilder& bundle);

}  // namespace kiv::tmkprojects
