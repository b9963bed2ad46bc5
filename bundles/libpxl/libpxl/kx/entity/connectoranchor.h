#pragma once
// The ends of a connector: plugs that hang free or follow an anchor slot of another entity.

#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <string>

#include "kivcommon/api.h"
#include "kx/value/objectref.h"

class QPainter;
class QPen;
class QTransform;

namespace kx {

class DbEntity;
class IObjectContainer;

// An entity that offers points where connector ends can attach.
class IAnchorSlotProvider {
public:
    virtual ~IAnchorSlotProvider() = default;
    // Whether the slot exists; if so its position (container coordinates), whether a line leaves
    // it horizontally, and the entity's bounds when rect is not null.
    virtual bool anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const = 0;

    // Snap distance in screen pixels.
    static double snapRadius;
};

// One end of a connector.
class KIV_API AnchorPlug {
public:
    enum Mask : uint8_t {
        MaskBase = 0x03,
        MaskVertical = 0x04,  // the slot is not left horizontally
        MaskAttached = 0x08,
        MaskChanged = 0x10,
    };

    // A free plug at (0, 0).
    AnchorPlug() = default;
    AnchorPlug(const QPointF& point, uint8_t mask) : point_(point), mask_(mask) {}
    // Attached to the entity's slot, or free at (0, 0) when it has no such slot.
    AnchorPlug(DbEntity* entity, int anchor);

    void connectTo(const std::string& targetId, int anchor);
    void connectTo(const QPointF& point);
    void connectTo(DbEntity* entity, int anchor);
    // Takes up moves of the target (found by id in container once after reading); true when
    // the plug changed since the last update.
    bool update(IObjectContainer* container, QRectF* rect);
    void transfrom(const QTransform& transform);
    void setMask(uint8_t bits, bool on);
    // Draws the marker at the plug, pointing away from (x, y).
    void drawArrow(QPainter& painter, const QPen& pen, double x, double y) const;

    // "targetId,anchor,x,y,mask,arrow,scale"; the reals in the shortest text that reads back
    // exactly.
    void toString(std::string& out) const;
    // Reads the text form; the target is found again by the next update. False with too few
    // fields (mask, arrow and scale are reset all the same).
    bool fromString(const std::string& text);

    const QPointF& point() const { return point_; }
    const std::string& targetId() const { return targetId_; }
    DbEntity* target() const { return target_.entity(); }
    int anchor() const { return anchor_; }
    uint8_t mask() const { return mask_; }
    bool vertical() const { return (mask_ & MaskVertical) != 0; }
    bool attached() const { return !targetId_.empty(); }
    uint8_t arrow() const { return arrow_; }
    void setArrow(uint8_t arrow) { arrow_ = arrow; }
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

private:
    void makeFree();

    QPointF point_;
    DbObjectReader target_;
    std::string targetId_;
    int16_t anchor_ = -1;
    uint8_t mask_ = MaskBase;
    uint8_t arrow_ = 0;
    double scale_ = 1.0;
};

// An entity with anchor plugs.
class IAnchorPlugProvider {
public:
    virtual ~IAnchorPlugProvider() = default;
    virtual int anchorPlugCount() const = 0;
    virtual AnchorPlug& anchorPlugAt(int index) = 0;
    virtual bool onMoveAnchorPlugTo(int index, const QPointF& point) = 0;
    virtual bool onMoveAnchorPlugTo(int index, DbEntity* entity, int anchor) = 0;
};

}  // namespace kx
