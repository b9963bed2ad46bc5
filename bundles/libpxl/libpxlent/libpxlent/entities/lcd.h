#pragma once
// A seven-segment display.

#include <QPolygonF>
#include <QRectF>
#include <map>
#include <string>

#include "kivcommon/api.h"
#include "kx/entity/ecs.h"
#include "kx/value/attributes.h"

namespace kx {

template <class Owner>
class PropertyTable;

// The shared, read-only shapes of the display: which segments each character lights, the
// upright and italic segment polygons (a..g) and the digit and dot rectangles.
struct KIV_API LcdGeometry {
    std::map<char, std::string> characters;
    QPolygonF upright[7];
    QPolygonF italic[7];
    QRectF digitRect[2];  // upright, italic
    QRectF dotRect[2];

    // The polygon of segment letter ('a'..'g').
    const QPolygonF& segment(char letter, bool slanted) const;
};

// One seven-segment digit drawn around its local origin: the first character of `value` lit in
// `color`, a leading full stop as the decimal point, a leading colon as nothing, and any other
// character as the dim bottom bar in `nullcolor`.
class KIV_API DbLcd : public DbECSEntity {
public:
    DbLcd(ClassDefine* classDefine, IObjectContainer* container);
    ~DbLcd() override;
    DbLcd& operator=(const DbLcd& other);

    // The class-definition text.
    static const char* definitionText();
    // The shared geometry, built once when the library loads.
    static const LcdGeometry& geometry();

    const std::string& value() const { return value_; }
    bool italic() const { return italic_; }
    bool dotMode() const { return dotMode_; }
    bool colonMode() const { return colonMode_; }
    // The segment letters painted and whether they are lit; empty in dot and colon mode.
    std::string segments(bool& lit);

    bool onRequestAlign() override { return true; }

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    void onDraw(View& view, QPainter& painter) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                         GripDragMode mode) override;
    bool onBasePointChanged(double dx, double dy) override;

private:
    // The class's properties.
    static const PropertyTable<DbLcd>& properties();
    // The shown text, lower-cased, and its dot and colon modes.
    void setText(const Variable& value);

    // The rectangle of the hit and crossing tests: the dot, nothing (colon) or the digit.
    QRectF shapeRect() const;

    AttrColor color_{192, 192, 192, 255};
    AttrColor nullColor_{192, 192, 192, 150};
    bool italic_ = false;
    std::string value_;
    bool dotMode_ = false;
    bool colonMode_ = false;
};

}  // namespace kx
