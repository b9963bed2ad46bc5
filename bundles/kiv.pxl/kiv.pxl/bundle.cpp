#include "kiv.pxl/bundle.h"

#include "kiv.pxl/datasourcedeclaration.h"
#include "kiv.pxl/ids.h"
#include "kiv/kit/entry.h"

namespace kiv::pxl {

namespace {

using ClassDeclaration = void (*)(kit::BundleBuilder& bundle);

// One class of the table: the function that declares it once it is built, else null (the class
// is pending: its id and most derived interface only).
struct ClassRow {
    const char* id;
    const char* interface;
    ClassDeclaration declare;
};

// The classes in the order of the factory table.
const ClassRow kClasses[] = {
    {kProjectClass, kProjectInterface, &declareProjectClass},              // 0
    {kApplicationClass, kApplicationInterface, &declareApplicationClass},  // 1
    {kProjectViewClass, kProjectViewInterface, &declareProjectViewClass},  // 2
    {kDataSourceClass, kDataSourceInterface, &declareDataSource},          // 3
    {kSimulateClass, kSimulateInterface, &declareSimulate},                // 4
};

}  // namespace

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
    for (const ClassRow& row : kClasses) {
        if (row.declare != nullptr) {
            row.declare(bundle);
        } else {
            bundle.pendingComponent(row.id).interface(row.interface);
        }
    }
}

}  // namespace kiv::pxl

KIV_BUNDLE(kiv::pxl::declareBundle)
