#pragma once
// DBImageWidgetImpl: the data-bound image widget. It has no Qt widget and keeps nothing but its
// "DataView" slot: every widget, image and data operation answers 3 without effect and leaves
// its outputs as they were (a component it would give is null), except the style sheet and
// "Antialias", which answer 0. It registers with no DB view.

#include <cstdint>
#include <string>
#include <vector>

#include "kiv.grid3/data/dataviewslot.h"
#include "kiv.grid3/idbimagewidget.h"
#include "kiv.gui/widget/inertwidget.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class DBImageWidgetImpl : public kit::PropertiesByName<gui::InertWidget<IDBImageWidget>> {
public:
    DBImageWidgetImpl(MetaObject* meta, IComponent* parent);
    ~DBImageWidgetImpl() override;

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return plugs_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        return plugs_.install(name, plug);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        plugs_.uninstall(name, plug);
    }

    // kiv::gui::ICustomWidget, kiv::gui::IImageWidget
    RESULT setFixedHeight(int) override { return RESULT_OK; }
    RESULT setFixedWidth(int) override { return RESULT_OK; }
    RESULT setFixedSize(int, int) override { return RESULT_OK; }
    RESULT setAntialias(bool) override { return RESULT_NONE; }
    RESULT antialias(bool&) override { return RESULT_NONE; }
    RESULT setImageURL(const std::string&) override { return RESULT_OK; }
    RESULT imageURL(std::string&) override { return RESULT_OK; }
    RESULT setDrawImageMode(int) override { return RESULT_OK; }
    RESULT drawImageMode(int&) override { return RESULT_OK; }
    RESULT setImageData(const std::vector<std::uint8_t>&, int, int, int) override {
        return RESULT_OK;
    }
    RESULT loadPreviewImage(const std::wstring&) override { return RESULT_OK; }

    // kiv::grid3::IDBImageWidget
    RESULT fieldName(std::wstring&) override { return RESULT_OK; }
    RESULT setFieldName(const std::wstring&) override { return RESULT_OK; }
    bool installDataView(IComponent* view) override { return dataView_.plug(view); }
    bool uninstallDataView(IComponent*) override { return dataView_.unplug(); }
    RESULT onDataViewCursorChange(const std::string&) override { return RESULT_OK; }
    RESULT onDataViewRedraw() override { return RESULT_OK; }
    RESULT onDataViewRegen() override { return RESULT_OK; }
    RESULT onDataViewValid() override { return RESULT_OK; }
    RESULT onDataViewInvalid() override { return RESULT_OK; }

private:
    DataViewSlot dataView_;
    kit::PlugTable plugs_;
};

}  // namespace kiv::grid3
