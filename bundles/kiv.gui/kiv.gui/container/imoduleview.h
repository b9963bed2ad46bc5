#pragma once
// kiv::gui::IModuleView ("kiv.gui.IModuleView"): the form designer's view of a module's
// function model (the designer adds its model and editor); kiv::gui::IModuleWidget
// ("kiv.gui.IModuleWidget"): a widget showing the scene of the module plugged into it.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

class IModuleView : public IWidget {
public:
    KIV_INTERFACE(IModuleView, "kiv.gui.IModuleView")

    virtual RESULT setChanged(bool changed) = 0;
    virtual RESULT isChanged(bool& out) = 0;
    virtual RESULT setModuleId(const std::string& id) = 0;
    virtual RESULT moduleId(std::string& out) = 0;
    // The "designWidget" slot.
    virtual bool setDesignWidget(IComponent* designWidget) = 0;
    virtual bool clearDesignWidget() = 0;
};

class IModuleWidget : public IWidget {
public:
    KIV_INTERFACE(IModuleWidget, "kiv.gui.IModuleWidget")

    // The "module" slot.
    virtual bool setModule(IComponent* module) = 0;
    virtual bool clearModule() = 0;
};

}  // namespace kiv::gui
