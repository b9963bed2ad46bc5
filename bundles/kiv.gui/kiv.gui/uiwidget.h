#pragma once
// UiWidget: the Qt widget of the plain widget component "kiv.gui.Widget".

#include <QWidget>

#include "kiv.gui/binder.h"
#include "kiv.gui/sizehinted.h"

namespace kiv::gui {

class UiWidget : public SizeHinted<QWidget>, public Wrapper {
    Q_OBJECT

public:
    explicit UiWidget(QWidget* parent);
};

}  // namespace kiv::gui
