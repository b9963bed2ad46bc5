#pragma once
// ui_PxlScrollArea: the Qt widget of the scroll area component: a scroll area whose content is a
// drawing view in run mode. The view keeps the size loading gives it; scroll bars appear when it
// is larger than the viewport.

#include <QScrollArea>

#include "kiv.dkmview1/pxl.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::dkmview1 {

class ui_PxlScrollArea : public gui::SizeHinted<QScrollArea>, public gui::Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit ui_PxlScrollArea(QWidget* parent);

    QPxlView& view() { return *view_; }

private:
    QPxlView* view_;
};

}  // namespace kiv::dkmview1
