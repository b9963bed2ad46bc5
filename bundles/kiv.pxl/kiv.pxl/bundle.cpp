#include "kiv.pxl/bundle.h"

#include "kiv.pxl/ids.h"
#include "kiv.pxl/source/datasourcedeclaration.h"
#include "kiv/kit/entry.h"

namespace kiv::pxl {

namespace {

using ClassDeclaration = void (*)(kit::BundleBuilder& bundle);

// The classes in the order of the factory table.
const ClassDeclaration kClasses[] = {
    &declareProjectClass,      // 0
    &declareApplicationClass,  // 1
    &declareProjectViewClass,  // 2
    &declareDataSource,        // 3
    &declareSimulate,          // 4
};

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name(kBundleName);
    bundle.known({"kiv.IComponent", "kiv.common.feature.Action", "kiv.grid3.IRecordView",
                  "kiv.gui.ILabel", kApplicationInterface, "kiv.common.feature.signal.action.exec",
                  "kiv.pxldeploy.signal.deploy.prepareDeployEnd",
                  "kiv.pxldeploy.signal.deploy.processLog",
                  "kiv.pxldeploy.signal.deploy.processChanged"});
    declareProjectInterface(bundle);
    // A UI module of the designer: the application plugs itself into its slot "Application".
    bundle.feature(kViewModuleFeature)
        .plugSlot("Application", kit::componentType("kiv.IComponent"), true);
    // An editor of a project document: the application plugs the project into its slot
    // "Project" and hands it the document url.
    bundle.feature(kEditorModuleFeature)
        .plugSlot("Project", kit::componentType(kProjectInterface), true)
        .service("setData", "#C");
    // The deploy dialog: the application plugs the project into its slot "Project".
    bundle.feature(kDeployModuleFeature)
        .plugSlot("Project", kit::componentType(kProjectInterface), true);
    for (ClassDeclaration declare : kClasses) declare(bundle);
}

}  // namespace

}  // namespace kiv::pxl

KIV_BUNDLE(kiv::pxl::declareBundle)
