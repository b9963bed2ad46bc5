#pragma once
// A cell's render filled from the data model, as the view grid's paint, width and mouse do
// it: with the value the model reads in place (IDataModel::cellValue) given as "value" when it
// has one, else by the model itself (fillRender).

#include <string>

#include "kiv.grid/idatamodel.h"
#include "kiv.grid/irender.h"
#include "kiv/data/variant.h"

namespace kiv::grid {

// OK when the render holds the cell's value; otherwise what fillRender answered.
inline RESULT fillCellRender(IDataModel& model, IComponent* root, data::Record& row,
                             const std::string& cell, IRender& render) {
    static const std::string valueName = "value";
    const data::Variant* value = nullptr;
    if (model.cellValue(root, row, cell, value) == RESULT_OK && value != nullptr) {
        // As in the model's own fill, the render's answer is its own.
        render.setValue(valueName, *value);
        return RESULT_OK;
    }
    return model.fillRender(root, row, cell, &render);
}

}  // namespace kiv::grid
