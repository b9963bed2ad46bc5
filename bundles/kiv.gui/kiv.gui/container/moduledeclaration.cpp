// The components that hold modules: the module view and the module widget.

#include "kiv.gui/bundle.h"
#include "kiv.gui/container/moduleimpls.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

// Publishes the operations of both module interfaces under text names. The strings are what
// callers by name depend on: a C++ method can be renamed freely as long as its string stays.
// uiDefine, setDesignWidget and clearDesignWidget are not in the table, so it offers no name for
// them.
void declareModuleInterfaces(kit::BundleBuilder& bundle) {
    bundle.known({ModuleViewImpl::kDesignWidgetInterface, common::feature::Module::kType});
    using V = IModuleView;
    bundle.interface<IModuleView>(V::kInterfaceId, IWidget::kInterfaceId)
        .property<&V::isChanged, &V::setChanged>("Changed", ")7", "!7", {"_changed"})
        .property<&V::moduleId, &V::setModuleId>("ModuleId", ")B", "#B", {"_id"})
        .procedure<&V::select>("select")
        .procedure<&V::pageMenuOf>("pageMenuOf")
        .procedure<&V::designRecord>("designRecord")
        .procedure<&V::setUiDesignRecord>("setUiDesignRecord")
        .procedure<&V::currentSelection>("currentSelection")
        .procedure<&V::itemInfo>("itemInfo")
        .procedure<&V::getItemProperty>("getItemProperty")
        .procedure<&V::setItemProperty>("setItemProperty")
        .procedure<&V::renameItem>("renameItem")
        .procedure<&V::changedProperties>("changedProperties")
        .procedure<&V::setSaveAction>("setSaveAction")
        .procedure<&V::refreshUiParts>("refreshUiParts")
        .procedure<&V::refreshUiPartsLater>("refreshUiPartsLater")
        .procedure<&V::load>("load")
        .procedure<&V::save>("save")
        .procedure<&V::moduleName>("moduleName")
        .procedure<&V::setModuleName>("setModuleName")
        .procedure<&V::reserved1291>("reserved1291")
        .procedure<&V::reserved1292>("reserved1292");
    // Adds no names of its own; the module slot is declared with the class, in
    // declareModuleWidgetClass.
    bundle.interface<IModuleWidget>(IModuleWidget::kInterfaceId, IWidget::kInterfaceId);
}

void declareModuleViewClass(kit::BundleBuilder& bundle) {
    // The name "onAction" must stay as it is, because createAddActions binds the add actions to it
    // by text. onRequestCopy is declared with the key of the copy signal itself, so a changed key
    // reaches both sides.
    declareWidgetComponent<ModuleViewImpl, IModuleView>(bundle, "kiv.gui.ModuleView")
        .procedure<&ModuleViewImpl::onContextMenuAction>("onContextMenuAction", "$M")
        .procedure<&ModuleViewImpl::onAction>("onAction", "$M")
        .procedure<&ModuleViewImpl::onRequestCopy>("onRequestCopy", kDesignerCopySignal.key)
        .plugSlot(ModuleViewImpl::kDesignWidgetSlot,
                  kit::componentType(ModuleViewImpl::kDesignWidgetInterface), true);
}

void declareModuleWidgetClass(kit::BundleBuilder& bundle) {
    // This slot asks for a feature, where the module view's slot asks for a component type;
    // sceneOf later gets the scene through that same feature.
    declareWidgetComponent<ModuleWidgetImpl, IModuleWidget>(bundle, "kiv.gui.ModuleWidget")
        .plugSlot(ModuleWidgetImpl::kModuleSlot, kit::featureType(common::feature::Module::kType),
                  true);
}

}  // namespace kiv::gui
