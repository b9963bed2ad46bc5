#pragma once
// FocusWidgetComponent<Interface, UiX>: a widget component whose interface is a focus widget
// (IFocusWidget or derived): it holds the "FocusGroup" slot, answers the plug hooks for it
// and agrees to every focus move. A class with more slots overrides the hooks and asks
// focusGroup() first.

#include <string>
#include <vector>

#include "kiv.gui/container/focusgroupslot.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv::gui {

template <class Interface, class UiX>
class FocusWidgetComponent : public WidgetComponent<Interface, UiX> {
public:
    ~FocusWidgetComponent() override { focusGroup_.unplug(); }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return focusGroup_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        return focusGroup_.install(name, plug);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        focusGroup_.uninstall(name, plug);
    }

    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }
    RESULT focusNotify() override { return RESULT_OK; }
    RESULT focusNotifyAlt() override { return RESULT_OK; }

protected:
    FocusGroupSlot& focusGroup() { return focusGroup_; }

private:
    FocusGroupSlot focusGroup_{this};
};

}  // namespace kiv::gui
