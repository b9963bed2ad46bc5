#pragma once
// kiv::gui::INavigationMainWindow ("kiv.gui.INavigationMainWindow"): a top-level window
// navigated through a bar module at its top instead of a menu bar. Modules asked for by id show
// embedded under the bar or as pop-ups below the widget that asked; a second request for the
// same module closes it. Operations answer 0 while the Qt window does not exist, unless said.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv {
class Feature;
}

namespace kiv::gui {

class INavigationMainWindow : public IWidget {
public:
    KIV_INTERFACE(INavigationMainWindow, "kiv.gui.INavigationMainWindow")

    // The component's widget becomes the main content under the bar and the embedded module.
    virtual RESULT setCentralWidget(IComponent* widget) = 0;
    // The component last set while it lives, else null; 3.
    virtual RESULT centralWidget(IComponent*& out) = 0;
    // The status bar with its task display, coloured from the default navigation style.
    virtual RESULT setSupportStatusBar(bool support) = 0;
    virtual RESULT supportStatusBar(bool& out) = 0;
    // Creates the component of that id and shows it as the navigation bar.
    virtual RESULT setNavigationModule(const std::wstring& id) = 0;
    virtual RESULT navigationModule(std::wstring& out) = 0;
    virtual bool setWidgetEventHandler(IComponent* handler) = 0;
    virtual bool removeWidgetEventHandler() = 0;
    // 3 even without the Qt window.
    virtual RESULT setWindowIcon(IComponent* icon) = 0;
    virtual RESULT close() = 0;
    // No effect; 3.
    virtual RESULT reservedOperation1() = 0;
    virtual RESULT reservedOperation2() = 0;
    virtual RESULT reservedOperation3() = 0;
    virtual RESULT saveState(const std::string& organization, const std::string& application,
                             const std::string& group, const std::string& key) = 0;
    virtual RESULT restoreState(const std::string& organization, const std::string& application,
                                const std::string& group, const std::string& key) = 0;
    virtual RESULT saveGeometry(const std::string& organization,
                                const std::string& application) = 0;
    virtual RESULT restoreGeometry(const std::string& organization,
                                   const std::string& application) = 0;
    // Switches the status bar on and shows the text followed by two blanks.
    virtual RESULT showStatusMessage(const std::wstring& text) = 0;
    // Brings the window to the front and flashes its task-bar entry; 3 even without window.
    virtual RESULT flash() = 0;
    // Shows the module of that component id, in a later turn: embedded under the bar when
    // `embed` is non-zero, else as a pop-up below the source's widget (kind 0 a drop-down as wide
    // as the window, 1 a pop-up, 2 a tool window); `cache` non-zero keeps it after it closes.
    virtual RESULT requestModule(IComponent* source, const std::wstring& moduleId, int embed,
                                 int cache, int kind) = 0;
    // Closes the module, in a later turn, when it is the pop-up or the embedded module.
    virtual RESULT closeModule(const Feature& module) = 0;
};

}  // namespace kiv::gui
