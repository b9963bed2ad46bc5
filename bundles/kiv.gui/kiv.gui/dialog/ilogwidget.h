#pragma once
// kiv::gui::ILogWidget ("kiv.gui.ILogWidget"): the live view of the runtime's log, one tab per
// channel. It takes part in a focus group like the other focus widgets.

#include "kiv.gui/container/ifocus.h"

namespace kiv::gui {

class ILogWidget : public IFocusWidget {
public:
    KIV_INTERFACE(ILogWidget, "kiv.gui.ILogWidget")
};

}  // namespace kiv::gui
