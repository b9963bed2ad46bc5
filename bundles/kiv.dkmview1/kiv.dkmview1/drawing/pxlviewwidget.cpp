/*
 * Sets the scene's drawing view to run mode and announces its destruction.
 */
#include "kiv.dkmview1/drawing/pxlviewwidget.h"

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"

namespace kiv::dkmview1 {

PxlViewWidget::PxlViewWidget(QWidget* parent) : SizeHinted<QPxlView>(parent, nullptr) {
    kxview().setOperateMode(kx::View::OM_RUN);
}

PxlViewWidget::~PxlViewWidget() {
    // Sent from the destructor body, while the widget's members and bases still exist.
    gui::widgetevents::sendPlain(*this, gui::kDestroyEventSignal);
    url_.clear();
}

}  // namespace kiv::dkmview1
