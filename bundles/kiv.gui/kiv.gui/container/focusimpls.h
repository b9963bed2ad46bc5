#pragma once
// Focus groups: FocusGroupImpl ("kiv.gui.FocusGroup", units in its "FocusUnits" slot and the
// registered widgets they stand for), FocusUnitImpl ("kiv.gui.FocusUnit") and
// FocusWidgetContainerImpl ("kiv.gui.FocusWidgetContainer", a plain widget showing one focus
// widget in a box layout and passing focus notices on to it).

#include <string>
#include <vector>

#include "kiv.gui/container/focusgroupslot.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/widget/uiwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/componentcontainer.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class FocusGroupImpl : public kit::PlugsByTable<IFocusGroup> {
public:
    static constexpr const char* kUnitsSlot = "FocusUnits";

    FocusGroupImpl(MetaObject* meta, IComponent* parent);
    ~FocusGroupImpl() override;

    bool addUnit(IComponent* unit) override;
    bool removeUnit(IComponent* unit) override;
    RESULT focus(IComponent* focusWidget, bool alternative) override;
    RESULT enableWidget(IComponent* widget) override;
    RESULT disableWidget(IComponent* widget) override;
    RESULT hasWidget(IComponent* widget) override;
    RESULT hasUnit(IComponent* unit) override;

private:
    struct Registered {
        ComponentWeakHandle widget;
        bool enabled = true;
    };
    // The registration of a live widget, or null.
    Registered* registered(const IComponent* widget);
    // Register and unregister the widget a plugged unit stands for.
    void registerUnit(IComponent* plug);
    void unregisterUnit(IComponent* plug);

    PlugSlotM<IFocusUnit> units_{kUnitsSlot, this};
    std::vector<Registered> registered_;
};

class FocusUnitImpl : public IFocusUnit {
public:
    FocusUnitImpl(MetaObject* meta, IComponent* parent);
    ~FocusUnitImpl() override;

    IComponent* getPlug(const std::string& name) override;
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    RESULT setEventHandler(unsigned long long handler) override;
    RESULT eventHandler(unsigned long long& out) override;
    IComponent* widget() override { return widget_.get(); }
    RESULT setWidget(IComponent* widget) override;
    RESULT setGroup(IComponent* group) override;
    RESULT addWidget(IComponent* focusWidget) override;
    RESULT notifyOthers(IComponent* focusWidget) override;
    RESULT notifyOthersAlt(IComponent* focusWidget) override;
    RESULT contains(IComponent* focusWidget) override;

private:
    // Asks every member but `except`; stops with 0 at the first that does not agree.
    RESULT askOthers(IComponent* except, bool alternative);

    ComponentWeakHandle widget_;
    ComponentWeakHandle group_;
    ComponentSet members_;
    unsigned long long eventHandler_ = 0;
};

class FocusWidgetContainerImpl : public WidgetComponent<IFocusWidgetContainer, UiWidget> {
public:
    FocusWidgetContainerImpl(MetaObject* meta, IComponent* parent);
    ~FocusWidgetContainerImpl() override;

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

    // A new widget gets a horizontal box without margins.
    RESULT createWidget(IComponent* parent) override;
    // 3 without doing anything for no layout; otherwise 3 whether Qt took it or not.
    RESULT setLayout(IComponent* layout) override;

    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }
    RESULT focusNotify() override;
    RESULT focusNotifyAlt() override;
    IComponent* focusWidget() override;
    RESULT setFocusWidget(IComponent* widget) override;

private:
    FocusGroupSlot focusGroup_{this};
    kit::PlugTable plugs_;
    ComponentWeakHandle shown_;
};

}  // namespace kiv::gui
