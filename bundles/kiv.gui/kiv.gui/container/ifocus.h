#pragma once
// Focus: kiv::gui::IFocusWidget ("kiv.gui.IFocusWidget", a widget that can hold the focus of a
// workspace), IFocusUnit ("kiv.gui.IFocusUnit", focus widgets standing for one widget),
// IFocusGroup ("kiv.gui.IFocusGroup", the units of a workspace) and IFocusWidgetContainer
// ("kiv.gui.IFocusWidgetContainer", a widget showing one focus widget).

#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/basiccomponent.h"

namespace kiv::gui {

class IFocusWidget : public IWidget {
public:
    KIV_INTERFACE(IFocusWidget, "kiv.gui.IFocusWidget")

    // The "FocusGroup" slot.
    virtual bool setFocusGroup(IComponent* group) = 0;
    virtual bool clearFocusGroup() = 0;
    // Asked when focus moves to another widget of the unit; 3 agrees.
    virtual RESULT focusNotify() = 0;
    virtual RESULT focusNotifyAlt() = 0;
};

class IFocusUnit : public BasicComponent {
public:
    KIV_INTERFACE(IFocusUnit, "kiv.gui.IFocusUnit")

    virtual RESULT setEventHandler(unsigned long long handler) = 0;
    virtual RESULT eventHandler(unsigned long long& out) = 0;
    // The widget the unit stands for, while it lives.
    virtual IComponent* widget() = 0;
    virtual RESULT setWidget(IComponent* widget) = 0;
    // The group (or none) is passed on to every member.
    virtual RESULT setGroup(IComponent* group) = 0;
    virtual RESULT addWidget(IComponent* focusWidget) = 0;
    // Asks every member but the given one; 0 at the first that refuses.
    virtual RESULT notifyOthers(IComponent* focusWidget) = 0;
    virtual RESULT notifyOthersAlt(IComponent* focusWidget) = 0;
    virtual RESULT contains(IComponent* focusWidget) = 0;
};

class IFocusGroup : public BasicComponent {
public:
    KIV_INTERFACE(IFocusGroup, "kiv.gui.IFocusGroup")

    // The "FocusUnits" slot.
    virtual bool addUnit(IComponent* unit) = 0;
    virtual bool removeUnit(IComponent* unit) = 0;
    virtual RESULT focus(IComponent* focusWidget, bool alternative) = 0;
    virtual RESULT enableWidget(IComponent* widget) = 0;
    virtual RESULT disableWidget(IComponent* widget) = 0;
    virtual RESULT hasWidget(IComponent* widget) = 0;
    virtual RESULT hasUnit(IComponent* unit) = 0;
};

class IFocusWidgetContainer : public IFocusWidget {
public:
    KIV_INTERFACE(IFocusWidgetContainer, "kiv.gui.IFocusWidgetContainer")

    virtual IComponent* focusWidget() = 0;
    // Shows the widget; the one shown before is released.
    virtual RESULT setFocusWidget(IComponent* widget) = 0;
};

}  // namespace kiv::gui
