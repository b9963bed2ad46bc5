#pragma once
// The kit rows of what both editions carry: the shared interfaces with their procedures and
// properties, the edition's features, and the class table walked in factory order, each
// shared class declared where it stands and every other class by the edition itself.

#include <cstring>
#include <string>
#include <utility>

#include "kiv/kit/builder.h"
#include "kiv/kit/dockvaluerows.h"
#include "projecttool/app/appshelltool.h"
#include "projecttool/app/declareapplication.h"
#include "projecttool/editions.h"
#include "projecttool/function/functionexplorerpart.h"
#include "projecttool/function/functionview.h"
#include "projecttool/option/optionmanager.h"
#include "projecttool/option/optionmanagerinner.h"
#include "projecttool/project/nodes.h"
#include "projecttool/view/modulecontainereditor.h"
#include "projecttool/view/propertyview.h"
#include "projecttool/wizard/declarewizards.h"

namespace kiv::projecttool {

// One class of a bundle's factory table: its id, its interface id and whether it is one of
// the bundle's singletons.
struct ClassRow {
    const char* classId;
    const char* interfaceId;
    bool singleton;
};

namespace declaration {

// The GUI bundle's button signal the options dialog's buttons send.
inline constexpr const char* kButtonClicked = "kiv.gui.signal.button.clicked";

template <class E>
void declarePropertyView(kit::BundleBuilder& bundle) {
    using I = IPropertyView<E>;
    bundle.interface<I>(E::kIPropertyView)
        .template procedure<&I::title>(E::kTitle)
        .template procedure<&I::dockArea>(E::kDockArea)
        .template procedure<&I::isMoveable>(E::kMoveable)
        .template procedure<&I::iconId>(E::kIconId)
        .template procedure<&I::isCloseable>(E::kCloseable)
        .template procedure<&I::createView>("createView")
        .template procedure<&I::show>("show")
        .template procedure<&I::hide>("hide");
}

template <class E>
void declareShellTool(kit::BundleBuilder& bundle) {
    using I = IAppShellTool<E>;
    bundle.interface<I>(E::kIAppShellTool)
        .template procedure<&I::setArgument>(E::kSetArgument)
        .template procedure<&I::argument>(E::kArgument)
        .template procedure<&I::openFile>(E::kOpenFile)
        .template procedure<&I::runProgram>(E::kRunProgram);
}

// The texts every node reads, in procedure order (the path's reader before its setter).
template <class I, class Builder>
Builder& declareNodeTexts(Builder& node, const char* label, const char* iconId, const char* path) {
    return node.template procedure<&I::label>(label)
        .template procedure<&I::iconId>(iconId)
        .template procedure<&I::path>(path)
        .template procedure<&I::setPath>("setPath");
}

// Procedures "nodeOperation1", "nodeOperation2", ... bound to the operations in order.
template <auto... Operations, class Builder>
void declareNumbered(Builder& node) {
    int number = 0;
    ((node.template procedure<Operations>("nodeOperation" + std::to_string(++number))), ...);
}

template <class I, class Builder>
void declareNodeProperties(Builder& node) {
    node.template property<&I::label, nullptr>("Label", {"_label"})
        .template property<&I::iconId, nullptr>("IconId", {"_iconId"})
        .template property<&I::path, &I::setPath>("Path", {"_path"});
}

template <class E>
void declareFile(kit::BundleBuilder& bundle) {
    using I = IFile<E>;
    auto node = bundle.interface<I>(E::kIFile);
    declareNodeTexts<I>(node, E::kLabel, E::kIconId, E::kPath);
    declareNumbered<&I::nodeOperation1, &I::nodeOperation2, &I::nodeOperation3, &I::nodeOperation4,
                    &I::nodeOperation5, &I::nodeOperation6, &I::nodeOperation7, &I::nodeOperation8,
                    &I::nodeOperation9, &I::nodeOperation10, &I::nodeOperation11,
                    &I::nodeOperation12, &I::nodeOperation13>(node);
}

template <class E>
void declareFolder(kit::BundleBuilder& bundle) {
    using I = IFolder<E>;
    auto node = bundle.interface<I>(E::kIFolder);
    declareNodeTexts<I>(node, E::kLabel, E::kIconId, E::kPath);
    declareNumbered<&I::nodeOperation1, &I::nodeOperation2, &I::nodeOperation3, &I::nodeOperation4,
                    &I::nodeOperation5, &I::nodeOperation6, &I::nodeOperation7, &I::nodeOperation8,
                    &I::nodeOperation9, &I::nodeOperation10, &I::nodeOperation11,
                    &I::nodeOperation12, &I::nodeOperation13, &I::nodeOperation14>(node);
}

// The features of the options dialog: what the content module and every page offer.
template <class E>
void declareFeature(kit::BundleBuilder& bundle, const char* id) {
    auto feature = bundle.feature(id);
    if (std::strcmp(id, E::kOptionManagerModule) == 0) {
        feature.service("registerOptionPage", "#C #C");
    } else if (std::strcmp(id, E::kOptionPage) == 0) {
        feature.service("onSave", "")
            .service("onCancel", "")
            .plug("widget", kit::componentType("kiv.gui.IWidget"));
    } else if (std::strcmp(id, E::kWizardPageFeature) == 0) {
        // What the dialog needs of every page to show it.
        feature.service("getWizard", ")ZEkiv.IComponent");
    } else if (std::strcmp(id, E::kWizardFeature) == 0) {
        feature.service("getStartingPage", pageKey<E>(")"));
    } else if (E::kManagerLookup == ManagerLookup::FeaturePlug &&
               std::strcmp(id, E::kProjectApplication) == 0) {
        feature.plug("projectManager", kit::componentType("kiv.IComponent"));
    } else if (std::strcmp(id, E::kProjectViewModule) == 0) {
        // The view plugs what it gets into its module.
        feature.plugSlot("ProjectManager", kit::componentType("kiv.IComponent"), true)
            .plugSlot("Application", kit::componentType("kiv.IComponent"), true);
    }
}

template <class E>
void declareOptionManager(kit::BundleBuilder& bundle) {
    using I = IOptionManager<E>;
    auto manager = bundle.interface<I>(E::kIOptionManager);
    manager.template procedure<&I::getContentModule>("getContentModule")
        .template procedure<&I::setContentModule>("setContentModule")
        .template procedure<&I::hasOptionPages>("hasOptionPages")
        .template procedure<&I::addOptionPage>("registerOptionPage");
    if constexpr (E::kTitledOptionDialog) {
        manager.template procedure<&I::showOptionDialog>(E::kShowOptionDialog);
    }
    manager.template procedure<&I::attachOptionModule>(
        "attachOptionModule", std::string(")ZC") + E::kOptionManagerModule);

    using N = IOptionManagerInner<E>;
    bundle.interface<N>(E::kIOptionManagerInner)
        .template procedure<&N::registerOptionPage>("registerOptionPage")
        .template procedure<&N::showSelectedPage>("onTreeViewSelected")
        .template procedure<&N::acceptOptions>("acceptOptions")
        .template procedure<&N::rejectOptions>("rejectOptions")
        .template procedure<&N::refreshNavigator>("refreshNavigator");
}

template <class E>
void declareOptionManagerClass(kit::BundleBuilder& bundle) {
    using I = IOptionManager<E>;
    using Impl = OptionManagerImpl<E>;
    auto manager = bundle.component<Impl>(E::kOptionManager);
    manager.template implements<I>()
        .singleton()
        .template property<&I::getContentModule, &I::setContentModule>("ContentModule",
                                                                       {"_contentModule"});
    if constexpr (!E::kTitledOptionDialog) {
        manager.template procedure<&Impl::showUntitledOptionDialog>(E::kShowOptionDialog);
    }
}

template <class E>
void declareOptionManagerInnerClass(kit::BundleBuilder& bundle) {
    using Impl = OptionManagerInnerImpl<E>;
    bundle.component<Impl>(E::kOptionManagerInner)
        .template implements<IOptionManagerInner<E>>()
        .plugSlot("StackedWidget", kit::componentType("kiv.gui.IStackedWidget"), true)
        .plugSlot("NavigatorView", kit::componentType(kRecordTreeViewInterface), true)
        .plugSlot("DialogWidget", kit::componentType("kiv.gui.IDialog"), true)
        .plugSlot("module", kit::featureType(kModuleFeatureId), true)
        // The navigator's event handler: the record tree view takes only a plug of that feature.
        .feature(kTreeViewEventHandlerFeature)
        .template procedure<&Impl::onTreeViewAction>("onTreeViewAction")
        .template procedure<&Impl::save>("save")
        .template procedure<&Impl::cancel>("cancel")
        .template signalSlot<&Impl::okClicked>("okClicked", kButtonClicked, "!7")
        .template signalSlot<&Impl::cancelClicked>("cancelClicked", kButtonClicked, "!7")
        .template signalSlot<&Impl::save>("saveClicked", kButtonClicked, "!7");
}

template <class E>
void declareModuleContainerEditor(kit::BundleBuilder& bundle) {
    using I = IModuleContainerEditor<E>;
    bundle.interface<I>(E::kIModuleContainerEditor)
        .template procedure<&I::getTitle>("getTitle")
        .template procedure<&I::getDocumentType>("getDocumentType")
        .template procedure<&I::getDocumentUrl>("getDocumentUrl")
        .template procedure<&I::setDocumentUrl>("setDocumentUrl")
        .template procedure<&I::getIconId>("getIconId")
        .template procedure<&I::getChanged>("getChanged")
        .template procedure<&I::getCloseable>("getCloseable")
        .template procedure<&I::getTooltip>("getTooltip")
        .template procedure<&I::setModuleUrl>("setModuleUrl")
        .template procedure<&I::createEditor>("createEditor");
}

template <class E>
void declareModuleContainerEditorClass(kit::BundleBuilder& bundle) {
    using I = IModuleContainerEditor<E>;
    using Impl = ModuleContainerEditorImpl<E>;
    bundle.component<Impl>(E::kModuleContainerEditor)
        .template implements<I>()
        .plugSlot("Application", kit::componentType(kWorkbenchApplicationInterface), true)
        .plugSlot("module", kit::featureType(kModuleFeatureId), true)
        .template property<&I::getTitle, nullptr>("Title", {"_title"})
        .template property<&I::getDocumentType, nullptr>("DocumentType", {"_type"})
        .template property<&I::getDocumentUrl, &I::setDocumentUrl>("DocumentUrl", {"_doc", "_data"})
        .template property<&I::getIconId, nullptr>("IconId", {"_iconId"})
        .template property<&I::getChanged, nullptr>("Changed", {"_changed"})
        .template property<&I::getCloseable, nullptr>("Closeable", {"_closeable"})
        .template property<&I::getTooltip, nullptr>("Tooltip", {"_tooltip"})
        .template property<nullptr, &I::setModuleUrl>("ModuleURL", {"_moduleURL"})
        .template procedure<&Impl::reloadModule>("reloadModule");
}

template <class E>
void declareFunctionExplorerPartClass(kit::BundleBuilder& bundle) {
    using I = IFunctionExplorerPart<E>;
    bundle.interface<I>(E::kIFunctionExplorerPart, kExplorerPartInterface)
        .template procedure<&I::renderNode>("renderNode")
        .template procedure<&I::childCount>("childCount")
        .template procedure<&I::activateNode>("activateNode")
        .template procedure<&I::setLabel>("setLabel")
        .template procedure<&I::label>("label")
        .template procedure<&I::setImageId>("setImageId")
        .template procedure<&I::imageId>("imageId")
        .template procedure<&I::setFunctionDefine>("setFunctionDefine")
        .template procedure<&I::functionDefine>("functionDefine")
        .template procedure<&I::setFunctionData>("setFunctionData")
        .template procedure<&I::functionData>("functionData");
    bundle.component<FunctionExplorerPartImpl<E>>(E::kFunctionExplorerPart)
        .template implements<I>()
        .plugSlot("ExplorerNodeHandler", kit::componentType(kExplorerNodeHandlerInterface), true)
        .template property<&I::label, &I::setLabel>("Label", {"_label"})
        .template property<&I::imageId, &I::setImageId>("ImageId", {"_imageId"})
        .template property<&I::functionDefine, &I::setFunctionDefine>("FunctionDefine",
                                                                      {"_functionDefine"})
        .template property<&I::functionData, &I::setFunctionData>("FunctionData",
                                                                  {"_functionData"});
}

template <class E>
void declareFunctionViewClass(kit::BundleBuilder& bundle) {
    using I = IFunctionView<E>;
    bundle.interface<I>(E::kIFunctionView)
        .template procedure<&I::setTitle>("setTitle")
        .template procedure<&I::title>("title")
        .template procedure<&I::setDockArea>("setDockArea")
        .template procedure<&I::dockArea>("dockArea")
        .template procedure<&I::setMoveable>("setMoveable")
        .template procedure<&I::isMoveable>("moveable")
        .template procedure<&I::setIconId>("setIconId")
        .template procedure<&I::iconId>("iconId")
        .template procedure<&I::setFunctionDefine>("setFunctionDefine")
        .template procedure<&I::functionDefine>("functionDefine")
        .template procedure<&I::setFunctionData>("setFunctionData")
        .template procedure<&I::functionData>("functionData")
        .template procedure<&I::isCloseable>("closeable")
        .template procedure<&I::createView>("createView")
        .template procedure<&I::showTree>("showTree")
        .template procedure<&I::hideTree>("hideTree");
    auto view = bundle.component<FunctionViewImpl<E>>(E::kFunctionView);
    kit::declareDockViewPlugs(view.template implements<I>())
        .plugSlot("FunctionExplorerPart", kit::componentType(E::kIFunctionExplorerPart), true)
        .plugSlot("Application", kit::componentType(kWorkbenchApplicationInterface), true)
        .template property<&I::title, &I::setTitle>("Title", {"_title"})
        .template property<&I::dockArea, &I::setDockArea>("DockArea", {"_dockArea"})
        .template property<&I::isMoveable, &I::setMoveable>("Moveable", {"_moveable"})
        .template property<&I::iconId, &I::setIconId>("IconId", {"_iconId"})
        .template property<&I::functionDefine, &I::setFunctionDefine>("FunctionDefine",
                                                                      {"_functionDefine"})
        .template property<&I::functionData, &I::setFunctionData>("FunctionData", {"_functionData"})
        .template property<&I::isCloseable, nullptr>("Closeable", {"_closeable"});
}

// The classes of one edition only: none.
struct NoEditionClasses {
    bool operator()(kit::BundleBuilder&, const ClassRow&) const { return false; }
};

// The row of a class: the shared class it names, else the edition's own (`own` answers true
// when it declared the row).
template <class E, class Own = NoEditionClasses>
void declareClass(kit::BundleBuilder& bundle, const ClassRow& row, const Own& own = {}) {
    const std::string id = row.classId;
    if (id == E::kPropertyView) {
        auto view = bundle.component<PropertyViewImpl<E>>(id);
        view.template implements<IPropertyView<E>>().plugSlot(
            "Application", kit::componentType(E::kITMKApplication), true);
        // Properties sit on the classes: an accessor may repeat a class's procedure of its name.
        kit::declareDockValueRows<IPropertyView<E>>(view);
    } else if (id == E::kAppShellTool) {
        bundle.component<AppShellToolImpl<E>>(id)
            .template implements<IAppShellTool<E>>()
            .singleton();
    } else if (id == E::kFile) {
        auto file = bundle.component<FileImpl<E>>(id);
        file.template implements<IFile<E>>()
            .plugSlot("FileCustom", kit::componentType(E::kIFileCustom), true)
            .plugSlot("NodeView", kit::componentType(kNodeViewInterface), true);
        declareNodeProperties<IFile<E>>(file);
    } else if (id == E::kFolder) {
        auto folder = bundle.component<FolderImpl<E>>(id);
        folder.template implements<IFolder<E>>().plugSlot(
            "NodeView", kit::componentType(kNodeViewInterface), true);
        declareNodeProperties<IFolder<E>>(folder);
    } else if (id == E::kFunctionExplorerPart) {
        declareFunctionExplorerPartClass<E>(bundle);
    } else if (id == E::kFunctionView) {
        declareFunctionViewClass<E>(bundle);
    } else if (id == E::kModuleContainerEditor) {
        declareModuleContainerEditorClass<E>(bundle);
    } else if (id == E::kOptionManager) {
        declareOptionManagerClass<E>(bundle);
    } else if (id == E::kOptionManagerInner) {
        declareOptionManagerInnerClass<E>(bundle);
    } else if (id == E::kTMKApplication) {
        declareApplicationClass<E>(bundle);
    } else if (!declareWizardClass<E>(bundle, id)) {
        own(bundle, row);
    }
}

}  // namespace declaration

// The shared rows of an edition's bundle; `classes` is its factory table in order, `own`
// declares the edition's own classes where they stand.
template <class E, size_t N, class Own = declaration::NoEditionClasses>
void declareShared(kit::BundleBuilder& bundle, const ClassRow (&classes)[N], const Own& own = {}) {
    bundle.known({"kiv.IComponent", kNodeViewInterface, kRecordTreeViewInterface, "kiv.gui.IWidget",
                  "kiv.gui.IStackedWidget", "kiv.gui.IDialog", kModuleFeatureId,
                  kWorkbenchApplicationInterface, kExplorerPartInterface,
                  kExplorerNodeHandlerInterface, "kiv.grid.ITreeNodeRender",
                  kTreeViewEventHandlerFeature, declaration::kButtonClicked,
                  declaration::kActionExecSignal, "kiv.workbench.feature.View", "kiv.gui.IUiDefine",
                  "kiv.gui.IFocusUnit"});
    for (const char* feature : E::kFeatures) declaration::declareFeature<E>(bundle, feature);
    declaration::declareApplicationInterfaces<E>(bundle);
    bundle.interface<IFileCustom<E>>(E::kIFileCustom);
    declaration::declarePropertyView<E>(bundle);
    declaration::declareShellTool<E>(bundle);
    declaration::declareFile<E>(bundle);
    declaration::declareFolder<E>(bundle);
    declaration::declareOptionManager<E>(bundle);
    declaration::declareModuleContainerEditor<E>(bundle);
    declaration::declareWizardInterfaces<E>(bundle);
    // The wizard dialog's header band and the selection tree's icons.
    bundle.image("wizarddialogBK", L"images/wizarddialogBK.png");
    bundle.image("folder", L"images/folder.png");
    bundle.image("wizard", L"images/wizard.png");
    for (const ClassRow& row : classes) declaration::declareClass<E>(bundle, row, own);
}

}  // namespace kiv::projecttool
