#include "kiv.designer/bundle.h"

#include "kiv.designer/ids.h"
#include "kiv.gui/app/guithread.h"
#include "kiv/kit/entry.h"

namespace kiv::designer {

namespace {

using ClassDeclaration = void (*)(kit::BundleBuilder& bundle);

// One class of the factory table: the function that declares it once it is built, else null
// (pending: its id and interface only).
struct ClassRow {
    const char* id;
    const char* interface;
    const char* interfaceBase;
    ClassDeclaration declare;
};

// The classes in the order of the factory table.
const ClassRow kClasses[] = {
    {"kiv.designer.DesignerApplication", kDesignerApplicationInterface,
     "kiv.workbench.IApplication", &declareDesignerApplicationClass},
    {"kiv.designer.OptionPageInner", "kiv.designer.IOptionPageInner", "",
     &declareOptionPageInnerClass},
    {"kiv.designer.ProjectView", "kiv.designer.IProjectView", "", nullptr},
    {"kiv.designer.AppCreator", "kiv.designer.IAppCreator", "", &declareAppCreatorClass},
    {"kiv.designer.UiTreeNodeHandler", "kiv.designer.IUiTreeNodeHandler", "kiv.grid.INodeHandler",
     nullptr},
    {"kiv.designer.DebugServerTrayHelper", "kiv.designer.IDebugServerTrayHelper", "", nullptr},
    {"kiv.designer.UITreeView", "kiv.designer.IUITreeView", "", nullptr},
    {"kiv.designer.ComponentPropertyView", "kiv.designer.IComponentPropertyView", "", nullptr},
    {kDefaultProjectClass, "kiv.designer.IJaskoProject", "", nullptr},
    {"kiv.designer.DatabaseDialogInner", "kiv.designer.IDatabaseDialogInner", "", nullptr},
    {"kiv.designer.MetaDefineDialogInner", "kiv.designer.IMetaDefineDialogInner", "", nullptr},
    {"kiv.designer.KProjectWizardPageInner", "kiv.designer.IKProjectWizardPageInner", "", nullptr},
    {"kiv.designer.PaletteView", "kiv.designer.IPaletteView", "", nullptr},
    {"kiv.designer.BundleDialogInner", "kiv.designer.IBundleDialogInner", "", nullptr},
    {"kiv.designer.ServerConfigure", "kiv.designer.IServerConfigure", "",
     &declareServerConfigureClass},
    {"kiv.designer.UIEditor", "kiv.designer.IUIEditor", "", nullptr},
    {kProjectManagerClass, kProjectManagerInterface, "", &declareProjectManagerClass},
    {"kiv.designer.DesignUtil", "kiv.designer.IDesignUtil", "", nullptr},
    {"kiv.designer.MetaTool", "kiv.designer.IMetaTool", "", nullptr},
};

}  // namespace

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name(kBundleName);
    bundle.file("server", L"server.xml");  // empty: nothing is published
    bundle.threadGate(&gui::onGuiThread);
    bundle.known({"kiv.IComponent", "kiv.workbench.IApplication", "kiv.grid.INodeHandler",
                  "kiv.gui.ILineEdit", "kiv.gui.IDialog", kRecordViewInterface,
                  "kiv.debug.IProject", "kiv.common.feature.Action", kActionExecSignal,
                  kDebugRequestSignal, kDebugConnectSignal, kDebugDisconnectSignal,
                  kDebugConnectErrorSignal, kDebugGotoLineSignal,
                  "kiv.debug.feature.RequestFromExecuter",
                  // Under the feature prefix the screen-project designer listens to; the kit
                  // defines the bundle's own notifications under "kiv.designer.notify." only.
                  kProjectOpenNotify});
    bundle.feature(kProjectFeature);
    bundle.feature(kProjectViewModuleFeature);
    bundle.feature(kScanTemplateCallbackFeature);
    bundle.notification(kApplicationStartNotify, "#x", "the application designer started")
        .notification(kApplicationQuitNotify, "#x", "the application designer quits")
        .notification(kApplicationChangedNotify, "#x", "the designed application changed");
    declareProjectManagerInterface(bundle);
    for (const ClassRow& row : kClasses) {
        if (row.declare != nullptr) {
            row.declare(bundle);
            continue;
        }
        bundle.interface(row.interface, row.interfaceBase);
        bundle.pendingComponent(row.id).interface(row.interface);
    }
}

}  // namespace kiv::designer

KIV_BUNDLE(kiv::designer::declareBundle)
