/*
 * Gives a data model interface, taken as template parameter, a full set of default answers, so
 * that a concrete class overrides just the operations it supports. Lookups with nothing to give
 * answer null or RESULT_NONE, counts and flags are written as 0 or false, and the other hooks
 * answer RESULT_OK and leave their arguments alone. No state is kept here, so the defaults hold in
 * any order of calls.
 */
#pragma once
// What every data view of the bundle answers as a data model until its class says otherwise:
// no view model, resource or factory, no rows, every other operation 3 without effect.

#include <string>

#include "kiv.grid/idatamodel.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

template <class I>
class DataModelBase : public kit::PropertiesByName<I> {
public:
    IComponent* viewModel() override { return nullptr; }
    IComponent* resource() override { return nullptr; }
    IComponent* dbFactory() override { return nullptr; }
    // The output is left as the caller set it, so the result has to be checked before the
    // component is used.
    RESULT getRoot(const std::string&, int, IComponent*&) override { return RESULT_NONE; }
    // Writing 0 keeps a caller's loop over the rows from ever asking for one.
    RESULT rowCount(IComponent*, int& count) override {
        count = 0;
        return RESULT_OK;
    }
    RESULT row(IComponent*, int, data::RecordRef&) override { return RESULT_NONE; }
    // Unlike row, this answers RESULT_OK with the reference unset; the 0 from childCount is what
    // tells a caller that there is no child to fetch.
    RESULT childRow(IComponent*, data::Record&, int, data::RecordRef&) override {
        return RESULT_OK;
    }
    RESULT rowTemplate(IComponent*, data::Record&, std::string&, int&) override {
        return RESULT_OK;
    }
    RESULT rowTemplateName(IComponent*, data::Record&, std::string&) override { return RESULT_OK; }
    RESULT childCount(IComponent*, data::Record&, int& count) override {
        count = 0;
        return RESULT_OK;
    }
    RESULT prepareRender(IComponent*, data::Record&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT isEditable(IComponent*, data::Record&, const std::string&, bool& editable) override {
        editable = false;
        return RESULT_OK;
    }
    // The result and the flag say different things: RESULT_OK means the call was handled, false
    // that the edited value was not taken.
    RESULT commitEdit(IComponent*, data::Record&, const std::string&, IComponent*,
                      bool& accepted) override {
        accepted = false;
        return RESULT_OK;
    }
    RESULT prepareEditor(IComponent*, data::Record&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT isRowBased(IComponent*, data::Record&, bool& rowBased) override {
        rowBased = false;
        return RESULT_OK;
    }
    RESULT editorChanged(IComponent*, data::Record&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT cellAction(IComponent*, data::Record&, const std::string&) override { return RESULT_OK; }
    RESULT cellContextMenu(IComponent*, data::Record&, const std::string&,
                           const data::Record&) override {
        return RESULT_OK;
    }
    RESULT cellSelect(IComponent*, data::Record&, const std::string&) override { return RESULT_OK; }
    RESULT cellToolTip(IComponent*, data::Record&, const std::string&, int,
                       std::wstring&) override {
        return RESULT_OK;
    }
    // A class with data to show must override this, since the default reports the model as not
    // ready.
    RESULT isModelReady() override { return RESULT_NONE; }
};

}  // namespace kiv::mvc
