#include "kiv.designer/bundle.h"

#include "kiv.designer/ids.h"
#include "kiv/kit/entry.h"
#include "kiv/tasks/guithread.h"

namespace kiv::designer {

namespace {

using ClassDeclaration = void (*)(kit::BundleBuilder& bundle);

// The classes in the order of the factory table.
const ClassDeclaration kClasses[] = {
    &declareDesignerApplicationClass,
    &declareOptionPageInnerClass,
    &declareProjectViewClass,
    &declareAppCreatorClass,
    &declareUiTreeNodeHandlerClass,
    &declareDebugServerTrayHelperClass,
    &declareUITreeViewClass,
    &declareComponentPropertyViewClass,
    &declareJaskoProjectClass,
    &declareDatabaseDialogInnerClass,
    &declareMetaDefineDialogInnerClass,
    &declareKProjectWizardPageInnerClass,
    &declarePaletteViewClass,
    &declareBundleDialogInnerClass,
    &declareServerConfigureClass,
    &declareUIEditorClass,
    &declareProjectManagerClass,
    &declareDesignUtilClass,
    &declareMetaToolClass,
};

void declareBundle(kit::BundleBuilder& bundle) {
    claimGuiThread();
    bundle.name(kBundleName);
    bundle.file("tooldefine", L"tooldefine.xml");
    bundle.icon("palette", L"icons/palette.png")
        .icon("property", L"icons/property.png")
        .icon("designerperspective", L"icons/designerperspective.png");
    // What the component property view ("kiv.mvc.PropertyView") reads: its styles, row
    // templates and cell entities.
    bundle.file("styledefine", L"propertystyles.xml");
    bundle.file("mappingdefine", L"propertymapping.xml");
    bundle.file("entitydefine", L"propertyentities.xml");
    bundle.threadGate(&onGuiThread);
    bundle.known({"kiv.IComponent", "kiv.workbench.IApplication", "kiv.gui.ILineEdit",
                  "kiv.gui.IDialog", kRecordViewInterface, "kiv.debug.IProject",
                  "kiv.common.feature.Action", kActionExecSignal, kDebugRequestSignal,
                  kDebugConnectSignal, kDebugDisconnectSignal, kDebugConnectErrorSignal,
                  kDebugGotoLineSignal, "kiv.debug.feature.RequestFromExecuter",
                  // Under the feature prefix the screen-project designer listens to; the kit
                  // defines the bundle's own notifications under "kiv.designer.notify." only.
                  kProjectOpenNotify});
    bundle.feature(kProjectFeature);
    // The solution explorer's module: the application plugs itself into its slot "Application".
    bundle.feature(kProjectViewModuleFeature)
        .plugSlot("Application", kit::componentType("kiv.IComponent"), true);
    bundle.feature(kScanTemplateCallbackFeature);
    bundle.notification(kApplicationStartNotify, "#x", "the application designer started")
        .notification(kApplicationQuitNotify, "#x", "the application designer quits")
        .notification(kApplicationChangedNotify, "#x", "the designed application changed");
    declareProjectManagerInterface(bundle);
    declareViewKnownIds(bundle);
    for (ClassDeclaration declare : kClasses) declare(bundle);
}

}  // namespace

}  // namespace kiv::designer

KIV_BUNDLE(kiv::designer::declareBundle)
