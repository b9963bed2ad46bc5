// The display widgets: label and image widget.

#include "kiv.gui/bundle.h"
#include "kiv.gui/display/imagewidgetimpl.h"
#include "kiv.gui/display/labelimpl.h"
#include "kiv.gui/display/labelrows.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

void declareDisplayInterfaces(kit::BundleBuilder& bundle) {
    declareLabelRows(bundle.interface<ILabel>(ILabel::kInterfaceId, IFrame::kInterfaceId));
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
