#pragma once
// kiv::gui::IWidgetAgent ("kiv.gui.IWidgetAgent"): a widget component that stands for a Qt
// widget made elsewhere. The agent never deletes that widget; when Qt destroys it the agent is
// again without widget.

#include "kiv.gui/widget/iwidget.h"

class QWidget;

namespace kiv::gui {

class IWidgetAgent : public IWidget {
public:
    KIV_INTERFACE(IWidgetAgent, "kiv.gui.IWidgetAgent")

    // Stands for `widget` from now on, or for none (null); the widget held before is left
    // alone. 0 for an address that is no live Qt widget.
    virtual RESULT setWidget(QWidget* widget) = 0;
};

}  // namespace kiv::gui
