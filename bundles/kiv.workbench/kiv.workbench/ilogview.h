#pragma once
// kiv::workbench::ILogView ("kiv.workbench.ILogView"): the ready-made view of the runtime log.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::workbench {

class ILogView : public BasicComponent {
public:
    KIV_INTERFACE(ILogView, "kiv.workbench.ILogView")

    virtual RESULT setTitle(const std::wstring& title) = 0;    // 1
    virtual RESULT getTitle(std::wstring& out) = 0;            // 2
    virtual RESULT setDockArea(int area) = 0;                  // 3
    virtual RESULT getDockArea(int& out) = 0;                  // 4
    virtual RESULT setMoveable(bool moveable) = 0;             // 5
    virtual RESULT getMoveable(bool& out) = 0;                 // 6
    virtual RESULT setIconId(const std::string& iconId) = 0;   // 7
    virtual RESULT getIconId(std::string& out) = 0;            // 8
    virtual RESULT getCloseable(bool& out) = 0;                // 9
    virtual IComponent* uiDefine() = 0;                        // 10
    virtual IComponent* focusUnit() = 0;                       // 11
    virtual IComponent* application() = 0;                     // 12
    virtual bool setApplication(IComponent* application) = 0;  // 13
    virtual bool clearApplication() = 0;                       // 14
    virtual RESULT noOperation1(int value) = 0;                // 15
    virtual RESULT noOperation2(int value) = 0;                // 16
    virtual RESULT noOperation3() = 0;                         // 17
    virtual RESULT createView() = 0;                           // 18
    virtual RESULT show(bool unused) = 0;                      // 19
    virtual RESULT hide(bool unused) = 0;                      // 20
};

}  // namespace kiv::workbench
