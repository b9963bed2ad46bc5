// The designer application's and the application creator's interfaces and classes as the
// bundle declares them.

#include "kiv.designer/application/appcreatorimpl.h"
#include "kiv.designer/application/designerapplicationimpl.h"
#include "kiv.designer/application/optionpageinnerimpl.h"
#include "kiv.designer/application/serverconfigureimpl.h"
#include "kiv.designer/bundle.h"
#include "kiv.designer/ids.h"
#include "kiv/kit/builder.h"

namespace kiv::designer {

// The strings here are the contract with code that calls or connects by name. The constructor of
// DesignerApplicationImpl connects "onStartDebug" and "onProjectOpen" with the keys "#C" and "#x";
// changing a name or key on one side alone still compiles but no longer matches at run time.
void declareDesignerApplicationClass(kit::BundleBuilder& bundle) {
    using A = IDesignerApplication;
    using Impl = DesignerApplicationImpl;
    // These names belong to the workbench and script bundles. The signatures and slots below refer
    // to all four, so they are made known before the interface and the class are declared.
    bundle.known({"kiv.workbench.feature.Editor", "kiv.workbench.signal.editor.changed",
                  "kiv.script.feature.notify.debug.start", "kiv.workbench.feature.View"});
    // A nullptr in the setter's place makes a property read-only, as for IconId, Guid, Title and
    // ViewCount; EditorCount and OptionDefine can also be written. The editor and view callbacks
    // spell out their signatures because the C++ type Feature does not say which feature class is
    // meant: onEditorCreated takes an Editor, layoutPerspective a View.
    bundle
        .interface<IDesignerApplication>(kDesignerApplicationInterface,
                                         "kiv.workbench.IApplication")
        .property<&A::getIconId, nullptr>("IconId", ")B", "", {"_iconId"})
        .property<&A::getId, nullptr>("Guid", ")B", "", {"_guid"})
        .property<&A::getTitle, nullptr>("Title", ")C", "", {"_title"})
        .property<&A::getViewCount, nullptr>("ViewCount", ")l", "", {"_count"})
        .property<&A::getEditorCount, &A::setEditorCount>("EditorCount", ")l", "!l", {"_count"})
        .property<&A::getOptionDefine, &A::setOptionDefine>("OptionDefine", ")B", "#B",
                                                            {"_optionDefine"})
        .procedure<&A::load>("load")
        .procedure<&A::createViews>("createViews")
        .procedure<&A::createActions>("createActions")
        .procedure<&A::unload>("unload")
        .procedure<&A::canOpenDocument>("canOpenDocument")
        .procedure<&A::canShare>("canShare")
        .procedure<&A::canShareEditor>("canShareEditor")
        .procedure<&A::canShareMenu>("canShareMenu")
        .procedure<&A::canShareToolBar>("canShareToolBar")
        .procedure<&A::reserved19>("reserved19")
        .procedure<&A::reserved20>("reserved20")
        .procedure<&A::reserved21>("reserved21")
        .procedure<&A::canEnterPerspective>("canEnterPerspective")
        .procedure<&A::canLeavePerspective>("canLeavePerspective")
        .procedure<&A::onEditorCreated>("onEditorCreated", "~ZDkiv.workbench.feature.Editor #C #x")
        .procedure<&A::canCloseEditor>("canCloseEditor", "~ZDkiv.workbench.feature.Editor )7")
        .procedure<&A::onEditorRemoved>("onEditorRemoved")
        .procedure<&A::layoutPerspective>("layoutPerspective", "#B ~ZDkiv.workbench.feature.View")
        .procedure<&A::reserved28>("reserved28", "#B ~ZDkiv.workbench.feature.View")
        .procedure<&A::onEditorActivated>("onEditorActivated", "~ZDkiv.workbench.feature.Editor")
        .procedure<&A::onEditorClosed>("onEditorClosed", "~ZDkiv.workbench.feature.Editor")
        .procedure<&A::getAction>("getAction", "#B )ZEkiv.IComponent")
        .procedure<&A::openProjectNode>("openProjectNode", "#B")
        .procedure<&A::getResourceUrls>("getResourceUrls");
    // onActionExec is the one slot for the application's own actions and the recent entries, which
    // it tells apart itself. The "projectManager" plug is answered by getPlug, so the name must
    // stay the same in both places.
    bundle.component<DesignerApplicationImpl>("kiv.designer.DesignerApplication")
        .implements<IDesignerApplication>()
        .signalSlot<&Impl::onActionExec>("onActionExec", kActionExecSignal, kActionFeatureKey)
        .signalSlot<&Impl::onEditorChanged>("onEditorChanged",
                                            "kiv.workbench.signal.editor.changed",
                                            "~ZDkiv.workbench.feature.Editor")
        .notifySlot<&Impl::onProjectOpen>("onProjectOpen", kProjectOpenNotify, "#x")
        .notifySlot<&Impl::onStartDebug>("onStartDebug", "kiv.script.feature.notify.debug.start",
                                         "#C")
        .plug("projectManager", kit::componentType(kProjectManagerInterface));
}

// The application reaches this class through callProcedure with names such as "setKSLNLocation",
// "setKPJLocation", "setBundleLocation" and "createApp". They are looked up at run time, so a
// renamed procedure is not caught by the compiler.
void declareAppCreatorClass(kit::BundleBuilder& bundle) {
    using C = IAppCreator;
    // The properties' accessors are also the procedures of their names, in this order.
    bundle.interface<IAppCreator>("kiv.designer.IAppCreator")
        .property<&C::bundleLocation, &C::setBundleLocation>("BundleLocation", {"_bundleLocation"})
        .property<&C::kpjLocation, &C::setKPJLocation>("KPJLocation", {"_kpjLocation"})
        .property<&C::kslnLocation, &C::setKSLNLocation>("KSLNLocation", {"_kslnLocation"})
        .procedure<&C::createApp>("createApp");
    // DesignerApplicationImpl creates the class under exactly this id and keeps the instance for
    // its whole life, refreshing the three locations whenever the options are loaded.
    bundle.component<AppCreatorImpl>("kiv.designer.AppCreator").implements<IAppCreator>();
}

void declareOptionPageInnerClass(kit::BundleBuilder& bundle) {
    using O = IOptionPageInner;
    using Impl = OptionPageInnerImpl;
    bundle.interface<IOptionPageInner>("kiv.designer.IOptionPageInner")
        .procedure<&O::saveOption>("saveOption")
        .procedure<&O::noOperation>("noOperation");
    // loadOption is declared on the class and not on the interface, so a caller holding just an
    // IOptionPageInner does not find it there. onChoicePath hears the same action signal as the
    // application's onActionExec, but in its own slot. The plug and slot names come from constants
    // of the implementation, which keeps both sides in step.
    bundle.component<OptionPageInnerImpl>("kiv.designer.OptionPageInner")
        .implements<IOptionPageInner>()
        .signalSlot<&Impl::onChoicePath>("onChoicePath", kActionExecSignal, kActionFeatureKey)
        .procedure<&Impl::loadOption>("loadOption")
        .plug(Impl::kChoiceActionPlug, kit::componentType("kiv.IComponent"))
        .plugSlot(Impl::kPathSlot, kit::componentType("kiv.gui.ILineEdit"), true)
        .plugSlot(Impl::kDialogSlot, kit::componentType("kiv.gui.IDialog"), true);
}

void declareServerConfigureClass(kit::BundleBuilder& bundle) {
    using S = IServerConfigure;
    bundle.interface<IServerConfigure>("kiv.designer.IServerConfigure")
        .procedure<&S::setConfigureUrl>("setConfigureUrl")
        .procedure<&S::getConfigureUrl>("getConfigureUrl")
        .procedure<&S::reloadConfigure>("reloadConfigure")
        .procedure<&S::noOperation>("noOperation")
        .procedure<&S::getConfigureValue>("getConfigureValue")
        .procedure<&S::getConfigureRecord>("getConfigureRecord");
    // As a singleton the component has one instance for all its users, so whatever state is set
    // through the interface is shared between them.
    bundle.component<ServerConfigureImpl>("kiv.designer.ServerConfigure")
        .implements<IServerConfigure>()
        .singleton();
}

}  // namespace kiv::designer
