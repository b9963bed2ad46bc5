// The declaration of kiv.workbench: its five classes in the order of the factory table (the
// desktop last), its interfaces with their procedures in the order of the procedure table,
// the feature types of editors, views and network servers, and its signals and notifications.

#include "kiv.workbench/desktopuiimpl.h"
#include "kiv.workbench/features.h"
#include "kiv.workbench/iapplication.h"
#include "kiv.workbench/ids.h"
#include "kiv.workbench/ilogview.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/iui.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv.workbench/logviewimpl.h"
#include "kiv.workbench/perspectiveimpl.h"
#include "kiv.workbench/sharedregistryimpl.h"
#include "kiv.workbench/workbenchimpl.h"
#include "kiv/kit/dockvaluerows.h"
#include "kiv/kit/entry.h"

namespace kiv::workbench {

namespace {

using kit::BundleBuilder;
using kit::componentType;
using kit::featureType;

// The In forms describe an editor or view handed to a procedure, the Out form one that it gives
// back, as in getCurrentEditor(Feature&). The property rows show the same pattern with plain
// values: ")l" for what a getter returns, "!l" for what a setter takes.
constexpr const char* kEditorIn = "#ZCkiv.workbench.feature.Editor";
constexpr const char* kEditorOut = ")ZCkiv.workbench.feature.Editor";
constexpr const char* kViewIn = "#ZCkiv.workbench.feature.View";
constexpr const char* kViewOut = ")ZCkiv.workbench.feature.View";
// Used where a component is the sole argument; rows with more arguments spell the text out within
// their signature.
constexpr const char* kAnyComponent = "@ZEkiv.IComponent";

// The desktop finds an editor's application through getPlug("application"), so the plug's name
// here and the one in the desktop code have to agree. An editor without an application cannot be
// closed, because closeAfterQuestion() stops there. Title, tooltip and the close question are
// asked for by procedure name and are not among the services.
void declareFeatures(BundleBuilder& bundle) {
    const kit::TypeRef application = componentType(IApplication::kInterfaceId);
    bundle.feature(feature::kEditor)
        .service("setDocumentUrl", "#C #x")
        .service("createEditor", "")
        .service("save", "")
        .plug("application", application);
    // The feature lists no services for a view. DesktopUiImpl::addView() instead checks by name
    // for the procedures it needs and refuses a view that lacks one.
    bundle.feature(feature::kView).plug("application", application);
    // The workbench's server slot takes components of this feature.
    bundle.feature(common::feature::kNetServer).service("start", "").service("stop", "");
}

// Signals are connected from one component to another and sent through the sender's runtime data;
// notifications are sent with sendNotify() and name no sender. The second argument is the key, and
// a slot is declared with a signal and its key together, so changing a key here means changing the
// slots in declareClasses() too.
void declareEvents(BundleBuilder& bundle) {
    bundle.signal(kEditorChangedSignal, kEditorIn, "an editor's document changed")
        .signal(kAddViewSignal, kPerspectiveViewSignalKey, "a perspective lists a view")
        .signal(kRemoveViewSignal, kPerspectiveViewSignalKey, "a perspective drops a view")
        .signal(kMenuChangedSignal, kPerspectiveSignalKey, "a perspective's menus changed")
        .signal(kToolbarChangedSignal, kPerspectiveSignalKey, "a perspective's tool bars changed")
        .signal(kActionChangedSignal, kPerspectiveSignalKey, "a perspective's actions changed");
    // The desktop sends the create notification before the editor has its tab, and the destroy
    // notification while the tab is still there, so a listener must not take the tab for granted
    // in the first case.
    bundle.notification(kEditorCreateNotify, kEditorIn, "an editor was created")
        .notification(kEditorActivateNotify, kEditorIn, "an editor became active")
        .notification(kEditorDestroyNotify, kEditorIn, "an editor is closed")
        .notification(kViewCreateNotify, kViewIn, "a view was placed")
        .notification(kShutdownNotify, "", "the workbench shuts down");
}

// The rows follow the order of the procedure table, and the noOperation rows are entries in it
// like the others. Removing one, or inserting a row between two others, would shift everything
// below it.
void declareWorkbench(BundleBuilder& bundle) {
    using W = IWorkbench;
    // A property takes its getter and setter as template arguments. With nullptr as the setter and
    // an empty setter signature it can only be read: Title has ")C" and "", whereas EditorModel
    // has ")l" and "!l". A signature has one item per parameter, so requestGetView lists an
    // application, a string and the view it returns.
    bundle.interface<IWorkbench>(W::kInterfaceId)
        .property<&W::getTitle, nullptr>("Title", ")C", "", {"_title"})
        .property<&W::getApplicationCount, nullptr>("ApplicationCount", ")l", "", {"_count"})
        .property<&W::getCurrentApplication, &W::setCurrentApplication>("CurrentApplication", ")B",
                                                                        "#B", {"_appGuid"})
        .property<&W::getEditorModel, &W::setEditorModel>("EditorModel", ")l", "!l", {"_model"})
        .procedure<&W::noOperation2>("noOperation2", "!l !l")
        .procedure<&W::noOperation1>("noOperation1", "!l")
        .procedure<&W::openDocument>("openDocument", "#C #C #x")
        .procedure<&W::requestGetView>(
            "requestGetView", "@ZEkiv.workbench.IApplication #B )ZCkiv.workbench.feature.View")
        .procedure<&W::requestGetEditor>(
            "requestGetEditor",
            "@ZEkiv.workbench.IApplication #C #C )ZCkiv.workbench.feature.Editor")
        .procedure<&W::hasEditor>("hasEditor", "#C )7")
        .procedure<&W::getCurrentEditor>("getCurrentEditor", kEditorOut)
        .procedure<&W::requestCloseEditor>("requestCloseEditor",
                                           "#ZCkiv.workbench.feature.Editor !7")
        .procedure<&W::requestCloseCurrentEditor>("requestCloseCurrentEditor", "!7")
        .procedure<&W::closeAllEditors>("closeAllEditors", "!7")
        .procedure<&W::saveAllEditors>("saveAllEditors", "")
        .procedure<&W::requestSaveCurrentEditor>("requestSaveCurrentEditor", "!7")
        .procedure<&W::requestSaveAsCurrentEditor>("requestSaveAsCurrentEditor", "!7")
        .procedure<&W::getEditorCount>("getEditorCount", ")l")
        .procedure<&W::getChangedEditorCount>("getChangedEditorCount", ")l")
        .procedure<&W::getChangedEditorUrls>("getChangedEditorUrls", "+C")
        .procedure<&W::run>("run", "")
        .procedure<&W::requestExit>("requestExit", "");
}

// Lookups hand their result back through a trailing output parameter. findDocumentType takes one
// string and fills two, hence "#C )B )B", while getApplication takes a component and a string and
// fills an application.
void declareSharedRegistry(BundleBuilder& bundle) {
    using S = ISharedRegistry;
    bundle.interface<ISharedRegistry>(S::kInterfaceId)
        .procedure<&S::registerDocumentType>("registerDocumentType", "#C #B @ZEkiv.IComponent")
        .procedure<&S::registerApplication>("registerApplication", kAnyComponent)
        .procedure<&S::registerComponent>("registerComponent",
                                          "@ZEkiv.IComponent #B @ZEkiv.IComponent")
        .procedure<&S::noOperation>("noOperation", "!l")
        .procedure<&S::registerView>("registerView", "#B #B @ZEkiv.IComponent")
        .procedure<&S::getApplication>("getApplication",
                                       "@ZEkiv.IComponent #B )ZEkiv.workbench.IApplication")
        .procedure<&S::getComponent>("getComponent", "@ZEkiv.IComponent #B )ZEkiv.IComponent")
        .procedure<&S::findDocumentType>("findDocumentType", "#C )B )B");
}

// Menus, tool bars and actions are passed as components whose interfaces belong to another bundle.
// Their ids appear as text in the signatures, and declareBundle() lists the same ids as known.
void declarePerspective(BundleBuilder& bundle) {
    using P = IPerspective;
    // None of the three properties has a setter, so they cannot be changed through the property
    // table.
    bundle.interface<IPerspective>(P::kInterfaceId)
        .property<&P::getTitle, nullptr>("Title", ")C", "", {"_title"})
        .property<&P::getGuid, nullptr>("Guid", ")B", "", {"_id"})
        .property<&P::getIconId, nullptr>("IconId", ")B", "", {"_iconId"})
        .procedure<&P::init>("init", "#B #C #B @ZEkiv.IComponent")
        .procedure<&P::noOperation>("noOperation", "!l")
        .procedure<&P::addView>("addView", "#B !l !l")
        .procedure<&P::removeView>("removeView", "#B")
        .procedure<&P::getView>("getView", "#B )ZCkiv.workbench.feature.View")
        .procedure<&P::setMenu>("setMenu", "@ZEkiv.gui.IMenuDefine")
        .procedure<&P::mergeMenu>("mergeMenu", "@ZEkiv.gui.IMenuDefine")
        .procedure<&P::setMainMenu>("setMainMenu", "@ZEkiv.gui.IMenuDefine")
        .procedure<&P::mergeMainMenu>("mergeMainMenu", "@ZEkiv.gui.IMenuDefine")
        .procedure<&P::removeMenu>("removeMenu", "#B")
        .procedure<&P::clearMenus>("clearMenus", "")
        .procedure<&P::setToolBar>("setToolBar", "@ZEkiv.gui.IToolBarDefine @ZEkiv.IComponent")
        .procedure<&P::removeToolBar>("removeToolBar", "#B")
        .procedure<&P::clearToolBars>("clearToolBars", "")
        .procedure<&P::addAction>("addAction", "!M @ZEkiv.IComponent")
        .procedure<&P::removeAction>("removeAction", "!M")
        .procedure<&P::mergeUiDefine>("mergeUiDefine", "@ZEkiv.gui.IUiDefine")
        .procedure<&P::clearActions>("clearActions", "")
        .procedure<&P::clear>("clear", "")
        .procedure<&P::activate>("activate", "")
        .procedure<&P::notifyActionChanged>("notifyActionChanged", "");
}

// The rows added by the shared dock helper come first and the log view's own rows follow them.
// createView and show are two of the names that DesktopUiImpl::addView() insists on; the other
// two, getTitle and getDockArea, have no row of their own here.
void declareLogView(BundleBuilder& bundle) {
    using L = ILogView;
    // Kept in a variable because the helper is given the interface declaration to extend, and its
    // result carries the chain on.
    auto logView = bundle.interface<ILogView>(L::kInterfaceId);
    kit::declareDockValueRows<ILogView>(logView)
        .procedure<&L::noOperation1>("noOperation1", "!l")
        .procedure<&L::noOperation2>("noOperation2", "!l")
        .procedure<&L::noOperation3>("noOperation3", "")
        .procedure<&L::createView>("createView", "")
        .procedure<&L::show>("show", "!7")
        .procedure<&L::hide>("hide", "!7");
}

// IUi is declared in full, then IDesktopUi names IUi's id as its base and adds requestClose. The
// desktop class declares IDesktopUi alone and has the IUi operations through that base.
void declareUi(BundleBuilder& bundle) {
    using U = IUi;
    // The list at the end of a property names its values, one for each item of the signature.
    // Geometry has four integers and so four names, in the order left, top, width, height.
    bundle.interface<IUi>(U::kInterfaceId)
        .property<&U::getTitle, &U::setTitle>("Title", ")C", "#C", {"_title"})
        .property<&U::getToolbarStyle, &U::setToolbarStyle>("ToolbarStyle", ")l", "!l", {"_style"})
        .property<&U::getGeometry, &U::setGeometry>("Geometry", ")l )l )l )l", "!l !l !l !l",
                                                    {"_left", "_top", "_width", "_height"})
        .property<&U::getCurrentPerspective, &U::setCurrentPerspective>("CurrentPerspective", ")B",
                                                                        "#B", {"_perspectiveId"})
        .property<&U::getEditorTabVisible, &U::setEditorTabVisible>("EditorTabVisible", ")7", "!7",
                                                                    {"_visible"})
        .procedure<&U::prepare>("prepare", kAnyComponent)
        .procedure<&U::run>("run", "")
        .procedure<&U::setApplicationPerspective>("setApplicationPerspective",
                                                  "@ZEkiv.workbench.IPerspective")
        .procedure<&U::addPerspective>("addPerspective", "@ZEkiv.workbench.IPerspective")
        .procedure<&U::isViewVisible>("isViewVisible", "#ZCkiv.workbench.feature.View )7")
        .procedure<&U::showView>("showView", kViewIn)
        .procedure<&U::hideView>("hideView", kViewIn)
        .procedure<&U::addEditor>("addEditor", kEditorIn)
        .procedure<&U::addView>("addView", "#B #ZCkiv.workbench.feature.View !l")
        .procedure<&U::addAction>("addAction", "!M")
        .procedure<&U::activateEditor>("activateEditor", kEditorIn)
        .procedure<&U::editorChanged>("editorChanged", kEditorIn)
        .procedure<&U::getCurrentEditor>("getCurrentEditor", kEditorOut)
        .procedure<&U::saveCurrentEditor>("saveCurrentEditor", "!7")
        .procedure<&U::saveAsCurrentEditor>("saveAsCurrentEditor", "!7")
        .procedure<&U::closeEditor>("closeEditor", "#ZCkiv.workbench.feature.Editor !7")
        .procedure<&U::closeCurrentEditor>("closeCurrentEditor", "!7")
        .procedure<&U::refresh>("refresh", "")
        .procedure<&U::show>("show", "")
        .procedure<&U::showFullScreen>("showFullScreen", "")
        .procedure<&U::showMaximized>("showMaximized", "")
        .procedure<&U::showMinimized>("showMinimized", "")
        .procedure<&U::showNormal>("showNormal", "")
        .procedure<&U::hide>("hide", "");
    using D = IDesktopUi;
    // The handlers are the desktop class's signal and notify slots, reachable by name as well.
    bundle.interface<IDesktopUi>(D::kInterfaceId, U::kInterfaceId)
        .procedure<&D::requestClose>("requestClose", "");
}

// implements<>() refers to an interface by its C++ type, and declareBundle() calls this function
// after the interfaces have been declared.
void declareClasses(BundleBuilder& bundle) {
    const kit::TypeRef application = componentType(IApplication::kInterfaceId);
    // DesktopUiImpl::editorChanged() calls createComponent() with this class id and sends its
    // signal from the result. It relies on singleton() to get the running workbench, to which the
    // listeners are connected, and not a new one. bringToFront is declared on the class itself and
    // is not part of IWorkbench.
    bundle.component<WorkbenchImpl>(kWorkbenchClass)
        .implements<IWorkbench>()
        .singleton()
        .procedure<&WorkbenchImpl::bringToFront>("bringToFront", "")
        .plug("sharedRegistry", componentType(ISharedRegistry::kInterfaceId))
        .plug("ui", componentType(IUi::kInterfaceId))
        .plugSlot(WorkbenchImpl::kApplicationSlot, application, false)
        .plugSlot(WorkbenchImpl::kUiSlot, componentType(IUi::kInterfaceId), true)
        .plugSlot(WorkbenchImpl::kServerSlot, featureType(common::feature::kNetServer), false);
    bundle.component<SharedRegistryImpl>(kSharedRegistryClass).implements<ISharedRegistry>();
    // The signal and key are the same pair that the desktop's onActionChanged slot is declared
    // with.
    bundle.component<PerspectiveImpl>(kPerspectiveClass)
        .implements<IPerspective>()
        .signal(kActionChangedSignal, kPerspectiveSignalKey)
        .plug("application", application)
        .plug("resource", componentType("kiv.gui.IResource"));
    // The desktop reads these plugs by name when it places a view. Without "focusUnit" addView()
    // fails; without "uiDefine" it merely skips connecting the view's menu and tool definitions to
    // its dock. The kView feature is what makes the class acceptable as a view.
    bundle.component<LogViewImpl>(kLogViewClass)
        .implements<ILogView>()
        .feature(feature::kView)
        .plug("uiDefine", componentType("kiv.gui.IUiDefine"))
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"))
        .plug("application", application)
        .plugSlot(LogViewImpl::kApplicationSlot, application, true);
    using DI = DesktopUiImpl;
    // The slot names are used at run time: addView() connects each dock to
    // "onViewVisibilityChanged" by that text, so renaming a slot means changing the caller too.
    // The last argument of a slot is its key and has to describe the handler's parameters, as "!l"
    // does for the tab index of onEditorChanged().
    bundle.component<DesktopUiImpl>(kDesktopUiClass)
        .implements<IDesktopUi>()
        .feature("kiv.gui.feature.WidgetEventHandler")
        .signalSlot<&DI::onEditorChanged>("onEditorChanged",
                                          "kiv.gui.signal.container.currentChanged", "!l")
        .signalSlot<&DI::onRequestCloseEditor>("onRequestCloseEditor",
                                               "kiv.gui.signal.tab.closeRequested", "!l")
        .signalSlot<&DI::onCurrentPerspectiveChanged>(
            "onCurrentPerspectiveChanged", "kiv.gui.signal.mainwindow.currentPerspectiveChanged",
            "#B")
        .signalSlot<&DI::onActionChanged>("onActionChanged", kActionChangedSignal,
                                          kPerspectiveSignalKey)
        .signalSlot<&DI::onMenuChanged>("onMenuChanged", kMenuChangedSignal, kPerspectiveSignalKey)
        .signalSlot<&DI::onToolBarChanged>("onToolBarChanged", kToolbarChangedSignal,
                                           kPerspectiveSignalKey)
        .signalSlot<&DI::onAddView>("onAddView", kAddViewSignal, kPerspectiveViewSignalKey)
        .signalSlot<&DI::onRemoveView>("onRemoveView", kRemoveViewSignal, kPerspectiveViewSignalKey)
        .signalSlot<&DI::onViewVisibilityChanged>("onViewVisibilityChanged",
                                                  "kiv.gui.signal.dockwidget.visibilityChanged",
                                                  "$ZEkiv.gui.IWidget !7")
        .notifySlot<&DI::onShutdown>("onShutdown", kShutdownNotify, "");
}

// Goes from what is referred to towards what refers to it: foreign ids, features and events, then
// interfaces, and the classes at the end.
void declareBundle(BundleBuilder& bundle) {
    bundle.name(kBundleName);
    // These ids are used in the signatures, plugs and slots above but are declared by other
    // bundles. A row that brings in a further foreign id needs it added here.
    bundle.known({"kiv.IComponent", "kiv.gui.IMenuDefine", "kiv.gui.IToolBarDefine",
                  "kiv.gui.IUiDefine", "kiv.gui.IResource", "kiv.gui.IFocusUnit", "kiv.gui.IWidget",
                  "kiv.gui.signal.container.currentChanged", "kiv.gui.signal.tab.closeRequested",
                  "kiv.gui.signal.mainwindow.currentPerspectiveChanged",
                  "kiv.gui.signal.dockwidget.visibilityChanged",
                  "kiv.gui.feature.WidgetEventHandler"});
    declareFeatures(bundle);
    declareEvents(bundle);
    // Declared by its id alone, without procedure rows. The features refer to it before this
    // point, which works because componentType() is given just the id.
    bundle.interface<IApplication>(IApplication::kInterfaceId);
    declareWorkbench(bundle);
    declareSharedRegistry(bundle);
    declarePerspective(bundle);
    declareLogView(bundle);
    declareUi(bundle);
    declareClasses(bundle);
}

}  // namespace

}  // namespace kiv::workbench

// Stands outside the namespaces and so needs the qualified name. declareBundle is in an unnamed
// namespace, which makes it visible in this source file alone, so the macro has to stay here.
KIV_BUNDLE(kiv::workbench::declareBundle)
