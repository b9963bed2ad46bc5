#pragma once
// The first edition's folder project: a project component whose ".prj" is record text in the
// project folder and whose part shows that folder (a local-folder part) or a small fixed node
// tree (a project part). Values of the project file or the wizard data make it refuse a step.

#include "kiv/kit/builder.h"

namespace kiv {
class IComponent;
}  // namespace kiv

namespace tmktest {

// The folder project made last and still alive, else null.
kiv::IComponent*& lastProject();

void declareFolderProject(kiv::kit::BundleBuilder& bundle);

}  // namespace tmktest
