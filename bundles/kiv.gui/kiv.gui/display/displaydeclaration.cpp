// The display widgets: label and image widget.

#include "kiv.gui/bundle.h"
#include "kiv.gui/display/imagewidgetimpl.h"
#include "kiv.gui/display/labelimpl.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

void declareDisplayInterfaces(kit::BundleBuilder& bundle) {
    using L = ILabel;
    bundle.interface<ILabel>(L::kInterfaceId, IFrame::kInterfaceId)
        .property<&L::wordWrap, &L::setWordWrap>("WordWrap", ")7", "!7", {"_wordWrap"})
        .property<&L::margin, &L::setMargin>("Margin", ")l", "!l", {"_margin"})
        .property<&L::fontInfo, &L::setFontInfo>("FontInfo", ")C )l )l )7", "#C !l !l !7",
                                                 {"_family", "_pointSize", "_weight", "_italic"})
        .property<&L::fontBold, &L::setFontBold>("FontBold", ")7", "!7", {"_bold"})
        .property<&L::fontColor, &L::setFontColor>("FontColor", ")B", "#B", {"_color"})
        .property<&L::alignment, &L::setAlignment>("Alignment", ")l )l", "!l !l",
                                                   {"_halignment", "_valignment"})
        .procedure<&L::createWithText>("createWithText", "@ZEkiv.IComponent #C");
    using C = ICustomWidget;
    bundle.interface<ICustomWidget>(C::kInterfaceId, IWidget::kInterfaceId)
        .procedure<&C::setFixedHeight>("setFixedHeight", "!l")
        .procedure<&C::setFixedWidth>("setFixedWidth", "!l")
        .procedure<&C::setFixedSize>("setFixedSize", "!l !l");
    using I = IImageWidget;
    bundle.interface<IImageWidget>(I::kInterfaceId, C::kInterfaceId)
        .property<&I::antialias, &I::setAntialias>("Antialias", ")7", "!7", {"_antialias"})
        .property<&I::imageURL, &I::setImageURL>("ImageURL", ")B", "#B", {"_imageURL"})
        .property<&I::drawImageMode, &I::setDrawImageMode>("DrawImageMode", ")l", "!l",
                                                           {"_drawImageMode"})
        .procedure<&I::loadPreviewImage>("loadPreviewImage", "#C");
}

void declareLabelClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<LabelImpl, ILabel>(bundle, "kiv.gui.Label");
}

void declareImageWidgetClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<ImageWidgetImpl, IImageWidget>(bundle, "kiv.gui.ImageWidget")
        .signal(kPreviewLoadedSignal.id, kPreviewLoadedSignal.key);
}

}  // namespace kiv::gui
