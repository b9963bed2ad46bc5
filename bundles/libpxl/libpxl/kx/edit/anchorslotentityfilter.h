#pragma once
// A picking filter that finds the entities offering anchor slots, where a dragged connector end
// can attach.

#include "kivcommon/api.h"
#include "kx/entity/entity.h"

namespace kx {

class KIV_API AnchorSlotEntityFilter : public IEntityFilter {
public:
    // Only anchor slot providers are looked at and accepted.
    bool check(DbEntity* entity, const QPointF& point, double tolerance) override;
    bool onHit(DbEntity* entity) override;
};

// A press on a connector's end grip: shows the anchor slots of the connector's drawing in the
// view and answers the entity whose slots lie under the point, or null.
DbEntity* anchorSlotEntityAt(View& view, DbEntity& connector, const QPointF& point);

}  // namespace kx
