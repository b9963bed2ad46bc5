#pragma once
// kiv::gui::IApplication ("kiv.gui.IApplication"): the process's Qt application as a component.
// Every operation answers 0 while the Qt application does not exist (closeAllWindows and quit
// answer 3 all the same).

#include <string>

#include "kiv.gui/widget/interfacehandle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::gui {

class IApplication : public IComponent {
public:
    KIV_INTERFACE(IApplication, "kiv.gui.IApplication")

    // The icon of an icon component ("kiv.gui.IIcon").
    virtual RESULT setWindowIcon(IComponent* icon) = 0;
    // UTF-8 style-sheet text.
    virtual RESULT setStyleSheet(const std::string& styleSheet) = 0;
    virtual RESULT styleSheet(std::string& out) = 0;
    // Runs the event loop to its end; the loop's exit code is not passed on. Returns at once
    // once the process was asked to quit (kiv::isQuitRequested).
    virtual RESULT exec() = 0;
    virtual RESULT beep() = 0;
    // Does nothing; always 0.
    virtual RESULT reserved(int& out) = 0;
    virtual RESULT closeAllWindows() = 0;
    virtual RESULT quit() = 0;
};

// The typed handle through which callers hold the application.
using Application = InterfaceHandle<IApplication>;

}  // namespace kiv::gui
