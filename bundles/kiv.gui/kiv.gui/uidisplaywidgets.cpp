/*
 * Handles input and painting for two display widgets: a label whose bound action runs on mouse
 * release, and an image widget that draws its picture over the frame.
 */
#include "kiv.gui/uidisplaywidgets.h"

#include <QBrush>
#include <QPainter>

#include "kiv.gui/imagedrawing.h"
#include "kiv.gui/widgetevents.h"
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
    UiFrame::paintEvent(event);
    const QRect area = imagedrawing::target(drawMode_, size(), picture_.size());
    if (picture_.isNull() || area.isEmpty()) return;
    QPainter painter(this);
    if (antialias_) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (drawMode_ == imagedrawing::kTile) {
        // A textured brush repeats the picture across the area, while drawImage scales it to fill
        // the area once.
        painter.fillRect(area, QBrush(picture_));
    } else {
        painter.drawImage(area, picture_);
    }
}

}  // namespace kiv::gui
