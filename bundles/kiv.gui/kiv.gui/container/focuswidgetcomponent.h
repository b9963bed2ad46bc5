#pragma once
// FocusWidgetComponent<Interface, UiX>: a widget component whose interface is a focus widget
// (IFocusWidget or derived): it holds the "FocusGroup" slot in its plug table, answers the plug
// hooks for it and agrees to every focus move. A class with more slots overrides the hooks and
// calls these for the focus group, or lists focusGroup() in a table of its own.

#include <string>
#include <vector>

#include "kiv.gui/container/focusgroupslot.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/kit/plugtable.h"

namespace kiv::gui {

template <class Interface, class UiX>
class FocusWidgetComponent : public WidgetComponent<Interface, UiX> {
public:
    FocusWidgetComponent() { plugs_.slot(focusGroup_, IFocusGroup::kInterfaceId); }
    ~FocusWidgetComponent() override { focusGroup_.unplug(); }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return plugs_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        return plugs_.install(name, plug);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        plugs_.uninstall(name, plug);
    }

    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }
    RESULT focusNotify() override { return RESULT_OK; }
    RESULT focusNotifyAlt() override { return RESULT_OK; }

protected:
    FocusGroupSlot& focusGroup() { return focusGroup_; }

private:
    FocusGroupSlot focusGroup_{this};
    kit::PlugTable plugs_;
};

}  // namespace kiv::gui
