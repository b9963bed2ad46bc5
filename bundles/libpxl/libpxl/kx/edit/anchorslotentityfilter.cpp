#include "kx/edit/anchorslotentityfilter.h"

#include "kx/entity/connectoranchor.h"
#include "kx/entity/set.h"
#include "kx/model/blockref.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

bool providesSlots(DbEntity* entity) {
    return dynamic_cast<IAnchorSlotProvider*>(entity) != nullptr;
}

}  // namespace

bool AnchorSlotEntityFilter::check(DbEntity* entity, const QPointF&, double) {
    return providesSlots(entity);
}

bool AnchorSlotEntityFilter::onHit(DbEntity* entity) {
    return providesSlots(entity);
}

DbEntity* anchorSlotEntityAt(View& view, DbEntity& connector, const QPointF& point) {
    BlockRef& drawing = connector.block();
    view.setAnchorBaseEntity(drawing.isValid() ? &drawing : nullptr,
                             dynamic_cast<DbSet*>(connector.parentEntity(false)));
    AnchorSlotEntityFilter filter;
    if (!view.hintTest(point, &filter, view.sizeOnScreen(IAnchorSlotProvider::snapRadius)))
        return nullptr;
    return view.selectedEntity().entity();
}

}  // namespace kx
