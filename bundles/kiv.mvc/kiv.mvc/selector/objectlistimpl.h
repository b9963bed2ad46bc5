#pragma once
// The object selector as built so far: its two slots and the filter attribute and value; its UI
// view and the list it moves through come with the views.

#include <string>
#include <vector>

#include "kiv.mvc/icells.h"
#include "kiv.mvc/iviews.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

class ObjectListImpl : public kit::PropertiesByName<IObjectSelector> {
public:
    ObjectListImpl();
    ~ObjectListImpl() override;

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& slot, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override;

    RESULT getView(IComponent*& view) override;
    bool installObjectEditor(IComponent* editor) override { return editor_.plug(editor); }
    bool installObjectFilter(IComponent* filter) override { return filter_.plug(filter); }
    bool uninstallObjectEditor(IComponent*) override { return editor_.unplug(); }
    bool uninstallObjectFilter(IComponent*) override { return filter_.unplug(); }
    RESULT setFilterAttribute(const std::string& attribute) override;
    RESULT setFilterValue(const data::Variant& value) override;
    RESULT locateObject(const data::Record&) override { return RESULT_NONE; }
    RESULT moveNext() override { return RESULT_NONE; }
    RESULT movePrevious() override { return RESULT_NONE; }
    RESULT reserved11() override { return RESULT_OK; }
    RESULT reserved12() override { return RESULT_OK; }
    RESULT reserved13() override { return RESULT_OK; }
    RESULT reserved14() override { return RESULT_OK; }
    RESULT reserved15() override { return RESULT_OK; }
    RESULT reserved16() override { return RESULT_OK; }
    RESULT reserved17() override { return RESULT_OK; }
    RESULT reserved18() override { return RESULT_OK; }
    RESULT placeView(const grid::DrawContext*) override { return RESULT_OK; }
    RESULT reserved20() override { return RESULT_OK; }
    RESULT onRowSelected(const std::string&, const data::Record&, const std::string&) override {
        return RESULT_OK;
    }
    RESULT onRowChosen(const std::string&, const data::Record&, const std::string&) override {
        return RESULT_OK;
    }

    const std::string& filterAttribute() const { return filterAttribute_; }

private:
    PlugSlotS<IObjectEditor> editor_;
    PlugSlotS<IObjectFilter> filter_;
    std::string filterAttribute_;
    data::Variant filterValue_;
};

}  // namespace kiv::mvc
