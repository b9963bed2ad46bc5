#pragma once
// A paint engine that records what a painter draws as drawing entities: filled or stroked paths
// become curves, polygons polylines, pixmaps embedded images and text items texts. The entities
// go into a target set or, without one, into a data tree in the drawing-file layout.

#include <QBrush>
#include <QFont>
#include <QPaintEngine>
#include <QPen>
#include <QSize>
#include <QTransform>

#include "kx/data/data.h"

namespace kx {
class DbEntity;
class DbSet;
}  // namespace kx

namespace kiv::pxlt {

class PxlPaintEngine : public QPaintEngine {
public:
    PxlPaintEngine();
    ~PxlPaintEngine() override;

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawTextItem(const QPointF& point, const QTextItem& textItem) override;
    Type type() const override;

    const QSize& size() const { return size_; }
    int resolution() const { return resolution_; }
    kx::Data& content() { return content_; }
    void setTargetSet(kx::DbSet* set) { targetSet_ = set; }
    // A text entity with its font and a solid colour, aligned by the anchor (0 start, 1 middle,
    // 2 end: align_h 0, 1, 2) so that its start, middle or end lies at the point (drawing
    // coordinates, on the baseline); an opacity below 1 is the entity's.
    void addText(const QString& text, const QFont& font, const QColor& color, int anchor,
                 const QPointF& point, double opacity);

    // The pen made solid: a gradient pen takes the average of its stops; round and SVG miter
    // joins become round. False, the pen left as it is, when the pen has no brush.
    static bool toSolidPen(QPen& pen);
    // The fill of an entity in drawing coordinates: gradients are mapped through the painter's
    // and the brush's transforms and fitted to the entity's bounds; other brushes are copied.
    static bool resolveGradientBrush(const QTransform& painterTransform, const QBrush& brush,
                                     QBrush& out, const kx::DbEntity& entity);
    // Stops at 0 and 1 added from the nearest stop, colours made RGB; none gives black to white.
    static void completeGradientStops(QGradient& gradient);

private:
    bool pathStrokes() const;
    bool fills() const;
    void applyOpacity(kx::DbEntity& entity) const;
    // Applies the pen and fill shared by curves and polylines after the entity took its geometry.
    QPen entityPen() const;
    void fillEntity(kx::DbEntity& entity) const;
    // Hands the entity to the target set, or writes it into the tree and deletes it.
    void emitEntity(kx::DbEntity* entity);

    QSize size_;
    int resolution_ = 72;
    kx::Data content_;
    kx::DbSet* targetSet_ = nullptr;
    QBrush brush_;
    QPen pen_;
    QTransform transform_;
    QFont font_;
};

}  // namespace kiv::pxlt
