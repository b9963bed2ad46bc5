#pragma once
// kiv::gui::IModuleView ("kiv.gui.IModuleView"): the form designer's view of a module's
// function model (the designer adds its model and editor); kiv::gui::IModuleWidget
// ("kiv.gui.IModuleWidget"): a widget showing the scene of the module plugged into it.

#include <string>
#include <vector>

#include "kiv.gui/iteminfo.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/action.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace kiv::gui {

class IModuleView : public IWidget {
public:
    KIV_INTERFACE(IModuleView, "kiv.gui.IModuleView")

    virtual RESULT setChanged(bool changed) = 0;
    virtual RESULT isChanged(bool& out) = 0;
    virtual RESULT setModuleId(const std::string& id) = 0;
    virtual RESULT moduleId(std::string& out) = 0;
    // Holds the four add actions and the tool-bar items; null when it could not be made.
    virtual IComponent* uiDefine() = 0;
    // The "designWidget" slot.
    virtual bool setDesignWidget(IComponent* designWidget) = 0;
    virtual bool clearDesignWidget() = 0;
    // The function model's operations; 0 while the canvas (and so the model) does not exist.
    virtual RESULT select(const std::string& path) = 0;
    virtual RESULT pageMenuOf(const std::string& path, IComponent*& uiDefine) = 0;
    virtual RESULT designRecord(data::RecordRef& out) = 0;
    virtual RESULT setUiDesignRecord(const data::RecordRef& record) = 0;
    virtual RESULT currentSelection(std::string& path, ItemInfo& out) = 0;
    virtual RESULT itemInfo(const std::string& path, ItemInfo& out) = 0;
    virtual RESULT getItemProperty(const std::string& path, data::Record& property) = 0;
    virtual RESULT setItemProperty(const std::string& path, const data::Record& property) = 0;
    virtual RESULT renameItem(const std::string& oldName, const std::string& newName) = 0;
    virtual RESULT changedProperties(const std::string& path, std::vector<std::string>& out) = 0;
    // The model's save action shares the given action object.
    virtual RESULT setSaveAction(Action* action) = 0;
    virtual RESULT refreshUiParts(IComponent* uiView) = 0;
    virtual RESULT refreshUiPartsLater() = 0;
    virtual RESULT load(const data::Record& module) = 0;
    virtual RESULT save(data::Record& module) = 0;
    virtual RESULT moduleName(data::Record& out) = 0;
    virtual RESULT setModuleName(const data::Record& name) = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved1291(data::Record&) = 0;
    virtual RESULT reserved1292(data::Record&, data::Record&) = 0;
};

class IModuleWidget : public IWidget {
public:
    KIV_INTERFACE(IModuleWidget, "kiv.gui.IModuleWidget")

    // The "module" slot.
    virtual bool setModule(IComponent* module) = 0;
    virtual bool clearModule() = 0;
};

}  // namespace kiv::gui
