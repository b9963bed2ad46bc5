// The declaration of the bundle kiv.pxlt, the component designer: its interfaces, then its
// seventeen classes in the order of the factory table, and the drawing commands it registers
// at its start.

#include "kiv.pxlt/bundle.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.pxlt/app/applicationimpl.h"
#include "kiv.pxlt/app/pxlutilimpl.h"
#include "kiv.pxlt/docks/exploreviewimpl.h"
#include "kiv.pxlt/docks/objecttreeviewimpl.h"
#include "kiv.pxlt/docks/propertyview1impl.h"
#include "kiv.pxlt/docks/propertyviewimpl.h"
#include "kiv.pxlt/docks/scripttreeviewimpl.h"
#include "kiv.pxlt/docks/undoredoviewimpl.h"
#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv.pxlt/editor/pxleditwidgetimpl.h"
#include "kiv.pxlt/iapplication.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/ieditwidget.h"
#include "kiv.pxlt/iimageutil.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kiv.pxlt/ipxlfile.h"
#include "kiv.pxlt/ipxlfolder.h"
#include "kiv.pxlt/library/imageutilimpl.h"
#include "kiv.pxlt/library/pxlfolderimpl.h"
#include "kiv.pxlt/script/scintillaeditwidgetimpl.h"
#include "kiv.pxlt/svg/svgcommands.h"
#include "kiv.pxlt/view/placeholderwidget.h"
#include "kiv.pxlt/view/pxlviewimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::pxlt {

namespace {

using kit::BundleBuilder;
using kit::componentType;

// Declares a widget whose interface is read from the class itself: Impl has to name it as the
// nested type OwnInterface, so callers pass just the class and its id. Both placeholder widgets
// get the same two slots through it.
template <class Impl>
void declarePlaceholderWidget(BundleBuilder& bundle, const char* classId) {
    bundle.component<Impl>(classId)
        .template implements<typename Impl::OwnInterface>()
        .plugSlot("FocusGroup", componentType(gui::IFocusGroup::kInterfaceId), true)
        .plugSlot("Application", componentType(workbench::IApplication::kInterfaceId), true);
}

// A view of the active editor's document: a workbench view with its plugs and slots.
template <class Impl, class View>
kit::ClassBuilder<Impl> declareDocumentView(BundleBuilder& bundle, const char* classId) {
    // The builder is returned rather than dropped because the property and tree views add their
    // signal slots to the same chain. The plug "application" and the slot "Application" differ
    // only in the case of the first letter and are two separate entries.
    return bundle.component<Impl>(classId)
        .template implements<View>()
        .feature("kiv.workbench.feature.View")
        .plug("uiDefine", componentType("kiv.gui.IUiDefine"))
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"))
        .plug("application", componentType(workbench::IApplication::kInterfaceId))
        .plugSlot("PXLFolder", componentType(IPXLFolder::kInterfaceId), true)
        .plugSlot("Application", componentType(workbench::IApplication::kInterfaceId), true);
}

// A property view: with the record view's two edit signals.
template <class Impl, class View>
void declarePropertyView(BundleBuilder& bundle, const char* classId) {
    // The pairing is easy to swap: the request to leave editing drives onValueChanged and carries
    // a third argument, while the request to enter it drives onPropertyEdit with two. The handlers
    // are template arguments, so a View without them does not compile, but the slot names in
    // quotes are plain text that the compiler does not compare with them.
    declareDocumentView<Impl, View>(bundle, classId)
        .template signalSlot<&View::onValueChanged>("onValueChanged", kRequestExitEditSignal,
                                                    "#B #C #x")
        .template signalSlot<&View::onPropertyEdit>("onPropertyEdit", kRequestEnterEditSignal,
                                                    "#B #C");
}

// A tree view: its module's pick signal reaches "onEntitySelect".
template <class Impl, class View>
void declareTreeView(BundleBuilder& bundle, const char* classId) {
    // Both tree views connect to kEntitySelectSignal, whose "#x" has to stay the same as in the
    // signal's declaration in declareBundle.
    declareDocumentView<Impl, View>(bundle, classId)
        .template signalSlot<&View::onEntitySelect>("onEntitySelect", kEntitySelectSignal, "#x");
}

// These are the two classes given to declarePlaceholderWidget. If an interface gains a pure
// virtual method that one of them does not override, the build stops here with a short message
// instead of somewhere inside the builder's templates.
static_assert(!std::is_abstract_v<DataEditorImpl> && !std::is_abstract_v<ImageViewImpl>);

// The drawing commands are there once the bundle started.
bool registerDrawingCommands() {
    registerSvgCommands();
    // The answer is always true: registerSvgCommands gives this function no result to pass on.
    return true;
}

// Fills the builder in a fixed sequence: bundle name and start hook, ids from outside, the
// enumeration and signals, the features of the view modules, the interfaces, and last the classes.
// Statement order matters in the class part, where it gives each class its place in the factory
// table.
void declareBundle(BundleBuilder& bundle) {
    bundle.name(kBundleName);
    bundle.onStart(&registerDrawingCommands);
    // These ids belong to other parts of the platform; many of them return below as features, plug
    // types or signals. The last two are given by the same constants that declarePropertyView
    // connects to, so the list and the connections cannot drift apart.
    bundle.known({"kiv.IComponent",
                  "kiv.common.feature.Action",
                  "kiv.gui.feature.Widget",
                  "kiv.gui.feature.DesignHelper",
                  "kiv.gui.IFont",
                  "kiv.gui.ILayout",
                  "kiv.gui.IButton",
                  "kiv.gui.IFrameContainer",
                  "kiv.gui.IImage",
                  "kiv.gui.IFocusGroup",
                  "kiv.gui.IUiDefine",
                  "kiv.gui.IFocusUnit",
                  "kiv.workbench.feature.Editor",
                  "kiv.workbench.feature.View",
                  "kiv.common.feature.signal.action.exec",
                  "kiv.workbench.signal.editor.changed",
                  "kiv.pxldeploy.signal.deploy.prepareDeployEnd",
                  "kiv.pxldeploy.signal.deploy.processLog",
                  "kiv.pxldeploy.signal.deploy.processChanged",
                  kRequestExitEditSignal,
                  kRequestEnterEditSignal});
    // PxlUtilImpl starts its application type at 255, which is none of these three values, so code
    // comparing getAppType with them has to allow for a fourth case until setAppType was called.
    bundle.enumDefine("PxlAppType", {{"none", 0}, {"run", 1}, {"simulate", 2}});
    // PXLEditorImpl declares this signal again with the same kPxlRunKey, so a change of the
    // constant reaches both places.
    bundle.signal(kPxlRunSignal, kPxlRunKey, "the user runs the drawing");
    bundle.signal(kFileUpdateSignal, "", "the component document changed");
    // The "#x" here is repeated by the tree views' slot and by the "onEntitySelect" services of
    // the two tree modules. A change of the argument has to be made in all of them together.
    bundle.signal(kEntitySelectSignal, "#x", "a tree view's module picked an object");
    bundle.signal(kOpenSectionSignal, "#x", "the script tree's module opens a node's section");
    bundle.signal(kRefreshTreeSignal, "", "the script tree's module changed the definitions");
    // The object tree's module: it is given the document and the drawing's selection. The
    // undo list's module takes the document itself into "PXLFile".
    bundle.feature("kiv.pxlt.feature.ObjectTreeViewModule")
        .service("setFile", "!o")
        .service("onEntitySelect", "#x")
        .plugSlot("PXLFile", componentType(IPXLFile::kInterfaceId), true);
    // The script tree's module: it is given the document and the selection, takes the
    // document itself into "PXLFile" to edit its interface, and the view's interface menus;
    // their entries run "onInterfaceCommand" with the entry's id.
    bundle.feature("kiv.pxlt.feature.ScriptTreeViewModule")
        .service("setFile", "!o")
        .service("onEntitySelect", "#x")
        .service("onInterfaceCommand", "#B")
        .plugSlot("PXLFile", componentType(IPXLFile::kInterfaceId), true)
        .plugSlot("InterfaceMenu", componentType("kiv.gui.IUiDefine"), true)
        .plugSlot("ServiceMenu", componentType("kiv.gui.IUiDefine"), true)
        .plugSlot("SignalMenu", componentType("kiv.gui.IUiDefine"), true)
        .plugSlot("PropertyMenu", componentType("kiv.gui.IUiDefine"), true)
        .plugSlot("ServiceEntryMenu", componentType("kiv.gui.IUiDefine"), true)
        .plugSlot("SignalEntryMenu", componentType("kiv.gui.IUiDefine"), true);
    // The library tool box module of the explorer: the browser and the application are
    // relayed into its slots.
    bundle.feature("kiv.pxlt.feature.ViewModule")
        .plugSlot("PXLFolder", componentType(IPXLFolder::kInterfaceId), true)
        .plugSlot("Application", componentType("kiv.IComponent"), true);
    // The deploy dialog's module: the application and the library browser are plugged in on
    // every showing.
    bundle.feature("kiv.pxlt.feature.PxlDeployModule")
        .plugSlot("PXLFolder", componentType(IPXLFolder::kInterfaceId), true)
        .plugSlot("Application", componentType("kiv.IComponent"), true);
    // The property grid's module: it answers its record view.
    bundle.feature("kiv.pxlt.feature.PropertyViewModule")
        .service("getRecordView", ")ZEkiv.IComponent")
        .plugSlot("PXLFolder", componentType(IPXLFolder::kInterfaceId), true)
        .plugSlot("Application", componentType("kiv.IComponent"), true);
    // The four functions are called in table order, and before the classes that implement what
    // they declare.
    declareWidgetInterfaces(bundle);
    declareViewInterfaces(bundle);
    declareDocumentInterfaces(bundle);
    declareApplicationInterfaces(bundle);

    // From here to the end each declaration takes the next index, and the numbers at the line ends
    // mark every fifth one. PXLFolderImpl closes the table at 16; a class inserted in the middle
    // would move all those after it by one.
    declarePropertyView<PropertyViewImpl, IPropertyView>(bundle, kPropertyViewClass);  // 0
    declarePlaceholderWidget<DataEditorImpl>(bundle, kDataEditorClass);
    // The workbench places a view or opens an editor only through its feature and plugs.
    bundle.component<ExploreViewImpl>(kExploreViewClass)
        .implements<IExploreView>()
        .feature("kiv.workbench.feature.View")
        .plug("uiDefine", componentType("kiv.gui.IUiDefine"))
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"))
        .plug("application", componentType(workbench::IApplication::kInterfaceId))
        .plugSlot("PXLFolder", componentType(IPXLFolder::kInterfaceId), true)
        .plugSlot("Application", componentType(workbench::IApplication::kInterfaceId), true);
    // Unlike the views it carries the Editor feature, has no "PXLFolder" slot, and declares the
    // run signal.
    bundle.component<PXLEditorImpl>(kEditorClass)
        .implements<IPXLEditor>()
        .feature("kiv.workbench.feature.Editor")
        .plug("uiDefine", componentType("kiv.gui.IUiDefine"))
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"))
        .plug("application", componentType(workbench::IApplication::kInterfaceId))
        .plugSlot("Application", componentType(workbench::IApplication::kInterfaceId), true)
        .signal(kPxlRunSignal, kPxlRunKey);
    // The document has no plugs or slots of its own; it is the modules that take it, through their
    // "PXLFile" slots.
    bundle.component<PXLFileImpl>(kFileClass).implements<IPXLFile>().signal(kFileUpdateSignal, "");
    // The helper returns its builder, so the view adds the same two slots that
    // declarePlaceholderWidget gives its classes.
    gui::declareWidgetComponent<PxlViewImpl, IPxlView>(bundle, kPxlViewClass)  // 5
        .plugSlot("FocusGroup", componentType(gui::IFocusGroup::kInterfaceId), true)
        .plugSlot("Application", componentType(workbench::IApplication::kInterfaceId), true);
    // Declared without the View feature and without plugs; its single slot receives the
    // application.
    bundle.component<UndoRedoViewImpl>(kUndoRedoViewClass)
        .implements<IUndoRedoView>()
        .plugSlot("Application", componentType(workbench::IApplication::kInterfaceId), true);
    declarePlaceholderWidget<ImageViewImpl>(bundle, kImageViewClass);
    // Nothing is chained after the helper, so this widget gets no "FocusGroup" or "Application"
    // slot here.
    gui::declareWidgetComponent<ScintillaEditWidgetImpl, IScintillaEditWidget>(
        bundle, kScintillaEditWidgetClass);
    // The application type and the loaded script configuration are members of the object, so a
    // single instance is what lets a value set by one caller be seen by another. The library paths
    // and last project would be shared anyway, as they live in the settings file.
    bundle.component<PxlUtilImpl>(kPxlUtilClass).implements<IPxlUtil>().singleton();
    declareTreeView<ScriptTreeViewImpl, IScriptTreeView>(bundle, kScriptTreeViewClass);  // 10
    // The class declares three deployment signals and also listens to one of them:
    // prepareDeployEnd leads back to its own onPrepareDeployEnd, so the text "!7 #x" stands twice
    // in this chain and has to stay equal. The log and progress signals have no slot here.
    bundle.component<ApplicationImpl>(kApplicationClass)
        .implements<IApplication>()
        .signal("kiv.pxldeploy.signal.deploy.prepareDeployEnd", "!7 #x")
        .signal("kiv.pxldeploy.signal.deploy.processLog", "#C")
        .signal("kiv.pxldeploy.signal.deploy.processChanged", "!l")
        .signalSlot<&IApplication::onActionExec>(
            "onActionExec", "kiv.common.feature.signal.action.exec", "~ZCkiv.common.feature.Action")
        .signalSlot<&IApplication::onEditorChanged>("onEditorChanged",
                                                    "kiv.workbench.signal.editor.changed",
                                                    "~ZDkiv.workbench.feature.Editor")
        .signalSlot<&IApplication::onPrepareDeployEnd>(
            "onPrepareDeployEnd", "kiv.pxldeploy.signal.deploy.prepareDeployEnd", "!7 #x");
    // Not marked as a singleton, unlike PxlUtilImpl.
    bundle.component<ImageUtilImpl>(kImageUtilClass).implements<IImageUtil>();
    declareTreeView<ObjectTreeViewImpl, IObjectTreeView>(bundle, kObjectTreeViewClass);
    gui::declareWidgetComponent<PXLEditWidgetImpl, IPXLEditWidget>(bundle, kEditWidgetClass);
    // Built by the same helper as index 0, so both property views answer the same two edit
    // signals.
    declarePropertyView<PropertyView1Impl, IPropertyView1>(bundle, kPropertyView1Class);  // 15
    // IApplication without a qualifier is the designer's own interface, not the
    // workbench::IApplication used by the views and the editor. Adding or removing the qualifier
    // changes which component type fits the plug and the slot.
    bundle.component<PXLFolderImpl>(kFolderClass)
        .implements<IPXLFolder>()
        .plug("Application", componentType(IApplication::kInterfaceId))
        .plugSlot("Application", componentType(IApplication::kInterfaceId), true)
        .plugSlot("MenuButton", componentType(gui::IButton::kInterfaceId), true)
        .plugSlot("ToolBoxContainer", componentType(gui::IFrameContainer::kInterfaceId), true);
}

}  // namespace

}  // namespace kiv::pxlt

// The macro stands at global scope and so needs the full name. declareBundle lies in an unnamed
// namespace, which is still reachable through kiv::pxlt, but only within this source file.
KIV_BUNDLE(kiv::pxlt::declareBundle)
