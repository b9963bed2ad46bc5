#pragma once
// "kiv.designer.OptionPageInner": an option page with one path ("pathLineEditor", the dialog
// "DialogWidget" held only), its "选择..." action choosing a folder, the path kept in the option
// record "kiv.designer.option".

#include <string>
#include <vector>

#include "kiv.designer/ioptionpageinner.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

class OptionPageInnerImpl : public kit::PropertiesByName<IOptionPageInner> {
public:
    static constexpr const char* kPathSlot = "pathLineEditor";
    static constexpr const char* kDialogSlot = "DialogWidget";
    static constexpr const char* kChoiceActionPlug = "choiceAction";

    OptionPageInnerImpl(MetaObject* meta, IComponent* parent);
    ~OptionPageInnerImpl() override;

    IComponent* choiceAction() override { return choiceAction_; }
    bool setPathLineEditor(IComponent* lineEdit) override;
    bool setDialogWidget(IComponent* dialog) override;
    bool clearPathLineEditor() override { return clearSlot(pathLineEditor_); }
    bool clearDialogWidget() override { return clearSlot(dialogWidget_); }
    RESULT saveOption() override;
    RESULT noOperation() override { return RESULT_OK; }

    // Procedures: the choice action's handler and the showing of the kept path.
    virtual RESULT onChoicePath(const Feature& action);
    RESULT loadOption();

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

private:
    static bool clearSlot(PlugSlotS<IComponent>& slot) {
        slot.unplug();
        return true;
    }

    PlugSlotS<IComponent> pathLineEditor_;
    PlugSlotS<IComponent> dialogWidget_;
    kit::PlugTable plugs_;
    data::Record option_;
    IComponent* choiceAction_ = nullptr;
};

}  // namespace kiv::designer
