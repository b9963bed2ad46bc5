#pragma once
// UiWidget: the Qt widget of the plain widget component "kiv.gui.Widget" and of the widget
// container, which sets its look (background, as-button hover).

#include <QWidget>

#include "kiv.gui/binder.h"
#include "kiv.gui/containerlook.h"
#include "kiv.gui/sizehinted.h"

namespace kiv::gui {

class UiWidget : public SizeHinted<QWidget>, public Wrapper {
    Q_OBJECT

public:
    explicit UiWidget(QWidget* parent);

    ContainerLook& look() { return look_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ContainerLook look_;
};

}  // namespace kiv::gui
