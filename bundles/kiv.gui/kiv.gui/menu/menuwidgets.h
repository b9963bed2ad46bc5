#pragma once
// MenuBarImpl ("kiv.gui.MenuBar") and MenuImpl ("kiv.gui.Menu"): widget components over a
// UiMenuBar and a UiMenu. The menu is filled from a menu define of a UI definition.

#include "kiv.gui/menu/uimenu.h"
#include "kiv.gui/menu/uimenubar.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/actionmap.h"

namespace kiv::gui {

class IMenuBar : public IWidget {
public:
    KIV_INTERFACE(IMenuBar, "kiv.gui.IMenuBar")

    // 0 when an action of that id is held already (the first stays).
    virtual RESULT addAction(Action* action) = 0;
    // 0 when no action of that id is held.
    virtual RESULT removeAction(Action* action) = 0;
    virtual RESULT clearActions() = 0;
};

class IMenu : public IWidget {
public:
    KIV_INTERFACE(IMenu, "kiv.gui.IMenu")

    // Fills the menu from the menu define and shows it at (x, y) of its parent widget; 3 when
    // shown.
    virtual RESULT popup(int x, int y, const std::string& menuName, IComponent* uiDefine) = 0;
    // Fills the menu from the definition's first menu define; 3 when it got items.
    virtual RESULT load(IComponent* uiDefine) = 0;
};

class MenuBarImpl : public WidgetComponent<IMenuBar, UiMenuBar> {
public:
    MenuBarImpl(MetaObject* meta, IComponent* parent);

    RESULT addAction(Action* action) override;
    RESULT removeAction(Action* action) override;
    RESULT clearActions() override;

private:
    ActionMap actions_{true};
};

class MenuImpl : public WidgetComponent<IMenu, UiMenu> {
public:
    MenuImpl(MetaObject* meta, IComponent* parent);

    RESULT popup(int x, int y, const std::string& menuName, IComponent* uiDefine) override;
    RESULT load(IComponent* uiDefine) override;

private:
    // Clears and fills the menu from the define; true when it got items.
    bool fillFrom(IComponent* uiDefine, IComponent* menuDefine);
};

}  // namespace kiv::gui
