/*
 * Runs the bound action when the mouse is released on a label, and paints an image widget's
 * picture over its frame.
 */
#include "kiv.gui/display/uidisplaywidgets.h"

#include <QPainter>

#include "kiv.gui/display/imagedrawing.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/action.h"

namespace kiv::gui {

// A listener's exception stops here, as Qt cannot carry it.
void UiLabel::mouseReleaseEvent(QMouseEvent*) {
    Action* action = boundAction(*this);
    if (action == nullptr) return;
    try {
        action->runAction();
    } catch (...) {
    }
}

void UiImageWidget::paintEvent(QPaintEvent* event) {
    // The frame goes first so that the picture lies on top; without a picture the frame alone
    // shows.
    UiFrame::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(this);
    imagedrawing::paint(painter, drawMode_, antialias_, size(), picture_);
}

}  // namespace kiv::gui
