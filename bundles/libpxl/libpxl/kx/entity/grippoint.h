#pragma once
// One grip of an entity: a handle with a kind, a place, a tooltip and a fill, or a brush grip
// that edits a gradient through one helper point per colour stop.

#include <QBrush>
#include <QColor>
#include <QMatrix>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <string>
#include <vector>

#include "kivcommon/api.h"

class QPainter;

namespace kx {

class AttrBrush;
class DbEntity;
class EntityGrip;
class ValueBrush;
class View;

class KIV_API GripPoint {
public:
    // Kinds not named here draw and hit like Node.
    enum Type : int32_t {
        None = 0,
        Node = 1,
        MidPoint = 2,
        BasePoint = 3,
        ControlPoint = 4,
        Brush = 5,
        AnchorEnd = 6,
        Custom = 7,
        Cross = 8,
    };

    // A gradient handle in top-level coordinates with its stop's colour.
    struct HelperPoint {
        QPointF point;
        QColor color;
    };

    GripPoint();
    GripPoint(Type type, const QPointF& point, const std::wstring& tooltip, const QColor& color,
              unsigned short snapMode);
    // Brush grips of the brush's bound entity.
    GripPoint(AttrBrush& brush, const std::string& fieldName, const std::wstring& tooltip);
    GripPoint(ValueBrush* brush, const std::string& fieldName, const std::wstring& tooltip,
              bool writeBack);
    // Shares the brush; the copy has no helper points, no field name and no write back.
    GripPoint(const GripPoint& other);
    GripPoint& operator=(const GripPoint& other);
    ~GripPoint();

    const QBrush& fillBrush() const { return fillBrush_; }
    const std::wstring& tooltip() const { return tooltip_; }
    const QPointF& point() const { return point_; }
    Type type() const { return type_; }
    unsigned short snapMode() const { return snapMode_; }
    const QRectF& objectRect() const { return objectRect_; }
    ValueBrush* brushRef() const { return brush_; }
    const QMatrix& objectMatrix() const { return objectMatrix_; }
    const std::string& fieldName() const { return fieldName_; }
    bool writeBack() const { return writeBack_; }
    const std::vector<HelperPoint>& helperPoints() const { return helpers_; }

    // Drops any brush and its helper points; the fill brush stays.
    void set(Type type, const QPointF& point, const std::wstring& tooltip, unsigned short snapMode);
    // A square around the point, bounds included.
    bool hintTest(const QPointF& p, double tolerance) const;

    // Brush grips: the part under p (0 the control line or ring, k >= 1 helper point k), or -1.
    int hintTestBrush(const QPointF& p, double tolerance) const;
    // Brush grips: the tooltip of a part; at moves to the helper point where it shows there.
    bool getTooltip(int part, QPointF& at, std::wstring& text) const;
    // Brush grips: position and colour of the stop of helper point part.
    bool getBrushColorStopByIndex(int part, double& pos, QColor& color) const;

private:
    friend class EntityGrip;

    void dropBrush();
    void initBrush(ValueBrush* brush);

    bool makeBrushHelper(DbEntity* entity, bool writeBack);
    bool makeLinearGradient(DbEntity* entity, bool writeBack);
    bool makeRadialGradient(DbEntity* entity, bool writeBack);
    bool makeConicalGradient(DbEntity* entity, bool writeBack);
    void drawBrush(View& view, QPainter& painter, double scale);
    bool moveBrushToCenter(DbEntity* entity);
    bool requestAddBrushColorStop(EntityGrip& set, DbEntity* entity, int part, const QPointF& point,
                                  const QColor& color);
    bool requestRemoveBrushColorStop(EntityGrip& set, DbEntity* entity, int part);
    bool requestSetBrushColorStop(EntityGrip& set, DbEntity* entity, int part, const QColor& color);
    bool requestMoveBrushGripPoint(EntityGrip& set, DbEntity* entity, int part, const QPointF& from,
                                   const QPointF& to);
    bool setBrushColorPointToSameSpace(DbEntity* entity);

    // Writes the brush back to the entity's field when the grip writes back; true otherwise.
    bool writeBackBrush(DbEntity* entity);
    // Fraction along the control line (linear, radial) or around the centre (conical).
    bool stopFraction(const QPointF& to, double& f) const;

    QBrush fillBrush_;
    std::wstring tooltip_;
    QPointF point_;
    Type type_ = None;
    unsigned short snapMode_ = 17;
    QRectF objectRect_;
    ValueBrush* brush_ = nullptr;
    QMatrix objectMatrix_;
    std::string fieldName_;
    bool writeBack_ = false;
    std::vector<HelperPoint> helpers_;
};

}  // namespace kx
