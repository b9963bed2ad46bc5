#pragma once
// kiv::gui::IMainWindow ("kiv.gui.IMainWindow"): the classic top-level window of a program: menu
// row and tool bars rebuilt from its own resource's defines, docks, a central widget, an optional
// status bar and a bar of exclusive perspective buttons. Operations answer 0 while the Qt window
// does not exist.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv {
class Action;
}

namespace kiv::gui {

class IMainWindow : public IWidget {
public:
    KIV_INTERFACE(IMainWindow, "kiv.gui.IMainWindow")

    virtual RESULT setCentralWidget(IComponent* widget) = 0;
    virtual RESULT centralWidget(IComponent*& out) = 0;
    virtual RESULT setToolbarStyle(int style) = 0;
    virtual RESULT toolbarStyle(int& out) = 0;
    virtual RESULT setSupportStatusBar(bool support) = 0;
    virtual RESULT supportStatusBar(bool& out) = 0;
    // Kept nowhere; 3.
    virtual RESULT setStatusToolbarId(const std::string& id) = 0;
    virtual RESULT statusToolbarId(std::string& out) = 0;
    // The window's resource component; null without the Qt window.
    virtual IComponent* resource() = 0;
    // The extra layout of the menu row; null until the menu bar exists.
    virtual IComponent* menuBarLayout() = 0;
    virtual bool setWidgetEventHandler(IComponent* handler) = 0;
    virtual bool removeWidgetEventHandler() = 0;
    virtual RESULT setWindowIcon(IComponent* icon) = 0;
    virtual RESULT addDockWidget(IComponent* dock, int area) = 0;
    virtual RESULT removeDockWidget(IComponent* dock) = 0;
    virtual RESULT addAction(Action* action) = 0;
    virtual RESULT removeAction(Action* action) = 0;
    virtual RESULT hasAction(Action* action) = 0;
    virtual RESULT close() = 0;
    virtual RESULT registerMenuDefine(IComponent* define) = 0;
    virtual RESULT addMenuDefine(IComponent* define) = 0;
    virtual RESULT reservedMenuOperation() = 0;
    virtual RESULT clearMenus() = 0;
    virtual RESULT updateMenuBar() = 0;
    virtual RESULT registerToolBarDefine(IComponent* define) = 0;
    virtual RESULT removeToolBar(const std::string& name) = 0;
    virtual RESULT clearToolBars() = 0;
    virtual RESULT clearActions() = 0;
    // An empty name rebuilds every tool bar.
    virtual RESULT updateToolBars(const std::string& name) = 0;
    virtual RESULT reservedToolBarOperation() = 0;
    virtual RESULT updateStatusBar() = 0;
    virtual RESULT saveState(const std::string& organization, const std::string& application,
                             const std::string& group, const std::string& key) = 0;
    virtual RESULT restoreState(const std::string& organization, const std::string& application,
                                const std::string& group, const std::string& key) = 0;
    virtual RESULT saveGeometry(const std::string& organization,
                                const std::string& application) = 0;
    virtual RESULT restoreGeometry(const std::string& organization,
                                   const std::string& application) = 0;
    virtual RESULT addPerspective(const std::string& id, const std::wstring& label,
                                  const std::string& iconId) = 0;
    virtual RESULT removePerspective(const std::string& id) = 0;
    virtual RESULT setCurrentPerspective(const std::string& id) = 0;
    virtual RESULT currentPerspective(std::string& out) = 0;
    virtual RESULT clearPerspectives() = 0;
    virtual RESULT showStatusMessage(const std::wstring& text) = 0;
    virtual RESULT flash() = 0;
    virtual RESULT toggleDocks() = 0;
    // 3 while no dock is hidden by the dock toggle.
    virtual RESULT docksShown() = 0;
};

}  // namespace kiv::gui
