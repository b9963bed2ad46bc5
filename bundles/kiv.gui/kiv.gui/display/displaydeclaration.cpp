// The display widgets: label and image widget.

#include "kiv.gui/bundle.h"
#include "kiv.gui/display/displayrows.h"
#include "kiv.gui/display/imagewidgetimpl.h"
#include "kiv.gui/display/labelimpl.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

// Each interface names the same base id as its C++ class has: IFrame, IWidget, ICustomWidget. The
// row functions of displayrows.h add the named rows; the reserved methods get their rows here.
void declareDisplayInterfaces(kit::BundleBuilder& bundle) {
    declareLabelRows(bundle.interface<ILabel>(ILabel::kInterfaceId, IFrame::kInterfaceId));
    auto custom =
        bundle.interface<ICustomWidget>(ICustomWidget::kInterfaceId, IWidget::kInterfaceId);
    declareCustomWidgetRows(custom);
    // The number in a reserved name is its table position, so these twelve run from 585 to 596 in
    // the order the interface declares them. A virtual method put in before them would make the
    // names wrong.
    custom.procedure<&ICustomWidget::reserved585>("reserved585")
        .procedure<&ICustomWidget::reserved586>("reserved586")
        .procedure<&ICustomWidget::reserved587>("reserved587")
        .procedure<&ICustomWidget::reserved588>("reserved588")
        .procedure<&ICustomWidget::reserved589>("reserved589")
        .procedure<&ICustomWidget::reserved590>("reserved590")
        .procedure<&ICustomWidget::reserved591>("reserved591")
        .procedure<&ICustomWidget::reserved592>("reserved592")
        .procedure<&ICustomWidget::reserved593>("reserved593")
        .procedure<&ICustomWidget::reserved594>("reserved594")
        .procedure<&ICustomWidget::reserved595>("reserved595")
        .procedure<&ICustomWidget::reserved596>("reserved596");
    auto image =
        bundle.interface<IImageWidget>(IImageWidget::kInterfaceId, ICustomWidget::kInterfaceId);
    declareImageWidgetRows(image);
    // The three setter and getter pairs take the positions 597 to 602 after the custom widget's
    // 596, which makes this one 603 although its row comes last.
    image.procedure<&IImageWidget::reserved603>("reserved603");
}

void declareLabelClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<LabelImpl, ILabel>(bundle, "kiv.gui.Label");
}

void declareImageWidgetClass(kit::BundleBuilder& bundle) {
    // Sent by loadPreviewImage() once a picture was read.
    declareWidgetComponent<ImageWidgetImpl, IImageWidget>(bundle, "kiv.gui.ImageWidget")
        .signal(kPreviewLoadedSignal.id, kPreviewLoadedSignal.key);
}

}  // namespace kiv::gui
