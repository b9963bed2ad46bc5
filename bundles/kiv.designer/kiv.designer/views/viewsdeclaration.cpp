// The interfaces and classes of the designer's views and editor, as the bundle
// declares them while their classes are pending: each keeps its places in the
// procedure table.

#include "kiv.designer/bundle.h"
#include "kiv.designer/views/componentpropertyviewimpl.h"
#include "kiv.designer/icomponentpropertyview.h"
#include "kiv.designer/ids.h"
#include "kiv.designer/iprojectview.h"
#include "kiv.designer/iuitreenodehandler.h"
#include "kiv.designer/views/paletteviewimpl.h"
#include "kiv.designer/views/uieditorimpl.h"
#include "kiv.designer/views/uitreeviewimpl.h"
#include "kiv.grid/nodehandlerrows.h"
#include "kiv/kit/builder.h"

namespace kiv::designer {

namespace {

constexpr const char* kEditorFeatureKey = "~ZDkiv.workbench.feature.Editor";
constexpr const char* kEditorCreateNotify = "kiv.workbench.notify.editor.create";
constexpr const char* kEditorActivateNotify = "kiv.workbench.notify.editor.activate";
constexpr const char* kEditorDestroyNotify = "kiv.workbench.notify.editor.destroy";

// The three editor notifications a view following the active UI editor hears.
template <class Impl>
void declareEditorNotifySlots(kit::ClassBuilder<Impl>& view) {
    view.template notifySlot<&Impl::onEditorCreate>("onEditorCreate", kEditorCreateNotify,
                                                    kEditorFeatureKey)
        .template notifySlot<&Impl::onEditorActivate>("onEditorActivate", kEditorActivateNotify,
                                                      kEditorFeatureKey)
        .template notifySlot<&Impl::onEditorDestroy>("onEditorDestroy", kEditorDestroyNotify,
                                                     kEditorFeatureKey);
}

}  // namespace

void declarePendingKnownIds(kit::BundleBuilder& bundle) {
    bundle.known({kEditorCreateNotify, kEditorActivateNotify, kEditorDestroyNotify,
                  "kiv.workbench.feature.Editor"});
}

void declareProjectViewClass(kit::BundleBuilder& bundle) {
    using V = IProjectView;
    bundle.interface<IProjectView>("kiv.designer.IProjectView")
        .property<&V::getTitle, &V::setTitle>("Title", {"_title"})
        .property<&V::getDockArea, &V::setDockArea>("DockArea", {"_dockArea"})
        .property<&V::getMoveable, &V::setMoveable>("Moveable", {"_moveable"})
        .property<&V::getIconId, &V::setIconId>("IconId", {"_iconId"})
        .property<&V::getCloseable, nullptr>("Closeable", {"_closeable"})
        .procedure<&V::createView>("createView")
        .procedure<&V::getRecordView>("getRecordView")
        .procedure<&V::getModuleComponent>("getModuleComponent")
        .procedure<&V::refreshView>("refreshView");
    bundle.pendingComponent("kiv.designer.ProjectView")
        .interface("kiv.designer.IProjectView")
        .keepingPlaces();
}

void declareUiTreeNodeHandlerClass(kit::BundleBuilder& bundle) {
    using H = IUiTreeNodeHandler;
    grid::declareNodeHandlerRows(
        bundle.foreignInterface<grid::INodeHandler>(grid::INodeHandler::kInterfaceId));
    bundle.interface<IUiTreeNodeHandler>("kiv.designer.IUiTreeNodeHandler", "kiv.grid.INodeHandler")
        .procedure<&H::setEditor>("setEditor")
        .procedure<&H::clearEditor>("clearEditor");
    bundle.pendingComponent("kiv.designer.UiTreeNodeHandler")
        .interface("kiv.designer.IUiTreeNodeHandler")
        .keepingPlaces();
}

void declareUITreeViewClass(kit::BundleBuilder& bundle) {
    using V = IUITreeView;
    using Impl = UITreeViewImpl;
    bundle.interface<IUITreeView>("kiv.designer.IUITreeView")
        .property<&V::getTitle, nullptr>("Title", {"_title"})
        .property<&V::getDockArea, nullptr>("DockArea", {"_dockArea"})
        .property<&V::getMoveable, nullptr>("Moveable", {"_moveable"})
        .property<&V::getIconId, nullptr>("IconId", {"_iconId"})
        .property<&V::getCloseable, nullptr>("Closeable", {"_closeable"})
        .procedure<&V::getTreeNodeView>("getTreeNodeView")
        .procedure<&V::refreshTree>("refreshTree")
        .procedure<&V::selectObject>("selectObject");
    auto view = bundle.component<Impl>("kiv.designer.UITreeView");
    view.implements<IUITreeView>().pending().keepingPlaces();
    declareEditorNotifySlots(view);
    view.procedure<&Impl::onUiDefineChanged>("onUiDefineChanged")
        .procedure<&Impl::onNodeSelected>("onNodeSelected")
        .procedure<&Impl::onNodeDoubleClicked>("onNodeDoubleClicked")
        .signalSlot<&Impl::onDeleteObject>("onDeleteObject", kActionExecSignal, kActionFeatureKey)
        .signalSlot<&Impl::onRenameObject>("onRenameObject", kActionExecSignal, kActionFeatureKey);
}

void declareComponentPropertyViewClass(kit::BundleBuilder& bundle) {
    using V = IComponentPropertyView;
    using Impl = ComponentPropertyViewImpl;
    bundle.interface<IComponentPropertyView>("kiv.designer.IComponentPropertyView")
        .property<&V::getTitle, nullptr>("Title", {"_title"})
        .property<&V::getDockArea, nullptr>("DockArea", {"_dockArea"})
        .property<&V::getMoveable, nullptr>("Moveable", {"_moveable"})
        .property<&V::getIconId, nullptr>("IconId", {"_iconId"})
        .property<&V::getCloseable, nullptr>("Closeable", {"_closeable"})
        .property<nullptr, &V::setPropertyDefine>("PropertyDefine", {"_propertyDefine"})
        .procedure<&V::getPropertyView>("getPropertyView")
        .procedure<&V::setEditedComponent>("setEditedComponent")
        .procedure<&V::clearEditedComponent>("clearEditedComponent")
        .procedure<&V::refreshProperties>("refreshProperties")
        .procedure<&V::getSelectedName>("getSelectedName")
        .procedure<&V::setReadOnly>("setReadOnly");
    auto view = bundle.component<Impl>("kiv.designer.ComponentPropertyView");
    view.implements<IComponentPropertyView>().pending().keepingPlaces();
    declareEditorNotifySlots(view);
    view.procedure<&Impl::onPropertyChanged>("onPropertyChanged")
        .procedure<&Impl::onSelectionChanged>("onSelectionChanged")
        .procedure<&Impl::onUiDefineChanged>("onUiDefineChanged")
        .signalSlot<&Impl::onRefreshProperties>("onRefreshProperties", kActionExecSignal,
                                                kActionFeatureKey);
}

void declarePaletteViewClass(kit::BundleBuilder& bundle) {
    using V = IPaletteView;
    using Impl = PaletteViewImpl;
    bundle.interface<IPaletteView>("kiv.designer.IPaletteView")
        .property<&V::getTitle, nullptr>("Title", {"_title"})
        .property<&V::getDockArea, nullptr>("DockArea", {"_dockArea"})
        .property<&V::getMoveable, nullptr>("Moveable", {"_moveable"})
        .property<&V::getIconId, nullptr>("IconId", {"_iconId"})
        .property<&V::getCloseable, nullptr>("Closeable", {"_closeable"})
        .property<nullptr, &V::setToolDefine>("ToolDefine", {"_toolDefine"})
        .procedure<&V::getToolBox>("getToolBox")
        .procedure<&V::loadTools>("loadTools")
        .procedure<&V::reloadTools>("reloadTools")
        .procedure<&V::setCurrentTool>("setCurrentTool")
        .procedure<&V::getCurrentTool>("getCurrentTool");
    bundle.component<Impl>("kiv.designer.PaletteView")
        .implements<IPaletteView>()
        .pending()
        .keepingPlaces()
        .procedure<&Impl::onToolSelected>("onToolSelected");
}

void declareUIEditorClass(kit::BundleBuilder& bundle) {
    using E = IUIEditor;
    using Impl = UIEditorImpl;
    bundle.interface<IUIEditor>("kiv.designer.IUIEditor")
        .property<&E::getTitle, &E::setTitle>("Title", {"_title"})
        .property<&E::getIconId, &E::setIconId>("IconId", {"_iconId"})
        .property<&E::getChanged, &E::setChanged>("Changed", {"_changed"})
        .property<&E::getDocumentUrl, &E::setDocumentUrl>("DocumentUrl", {"_doc", "_data"})
        .property<&E::getDocumentType, nullptr>("DocumentType", {"_type"})
        .property<&E::getCloseable, nullptr>("Closeable", {"_closeable"})
        .property<&E::getTooltip, nullptr>("Tooltip", {"_tooltip"})
        .procedure<&E::save>("save")
        .procedure<&E::saveAs>("saveAs")
        .procedure<&E::reload>("reload")
        .procedure<&E::undo>("undo")
        .procedure<&E::redo>("redo")
        .procedure<&E::selectObject>("selectObject")
        .procedure<&E::deleteSelection>("deleteSelection")
        .procedure<&E::getDocumentData>("getDocumentData");
    bundle.component<Impl>("kiv.designer.UIEditor")
        .implements<IUIEditor>()
        .pending()
        .keepingPlaces()
        .signalSlot<&Impl::onSaveAction>("onSaveAction", kActionExecSignal, kActionFeatureKey)
        .signalSlot<&Impl::onUndoAction>("onUndoAction", kActionExecSignal, kActionFeatureKey)
        .signalSlot<&Impl::onRedoAction>("onRedoAction", kActionExecSignal, kActionFeatureKey)
        .procedure<&Impl::onSelectionChanged>("onSelectionChanged");
}

}  // namespace kiv::designer
