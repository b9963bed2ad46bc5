/*
 * Puts a drawing view in run mode into the scroll area as its content widget.
 */
#include "kiv.dkmview1/drawing/pxlscrollareawidget.h"

namespace kiv::dkmview1 {

ui_PxlScrollArea::ui_PxlScrollArea(QWidget* parent)
    : SizeHinted<QScrollArea>(parent), view_(new QPxlView(this, nullptr)) {
    view_->kxview().setOperateMode(kx::View::OM_RUN);
    setWidget(view_);
    // With true, Qt would stretch the view to the viewport and override the size set after
    // loading.
    setWidgetResizable(false);
}

}  // namespace kiv::dkmview1
