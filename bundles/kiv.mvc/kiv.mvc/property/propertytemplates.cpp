/*
 * Turns a mapping definition into live row templates of the grid. installRowTemplates asks the
 * view model for the template each child names and passes the child's cells to addTemplateCell,
 * which places them as fields. The type-to-id map it fills is what the property view later
 * searches to pick a template for a row.
 */
#include "kiv.mvc/property/propertytemplates.h"

#include "kiv.grid/irecordtemplate.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv.mvc/view/viewmessages.h"

namespace kiv::mvc {

namespace {

constexpr const char* kPropertyViewClass = "PropertyViewImpl";

void addTemplateCell(const data::Record& cell, grid::IRecordTemplate& target) {
    const std::string id = recordValue(cell, "id", std::string());
    int x = 0;
    int y = 0;
    // A cell without a position is logged under its id and dropped; the remaining cells of the
    // template are still placed.
    if (!cell.getValueByName("x", x)) {
        logViewMessage(ViewMessage::XMissing, kPropertyViewClass, id);
        return;
    }
    if (!cell.getValueByName("y", y)) {
        logViewMessage(ViewMessage::YMissing, kPropertyViewClass, id);
        return;
    }
    const int width = recordValue(cell, "width", 1);
    const int height = recordValue(cell, "height", 1);
    const std::string entity = toLowerString(recordValue(cell, "entity", std::string()));
    const std::string style = recordValue(cell, "style", std::string());
    const bool required = recordValue(cell, "required", false);
    target.setField(id, x, y, width, height, entity, style, required ? 1 : 0);
}

}  // namespace

void installRowTemplates(const data::Record& mapping, grid::IViewModel& viewModel, int rowHeight,
                         TemplateMap& templates) {
    for (unsigned int i = 0; i < mapping.count(); ++i) {
        const data::Record& define = mapping.at(i);
        const std::string id = recordValue(define, "id", std::string());
        const std::string type = recordValue(define, "type", std::string());
        IComponent* made = nullptr;
        if (viewModel.recordTemplate(id, made) != RESULT_OK || made == nullptr) continue;
        grid::IRecordTemplate* target = grid::IRecordTemplate::cast(made);
        if (target == nullptr) continue;
        // Entered after the lookup and the cast have succeeded, so a define without a usable
        // template adds no entry. A later define of the same type replaces the earlier id.
        templates[type] = id;
        target->setDefaultSize(rowHeight);
        for (unsigned int n = 0; n < define.count(); ++n) addTemplateCell(define.at(n), *target);
        target->update();
    }
}

}  // namespace kiv::mvc
