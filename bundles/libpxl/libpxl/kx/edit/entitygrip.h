#pragma once
// The grip set of one entity in one view: plain grips and helper figures under the select and
// grip editors, brush grips under the fill editor.

#include <QColor>
#include <QMatrix>
#include <QPointF>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/gripdrawable.h"
#include "kx/entity/grippoint.h"
#include "kx/entity/gripset.h"
#include "kx/value/objectref.h"

class QPainter;

namespace kx {

class AttrBrush;
class DbEntity;
class ECS;
class ValueBrush;
class View;

class KIV_API EntityGrip : public IGripSet {
public:
    // A hit: the position in the grip list (brush list in brush mode) or -1; for brush grips the
    // part (0 the control line or ring, k >= 1 helper point k), else -1.
    struct Index {
        int index = -1;
        int subIndex = -1;
        bool isAnchor = false;
    };

    EntityGrip(View& view, DbEntity* entity);
    ~EntityGrip();
    EntityGrip(const EntityGrip&) = delete;
    EntityGrip& operator=(const EntityGrip&) = delete;

    View& view() const override { return view_; }
    // Null when the entity is gone.
    DbEntity* entity() const;
    // Maps the entity's own coordinates to its parent's.
    const QMatrix& matrix() const { return matrix_; }
    const GripPoint& basePoint() const { return basePoint_; }
    const QPointF& lastPoint() const { return lastPoint_; }

    // Plain grips, mapped by the set's matrix; only under a select or grip editor.
    void append(GripPoint::Type type, const QPointF& point, const std::wstring& tooltip,
                const QColor& color, unsigned short snapMode) override;
    // Takes ownership; kept only under a select or grip editor.
    void append(IGripDrawable* drawable) override;
    // Brush grips; made only under a fill editor, elsewhere the brush is only fitted.
    void append(AttrBrush& brush, const std::string& fieldName,
                const std::wstring& tooltip) override;
    void append(ValueBrush* brush, const std::string& fieldName, const std::wstring& tooltip,
                bool writeBack) override;

    // Null outside the list.
    GripPoint* at(int index) const override;
    GripPoint* brushAt(int index) const;
    int count() const override { return static_cast<int>(grips_.size()); }
    int brushCount() const override { return static_cast<int>(brushGrips_.size()); }
    int helperCount() const override { return static_cast<int>(helpers_.size()); }

    bool is(const DbEntity* entity) const;
    bool isValid() const { return entity_.isValid(); }
    // The name of the view's current editor, empty without one.
    std::string editorName() const;

    void setECS(const ECS& ecs) override;
    // Identity matrix, no grips, helpers or brush grips; the entity and last point stay.
    void clear();
    // False when the entity is already the set's; else clears and takes it.
    bool reset(DbEntity* entity);
    // Clears and asks the entity for its grips again.
    void update();

    void draw(QPainter& painter, bool showControls);
    void drawHelper(QPainter& painter);
    Index hintTest(const QPointF& point, double tolerance, bool includeControls);
    bool getTooltip(const Index& index, QPointF& at, std::wstring& text) const;
    bool requestMoveGripPoint(const Index& index, QPointF& point, GripDragMode mode);
    // Tells the entity that a grip drag ended.
    void endDrag(View& view, const QPointF& point);

    // Brush operations; false unless the fill feature is on and index names a brush grip.
    bool getBrushColorStopByIndex(const Index& index, double& pos, QColor& color) const;
    bool moveBrushToCenter(const Index& index);
    bool requestAddBrushColorStop(const Index& index, const QPointF& point, const QColor& color);
    bool requestRemoveBrushColorStop(const Index& index);
    bool requestSetBrushColorStop(const Index& index, const QColor& color);
    bool setBrushColorPointToSameSpace(const Index& index);

private:
    bool acceptsPlainGrips() const;
    bool acceptsBrushGrips() const;
    bool brushMode() const;
    // The brush grip for a brush operation, or null.
    GripPoint* brushFor(const Index& index) const;
    // Keeps a fresh brush grip when it builds its helpers, else destroys it.
    void appendBrush(std::unique_ptr<GripPoint> grip);

    View& view_;
    DbObjectReader entity_;
    QMatrix matrix_;
    GripPoint basePoint_;
    std::vector<std::unique_ptr<GripPoint>> grips_;
    std::vector<std::unique_ptr<IGripDrawable>> helpers_;
    QPointF lastPoint_;
    std::vector<std::unique_ptr<GripPoint>> brushGrips_;
};

}  // namespace kx
