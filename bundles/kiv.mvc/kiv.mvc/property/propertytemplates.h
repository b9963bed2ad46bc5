#pragma once
// The row templates of the property view, read from the application designer's mapping
// definition into the view model: row type -> template id.

#include <map>
#include <string>

#include "kiv/data/record.h"

namespace kiv::grid {
class IViewModel;
}

namespace kiv::mvc {

using TemplateMap = std::map<std::string, std::string>;

// Each child of the mapping definition whose "id" the view model answers with a template: the
// template gets the row height and the child's cells ("x" and "y" required, "width" and
// "height" 1 and "required" false by default) and is updated; map[type] := id.
void installRowTemplates(const data::Record& mapping, grid::IViewModel& viewModel, int rowHeight,
                         TemplateMap& templates);

}  // namespace kiv::mvc
