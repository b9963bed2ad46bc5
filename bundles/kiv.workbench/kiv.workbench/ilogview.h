/*
 * Adds to the nine dock values the plugs, creation and visibility calls of a log view. createView
 * has to run before focusUnit has something to return, while show and hide act on the log widget
 * itself.
 */
#pragma once
// kiv::workbench::ILogView ("kiv.workbench.ILogView"): the ready-made view of the runtime log.

#include <string>

#include "kiv/component/interfacecast.h"
#include "kiv/kit/dockvalues.h"

namespace kiv::workbench {

class ILogView : public kit::ISettableDockValues<ILogView> {
public:
    KIV_INTERFACE(ILogView, "kiv.workbench.ILogView")

    // 1 to 9: the dock values.
    virtual IComponent* uiDefine() = 0;                        // 10
    virtual IComponent* focusUnit() = 0;                       // 11
    virtual IComponent* application() = 0;                     // 12
    virtual bool setApplication(IComponent* application) = 0;  // 13
    virtual bool clearApplication() = 0;                       // 14
    // Slots 15 to 17 do nothing in LogViewImpl but keep createView at 18.
    virtual RESULT noOperation1(int value) = 0;                // 15
    virtual RESULT noOperation2(int value) = 0;                // 16
    virtual RESULT noOperation3() = 0;                         // 17
    virtual RESULT createView() = 0;                           // 18
    // The flag does not select visibility; calling show or hide does.
    virtual RESULT show(bool unused) = 0;                      // 19
    virtual RESULT hide(bool unused) = 0;                      // 20
};

}  // namespace kiv::workbench
