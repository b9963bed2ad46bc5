#pragma once
// kiv::gui::ILogWidget ("kiv.gui.ILogWidget"): the live view of the runtime's log, one tab per
// channel. It takes part in a focus group like the other focus widgets.

#include "kiv.gui/container/ifocus.h"
#include "kiv/data/record.h"

namespace kiv::gui {

class ILogWidget : public IFocusWidget {
public:
    KIV_INTERFACE(ILogWidget, "kiv.gui.ILogWidget")

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved284(data::Record&) = 0;
    virtual RESULT reserved285(data::Record&) = 0;
    virtual RESULT reserved286() = 0;
};

}  // namespace kiv::gui
