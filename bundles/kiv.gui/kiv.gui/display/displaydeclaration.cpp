// The display widgets: label and image widget.

#include "kiv.gui/bundle.h"
#include "kiv.gui/display/displayrows.h"
#include "kiv.gui/display/imagewidgetimpl.h"
#include "kiv.gui/display/labelimpl.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

void declareDisplayInterfaces(kit::BundleBuilder& bundle) {
    declareLabelRows(bundle.interface<ILabel>(ILabel::kInterfaceId, IFrame::kInterfaceId));
    declareCustomWidgetRows(
        bundle.interface<ICustomWidget>(ICustomWidget::kInterfaceId, IWidget::kInterfaceId));
    declareImageWidgetRows(bundle.interface<IImageWidget>(IImageWidget::kInterfaceId,
                                                          ICustomWidget::kInterfaceId));
}

void declareLabelClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<LabelImpl, ILabel>(bundle, "kiv.gui.Label");
}

void declareImageWidgetClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<ImageWidgetImpl, IImageWidget>(bundle, "kiv.gui.ImageWidget")
        .signal(kPreviewLoadedSignal.id, kPreviewLoadedSignal.key);
}

}  // namespace kiv::gui
