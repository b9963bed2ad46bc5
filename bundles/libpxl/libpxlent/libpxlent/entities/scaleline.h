#pragma once
// Straight rulers: a row of major and minor ticks along one edge of a rectangle, an optional
// base line, an optional warning line between two values and value labels with a unit. The
// horizontal ruler runs from its left (minValue) to its right, the vertical one from its bottom
// to its top; both are drawn centred on their origin.

#include <QFont>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/ecs.h"
#include "kx/value/attributes.h"
#include "libpxlent/entities/paintcache.h"

class QPainter;

namespace kx {

template <class Owner>
class PropertyTable;

// What the two rulers share: properties, bounds, hit tests and the cached warning line.
class KIV_API DbScaleLine : public DbECSEntity {
public:
    // The edge of the ticks: top or left (0), bottom or right (1).
    enum Side : int32_t { NearSide = 0, FarSide = 1 };

    ~DbScaleLine() override;

protected:
    DbScaleLine(ClassDefine* classDefine, IObjectContainer* container, const QRectF& frame);
    // The base part and every member of the other ruler.
    void assign(const DbScaleLine& other);

    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    void onDraw(View& view, QPainter& painter) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;

    // The properties of a ruler whose tick side is the enumeration sideEnum (nearName,
    // farName) and whose warning width is of warningType.
    static PropertyTable<DbScaleLine> makeProperties(const char* sideEnum, const char* nearName,
                                                     const char* farName, const char* warningType);
    // The ruler's properties.
    virtual const PropertyTable<DbScaleLine>& properties() const = 0;
    // The extent along the scale.
    virtual double length() const = 0;
    // The warning line for the current values.
    virtual QLineF computeWarningLine() const = 0;
    // The base line along the tick edge.
    virtual QLineF baseLine() const = 0;
    // Tick i of count divisions (0 at minValue's end).
    virtual QLineF tickLine(int64_t i, int64_t count, bool minor) const = 0;
    // The baseline start of label j of count divisions, of advance tw in a font of height th.
    virtual QPointF labelStart(int64_t j, int64_t count, double tw, double th) const = 0;

    // Base line, ticks, warning line and labels; nothing for a degenerate ruler.
    void drawRuler(QPainter& painter) const;
    // Places the labels in the font as the painter resolves it and finds what the ruler
    // covers; again after a change or on a device of another resolution.
    void layOut(QPainter& painter);

    // The tick layout of a drawable ruler: tick count and whether minor ticks show; false when
    // the ruler is degenerate and draws nothing.
    bool tickLayout(int64_t& ticks, bool& minorOn) const;
    // Tick i is a minor tick.
    bool isMinorTick(int64_t i, bool minorOn) const;
    // The label of major division j, unit included.
    QString labelText(int64_t j) const;
    // The pen for a major or minor tick.
    QPen tickPen(bool minor) const;
    bool farSide() const { return tickPosition_ == FarSide; }
    // Where a value lies along a length from the start of the scale.
    double along(double value, int length) const;

    QRectF frame_;
    int32_t tickPosition_ = FarSide;
    double minValue_ = 0;
    double maxValue_ = 100;
    int64_t precision_ = 0;
    int64_t scaleMajor_ = 10;
    int64_t scaleMinor_ = 10;
    int64_t tickLength_ = 20;
    double majorTickWidth_ = 1.5;
    double minorTickWidth_ = 0.5;
    double majorLineWidth_ = 0;
    AttrColor lineColor_{0, 0, 255, 255};
    AttrColor labelColor_{0, 0, 255, 255};
    QFont font_;
    bool showLabel_ = true;
    std::string unit_;
    double warning1StartValue_ = 90;
    double warning1EndValue_ = 100;
    AttrColor warning1Color_{255, 0, 0, 255};
    double warningWidth_ = 2;
    QLineF warningLine_;
    bool dirty_ = true;

private:
    struct PlacedLabel {
        QPointF at;
        QString text;
    };
    // Kept from the last layout: the labels, the area the ruler covers and its picture.
    bool laidOut_ = false;
    QSize layoutDpi_;
    std::vector<PlacedLabel> labels_;
    QRectF covered_;
    RasterLayer picture_;
};

// The horizontal ruler (200 x 50), ticks on its top or bottom edge.
class KIV_API DbHScaleLine : public DbScaleLine {
public:
    DbHScaleLine(ClassDefine* classDefine, IObjectContainer* container);
    ~DbHScaleLine() override;
    DbHScaleLine& operator=(const DbHScaleLine& other);

    // The class-definition text.
    static const char* definitionText();

protected:
    static const PropertyTable<DbScaleLine>& table();
    const PropertyTable<DbScaleLine>& properties() const override { return table(); }
    double length() const override;
    QLineF computeWarningLine() const override;
    QLineF baseLine() const override;
    QLineF tickLine(int64_t i, int64_t count, bool minor) const override;
    QPointF labelStart(int64_t j, int64_t count, double tw, double th) const override;
};

// The vertical ruler (50 x 200), ticks on its left or right edge.
class KIV_API DbVScaleLine : public DbScaleLine {
public:
    DbVScaleLine(ClassDefine* classDefine, IObjectContainer* container);
    ~DbVScaleLine() override;
    DbVScaleLine& operator=(const DbVScaleLine& other);

    // The class-definition text.
    static const char* definitionText();

protected:
    static const PropertyTable<DbScaleLine>& table();
    const PropertyTable<DbScaleLine>& properties() const override { return table(); }
    double length() const override;
    QLineF computeWarningLine() const override;
    QLineF baseLine() const override;
    QLineF tickLine(int64_t i, int64_t count, bool minor) const override;
    QPointF labelStart(int64_t j, int64_t count, double tw, double th) const override;
};

}  // namespace kx
