// The interfaces and classes of the UI designer's editor and views: the solution explorer, the
// UI object tree with its node handler, the component property view, the tool palette and the
// UI editor. Each view answers the workbench's view procedures and each class the slots and
// plugs the workbench reads.

#include "kiv.designer/bundle.h"
#include "kiv.designer/ids.h"
#include "kiv.designer/views/componentpropertyviewimpl.h"
#include "kiv.designer/views/designviewtype.h"
#include "kiv.designer/views/paletteviewimpl.h"
#include "kiv.designer/views/projectviewimpl.h"
#include "kiv.designer/views/uieditorimpl.h"
#include "kiv.designer/views/uitreenodehandlerimpl.h"
#include "kiv.designer/views/uitreeviewimpl.h"
#include "kiv.grid/nodehandlerrows.h"
#include "kiv.gui/signals.h"
#include "kiv/kit/builder.h"
#include "kiv/kit/dockvaluerows.h"

namespace kiv::designer {

namespace {

// Goes with each of the three editor notification ids below as the key of its slot. The characters
// before the feature id belong to the key, so it can't be swapped for the plain
// "kiv.workbench.feature.Editor" that the UI editor declares.
constexpr const char* kEditorFeatureKey = "~ZDkiv.workbench.feature.Editor";
// The notification ids serve twice, in declareEditorNotifySlots and in declareViewKnownIds, so the
// slots and the known list can't drift apart in spelling.
constexpr const char* kEditorCreateNotify = "kiv.workbench.notify.editor.create";
constexpr const char* kEditorActivateNotify = "kiv.workbench.notify.editor.activate";
constexpr const char* kEditorDestroyNotify = "kiv.workbench.notify.editor.destroy";
constexpr const char* kViewFeature = "kiv.workbench.feature.View";

// One type for both directions: the "application" plug a class hands out and the application slot
// it receives the workbench in.
kit::TypeRef workbenchApplication() {
    return kit::componentType("kiv.workbench.IApplication");
}

// The three editor notifications a view following the active UI editor hears.
template <class Impl>
void declareEditorNotifySlots(kit::ClassBuilder<Impl>& view) {
    // The "template" keyword is required because the type of view depends on Impl; without it the
    // "<" would parse as a comparison. Impl must have members named onEditorCreate,
    // onEditorActivate and onEditorDestroy, or the call fails to compile for that class.
    view.template notifySlot<&Impl::onEditorCreate>("onEditorCreate", kEditorCreateNotify,
                                                    kEditorFeatureKey)
        .template notifySlot<&Impl::onEditorActivate>("onEditorActivate", kEditorActivateNotify,
                                                      kEditorFeatureKey)
        .template notifySlot<&Impl::onEditorDestroy>("onEditorDestroy", kEditorDestroyNotify,
                                                     kEditorFeatureKey);
}

// What the workbench reads of a dock view: its feature, plugs and application slot.
template <class Impl>
void declareDockView(kit::ClassBuilder<Impl>& view) {
    // The plug "application" and the slot named by Impl::kApplicationSlot are separate names. For
    // the object tree the slot is "Application" with a capital, and its getter application() reads
    // the component held in that slot.
    view.feature(kViewFeature)
        .plug("uiDefine", kit::componentType("kiv.gui.IUiDefine"))
        .plug("focusUnit", kit::componentType("kiv.gui.IFocusUnit"))
        .plug("application", workbenchApplication())
        .plugSlot(Impl::kApplicationSlot, workbenchApplication(), true);
}

}  // namespace

// Covers the seven designer signals that the classes below connect to, along with the ids of their
// features and plugs. The editor feature and the component property view feature are written as
// literals both here and at their classes, so a change to either has to be made in both places.
void declareViewKnownIds(kit::BundleBuilder& bundle) {
    bundle.known({kEditorCreateNotify, kEditorActivateNotify, kEditorDestroyNotify,
                  "kiv.workbench.feature.Editor", kViewFeature, "kiv.gui.IFocusUnit",
                  "kiv.gui.IUiDefine", "kiv.gui.IUiView", "kiv.gui.IModuleView",
                  "kiv.gui.IDesignWidget", kDesignViewTypeName, gui::kDesignerAddedSignal.id,
                  gui::kDesignerRemovedSignal.id, gui::kDesignerRenamedSignal.id,
                  gui::kDesignerSelectedSignal.id, gui::kDesignerModifiedSignal.id,
                  gui::kDesignerViewSignal.id, gui::kDesignerDataChangedSignal.id,
                  "kiv.mvc.feature.ComponentPropertyView"});
}

// The solution explorer connects to no designer signals and no editor notifications. What it shows
// comes through its two slots, one for the project manager and one for the application.
void declareProjectViewClass(kit::BundleBuilder& bundle) {
    using V = IProjectView;
    using Impl = ProjectViewImpl;
    auto dock = bundle.interface<IProjectView>("kiv.designer.IProjectView");
    // V is passed explicitly so that the shared dock rows bind to this view's own interface; the
    // rows chained after it are the ones this view adds.
    kit::declareDockValueRows<V>(dock)
        .procedure<&V::recordView>("recordView")
        .procedure<&V::createView>("createView")
        .procedure<&V::isProjectView>("isProjectView")
        .procedure<&V::show>("show");
    // Kept in a named variable because declareDockView takes the builder by non-const reference,
    // which a temporary can't bind to, and deduces Impl from it.
    auto view = bundle.component<Impl>("kiv.designer.ProjectView");
    view.implements<IProjectView>().plugSlot(Impl::kProjectManagerSlot,
                                             kit::componentType(kProjectManagerInterface), true);
    declareDockView(view);
}

// The node handler is no dock view: it gets neither the view feature nor the plugs and slot of
// declareDockView, just its interface.
void declareUiTreeNodeHandlerClass(kit::BundleBuilder& bundle) {
    using H = IUiTreeNodeHandler;
    // INodeHandler belongs to the grid, hence foreignInterface. Its rows are declared ahead of the
    // designer's interface, which names "kiv.grid.INodeHandler" as its base and adds just the tree
    // view and design setters.
    grid::declareNodeHandlerRows(
        bundle.foreignInterface<grid::INodeHandler>(grid::INodeHandler::kInterfaceId));
    bundle.interface<IUiTreeNodeHandler>("kiv.designer.IUiTreeNodeHandler", "kiv.grid.INodeHandler")
        .procedure<&H::setTreeView>("setTreeView")
        .procedure<&H::setDesign>("setDesign");
    bundle.component<UiTreeNodeHandlerImpl>("kiv.designer.UiTreeNodeHandler")
        .implements<IUiTreeNodeHandler>();
}

void declareUITreeViewClass(kit::BundleBuilder& bundle) {
    using V = IUITreeView;
    using Impl = UITreeViewImpl;
    // Of the four dock views, this is the one that adds a "hide" row to its interface.
    auto dock = bundle.interface<IUITreeView>("kiv.designer.IUITreeView");
    kit::declareDockValueRows<V>(dock)
        .procedure<&V::createView>("createView")
        .procedure<&V::show>("show")
        .procedure<&V::hide>("hide");
    auto view = bundle.component<Impl>("kiv.designer.UITreeView");
    // Each slot takes id and key from the same signal constant; mixing two constants would pair
    // one signal's id with another's key. The first four handlers receive the design widget as
    // their first argument and can tell whether it is the one shown. onEditorViewSwitch receives
    // just the new view type, so it can't make that check from its argument.
    view.implements<IUITreeView>()
        .signalSlot<&Impl::onEditorAdd>("onEditorAdd", gui::kDesignerAddedSignal.id,
                                        gui::kDesignerAddedSignal.key)
        .signalSlot<&Impl::onEditorRemoved>("onEditorRemoved", gui::kDesignerRemovedSignal.id,
                                            gui::kDesignerRemovedSignal.key)
        .signalSlot<&Impl::onEditorRenamed>("onEditorRenamed", gui::kDesignerRenamedSignal.id,
                                            gui::kDesignerRenamedSignal.key)
        .signalSlot<&Impl::onEditorSelected>("onEditorSelected", gui::kDesignerSelectedSignal.id,
                                             gui::kDesignerSelectedSignal.key)
        .signalSlot<&Impl::onEditorViewSwitch>("onEditorViewSwitch", gui::kDesignerViewSignal.id,
                                               gui::kDesignerViewSignal.key);
    // The two kinds of slot complement each other: the editor notifications say which editor the
    // view should follow, the designer signals say what changed inside a design.
    declareEditorNotifySlots(view);
    declareDockView(view);
}

void declareComponentPropertyViewClass(kit::BundleBuilder& bundle) {
    using V = IComponentPropertyView;
    using Impl = ComponentPropertyViewImpl;
    auto dock = bundle.interface<IComponentPropertyView>("kiv.designer.IComponentPropertyView");
    // PropertyDefine has a null getter, so it can be set but not read through this row. The names
    // in quotes are what callers use, and two differ from their members: "requestSetProperty" runs
    // setPropertyValue and "requestChangeKeyword" runs renameObject. Renaming a member is harmless
    // to callers by name, changing the string is not.
    kit::declareDockValueRows<V>(dock)
        .property<nullptr, &V::setPropertyDefine>("PropertyDefine", {"_propertyDefine"})
        .procedure<&V::setContext>("setContext")
        .procedure<&V::createView>("createView")
        .procedure<&V::show>("show")
        .procedure<&V::isPropertyView>("isPropertyView")
        .procedure<&V::setPropertyValue>("requestSetProperty")
        .procedure<&V::renameObject>("requestChangeKeyword");
    auto view = bundle.component<Impl>("kiv.designer.ComponentPropertyView");
    // This class carries two features, its own here and the general view feature that
    // declareDockView adds. It listens for selection, modification, rename and removal, but not
    // for added objects or view switches.
    view.implements<IComponentPropertyView>()
        .feature("kiv.mvc.feature.ComponentPropertyView")
        .signalSlot<&Impl::onEditorSelected>("onEditorSelected", gui::kDesignerSelectedSignal.id,
                                             gui::kDesignerSelectedSignal.key)
        .signalSlot<&Impl::onEditorModified>("onEditorModified", gui::kDesignerModifiedSignal.id,
                                             gui::kDesignerModifiedSignal.key)
        .signalSlot<&Impl::onEditorRenamed>("onEditorRenamed", gui::kDesignerRenamedSignal.id,
                                            gui::kDesignerRenamedSignal.key)
        .signalSlot<&Impl::onEditorRemoved>("onEditorRemoved", gui::kDesignerRemovedSignal.id,
                                            gui::kDesignerRemovedSignal.key);
    declareEditorNotifySlots(view);
    declareDockView(view);
}

void declarePaletteViewClass(kit::BundleBuilder& bundle) {
    using V = IPaletteView;
    using Impl = PaletteViewImpl;
    auto dock = bundle.interface<IPaletteView>("kiv.designer.IPaletteView");
    // onViewActivated, onViewDeactivated and onViewClosed are ordinary procedures of the
    // interface, reached by name, and not notification slots. ToolDefine is write-only, like the
    // property view's PropertyDefine.
    kit::declareDockValueRows<V>(dock)
        .property<nullptr, &V::setToolDefine>("ToolDefine", {"_toolDefine"})
        .procedure<&V::onViewActivated>("onViewActivated")
        .procedure<&V::onViewDeactivated>("onViewDeactivated")
        .procedure<&V::createView>("createView")
        .procedure<&V::loadTools>("loadTools")
        .procedure<&V::onViewClosed>("onViewClosed")
        .procedure<&V::show>("show");
    auto view = bundle.component<Impl>("kiv.designer.PaletteView");
    view.implements<IPaletteView>();
    // No declareEditorNotifySlots here: the palette does not follow the active editor through the
    // notifications.
    declareDockView(view);
}

void declareUIEditorClass(kit::BundleBuilder& bundle) {
    using E = IUIEditor;
    using Impl = UIEditorImpl;
    // The first member of a property row reads and the second writes, so the nullptr in
    // DocumentType, Closeable and Tooltip makes them read-only. The braces hold the field names of
    // the value; DocumentUrl has two, "_doc" and "_data".
    bundle.interface<IUIEditor>("kiv.designer.IUIEditor")
        .property<&E::getTitle, &E::setTitle>("Title", {"_title"})
        .property<&E::getIconId, &E::setIconId>("IconId", {"_iconId"})
        .property<&E::getChanged, &E::setChanged>("Changed", {"_changed"})
        .property<&E::getDocumentUrl, &E::setDocumentUrl>("DocumentUrl", {"_doc", "_data"})
        .property<&E::getDocumentType, nullptr>("DocumentType", {"_type"})
        .property<&E::getCloseable, nullptr>("Closeable", {"_closeable"})
        .property<&E::getTooltip, nullptr>("Tooltip", {"_tooltip"})
        .procedure<&E::createEditor>("createEditor")
        .procedure<&E::onOpen>("onOpen")
        .procedure<&E::save>("save")
        .procedure<&E::saveAs>("saveAs")
        .procedure<&E::reload>("reload")
        .procedure<&E::undo>("undo")
        .procedure<&E::redo>("redo")
        .procedure<&E::onRequestClose>("onRequestClose")
        .procedure<&E::setContext>("setContext");
    const kit::TypeRef application = workbenchApplication();
    // The editor declares its feature, plugs and slot itself instead of using declareDockView,
    // since it carries the editor feature in place of the view feature and offers three more
    // plugs: designWidget, uiView and moduleView. onSaveAction is a procedure of the class alone
    // and does not appear in IUIEditor.
    bundle.component<Impl>("kiv.designer.UIEditor")
        .implements<IUIEditor>()
        .feature("kiv.workbench.feature.Editor")
        .procedure<&Impl::onSaveAction>("onSaveAction", "$M")
        .signalSlot<&Impl::onDataChanged>("onDataChanged", gui::kDesignerDataChangedSignal.id,
                                          gui::kDesignerDataChangedSignal.key)
        .signalSlot<&Impl::onViewSwitch>("onViewSwitch", gui::kDesignerViewSignal.id,
                                         gui::kDesignerViewSignal.key)
        .plug("designWidget", kit::componentType("kiv.gui.IDesignWidget"))
        .plug("uiView", kit::componentType("kiv.gui.IUiView"))
        .plug("moduleView", kit::componentType("kiv.gui.IModuleView"))
        .plug("uiDefine", kit::componentType("kiv.gui.IUiDefine"))
        .plug("focusUnit", kit::componentType("kiv.gui.IFocusUnit"))
        .plug("application", application)
        .plugSlot(Impl::kApplicationSlot, application, true);
}

}  // namespace kiv::designer
