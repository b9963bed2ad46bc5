/*
 * Sets the run-time drawing widget to run mode and announces its destruction.
 */
#include "kiv.dkmview1/drawing/pxlwidget.h"

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"

namespace kiv::dkmview1 {

PxlWidget::PxlWidget(QWidget* parent) : SizeHinted<QPxlWidget>(parent) {
    kxview().setOperateMode(kx::View::OM_RUN);
}

PxlWidget::~PxlWidget() {
    // Has to come first: base classes are destroyed after this body.
    gui::widgetevents::sendPlain(*this, gui::kDestroyEventSignal);
    url_.clear();
}

}  // namespace kiv::dkmview1
