// The declaration of the bundle kiv.tmkprojects: the project types of the project tool's two
// editions (a folder project with its wizard, an application project) and the application
// extensions that register them.

#include "kiv.tmkprojects/appproject.h"
#include "kiv.tmkprojects/folderproject.h"
#include "kiv.tmkprojects/folderprojectwizard.h"
#include "kiv.tmkprojects/projecttypes.h"
#include "kiv/kit/entry.h"

namespace kiv::tmkprojects {
namespace {

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.tmkprojects");
    declareFolderProject(bundle);
    declareFolderProjectWizard(bundle);
    declareAppProject(bundle);
    declareProjectTypes(bundle);
}

}  // namespace
}  // namespace kiv::tmkprojects

KIV_BUNDLE(kiv::tmkprojects::declareBundle)
