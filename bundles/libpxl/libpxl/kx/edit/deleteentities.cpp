#include "kx/edit/deleteentities.h"

#include <memory>

#include "kx/base/text.h"
#include "kx/entity/entity.h"
#include "kx/model/actionitem.h"
#include "kx/model/model.h"
#include "kx/value/objectref.h"
#include "kx/view/uiview.h"

namespace kx {

int deleteEntities(View& view, const std::vector<DbObjectReader>& entities) {
    if (!view.isValid()) return 0;
    Model& model = view.model();
    const std::string name = formatString("删除%d个实体", static_cast<int>(entities.size()));
    Action* action = nullptr;
    int deleted = 0;
    for (const DbObjectReader& reader : entities) {
        DbEntity* entity = reader.entity();
        if (!entity || !entity->container()) continue;
        // The item holds the entity before the view erases it, so that erasing only detaches it;
        // a refused entity is released again and leaves no trace in the history.
        auto item = std::make_unique<ActionItemObjectDelete>(entity);
        if (!view.requestDeleteObject(entity)) {
            // The tool may have closed the view while it asked.
            if (!View::isAlive(&view)) break;
            continue;
        }
        ++deleted;
        if (!action) action = &model.beginAction(name);
        // Without undo recording the item is dropped, which deletes the detached entity.
        if (action->isValid()) action->appendItem(item.release());
    }
    if (action && View::isAlive(&view)) model.endAction(true);
    return deleted;
}

}  // namespace kx
