#pragma once
// The second edition's application project "kiv.tmkprojects.AppProject": what a default
// project of the application type does beyond its node tree. A file node added to the tree
// gets its file on disk (an empty one when there is none), so that the file opens and edits.

#include "kiv/kit/builder.h"

namespace kiv::tmkprojects {

void declareAppProject(kit::BundleBuilder& bundle);

}  // namespace kiv::tmkprojects
