#pragma once
// The kit rows of the project tool's application: its interfaces (the extension contract, the
// second edition's project application, the application) and its class.

#include <string>

#include "kiv/kit/builder.h"
#include "projecttool/app/tmkapplication.h"
#include "projecttool/editions.h"

namespace kiv::projecttool::declaration {

inline constexpr const char* kEditorFeatureIn = "~ZDkiv.workbench.feature.Editor";
inline constexpr const char* kViewFeatureIn = "#B ~ZDkiv.workbench.feature.View";

// The workbench application's procedures, on the edition's lowest interface of the chain.
template <class I, class Builder>
Builder& declareWorkbenchApplicationRows(Builder& rows) {
    return rows.template procedure<&I::getIconId>("getIconId")
        .template procedure<&I::getId>("getId")
        .template procedure<&I::getTitle>("getTitle")
        .template procedure<&I::getViewCount>("getViewCount")
        .template procedure<&I::getEditorCount>("getEditorCount")
        .template procedure<&I::setEditorCount>("setEditorCount")
        .template procedure<&I::getOptionDefine>("getOptionDefine")
        .template procedure<&I::setOptionDefine>("setOptionDefine")
        .template procedure<&I::load>("load")
        .template procedure<&I::createViews>("createViews")
        .template procedure<&I::createActions>("createActions")
        .template procedure<&I::unload>("unload")
        .template procedure<&I::canOpenDocument>("canOpenDocument")
        .template procedure<&I::canShare>("canShare")
        .template procedure<&I::canShareEditor>("canShareEditor")
        .template procedure<&I::canShareMenu>("canShareMenu")
        .template procedure<&I::canShareToolBar>("canShareToolBar")
        .template procedure<&I::reserved19>("reserved19")
        .template procedure<&I::reserved20>("reserved20")
        .template procedure<&I::reserved21>("reserved21")
        .template procedure<&I::canEnterPerspective>("canEnterPerspective")
        .template procedure<&I::canLeavePerspective>("canLeavePerspective")
        .template procedure<&I::onEditorCreated>("onEditorCreated",
                                                 std::string(kEditorFeatureIn) + " #C #x")
        .template procedure<&I::canCloseEditor>("canCloseEditor",
                                                std::string(kEditorFeatureIn) + " )7")
        .template procedure<&I::onEditorRemoved>("onEditorRemoved")
        .template procedure<&I::layoutPerspective>("layoutPerspective", kViewFeatureIn)
        .template procedure<&I::reserved28>("reserved28", kViewFeatureIn)
        .template procedure<&I::onEditorActivated>("onEditorActivated", kEditorFeatureIn)
        .template procedure<&I::onEditorClosed>("onEditorClosed", kEditorFeatureIn);
}

template <class E>
void declareApplicationInterfaces(kit::BundleBuilder& bundle) {
    using A = ITMKApplication<E>;
    bundle.known({"kiv.workbench.feature.Editor", "kiv.workbench.feature.View"});
    bundle.interface(E::kITMKApplicationExtend, kWorkbenchApplicationInterface);
    std::string parent = kWorkbenchApplicationInterface;
    if constexpr (E::kManagerLookup == ManagerLookup::Interface) {
        auto projectApplication = bundle.interface<IProjectApplication<E>>(
            E::kProjectApplication, kWorkbenchApplicationInterface);
        declareWorkbenchApplicationRows<IProjectApplication<E>>(projectApplication);
        parent = E::kProjectApplication;
        bundle.interface<A>(E::kITMKApplication, parent)
            .template procedure<&A::workingLocation>("workingLocation")
            .template procedure<&A::setWorkingLocation>("setWorkingLocation");
    } else {
        auto application = bundle.interface<A>(E::kITMKApplication, parent);
        declareWorkbenchApplicationRows<A>(application)
            .template procedure<&A::workingLocation>("workingLocation")
            .template procedure<&A::setWorkingLocation>("setWorkingLocation");
    }
}

template <class E>
void declareApplicationClass(kit::BundleBuilder& bundle) {
    using A = ITMKApplication<E>;
    using Impl = TMKApplication<E>;
    auto application = bundle.component<Impl>(E::kTMKApplication);
    application.template implements<A>()
        .plugSlot(Impl::kExtensionSlot, kit::componentType(E::kITMKApplicationExtend), false)
        .template property<&A::getIconId, nullptr>("IconId", {"_iconId"})
        .template property<&A::getId, nullptr>("Guid", {"_guid"})
        .template property<&A::getTitle, nullptr>("Title", {"_title"})
        .template property<&A::getViewCount, nullptr>("ViewCount", {"_count"})
        .template property<&A::getEditorCount, &A::setEditorCount>("EditorCount", {"_count"})
        .template property<&A::getOptionDefine, &A::setOptionDefine>("OptionDefine",
                                                                     {"_optionDefine"})
        .template property<&A::workingLocation, &A::setWorkingLocation>("WorkingLocation",
                                                                        {"_workLocation"})
        .template procedure<&Impl::onOption>("onOption", "$M")
        .template procedure<&Impl::onExit>("onExit", "$M")
        .template procedure<&Impl::onAbout>("onAbout", "$M");
    if constexpr (E::kHasProjectCommands) {
        application.feature(E::kProjectApplication)
            .plug("projectManager", kit::componentType("kiv.IComponent"))
            .template procedure<&Impl::onNewProject>("onNewProject", "$M")
            .template procedure<&Impl::onOpenProject>("onOpenProject", "$M");
    } else {
        application.template procedure<&Impl::projectManagerOut>("projectManager");
    }
}

}  // namespace kiv::projecttool::declaration
