#pragma once
// ObjectListImpl ("kiv.mvc.ObjectList"): the object selector of a selector module. It filters
// and walks the business-object list its module plugs into "BusinessObjectList" (held weakly:
// without a live list each list operation answers 0) and tells the object editor in
// "_objectEditor" which object was picked.

#include <string>
#include <vector>

#include "kiv.mvc/icells.h"
#include "kiv.mvc/imodel.h"
#include "kiv.mvc/iviews.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc {

class ObjectListImpl : public kit::PropertiesByName<kit::PlugsByTable<IObjectSelector>> {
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
    RESULT locateObject(const data::Record& object) override;
    // The editor hears the new current object; the answer is 0 in every case.
    RESULT moveNext() override;
    RESULT movePrevious() override;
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
    RESULT onRowSelected(const std::string& sender, const data::Record& object,
                         const std::string& cell) override;
    // The editor moves on after the current event, through the run-later queue.
    RESULT onRowChosen(const std::string& sender, const data::Record& object,
                       const std::string& cell) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    const std::string& filterAttribute() const { return filterAttribute_; }

private:
    IBusinessObjectList* list() const;
    RESULT move(RESULT (IBusinessObjectList::*step)());

    PlugSlotS<IObjectEditor> editor_;
    PlugSlotS<IObjectFilter> filter_;
    std::string filterAttribute_;
    ComponentWeakHandle list_;
};

}  // namespace kiv::mvc
