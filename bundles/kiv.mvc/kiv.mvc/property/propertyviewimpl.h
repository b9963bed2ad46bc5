#pragma once
// The property view as built so far: its name, the two definitions it is given, the shown
// component in its "ComponentView" feature slot; the grid comes with the views.

#include <string>
#include <vector>

#include "kiv.mvc/iviews.h"
#include "kiv.mvc/mvcids.h"
#include "kiv.mvc/view/viewbases.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/data/record.h"

namespace kiv::mvc {

using ComponentPropertyView = TypedFeature<feature::kComponentPropertyView>;

class PropertyViewImpl : public DataModelBase<IPropertyView> {
public:
    PropertyViewImpl();
    ~PropertyViewImpl() override;

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& slot, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override;

    RESULT setName(const std::string& name) override;
    RESULT getName(std::string& name) override;
    RESULT setPropertyDefine(const data::Record& designDefine,
                             const data::Record& propertyDefine) override;
    bool installComponentView(IComponent* view) override;
    bool uninstallComponentView(IComponent* view) override;
    RESULT setObject(const std::string&, const std::string&) override { return RESULT_OK; }
    RESULT setObjectValues(const std::string&, const std::string&,
                           const data::Record&) override {
        return RESULT_OK;
    }
    RESULT createWidget(IComponent*) override { return RESULT_NONE; }
    RESULT refresh() override { return RESULT_OK; }
    RESULT refreshRow(int) override { return RESULT_NONE; }
    RESULT setDefaultColumnWidth(int) override { return RESULT_OK; }
    RESULT setRowHeight(int) override { return RESULT_OK; }
    RESULT setColumnWidths(const std::string&) override { return RESULT_OK; }
    RESULT editorParameters(IComponent*, data::Record&, const std::string&,
                            data::Record&) override {
        return RESULT_OK;
    }
    RESULT cellParameters(IComponent*, data::Record&, const std::string&,
                          data::Record&) override {
        return RESULT_OK;
    }

    const data::Record& designDefine() const { return designDefine_; }
    const data::Record& propertyDefine() const { return propertyDefine_; }

private:
    FeaturePlugSlotS<ComponentPropertyView> componentView_;
    std::string name_;
    data::Record designDefine_;
    data::Record propertyDefine_;
};

}  // namespace kiv::mvc
