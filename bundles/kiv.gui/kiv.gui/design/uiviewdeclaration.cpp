// The UI view and the designer's widgets around it: design widget, preview widget, the model
// graphic view and the palette's item widget.

#include <cwchar>
#include <string>

#include "kiv.gui/bundle.h"
#include "kiv.gui/design/designwidgetimpl.h"
#include "kiv.gui/design/modelgraphicviewimpl.h"
#include "kiv.gui/design/previewwidgetimpl.h"
#include "kiv.gui/design/uiitemwidgetimpl.h"
#include "kiv.gui/design/uiviewimpl.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

// Binds C++ methods to the names they are called by at run time. A property takes a getter, a
// setter, a signature for each and one name per value, so SceneSize, which has two values, lists
// two names. A signature has one entry per parameter in declared order: the five entries of
// addNode stand for the path, the class, the properties, the index and the node handed back. When
// a method's parameters change, its signature has to change with them.
void declareUiViewInterfaces(kit::BundleBuilder& bundle) {
    using V = IUiView;
    // The narrow text of ModuleId and the wide text of ModuleUrl have different codes in their
    // signatures, so changing a parameter between std::string and std::wstring means changing the
    // code too. uiDefine(), module() and the plug and unplug methods of the view are not listed
    // here; the definition component and the module can be asked for by name through
    // UiViewImpl::getPlug.
    bundle.interface<IUiView>(V::kInterfaceId, IFocusWidget::kInterfaceId)
        .property<&V::sceneSize, &V::setSceneSize>("SceneSize", ")l )l", "!l !l",
                                                   {"_width", "_height"})
        .property<&V::isChanged, &V::setChanged>("Changed", ")7", "!7", {"_changed"})
        .property<&V::layoutName, &V::setLayoutName>("LayoutName", ")B", "#B", {"_name"})
        .property<&V::mode, &V::setMode>("Mode", ")l", "!l", {"_mode"})
        .property<&V::moduleId, &V::setModuleId>("ModuleId", ")B", "#B", {"_id"})
        .property<&V::moduleUrl, &V::setModuleUrl>("ModuleUrl", ")C", "#C", {"_url"})
        .property<&V::backgroundColor, &V::setBackgroundColor>("BackgroundColor", ")B", "#B",
                                                               {"_color"})
        .property<&V::backgroundImage, &V::setBackgroundImage>("BackgroundImage", ")C", "#C",
                                                               {"_url"})
        .procedure<&V::addNode>("addNode", "#B #B #x !l )ZEkiv.IComponent")
        .procedure<&V::addModule>("addModule", "#B @ZEkiv.IComponent #x !l")
        .procedure<&V::setExtendData>("setExtendData", "#x")
        .procedure<&V::select>("select")
        .procedure<&V::pageMenuOf>("pageMenuOf")
        .procedure<&V::designRecord>("designRecord")
        .procedure<&V::currentSelection>("currentSelection")
        .procedure<&V::itemInfo>("itemInfo")
        .procedure<&V::getItemProperty>("getItemProperty")
        .procedure<&V::setItemProperty>("setItemProperty")
        .procedure<&V::renameItem>("renameItem")
        .procedure<&V::changedProperties>("changedProperties")
        .procedure<&V::allPaths>("allPaths")
        .procedure<&V::addComponent>("addComponent")
        .procedure<&V::adoptComponent>("adoptComponent")
        .procedure<&V::removeItem>("removeItem")
        .procedure<&V::setSaveAction>("setSaveAction", "$M")
        .procedure<&V::readTabOrder>("readTabOrder")
        .procedure<&V::writeTabOrder>("writeTabOrder")
        .procedure<&V::execDialog>("execDialog", ")l")
        .procedure<&V::showDialog>("showDialog", "@ZEkiv.IComponent !7")
        .procedure<&V::closeDialog>("closeDialog", "!l");
    using D = IDesignWidget;
    // The nine procedures from select to changedProperties have the same names as those of
    // IUiView, as do the Changed and ModuleId properties, so a caller by name can address the
    // design widget or the view in the same way. Rename one in both lists or that stops working.
    // The procedures from load to showScript belong to the design widget alone.
    bundle.interface<IDesignWidget>(D::kInterfaceId, IFocusWidget::kInterfaceId)
        .property<&D::isChanged, &D::setChanged>("Changed", ")7", "!7", {"_changed"})
        .property<&D::moduleId, &D::setModuleId>("ModuleId", ")B", "#B", {"_id"})
        .property<&D::designViewType, &D::setDesignViewType>("DesignViewType", ")l", "!l",
                                                             {"_type"})
        .procedure<&D::select>("select")
        .procedure<&D::pageMenuOf>("pageMenuOf")
        .procedure<&D::designRecord>("designRecord")
        .procedure<&D::currentSelection>("currentSelection")
        .procedure<&D::itemInfo>("itemInfo")
        .procedure<&D::getItemProperty>("getItemProperty")
        .procedure<&D::setItemProperty>("setItemProperty")
        .procedure<&D::renameItem>("renameItem")
        .procedure<&D::changedProperties>("changedProperties")
        .procedure<&D::load>("load")
        .procedure<&D::save>("save")
        .procedure<&D::moduleName>("moduleName")
        .procedure<&D::setModuleName>("setModuleName")
        .procedure<&D::showModuleView>("showModuleView")
        .procedure<&D::showUiView>("showUiView")
        .procedure<&D::showScript>("showScript");
    using P = IPreviewWidget;
    bundle.interface<IPreviewWidget>(P::kInterfaceId, IFocusWidget::kInterfaceId)
        .property<&P::isAutoDelect, &P::setAutoDelect>("AutoDelect", ")7", "!7", {"_auto"})
        .procedure<&P::issueTemporaryFile>("issueTemporaryFile", "#C )C")
        .procedure<&P::registerPreviewer>("registerPreviewer", "#C #B")
        .procedure<&P::isRegistered>("isRegistered", "#C")
        .procedure<&P::open>("open", "#C");
    // Extends IWidget, as IUiItemWidget does, and the classes of these two declare no focus group
    // slot below. The three interfaces that extend IFocusWidget go with classes that do declare
    // one.
    bundle.interface<IModelGraphicView>(IModelGraphicView::kInterfaceId, IWidget::kInterfaceId)
        .procedure<&IModelGraphicView::graphicModel>("graphicModel", ")ZEkiv.IComponent");
    // The five entries follow UiItemWidgetImpl::setItem: component class, object name, width,
    // height and the data record.
    bundle.interface<IUiItemWidget>(IUiItemWidget::kInterfaceId, IWidget::kInterfaceId)
        .procedure<&IUiItemWidget::setItem>("setItem", "#B #B !l !l #x");
    // These services hang on a feature type instead of an interface, so components of unrelated
    // classes can offer them. The seven entries of createForUiDesign match the override in
    // UiItemWidgetImpl: five inputs, then the widget and a flag as results.
    bundle.feature(feature::DesignHelper::kType)
        .service("createForUiDesign", "!l !l #x !7 !l )ZEkiv.IComponent )7")
        .service("createDragImageForDesign", "!l !l #x )ZEkiv.IComponent");
    bundle.feature(feature::DesignContainer::kType).service("requestDisplayChild", "#B");
    bundle.feature(feature::Preview::kType).service("openDocument", "#C");
}

void declareUiViewClass(kit::BundleBuilder& bundle) {
    // The editor's tool icons ("kiv.gui.icon.<name>").
    for (const wchar_t* name :
         {L"make_hlayout", L"make_vlayout", L"break_layout", L"make_hsplitter", L"make_vsplitter",
          L"break_splitter", L"designmode", L"tabordermode"}) {
        // The name "designmode" gives the file "icons/designmode.png" and is registered under its
        // narrow copy. That copy converts one wchar_t to one char, which keeps the name intact
        // only while the names in the list are plain ASCII.
        const std::wstring file = std::wstring(L"icons/") + name + L".png";
        bundle.icon(std::string(name, name + std::wcslen(name)), file);
    }
    auto view = declareWidgetComponent<UiViewImpl, IUiView>(bundle, "kiv.gui.UiView");
    // UiViewImpl::onRunLater sends the removed, modified and data-changed signals of this list.
    // The design widget has slots for the added, removed, selected, renamed and modified ones, but
    // none for copy or data-changed.
    declareSignals(view, {kDesignerAddedSignal, kDesignerRemovedSignal, kDesignerSelectedSignal,
                          kDesignerRenamedSignal, kDesignerModifiedSignal, kDesignerCopySignal,
                          kDesignerDataChangedSignal});
    // Each signalSlot ties a method to the id and key of one signal. The three plug slots mirror
    // those the UiViewImpl constructor enters in its plug table, so a slot added or renamed here
    // needs the same change there. The module slot is typed by a feature, as its featureSlot entry
    // is, while the other two are typed by an interface.
    view.signalSlot<&UiViewImpl::onChildPropertyChanged>(
            "onChildPropertyChanged", kPropertyChangedSignal.id, kPropertyChangedSignal.key)
        .signalSlot<&UiViewImpl::onLayoutWidgetPaint>("onLayoutWidgetPaint", kPaintEventSignal.id,
                                                      kPaintEventSignal.key)
        .procedure<&UiViewImpl::onAction>("onAction", "$M")
        .procedure<&UiViewImpl::onContextMenuAction>("onContextMenuAction", "$M")
        .procedure<&UiViewImpl::bringDialogToFront>("bringDialogToFront", "")
        .plugSlot(FocusGroupSlot::kName, kit::componentType(IFocusGroup::kInterfaceId), true)
        .plugSlot(UiViewImpl::kDesignWidgetSlot, kit::componentType(IDesignWidget::kInterfaceId),
                  true)
        .plugSlot(UiViewImpl::kModuleSlot, kit::featureType(common::feature::Module::kType), true)
        // A scene keeps its look; its mode, module and change state are the run's own.
        .designProperties({"Label", "IconId", "ToolTip", "StyleSheet", "SceneSize",
                           "BackgroundColor", "BackgroundImage"});
}

void declareDesignWidgetClass(kit::BundleBuilder& bundle) {
    using W = DesignWidgetImpl;
    auto widget = declareWidgetComponent<W, IDesignWidget>(bundle, "kiv.gui.DesignWidget");
    declareSignals(widget, {kDesignerAddedSignal, kDesignerRemovedSignal, kDesignerSelectedSignal,
                            kDesignerRenamedSignal, kDesignerModifiedSignal, kDesignerViewSignal,
                            kCurrentChangedSignal});
    // The first five slots hear signals that UiView declares under the same ids; the design widget
    // also declares these five as its own. The sixth hears the current-changed signal, which is in
    // this class's list but not in the view's.
    widget
        .signalSlot<&W::onEditorAdd>("onEditorAdd", kDesignerAddedSignal.id,
                                     kDesignerAddedSignal.key)
        .signalSlot<&W::onEditorRemoved>("onEditorRemoved", kDesignerRemovedSignal.id,
                                         kDesignerRemovedSignal.key)
        .signalSlot<&W::onEditorRenamed>("onEditorRenamed", kDesignerRenamedSignal.id,
                                         kDesignerRenamedSignal.key)
        .signalSlot<&W::onEditorModified>("onEditorModified", kDesignerModifiedSignal.id,
                                          kDesignerModifiedSignal.key)
        .signalSlot<&W::onEditorSelected>("onEditorSelected", kDesignerSelectedSignal.id,
                                          kDesignerSelectedSignal.key)
        .signalSlot<&W::onCurrentChanged>("onCurrentChanged", kCurrentChangedSignal.id,
                                          kCurrentChangedSignal.key)
        .plugSlot(FocusGroupSlot::kName, kit::componentType(IFocusGroup::kInterfaceId), true);
}

void declarePreviewWidgetClass(kit::BundleBuilder& bundle) {
    // The class both declares the loaded signal and listens for it in onLoaded. Both sides take id
    // and key from kPreviewLoadedSignal, which keeps them equal.
    declareWidgetComponent<PreviewWidgetImpl, IPreviewWidget>(bundle, "kiv.gui.PreviewWidget")
        .signal(kPreviewLoadedSignal.id, kPreviewLoadedSignal.key)
        .signalSlot<&PreviewWidgetImpl::onLoaded>("onLoaded", kPreviewLoadedSignal.id,
                                                  kPreviewLoadedSignal.key)
        .plugSlot(FocusGroupSlot::kName, kit::componentType(IFocusGroup::kInterfaceId), true);
}

void declareModelGraphicViewClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<ModelGraphicViewImpl, IModelGraphicView>(bundle,
                                                                    "kiv.gui.ModelGraphicView");
}

}  // namespace kiv::gui

namespace kiv::gui {

void declareUiItemWidgetClass(kit::BundleBuilder& bundle) {
    // The string is the name a component is made by, in the way the view asks for kUiDefineClass.
    // It does not depend on the C++ class name, so it must stay as it is when that class is
    // renamed.
    declareWidgetComponent<UiItemWidgetImpl, IUiItemWidget>(bundle, "kiv.gui.UiItemWidget");
}

}  // namespace kiv::gui
