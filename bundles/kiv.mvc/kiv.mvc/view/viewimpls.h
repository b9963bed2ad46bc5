#pragma once
// The bundle's data views: the form, grid-form and repeat views, and the base of the chart and
// document views, which take plugs and properties and build no grid.

#include "kiv.mvc/iviews.h"
#include "kiv.mvc/view/formviewimpls.h"
#include "kiv.mvc/view/repeatviewimpl.h"
#include "kiv.mvc/view/viewbases.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

// A data view without view model, grid view or cells: it plugs and unplugs, and every other
// operation answers 3 and leaves its outputs as they were, until a class says otherwise.
template <class I>
class InertViewBase : public GridViewBase<I> {
public:
    RESULT rowCount(IComponent*, int&) override { return RESULT_OK; }
    RESULT rowObject(IComponent*, int, data::RecordRef&) override { return RESULT_OK; }
    RESULT gridRecord(const std::string&, int, IComponent*&) override { return RESULT_OK; }
    RESULT childCount(IComponent*, data::Record&, int&) override { return RESULT_OK; }
    RESULT canEdit(IComponent*, data::Record&, const std::string&, bool&) override {
        return RESULT_OK;
    }
    RESULT commitEditor(IComponent*, data::Record&, const std::string&, IComponent*,
                        bool&) override {
        return RESULT_OK;
    }
    RESULT isModelReady() override { return RESULT_OK; }
    RESULT setDataset(const std::string&) override { return RESULT_OK; }
    RESULT getDataset(std::string&) override { return RESULT_OK; }
    RESULT setName(const std::string&) override { return RESULT_OK; }
    RESULT getName(std::string&) override { return RESULT_OK; }
    RESULT setUIDefine(const data::Record&) override { return RESULT_OK; }
    RESULT getUIDefine(data::Record&) override { return RESULT_OK; }
    RESULT setUIDefineURL(const std::string&) override { return RESULT_OK; }
    RESULT getUIDefineURL(std::string&) override { return RESULT_OK; }
    RESULT setGeometry(int, int, int, int) override { return RESULT_OK; }
    RESULT getGeometry(int&, int&, int&, int&) override { return RESULT_OK; }
    RESULT setEnabled(bool) override { return RESULT_OK; }
    RESULT getEnabled(bool&) override { return RESULT_OK; }
    RESULT createWidget(IComponent*) override { return RESULT_OK; }
    RESULT refreshRow(const data::Record&, int) override { return RESULT_OK; }
    RESULT cellParameters(IComponent*, data::Record&, const std::string&, data::Record&) override {
        return RESULT_OK;
    }
    RESULT renderImage(int, int, int, IComponent*&) override { return RESULT_OK; }
    RESULT renderDevice(int, int, int, int, int, IComponent*&, bool&) override { return RESULT_OK; }
    RESULT loadViewDefine(IComponent*) override { return RESULT_OK; }
};

}  // namespace kiv::mvc
