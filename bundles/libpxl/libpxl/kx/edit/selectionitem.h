#pragma once
// One selected entity of the selection editor: its grip set plus its outline.

#include <QPolygonF>
#include <QRectF>

#include "kx/edit/entitygrip.h"

namespace kx {

class DbEntity;
class View;

class SelectionItem final : public EntityGrip {
public:
    SelectionItem(View& view, DbEntity* entity);

    // The entity's bound rectangle mapped into its parent's coordinates; empty while the
    // entity is gone.
    const QPolygonF& outline() const { return outline_; }
    QPolygonF& outline() { return outline_; }
    // The entity's own bound rectangle.
    const QRectF& bounds() const { return bounds_; }
    void setBounds(const QRectF& bounds) { bounds_ = bounds; }

    // Recomputes outline and bounds from the entity.
    void updateOutline();

private:
    QPolygonF outline_;
    QRectF bounds_;
};

}  // namespace kx
