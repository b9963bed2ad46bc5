// The widget interfaces of the bundle as its declaration list gives them.

#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.pxlt/bundle.h"
#include "kiv.pxlt/idocumentwidget.h"
#include "kiv.pxlt/ieditwidget.h"

namespace kiv::pxlt {

namespace {

// The operation list every document widget declares for its own interface.
template <class W>
void declareDocumentWidgetRows(kit::InterfaceBuilder<W> widget) {
    widget.template property<nullptr, &W::setStyleUrl>("StyleUrl", "", "#B", {"_url"})
        .template property<&W::title, nullptr>("Title", ")C", "", {"_title"})
        .template property<&W::documentType, nullptr>("DocumentType", ")C", "", {"_type"})
        .template property<&W::documentUrl, &W::setDocumentUrl>("DocumentUrl", ")C )x", "#C #x",
                                                                {"_doc", "_data"})
        .template property<&W::isChanged, nullptr>("Changed", ")7", "", {"_changed"})
        .template property<&W::isCloseable, nullptr>("Closeable", ")7", "", {"_closeable"})
        .template procedure<&W::tooltip>("getTooltip", ")C")
        .template procedure<&W::createEditor>("createEditor", "")
        .template procedure<&W::loadDocument>("loadDocument", "")
        .template procedure<&W::canClose>("canClose", ")7")
        .template procedure<&W::reserved190>("reserved190", "")
        .template procedure<&W::reserved191>("reserved191", "")
        .template procedure<&W::reserved192>("reserved192", "")
        .template procedure<&W::reserved193>("reserved193", "")
        .template procedure<&W::reserved194>("reserved194", "!o !o")
        .template procedure<&W::onWidgetEvent>("onWidgetEvent", "!l")
        .template procedure<&W::onSearch>("onSearch", "#C !l")
        .template procedure<&W::onWidgetNotify>("onWidgetNotify", "!o !o !7");
}

}  // namespace

void declareWidgetInterfaces(kit::BundleBuilder& bundle) {
    gui::declareWidgetRows(bundle.foreignInterface<gui::IWidget>(gui::IWidget::kInterfaceId));
    using F = gui::IFocusWidget;
    bundle.foreignInterface<F>(F::kInterfaceId, gui::IWidget::kInterfaceId)
        .procedure<&F::focusNotify>("focusNotify", "")
        .procedure<&F::focusNotifyAlt>("focusNotifyAlt", "");
    declareDocumentWidgetRows(
        bundle.interface<IDataEditor>(IDataEditor::kInterfaceId, F::kInterfaceId));
    declareDocumentWidgetRows(bundle.interface<IPxlView>(IPxlView::kInterfaceId, F::kInterfaceId));
    declareDocumentWidgetRows(
        bundle.interface<IImageView>(IImageView::kInterfaceId, F::kInterfaceId));
    using S = IScintillaEditWidget;
    bundle.interface<S>(S::kInterfaceId, gui::IWidget::kInterfaceId)
        .procedure<&S::setSection>("setSection", "#x")
        .procedure<&S::commitSection>("commitSection", "");
    using E = IPXLEditWidget;
    bundle.interface<E>(E::kInterfaceId, gui::IWidget::kInterfaceId)
        .procedure<&E::loadFile>("loadFile", "#C")
        .procedure<&E::runCommand>("runCommand", "#B")
        .procedure<&E::showScriptSection>("showScriptSection", "#x")
        .procedure<&E::commitScript>("commitScript", "")
        .procedure<&E::setScriptSections>("setScriptSections", "#x");
}

}  // namespace kiv::pxlt
