/*
 * Caches an entity's outline and bounds until the next updateOutline(); once the entity is gone,
 * only the outline is cleared.
 */
#include "kx/edit/selectionitem.h"

#include <QMatrix>

#include "kx/entity/entity.h"

namespace kx {

SelectionItem::SelectionItem(View& view, DbEntity* entity) : EntityGrip(view, entity) {
    updateOutline();
}

void SelectionItem::updateOutline() {
    outline_.clear();
    const DbEntity* e = entity();
    if (!e) return;
    bounds_ = e->boundRect();
    outline_ = e->topOutline();
}

}  // namespace kx
